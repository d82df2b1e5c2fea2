// Saving a schedule of 10,000 entries ("timeschedule.plist" at its largest): the whole write,
// flushed to disk and renamed into place, and the text alone without the disk. Goal: the whole
// save within one frame (16 ms), since the pot screen writes it when a commit lands. Reading it
// back through the schedule's own reader and through the property-list reader, and the start's
// check of the saved folder holding it, with the sums beside the copies and without them.
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/SaveBackups.h"
#include "game/data/SavedBackups.h"
#include "game/data/ScheduleFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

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

// The same file through the property-list reader and the schedule's reader of its values, as
// every read went before the schedule had a reader of its own.
void BM_ScheduleReadThroughPropertyList10000(benchmark::State& state) {
    const std::string path = scratchFile();
    game::ScheduleFile::write(path, bigSchedule());
    for (auto _ : state) {
        const std::optional<std::string> text = engine::AtomicFile::read(path);
        const std::optional<engine::plist::Value> root =
            text ? engine::PropertyList::parse(*text) : std::nullopt;
        const std::optional<game::Schedule> read =
            root ? game::ScheduleFile::fromSaved(*root) : std::nullopt;
        if (!read || read->size() != kEntries) {
            state.SkipWithError("the schedule did not read back whole");
            break;
        }
        benchmark::DoNotOptimize(read->data());
    }
}

// A start's check of a saved folder whose schedule holds 10,000 entries and has its copies:
// with the sums beside the copies (the file is what its newest copy was made of) and without
// them (the file checked whole, as every start did before there were sums).
void BM_StartCheckOfTheSchedule10000(benchmark::State& state) {
    const bool sums = state.range(0) != 0;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "mirumoko-start-check-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::SaveBackups::enable(dir.string(), game::saved::backupPolicy());
    game::ScheduleFile::write((dir / "timeschedule.plist").string(), bigSchedule());
    const std::filesystem::path sumsFile =
        dir / engine::SaveBackups::kFolderName / engine::SaveBackups::kChecksumsName;
    for (auto _ : state) {
        if (!sums) {
            state.PauseTiming();
            std::filesystem::remove(sumsFile);
            state.ResumeTiming();
        }
        engine::SaveBackups::enable(dir.string(), game::saved::backupPolicy());
        if (!engine::SaveBackups::restore().empty()) {
            state.SkipWithError("the schedule was restored");
            break;
        }
    }
    engine::SaveBackups::disable();
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_ScheduleSave10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ScheduleRead10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleReadThroughPropertyList10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartCheckOfTheSchedule10000)
    ->ArgName("sums")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
