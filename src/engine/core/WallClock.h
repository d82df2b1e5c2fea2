#pragma once

#include <cstdint>

namespace engine {

// The moments the game keeps: from the start of 1970 to the end of the year 9999.
inline constexpr std::int64_t kFirstKeptSecond = 0;
inline constexpr std::int64_t kLastKeptSecond = 253402300799;

// A clock set before 1970 reads as 1970 and one set absurdly far ahead as the last kept second:
// to the game it is a clock that went back or forward, never a negative moment.
inline constexpr std::int64_t keptSecond(std::int64_t seconds) {
    return seconds < kFirstKeptSecond  ? kFirstKeptSecond
           : seconds > kLastKeptSecond ? kLastKeptSecond
                                       : seconds;
}

// A jump of the clock, at most the whole kept range either way.
inline constexpr std::int64_t keptJump(std::int64_t seconds) {
    return seconds < -kLastKeptSecond  ? -kLastKeptSecond
           : seconds > kLastKeptSecond ? kLastKeptSecond
                                       : seconds;
}

// The wall clock the game stores moments with: whole seconds since 1970, 64 bits wide, always a
// kept second. The desktop runtime follows the system clock or a scripted one; tests set it by
// hand.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::int64_t now() const = 0;
};

// A clock that only moves when told to.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(std::int64_t start = 0) : now_(start) {}
    std::int64_t now() const override { return keptSecond(now_); }
    void set(std::int64_t seconds) { now_ = seconds; }
    // Moves by the jump, held at the kept range so that no jump overflows.
    void advance(std::int64_t seconds) { now_ = keptSecond(keptSecond(now_) + keptJump(seconds)); }

private:
    std::int64_t now_;
};

// The machine's clock, shifted by an offset a developer can move ahead.
class SystemWallClock final : public WallClock {
public:
    std::int64_t now() const override;
    void advance(std::int64_t seconds) {
        offset_ = keptJump(keptJump(offset_) + keptJump(seconds));
    }

private:
    std::int64_t offset_ = 0;
};

} // namespace engine
