// The table loader, the validator and the game's table consumers. The first byte picks which
// of the ten shipped tables the rest (a JSON text) replaces. The loader and the validator
// take anything; tables the validator passes must then also be safe for the game: the pot
// tuning, an arrival lottery and the schedule rolls.
#include "FuzzSupport.h"

#include "engine/core/Random.h"
#include "engine/storage/FileUtils.h"
#include "game/data/ContentTables.h"
#include "game/data/ContentValidator.h"
#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"
#include "game/pot/ArrivalLottery.h"
#include "game/pot/PotTuning.h"
#include "game/pot/ScheduleRoll.h"

namespace {

using namespace game;

// Loaded and validated once, on the first call, then shared by all later inputs. Because this set
// is known to pass, a later refusal comes from the replaced table.
const ContentTables& shipped() {
    static const ContentTables tables = [] {
        engine::FileUtils files({MIRUMOKO_RESOURCES_DIR}, fuzz::scratchFolder());
        ContentTables loaded = ContentTables::load(files);
        fuzz::require(ContentValidator::validate(loaded).empty(), "the shipped content is valid");
        return loaded;
    }();
    return tables;
}

// The position here is the remainder of the first input byte: byte 23 gives 3, the goods table.
// The count must match the divisor used for the pick, and reordering changes what existing inputs
// test.
Table ContentTables::*const kSlots[] = {
    &ContentTables::chara, &ContentTables::date, &ContentTables::gomi,   &ContentTables::goods,
    &ContentTables::init,  &ContentTables::item, &ContentTables::letter, &ContentTables::rare,
    &ContentTables::start, &ContentTables::time};

// The game's consumers with one time option and one food, both picked by the seed.
void playWith(const ContentTables& t, std::uint64_t seed) {
    // Every row of the item table goes in, so the tuning is worked out with nothing left out.
    OwnedList allPots;
    for (const TableRow& row : t.item) {
        allPots.push_back({cellInt(row, col::item::kId), 1});
    }
    const PotTuning tuning = PotTuning::fromTables(t.start, t.item, allPots);
    engine::Random random(seed);
    // A fixed time, not the real clock, so an input that breaks a property breaks it again when
    // replayed.
    const std::int64_t now = 1700000000;
    // Rows with an id below 1 are left out of the pick. The pointers refer into t.time, which
    // stays unchanged throughout.
    std::vector<const TableRow*> times;
    for (const TableRow& time : t.time) {
        if (cellInt(time, col::time::kId) >= 1) {
            times.push_back(&time);
        }
    }
    if (!times.empty()) {
        // Seed 10 with four usable times picks index 2. As 10 % 3 is 1 there is a food, at index
        // 10 / 3 = 3 of five rows; a seed divisible by 3 plays without food, as id 0 and rate 1.
        const TableRow& time = *times[seed % times.size()];
        const TableRow* foodRow =
            t.gomi.empty() || seed % 3 == 0 ? nullptr : &t.gomi[(seed / 3) % t.gomi.size()];
        const int food = foodRow ? cellInt(*foodRow, col::gomi::kId) : 0;
        const int rate = foodRow ? cellInt(*foodRow, col::gomi::kRarity) : 1;
        const ArrivalPool pool =
            ArrivalLottery::pool(t.rare, cellInt(time, col::time::kId), food, 1000);
        const WeightedLottery lottery = ArrivalLottery::build(pool, t.chara, rate);
        fuzz::require(!lottery.empty(), "a valid table never gives an empty arrival lottery");
        CharaRollParams params;
        params.maxCharaOut = tuning.maxCharaOut;
        params.minGap = tuning.minGap;
        params.maxGap = tuning.maxGap;
        params.minutes = cellInt(time, col::time::kMinutes);
        // The roll happens 60 seconds after the start, so arrivals may already lie in the past,
        // but none may come before the start.
        params.start = now;
        params.now = now + 60;
        params.initTime = now - 100;
        const Schedule rolled = ScheduleRoll::rollChara({}, params, lottery, random);
        fuzz::require(rolled.size() <= ScheduleRoll::kMostArrivals, "a roll stays bounded");
        for (const ScheduleEntry& entry : rolled) {
            fuzz::require(entry.appearTime >= now, "no arrival before the simmer started");
            fuzz::require(findRow(t.chara, entry.id) != nullptr, "every arrival is a cat");
        }
        // Sanitizing must change nothing here: if it dropped a freshly rolled entry, the roll and
        // the clean-up would disagree on what is valid.
        fuzz::require(ScheduleRoll::sanitize(rolled, t.chara) == rolled,
                      "a rolled schedule is kept whole");
    }
    // Unlike the arrival lottery, this one may be empty for valid tables, and then there is
    // nothing to roll.
    const WeightedLottery sub = ScheduleRoll::subLottery(tuning.subPool, t.gomi);
    if (!sub.empty()) {
        SubRollParams params;
        params.maxSubOut = tuning.maxSubOut;
        params.minSubGap = tuning.minSubGap;
        params.maxSubGap = tuning.maxSubGap;
        params.now = now;
        params.lastSubTime = now - 86400;
        const Schedule rolled = ScheduleRoll::rollSub({}, params, sub, random);
        // A negative limit counts as 0, so the roll must then give nothing. The cast keeps the
        // comparison signed.
        fuzz::require(static_cast<int>(rolled.size()) <= std::max(0, tuning.maxSubOut),
                      "no more foods outside than the pots allow");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // A copy, so the replaced table does not carry over into the next input. The other nine stay
    // as shipped, which gives the validator a consistent set to check the new one against.
    ContentTables tables = shipped();
    tables.*kSlots[data[0] % 10] = TableLoader::parse(fuzz::asText(data + 1, size - 1));
    if (ContentValidator::validate(tables).empty()) {
        // Derived from the input alone, so a replay makes the same picks and rolls. Sampling every
        // 61st byte keeps this cheap: three bytes starting with 5 give 3 * 131 + 5 = 398. Unsigned
        // overflow simply wraps.
        std::uint64_t seed = size;
        for (std::size_t i = 0; i < size; i += 61) {
            seed = seed * 131 + data[i];
        }
        playWith(tables, seed);
    }
    return 0;
}
