// The price of the rolling copies: the three files of a catch committed together ("userinfo",
// "havechara" and "timeschedule" at the sizes a played game has), without copies and with
// them, and beside it what the other way of keeping generations, hard links, costs per commit.
// Goal: the copies add little to a commit, whose synced writes set its pace.
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveBackups.h"
#include "engine/storage/SaveCommit.h"
#include "game/data/SavedBackups.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path scratch(const char* name) {
    const fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A property list of about `bytes` bytes whose numbers change with `round`.
std::string plistOf(std::size_t bytes, long round) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"
                       "<dict><key>list</key><array>";
    for (long i = 0; text.size() < bytes; ++i) {
        text += "<string>" + std::to_string(round * 31 + i) + "</string>";
    }
    return text + "</array></dict></plist>\n";
}

void commitCatch(const fs::path& dir, long round) {
    engine::SaveCommit commit;
    engine::AtomicFile::write((dir / "userinfo.plist").string(), plistOf(740, round));
    engine::AtomicFile::write((dir / "havechara.plist").string(), plistOf(4700, round));
    engine::AtomicFile::write((dir / "timeschedule.plist").string(), plistOf(600, round));
    commit.apply();
}

void BM_CatchCommit(benchmark::State& state) {
    const bool copies = state.range(0) != 0;
    const fs::path dir = scratch("mirumoko-backups-bench");
    if (copies) {
        engine::SaveBackups::enable(dir.string(), game::saved::backupPolicy());
    }
    long round = 0;
    for (auto _ : state) {
        commitCatch(dir, ++round);
    }
    engine::SaveBackups::disable();
    fs::remove_all(dir);
}

// The copies alone: what a commit of the three files adds to its synced writes.
void BM_CopiesOfACatch(benchmark::State& state) {
    const fs::path dir = scratch("mirumoko-copies-bench");
    engine::SaveBackups::enable(dir.string(), game::saved::backupPolicy());
    long round = 0;
    for (auto _ : state) {
        ++round;
        // As a commit keeps them: the sums beside the copies written once for the three.
        const engine::SaveBackups::Batch batch;
        engine::SaveBackups::keep((dir / "userinfo.plist").string(), plistOf(740, round));
        engine::SaveBackups::keep((dir / "havechara.plist").string(), plistOf(4700, round));
        engine::SaveBackups::keep((dir / "timeschedule.plist").string(), plistOf(600, round));
    }
    engine::SaveBackups::disable();
    fs::remove_all(dir);
}

// The text of the three files alone, to take from the figure above.
void BM_TextsOfACatch(benchmark::State& state) {
    long round = 0;
    for (auto _ : state) {
        ++round;
        benchmark::DoNotOptimize(plistOf(740, round));
        benchmark::DoNotOptimize(plistOf(4700, round));
        benchmark::DoNotOptimize(plistOf(600, round));
    }
}

// One generation of the same three files kept as hard links: a link each, the oldest removed.
void BM_HardLinkGeneration(benchmark::State& state) {
    const fs::path dir = scratch("mirumoko-links-bench");
    fs::create_directories(dir / "backups");
    const char* names[] = {"userinfo.plist", "havechara.plist", "timeschedule.plist"};
    for (const char* name : names) {
        engine::AtomicFile::write((dir / name).string(), plistOf(1000, 0));
    }
    long round = 0;
    for (auto _ : state) {
        ++round;
        for (const char* name : names) {
            const std::string live = (dir / name).string();
            const std::string copy = (dir / "backups" / name).string();
            ::link(live.c_str(), (copy + "." + std::to_string(round)).c_str());
            if (round > 3) {
                ::unlink((copy + "." + std::to_string(round - 3)).c_str());
            }
        }
    }
    fs::remove_all(dir);
}

BENCHMARK(BM_CatchCommit)
    ->ArgName("copies")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CopiesOfACatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextsOfACatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HardLinkGeneration)->Unit(benchmark::kMicrosecond);

} // namespace
