#pragma once

#include "game/data/GameNumbers.h"
#include "game/data/ScheduleFile.h"
#include "game/data/Table.h"
#include "game/pot/WeightedLottery.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace engine {
class Random;
}

namespace game {

// Arrival gaps lo .. hi - 1 seconds (a drawn gap below 1 counts as 1).
struct GapBounds {
    int lo = 0;
    int hi = 0;
    friend bool operator==(const GapBounds&, const GapBounds&) = default;
};

// Which gaps a stretch of a simmer uses.
enum class GapPace {
    Plain,     // the pots' own gaps
    Shared,    // a share or the first start less than ten minutes ago: halved
    FoodBoost, // the added food's speed-up is still running: a fifth
};

// What a chara roll needs besides the lottery.
struct CharaRollParams {
    int maxCharaOut = 0; // shown cats kept at most
    int minGap = 0;
    int maxGap = 0;
    int minutes = 0;         // simmer length
    std::int64_t start = 0;  // second the simmer started
    std::int64_t now = 0;    // the current second
    bool regenerate = false; // a re-roll of the running simmer: arrivals counted from now
    std::int64_t tweetTime = -1;
    std::int64_t initTime = -1;
    std::int64_t foodLeft = 0; // seconds of the added food's speed-up, counted from the clock
};

// What a roll of the foods outside needs besides the lottery.
struct SubRollParams {
    int maxSubOut = 0;
    int minSubGap = 0;
    int maxSubGap = 0;
    std::int64_t now = 0;
    std::int64_t lastSubTime = -1; // second of the last food collected outside
};

// Rolling the two schedules: the cats of a simmer and the foods outside.
class ScheduleRoll {
public:
    static constexpr int kMostArrivals = 10000; // arrivals one roll adds at most
    static constexpr int kShareWindow = 600;    // seconds after a share or the first start
    static constexpr int kCatSlots = numbers::kPotPlaces;  // pot places a cat can sit in
    static constexpr int kFoodSlots = numbers::kFoodSlots; // places outside

    static GapPace pace(std::int64_t foodLeft, std::int64_t tweetTime, std::int64_t initTime,
                        std::int64_t now);

    // The bounds in single precision, rounded up: halved for Shared, a fifth for FoodBoost.
    static GapBounds gapBounds(int minGap, int maxGap, GapPace pace);

    // One gap: uniform in lo .. hi - 1, at least 1; lo when the range is empty.
    static int drawGap(GapBounds bounds, engine::Random& random);

    // The chara schedule of a simmer started (or re-rolled) now: the shown cats of the old list
    // (at most maxCharaOut, waiting ones dropped), then one arrival per gap until the simmer's
    // end (the arrival that would reach it is not added), at most kMostArrivals. Nothing is
    // added when the lottery is empty or the simmer is over; an arrival past the saved range
    // of seconds ends the roll.
    static Schedule rollChara(const Schedule& previous, const CharaRollParams& params,
                              const WeightedLottery& lottery, engine::Random& random);

    // The lottery of foods outside: each pool food enters with its c5 (nothing when c5 <= 0
    // or the food is unknown); a food that is in the pool twice enters twice.
    static WeightedLottery subLottery(const std::vector<int>& subPool, const Table& gomi);

    // The sub schedule when the back view is built: shown foods and waiting ones already due
    // are kept (at most maxSubOut, as shown), then one food per gap of the time away, at most
    // maxSubOut in all, all due at once (now, now - 1, ...).
    static Schedule rollSub(const Schedule& previous, const SubRollParams& params,
                            const WeightedLottery& lottery, engine::Random& random);

    // A saved schedule as the judge may use it: entries whose id the table does not know
    // (or below 1), whose state is not waiting / shown / collected, or whose second is
    // negative are dropped one by one; the others keep their order.
    static Schedule sanitize(const Schedule& saved, const Table& known);
};

// The enumerator's name, as test failures and logs print it.
std::ostream& operator<<(std::ostream& out, GapPace value);

} // namespace game
