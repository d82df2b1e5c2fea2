// Every reader of the player's saved files. The first byte picks the reader, the rest is the
// file. Whatever a reader makes of it, writing that back and reading it again gives the same.
#include "FuzzSupport.h"

#include "game/data/AlbumListFile.h"
#include "game/data/ListFile.h"
#include "game/data/OwnedListFile.h"
#include "game/data/SavedFiles.h"
#include "game/data/ScheduleFile.h"
#include "game/data/ShareListFile.h"
#include "game/data/UserInfo.h"

#include <filesystem>

namespace {

using namespace game;

// The comparison is between two reads, not with the input bytes: a reader may drop or repair what
// it finds, but what it settled on must survive a write unchanged. The value read needs an ==
// operator.
template <typename Read, typename Write>
void roundTrip(std::string_view name, std::string_view bytes, Read read, Write write) {
    const std::string path = fuzz::writeScratch(name, bytes);
    const auto first = read(path);
    fuzz::require(write(path, first), "a saved file writes");
    fuzz::require(read(path) == first, "a written file reads back the same");
    // Clears the copy a reader may have moved aside, so the next input does not start with this
    // one's leftovers.
    std::filesystem::remove(path + ".corrupt");
}

// Kept apart from roundTrip because readSaved may give no value, and then there is nothing to
// write back; a refused file is an acceptable result here.
void userInfo(std::string_view bytes) {
    const std::string path = fuzz::writeScratch(saved::kUserInfo, bytes);
    const auto first = UserInfo::readSaved(path);
    if (first) {
        fuzz::require(first->write(path), "userinfo writes");
        fuzz::require(UserInfo::readSaved(path) == first, "userinfo reads back the same");
    }
    std::filesystem::remove(path + ".corrupt");
}

// Same check as roundTrip for readers that take a folder and a file kind instead of a path. The
// scratch folder ends with '/', and the file must be written under kind.file for the reader to
// find it.
void owned(const saved::OwnedFile& kind, std::string_view bytes) {
    const std::string& folder = fuzz::scratchFolder();
    fuzz::writeScratch(kind.file, bytes);
    const OwnedList first = OwnedListFile::read(folder, kind);
    fuzz::require(OwnedListFile::write(folder, kind, first), "an owned list writes");
    fuzz::require(OwnedListFile::read(folder, kind) == first, "an owned list reads back the same");
    std::filesystem::remove(saved::pathIn(folder, kind.file) + ".corrupt");
}

} // namespace

// An empty input has no byte to pick a reader with. A single byte is enough, and tests that reader
// on an empty file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view bytes = fuzz::asText(data + 1, size - 1);
    // Remainders 0 to 7 have their own case and 8 goes to default, so byte 17 picks the plain
    // values. A new reader needs a larger divisor, which also changes the reader that existing
    // inputs reach.
    switch (data[0] % 9) {
    case 0:
        userInfo(bytes);
        break;
    case 1:
        roundTrip(saved::kTimeSchedule, bytes, ScheduleFile::read, ScheduleFile::write);
        break;
    case 2:
        roundTrip(saved::kAlbumChara, bytes, AlbumListFile::read, AlbumListFile::write);
        break;
    case 3:
        roundTrip(saved::kTweetChara, bytes, ShareListFile::read, ShareListFile::write);
        break;
    case 4:
        owned(saved::kHaveFood, bytes);
        break;
    case 5:
        owned(saved::kHaveChara, bytes);
        break;
    case 6:
        owned(saved::kHaveGoods, bytes);
        break;
    case 7:
        // The lambdas fix the extra arguments so that both calls fit roundTrip. Reader and writer
        // must name the same "list" key, or the second read would not find what was written.
        roundTrip(
            "rows.plist", bytes,
            [](const std::string& path) { return ListFile::readRows(path, "list", 2, 3); },
            [](const std::string& path, const std::vector<ListFile::Row>& rows) {
                return ListFile::writeRows(path, "list", rows);
            });
        break;
    default:
        roundTrip(
            "values.plist", bytes,
            [](const std::string& path) { return ListFile::readValues(path, "list"); },
            [](const std::string& path, const std::vector<int>& values) {
                return ListFile::writeValues(path, "list", values);
            });
        break;
    }
    return 0;
}
