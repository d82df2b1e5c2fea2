// Makes a saved game of a year's worth of cats for the whole-program benchmarks
// (bench/program-bench.sh): the cats' schedule of a data folder replaced by ENTRIES waiting
// arrivals of the shipped cats (10,000 by default, the most one simmer rolls: about 1.56 MB of
// "timeschedule.plist"), and the eight-hour simmer started at START, so that the pot screen
// reads them all and a trip of ten years away finds every one of them overdue. The files are
// written by the game's own writers, as the game writes them.
//
// mirumoko-year-data DIR START [ENTRIES]
#include "game/data/SavedFiles.h"
#include "game/data/ScheduleFile.h"
#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"
#include "game/data/UserInfo.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kDefaultEntries = 10'000;
constexpr int kEightHours = 5;    // the longest option of the shipped time table
constexpr int kSecondsApart = 2;  // 10,000 arrivals within the eight hours
constexpr int kFirstArrival = 30; // seconds after the start

std::optional<std::int64_t> number(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::vector<int> shippedCats() {
    const std::filesystem::path file =
        std::filesystem::path(MIRUMOKO_CONTENT_DIR) / "game_chara.json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<int> ids;
    for (const game::TableRow& row : game::TableLoader::parse(text.str())) {
        if (const int id = game::cellInt(row, game::col::chara::kId); id >= 1) {
            ids.push_back(id);
        }
    }
    return ids;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<std::int64_t> start = argc >= 3 ? number(argv[2]) : std::nullopt;
    const std::optional<std::int64_t> entries =
        argc >= 4 ? number(argv[3]) : std::optional<std::int64_t>(kDefaultEntries);
    if (argc < 3 || argc > 4 || !start || *start < 0 || !entries || *entries < 1 ||
        *entries > 1'000'000) {
        std::fprintf(stderr, "usage: mirumoko-year-data DIR START [ENTRIES (1 to 1000000)]\n");
        return 2;
    }
    std::string folder = argv[1];
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "mirumoko-year-data: %s is not a folder\n", folder.c_str());
        return 1;
    }
    const std::vector<int> cats = shippedCats();
    if (cats.empty()) {
        std::fprintf(stderr, "mirumoko-year-data: no cats in the shipped tables\n");
        return 1;
    }

    game::Schedule schedule;
    schedule.reserve(static_cast<std::size_t>(*entries));
    for (std::int64_t i = 0; i < *entries; ++i) {
        schedule.push_back({cats[static_cast<std::size_t>(i) % cats.size()],
                            *start + kFirstArrival + i * kSecondsApart,
                            game::ScheduleEntry::kWaiting});
    }
    const std::string userInfo = game::saved::pathIn(folder, game::saved::kUserInfo);
    game::UserInfo info = game::UserInfo::read(userInfo);
    info.startTime = *start;
    info.selectTimeId = kEightHours;
    if (!game::ScheduleFile::write(game::saved::pathIn(folder, game::saved::kTimeSchedule),
                                   schedule) ||
        !info.write(userInfo)) {
        std::fprintf(stderr, "mirumoko-year-data: cannot write the saved files in %s\n",
                     folder.c_str());
        return 1;
    }
    std::printf("%s: %lld waiting cats from %lld\n", folder.c_str(),
                static_cast<long long>(*entries), static_cast<long long>(*start));
    return 0;
}
