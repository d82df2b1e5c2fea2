/*
 * Rolls the arrival times and ids of cats for a simmer and of foods outside, and filters saved
 * schedules. Both rolls first carry over entries of the previous schedule, then add new ones by
 * drawing gaps from the random source and ids from a weighted lottery. For cats, pace picks how
 * fast they come, gapBounds turns that into seconds and drawGap draws within them. The functions
 * keep no state: the current second, the limits and the random source all come from the caller.
 */
#include "game/pot/ScheduleRoll.h"

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "game/data/TableColumns.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ostream>

namespace game {

namespace {

// A single-precision value rounded up and kept within int.
int ceilToInt(float value) {
    const float up = std::ceil(value);
    // Both tests are negated so that NaN is caught here and gives INT_MIN. The cast below is
    // undefined for values outside int, and INT_MAX has no exact float, hence the comparison with
    // 2147483648.
    if (!(up > -2147483648.0f)) {
        return INT_MIN;
    }
    if (!(up < 2147483648.0f)) {
        return INT_MAX;
    }
    return static_cast<int>(up);
}

// Uniform in lo .. hi - 1; lo when the range is empty. Wide ranges of odd data still draw
// from the one source.
std::int64_t uniformIn(GapBounds bounds, engine::Random& random) {
    // The width is taken in 64 bits because hi - lo can overflow int, for instance with a large
    // negative lo.
    const std::int64_t width = static_cast<std::int64_t>(bounds.hi) - bounds.lo;
    if (width <= 0) {
        return bounds.lo;
    }
    if (width <= INT_MAX) {
        return bounds.lo + random.below(static_cast<int>(width));
    }
    return bounds.lo +
           static_cast<std::int64_t>(random.nextRaw() % static_cast<std::uint64_t>(width));
}

} // namespace

GapPace ScheduleRoll::pace(std::int64_t foodLeft, std::int64_t tweetTime, std::int64_t initTime,
                           std::int64_t now) {
    // The food's speed-up wins over a share; the two never add up. A share exactly kShareWindow
    // seconds ago still counts.
    if (foodLeft > 0) {
        return GapPace::FoodBoost;
    }
    if (tweetTime >= now - kShareWindow || initTime >= now - kShareWindow) {
        return GapPace::Shared;
    }
    return GapPace::Plain;
}

GapBounds ScheduleRoll::gapBounds(int minGap, int maxGap, GapPace pace) {
    switch (pace) {
    case GapPace::FoodBoost:
        // Gaps of 7 and 12 become 1.4 and 2.4, rounded up to 2 and 3, so every draw gives 2.
        // Halved they become 4 and 6, which gives 4 or 5.
        return {ceilToInt(static_cast<float>(minGap) / 5.0f),
                ceilToInt(static_cast<float>(maxGap) / 5.0f)};
    case GapPace::Shared:
        return {ceilToInt(static_cast<float>(minGap) * 0.5f),
                ceilToInt(static_cast<float>(maxGap) * 0.5f)};
    case GapPace::Plain:
        break;
    }
    return {minGap, maxGap};
}

int ScheduleRoll::drawGap(GapBounds bounds, engine::Random& random) {
    // At least 1, so the time in rollChara moves forward with each arrival.
    return static_cast<int>(std::clamp<std::int64_t>(uniformIn(bounds, random), 1, INT_MAX));
}

Schedule ScheduleRoll::rollChara(const Schedule& previous, const CharaRollParams& params,
                                 const WeightedLottery& lottery, engine::Random& random) {
    Schedule schedule;
    for (const ScheduleEntry& entry : previous) {
        if (static_cast<int>(schedule.size()) >= params.maxCharaOut) {
            break;
        }
        if (entry.state == ScheduleEntry::kShown && entry.id >= 1) {
            schedule.push_back({entry.id, entry.appearTime, ScheduleEntry::kShown});
        }
    }

    // Seconds left of the simmer: 10 minutes started 200 seconds ago leave 600 - 200 = 400.
    const std::int64_t total =
        static_cast<std::int64_t>(params.minutes) * 60 + (params.start - params.now);
    if (total <= 0 || lottery.empty()) {
        return schedule;
    }
    // The pace depends on the clock only through "now", so the halving holds for the whole
    // roll; only the food's speed-up runs out on the way.
    const GapBounds plain = gapBounds(params.minGap, params.maxGap,
                                      pace(0, params.tweetTime, params.initTime, params.now));
    const GapBounds boosted = gapBounds(params.minGap, params.maxGap, GapPace::FoodBoost);

    std::int64_t elapsed = 0;
    std::int64_t clock = params.regenerate ? params.now : params.start;
    std::int64_t foodLeft = params.foodLeft;
    schedule.reserve(schedule.size() + 64);
    for (int arrival = 0; arrival < kMostArrivals; ++arrival) {
        // The pace is chosen anew for each gap. With foodLeft at 10 and gaps of 4, three gaps are
        // boosted (10, 6 and 2 left) and the fourth is plain.
        const int gap = drawGap(foodLeft > 0 ? boosted : plain, random);
        elapsed += gap;
        // Checked before the cat is drawn, so an arrival that falls on the end uses up no lottery
        // draw.
        if (elapsed >= total) {
            break;
        }
        const int cat = lottery.draw(random);
        clock += gap;
        if (clock > engine::kLastKeptSecond) {
            break; // past the last second the clock keeps
        }
        schedule.push_back({cat, clock, ScheduleEntry::kWaiting});
        foodLeft -= gap;
    }
    return schedule;
}

WeightedLottery ScheduleRoll::subLottery(const std::vector<int>& subPool, const Table& gomi) {
    WeightedLottery lottery;
    for (const int foodId : subPool) {
        const TableRow* row = findRow(gomi, foodId);
        if (row != nullptr && cellInt(*row, col::gomi::kWeight) > 0) {
            lottery.add(foodId, cellInt(*row, col::gomi::kWeight));
        }
    }
    return lottery;
}

Schedule ScheduleRoll::rollSub(const Schedule& previous, const SubRollParams& params,
                               const WeightedLottery& lottery, engine::Random& random) {
    // More foods than places outside could never be shown.
    const int most = std::min(params.maxSubOut, kFoodSlots);
    Schedule schedule;
    std::int64_t latest = 0;
    for (const ScheduleEntry& entry : previous) {
        if (static_cast<int>(schedule.size()) >= most) {
            break;
        }
        const bool due = entry.state == ScheduleEntry::kWaiting && params.now >= entry.appearTime;
        if (entry.id >= 1 && (entry.state == ScheduleEntry::kShown || due)) {
            schedule.push_back({entry.id, entry.appearTime, ScheduleEntry::kShown});
            // The newest kept food marks when something last turned up, which the window below
            // counts from.
            latest = std::max<std::int64_t>(latest, entry.appearTime);
        }
    }

    // Time since the later of the last collection and the newest kept food.
    const std::int64_t window =
        params.lastSubTime >= latest ? params.now - params.lastSubTime : params.now - latest;
    const GapBounds bounds{params.minSubGap, params.maxSubGap};
    const int kept = static_cast<int>(schedule.size());
    std::int64_t waited = 0;
    for (int k = 0; k < most - kept; ++k) {
        // With gaps of 100 and a window of 250 the sums are 100, 200 and 300, so two foods are
        // added. The gap is not raised to 1 as in drawGap; the loop is bounded by the free places
        // instead.
        waited += uniformIn(bounds, random);
        if (waited >= window || lottery.empty()) {
            break;
        }
        // Each further food is dated one second earlier, but not below 0, since sanitize drops
        // negative seconds.
        const std::int64_t due = std::max<std::int64_t>(params.now - k, 0);
        schedule.push_back({lottery.draw(random), due, ScheduleEntry::kWaiting});
    }
    return schedule;
}

Schedule ScheduleRoll::sanitize(const Schedule& saved, const Table& known) {
    // The table's ids once, sorted: a schedule can hold ten thousand entries, and looking each
    // up row by row reads every id cell's text again each time.
    std::vector<int> ids;
    ids.reserve(known.size());
    for (const TableRow& row : known) {
        if (!row.empty()) {
            // A row without a readable id is stored as 0, which no entry can match because ids
            // below 1 are refused below.
            ids.push_back(cellInt(row, col::kId, 0));
        }
    }
    // binary_search needs the ids in order; repeated ids do no harm.
    std::sort(ids.begin(), ids.end());
    Schedule schedule;
    schedule.reserve(saved.size());
    for (const ScheduleEntry& entry : saved) {
        const bool knownId = entry.id >= 1 && std::binary_search(ids.begin(), ids.end(), entry.id);
        const bool knownState = entry.state == ScheduleEntry::kWaiting ||
                                entry.state == ScheduleEntry::kShown ||
                                entry.state == ScheduleEntry::kCollected;
        if (knownId && knownState && entry.appearTime >= 0) {
            schedule.push_back(entry);
        }
    }
    return schedule;
}

std::ostream& operator<<(std::ostream& out, GapPace value) {
    switch (value) {
    case GapPace::Plain:
        return out << "Plain";
    case GapPace::Shared:
        return out << "Shared";
    case GapPace::FoodBoost:
        return out << "FoodBoost";
    }
    return out << "GapPace(" << static_cast<int>(value) << ")";
}

} // namespace game
