// The simmer roll at its worst: 10,000 arrivals drawn from the largest pool the shipped content
// allows (8-hour option, the food with the most pool rows, both special cats), with the lottery
// of running sums against the literal list that enters every cat weight times and is rebuilt
// for every arrival. Goal: the running sums at least 100 times faster. Then one judge tick over
// such a schedule; goal: under 50 microseconds.
#include "engine/core/Random.h"
#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"
#include "game/pot/ArrivalLottery.h"
#include "game/pot/EncounterJudge.h"
#include "game/pot/ScheduleRoll.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr std::int64_t kNow = 1'767'225'600;

game::Table shippedTable(const std::string& file) {
    const std::filesystem::path csv = std::filesystem::path(MIRUMOKO_CONTENT_DIR) / file;
    std::ifstream in(csv);
    std::stringstream text;
    text << in.rdbuf();
    game::Table table = game::TableLoader::parse(text.str());
    if (table.empty()) {
        // Measuring an empty pool would say nothing (and the literal list cannot pick from it).
        std::fprintf(stderr, "%s: no rows; the benchmark needs the shipped tables\n",
                     csv.string().c_str());
        std::exit(1);
    }
    return table;
}

struct Content {
    game::Table chara = shippedTable("game_chara.json");
    game::Table rare = shippedTable("game_rare.json");
    game::Table gomi = shippedTable("game_gomi.json");
    game::Table time = shippedTable("game_time.json");
    game::Table letter = shippedTable("game_letter.json");
    game::ArrivalPool pool;
    int foodRate = 1;

    Content() {
        // The option and food whose expanded list is longest.
        std::size_t longest = 0;
        for (const game::TableRow& option : time) {
            for (const game::TableRow& food : gomi) {
                const int rate = game::cellInt(food, game::col::gomi::kRarity);
                game::ArrivalPool candidate =
                    game::ArrivalLottery::pool(rare, game::cellInt(option, game::col::time::kId),
                                               game::cellInt(food, game::col::gomi::kId), 300);
                const std::size_t size =
                    game::ArrivalLottery::expandedList(candidate, chara, rate).size();
                if (size > longest) {
                    longest = size;
                    pool = std::move(candidate);
                    foodRate = rate;
                }
            }
        }
    }
};

const Content& content() {
    static const Content shipped;
    return shipped;
}

// A simmer long enough and gaps short enough that the 10,000-arrival cap ends the roll.
game::CharaRollParams worstCaseParams() {
    game::CharaRollParams params;
    params.maxCharaOut = 9;
    params.minGap = 9;
    params.maxGap = 27;
    params.minutes = 1'000'000;
    params.start = kNow;
    params.now = kNow;
    return params;
}

// The roll as literally described: for every arrival, enter every pool occurrence weight
// times into a fresh list and pick one element uniformly.
game::Schedule literalRoll(const game::CharaRollParams& params, const Content& c,
                           engine::Random& random) {
    game::Schedule schedule;
    const std::int64_t total = static_cast<std::int64_t>(params.minutes) * 60;
    const game::GapBounds bounds =
        game::ScheduleRoll::gapBounds(params.minGap, params.maxGap, game::GapPace::Plain);
    std::int64_t elapsed = 0;
    std::int64_t clock = params.start;
    for (int arrival = 0; arrival < game::ScheduleRoll::kMostArrivals; ++arrival) {
        const int gap = game::ScheduleRoll::drawGap(bounds, random);
        elapsed += gap;
        if (elapsed >= total) {
            break;
        }
        std::vector<int> list = game::ArrivalLottery::expandedList(c.pool, c.chara, c.foodRate);
        const int cat = random.pick(list);
        clock += gap;
        schedule.push_back({cat, static_cast<int>(clock), game::ScheduleEntry::kWaiting});
    }
    return schedule;
}

void BM_WorstCaseRoll_RunningSums(benchmark::State& state) {
    const Content& c = content();
    engine::Random random(1);
    for (auto _ : state) {
        const game::WeightedLottery lottery =
            game::ArrivalLottery::build(c.pool, c.chara, c.foodRate);
        game::Schedule schedule =
            game::ScheduleRoll::rollChara({}, worstCaseParams(), lottery, random);
        benchmark::DoNotOptimize(schedule.data());
        state.counters["arrivals"] = static_cast<double>(schedule.size());
    }
    state.counters["listLength"] =
        static_cast<double>(game::ArrivalLottery::expandedList(c.pool, c.chara, c.foodRate).size());
}
BENCHMARK(BM_WorstCaseRoll_RunningSums)->Unit(benchmark::kMicrosecond);

void BM_WorstCaseRoll_ExpandedList(benchmark::State& state) {
    const Content& c = content();
    engine::Random random(1);
    for (auto _ : state) {
        game::Schedule schedule = literalRoll(worstCaseParams(), c, random);
        benchmark::DoNotOptimize(schedule.data());
        state.counters["arrivals"] = static_cast<double>(schedule.size());
    }
}
BENCHMARK(BM_WorstCaseRoll_ExpandedList)->Unit(benchmark::kMicrosecond);

// A judge over the worst-case schedule, nine cats out; each tick is an ordinary update pass.
// With `yearsAhead` the clock has jumped so far that every waiting cat is overdue.
void judgeTick(benchmark::State& state, bool yearsAhead) {
    const Content& c = content();
    game::PotTuning tuning;
    tuning.maxCharaOut = 9;
    tuning.coinRate = 3;
    engine::Random random(1);
    const game::WeightedLottery lottery = game::ArrivalLottery::build(c.pool, c.chara, c.foodRate);
    game::JudgeState start;
    start.charaSchedule = game::ScheduleRoll::rollChara({}, worstCaseParams(), lottery, random);
    const game::EncounterJudge::Tables tables{c.time, c.chara, c.gomi, c.letter};
    game::EncounterJudge built(tables, tuning, game::PotView::Front, start);
    game::UserInfo info;
    info.startTime = static_cast<int>(kNow);
    info.selectTimeId = 5;
    info.readLetter = 3;
    built.refreshHeader(info);
    std::int64_t now = kNow + 100;
    built.tick(0.0f, true, now, info);
    game::JudgeState afterBuild = built.state();
    if (yearsAhead) {
        afterBuild.charaOut = 0; // room left, so the overdue cats stay waiting
        afterBuild.catSlots = {};
        now += 10LL * 365 * 24 * 3600;
    }
    game::EncounterJudge judge(tables, tuning, game::PotView::Front, afterBuild);
    for (auto _ : state) {
        game::JudgeReport report = judge.tick(0.5f, false, now, info);
        benchmark::DoNotOptimize(report.events.data());
    }
    state.counters["entries"] = static_cast<double>(judge.state().charaSchedule.size());
}

void BM_JudgeTick_TenThousandWaiting(benchmark::State& state) {
    judgeTick(state, false);
}
BENCHMARK(BM_JudgeTick_TenThousandWaiting)->Unit(benchmark::kMicrosecond);

void BM_JudgeTick_TenYearsAhead(benchmark::State& state) {
    judgeTick(state, true);
}
BENCHMARK(BM_JudgeTick_TenYearsAhead)->Unit(benchmark::kMicrosecond);

} // namespace
