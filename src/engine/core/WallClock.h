#pragma once

#include <cstdint>

namespace engine {

// The wall clock the game stores moments with: whole seconds since 1970. The desktop runtime
// follows the system clock or a scripted one; tests set it by hand.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::int64_t now() const = 0;
};

// A clock that only moves when told to.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(std::int64_t start = 0) : now_(start) {}
    std::int64_t now() const override { return now_; }
    void set(std::int64_t seconds) { now_ = seconds; }
    void advance(std::int64_t seconds) { now_ += seconds; }

private:
    std::int64_t now_;
};

// The machine's clock, shifted by an offset a developer can move ahead.
class SystemWallClock final : public WallClock {
public:
    std::int64_t now() const override;
    void advance(std::int64_t seconds) { offset_ += seconds; }

private:
    std::int64_t offset_ = 0;
};

} // namespace engine
