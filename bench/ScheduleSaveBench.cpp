// Saving a schedule of 10,000 entries ("timeschedule.plist" at its largest): the whole write,
// flushed to disk and renamed into place, and the text alone without the disk. Goal: the whole
// save within one frame (16 ms), since the pot screen writes it when a commit lands.
#include "game/data/ScheduleFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr int kEntries = 10'000;

game::Schedule bigSchedule() {
    game::Schedule schedule;
    schedule.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        // Ten-digit times as a real clock writes them; every tenth cat already on show.
        schedule.push_back(
            {1 + i % 90, 1'767'225'600 + i * 7,
             i % 10 == 0 ? game::ScheduleEntry::kShown : game::ScheduleEntry::kWaiting});
    }
    return schedule;
}

std::string scratchFile() {
    const auto dir = std::filesystem::temp_directory_path() / "mirumoko-save-bench";
    std::filesystem::create_directories(dir);
    return (dir / "timeschedule.plist").string();
}

void BM_ScheduleSave10000(benchmark::State& state) {
    const game::Schedule schedule = bigSchedule();
    const std::string path = scratchFile();
    for (auto _ : state) {
        if (!game::ScheduleFile::write(path, schedule)) {
            state.SkipWithError("the schedule could not be written");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_ScheduleRead10000(benchmark::State& state) {
    const std::string path = scratchFile();
    game::ScheduleFile::write(path, bigSchedule());
    for (auto _ : state) {
        game::Schedule read = game::ScheduleFile::read(path);
        if (read.size() != kEntries) {
            state.SkipWithError("the schedule did not read back whole");
            break;
        }
        benchmark::DoNotOptimize(read.data());
    }
}

BENCHMARK(BM_ScheduleSave10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ScheduleRead10000)->Unit(benchmark::kMillisecond);

} // namespace
