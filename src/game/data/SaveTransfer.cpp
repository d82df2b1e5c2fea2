/*
 * Packs the saved files of a game into one text file and puts such a file back in place of the
 * current game. Export runs collect, encode and writeWhole; import runs readFrom, which ends in
 * decode, and then importInto with the Contents that decode returned. The checks on an incoming
 * file are made in decode, and importInto does not repeat them, so Contents should reach it by
 * that route. savedFileNames is the shared list that decides which files are collected, accepted
 * and replaced.
 */
#include "game/data/SaveTransfer.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/SaveCommit.h"
#include "game/data/SavedBackups.h"
#include "game/data/SavedFiles.h"
#include "game/data/SavedNumber.h"

#include <array>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace game {
namespace {

using engine::plist::Value;

constexpr std::string_view kTag = "SaveTransfer";
// The trailing space belongs to the field, because decode reads the number right after the prefix.
// encode writes and decode compares these same constants, so changing one makes files exported
// earlier come back as NotASave.
constexpr std::string_view kSizeField = "size ";
constexpr std::string_view kCrcField = "crc32 ";
constexpr const char* kMadeKey = "made";
constexpr const char* kFilesKey = "files";
constexpr std::string_view kBeforeImportStem = "mirumoko-before-import";

// CRC-32 (IEEE 802.3, as zip and PNG use): finds a changed or cut body, not a forged one.
std::uint32_t crc32(std::string_view data) {
    // Built once, on the first call, and shared by later ones.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                // Works from the low bit up, so the polynomial is in its bit-reversed form. Index
                // 128 shows it: seven shifts bring it down to 1, and the eighth step sees the low
                // bit set and leaves 0xEDB88320.
                c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1U) : c >> 1U;
            }
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char ch : data) {
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFFU] ^ (crc >> 8U);
    }
    return crc ^ 0xFFFFFFFFU;
}

std::string hex8(std::uint32_t value) {
    // Eight digits and the closing zero. The padding matters: 0x1a becomes "0000001a", and decode
    // refuses a checksum that is not exactly eight digits long.
    char text[9];
    std::snprintf(text, sizeof text, "%08" PRIx32, value);
    return text;
}

// Succeeds only when the whole text is one number that fits T. from_chars skips no spaces and
// accepts no plus sign, and the test on end refuses trailing characters, so "12x" and "12 " both
// give nullopt.
template <class T> std::optional<T> number(std::string_view text, int base = 10) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// The next line of text from at (without its '\n'), or nullopt when the text ends first.
std::optional<std::string_view> nextLine(std::string_view text, std::size_t& at) {
    // A last line without '\n' does not count as a line, which is how decode notices a header cut
    // short; at then stays where it was. The returned view points into text and copies nothing.
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    return line;
}

bool isSavedName(std::string_view name) {
    for (std::string_view known : SaveTransfer::savedFileNames()) {
        if (known == name) {
            return true;
        }
    }
    return false;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// A flushed temporary beside the file, renamed over it; outside every commit, so a failure is
// told here and is not written again later.
bool writeWhole(const std::string& path, std::string_view data) {
    int error = 0;
    const std::optional<std::string> temp = engine::AtomicFile::writeTemporary(path, data, error);
    if (!temp) {
        return false;
    }
    // The target is replaced only by this rename, so until it succeeds an earlier file of that
    // name stays whole. On failure the temporary is removed rather than left beside it.
    if (engine::AtomicFile::renameOver(*temp, path) != 0) {
        ::unlink(temp->c_str());
        engine::logTagged(engine::LogLevel::Error, kTag, "cannot write %s", path.c_str());
        return false;
    }
    engine::AtomicFile::syncFolder(engine::AtomicFile::folderOf(path));
    return true;
}

std::tm localTime(std::int64_t second) {
    const auto t = static_cast<std::time_t>(second);
    std::tm parts{};
    localtime_r(&t, &parts);
    return parts;
}

} // namespace

// A name missing here is not exported, is left alone by importInto, and makes decode answer
// Damaged when a file holds it. Adding a name therefore also affects exchange with builds that do
// not know it: they refuse such a file as Damaged unless kVersion is raised with it, which gives
// NewerVersion instead.
const std::vector<std::string_view>& SaveTransfer::savedFileNames() {
    static const std::vector<std::string_view> names{
        saved::kUserInfo,       saved::kHaveItem.file,          saved::kHaveFood.file,
        saved::kHaveGoods.file, saved::kHaveChara.file,         saved::kAlbumChara,
        saved::kAlbumSub,       saved::kTimeSchedule,           saved::kTimeScheduleSub,
        saved::kTweetChara,     engine::Preferences::kFileName,
    };
    return names;
}

std::string SaveTransfer::describe(Problem problem) {
    switch (problem) {
    case Problem::None:
        return "done";
    case Problem::Unreadable:
        return "the file cannot be read";
    case Problem::NotASave:
        return "the file is not a saved game of Mirumoko";
    case Problem::NewerVersion:
        return "the file was made by a newer version of the game; update the game first";
    case Problem::Truncated:
        return "the file is cut short (it was not copied whole)";
    case Problem::WrongChecksum:
        return "the file has changed since it was made (its checksum does not match)";
    case Problem::Damaged:
        return "the file does not hold a whole saved game";
    case Problem::Unreachable:
        return "the file holds values no game can have (a negative purse, a count over its "
               "limit)";
    case Problem::NothingSaved:
        return "there is no saved game to export yet";
    case Problem::CannotWrite:
        return "the file could not be written";
    }
    // Reached only by a value outside the cases above. Without a default label, compilers can warn
    // when a new Problem has no text.
    return "unknown problem";
}

// The pointer leads into files and holds only until that vector changes or the Contents goes away.
const std::string* SaveTransfer::Contents::file(std::string_view name) const {
    for (const auto& [fileName, data] : files) {
        if (fileName == name) {
            return &data;
        }
    }
    return nullptr;
}

SaveTransfer::Summary SaveTransfer::Contents::summary() const {
    Summary summary;
    summary.made = made;
    // Each part is filled in on its own: a file or key that is missing or does not parse leaves
    // its field at the Summary default and does not stop the others.
    if (const std::string* info = file(saved::kUserInfo)) {
        if (const std::optional<Value> root = engine::PropertyList::parse(*info)) {
            if (const Value* letter = root->get("readLetter")) {
                // The level is one above the saved number: 4 gives level 5, and a value that
                // cannot be read counts as 0 and gives level 1.
                summary.level = readSavedInt(*letter).value_or(0) + 1;
            }
            if (const Value* coins = root->get("haveCoin")) {
                summary.coins = readSavedInt64(*coins).value_or(0);
            }
        }
    }
    if (const std::string* album = file(saved::kAlbumChara)) {
        if (const std::optional<Value> root = engine::PropertyList::parse(*album)) {
            if (const Value* list = root->get(saved::kAlbumKey); list && list->isArray()) {
                summary.catsMet = static_cast<int>(list->size());
            }
        }
    }
    return summary;
}

std::optional<SaveTransfer::Contents> SaveTransfer::collect(const std::string& writablePath,
                                                            std::int64_t now, Problem& problem) {
    Contents contents;
    contents.made = now;
    for (std::string_view name : savedFileNames()) {
        const std::string path = saved::pathIn(writablePath, name);
        std::optional<std::string> data = engine::AtomicFile::read(path);
        // A file that is not there is passed over without a warning; only the user info is
        // required, as checked after the loop.
        if (!data) {
            continue;
        }
        if (!saved::isGoodSavedFile(name, *data)) {
            engine::logTagged(engine::LogLevel::Warning, kTag, "%s cannot be read and is left out",
                              path.c_str());
            continue;
        }
        contents.files.emplace_back(std::string(name), std::move(*data));
    }
    // Also reached when the user info exists but was left out above as unreadable.
    if (contents.file(saved::kUserInfo) == nullptr) {
        problem = Problem::NothingSaved;
        return std::nullopt;
    }
    problem = Problem::None;
    return contents;
}

std::string SaveTransfer::encode(const Contents& contents) {
    // Each saved file goes in as one string holding its full text, under its own name, so decode
    // can hand that text to the same checks as a file on disk.
    Value files = Value::makeDictionary();
    for (const auto& [name, data] : contents.files) {
        files.set(name, Value(data));
    }
    Value root = Value::makeDictionary();
    root.set(kMadeKey, Value(contents.made));
    root.set(kFilesKey, std::move(files));
    // The body is serialized first because the header states its size and checksum. A 1234-byte
    // body gets a first line with kMagic and the version, then "size 1234", then "crc32 " and
    // eight digits, and the body follows directly with nothing after it.
    const std::string body = engine::PropertyList::serialize(root);
    std::string out(kMagic);
    out += ' ' + std::to_string(kVersion) + '\n';
    out += std::string(kSizeField) + std::to_string(body.size()) + '\n';
    out += std::string(kCrcField) + hex8(crc32(body)) + '\n';
    out += body;
    return out;
}

std::optional<SaveTransfer::Contents> SaveTransfer::decode(std::string_view bytes,
                                                           Problem& problem) {
    std::size_t at = 0;
    // The space is part of the match, so a longer word that merely starts with kMagic is not
    // accepted.
    const std::string magic = std::string(kMagic) + ' ';
    if (bytes.substr(0, magic.size()) != magic) {
        // The start of the first line, cut short, is still ours.
        problem = !bytes.empty() && std::string_view(magic).substr(0, bytes.size()) == bytes
                      ? Problem::Truncated
                      : Problem::NotASave;
        return std::nullopt;
    }
    const std::optional<std::string_view> first = nextLine(bytes, at);
    if (!first) {
        problem = Problem::Truncated;
        return std::nullopt;
    }
    const std::optional<int> version = number<int>(first->substr(magic.size()));
    if (!version || *version < 1) {
        problem = Problem::NotASave;
        return std::nullopt;
    }
    // Decided before the remaining lines are looked at, so a later version may change everything
    // after the first line and the player is still told to update.
    if (*version > kVersion) {
        problem = Problem::NewerVersion;
        return std::nullopt;
    }
    const std::optional<std::string_view> sizeLine = nextLine(bytes, at);
    const std::optional<std::string_view> crcLine =
        sizeLine ? nextLine(bytes, at) : std::optional<std::string_view>();
    if (!sizeLine || !crcLine) {
        problem = Problem::Truncated;
        return std::nullopt;
    }
    if (sizeLine->substr(0, kSizeField.size()) != kSizeField ||
        crcLine->substr(0, kCrcField.size()) != kCrcField) {
        problem = Problem::NotASave;
        return std::nullopt;
    }
    const std::optional<std::size_t> size =
        number<std::size_t>(sizeLine->substr(kSizeField.size()));
    // The length is tested apart from the number, since number alone would also accept fewer
    // digits.
    const std::optional<std::uint32_t> crc =
        crcLine->size() == kCrcField.size() + 8
            ? number<std::uint32_t>(crcLine->substr(kCrcField.size()), 16)
            : std::nullopt;
    if (!size || !crc) {
        problem = Problem::NotASave;
        return std::nullopt;
    }
    const std::string_view body = bytes.substr(at);
    // A body shorter than announced was cut, while a longer one has been changed. With "size
    // 1000", 990 bytes give Truncated and 1002 give WrongChecksum, as do 1000 bytes with another
    // checksum.
    if (body.size() < *size) {
        problem = Problem::Truncated;
        return std::nullopt;
    }
    if (body.size() > *size || crc32(body) != *crc) {
        problem = Problem::WrongChecksum;
        return std::nullopt;
    }
    const std::optional<Value> root = engine::PropertyList::parse(body);
    // made and files point into root, so root has to stay alive until the loop below has copied
    // the texts out.
    const Value* made = root ? root->get(kMadeKey) : nullptr;
    const Value* files = root ? root->get(kFilesKey) : nullptr;
    if (!made || !made->isInteger() || !files || !files->isDictionary()) {
        problem = Problem::Damaged;
        return std::nullopt;
    }
    Contents contents;
    contents.made = made->asInt();
    // One bad entry refuses the whole file, so a partly filled Contents is never returned. The
    // test against contents.file refuses a name that comes twice.
    for (const auto& [name, data] : files->dict()) {
        // Only the game's own names: nothing in the file says where else to write.
        if (!isSavedName(name) || !data.isString() ||
            !saved::isGoodSavedFile(name, data.asString()) || contents.file(name) != nullptr) {
            problem = Problem::Damaged;
            return std::nullopt;
        }
        // Comes after the shape check so that the two cases get different messages: this text
        // reads well but holds values out of range.
        if (!saved::holdsReachableValues(name, data.asString())) {
            problem = Problem::Unreachable;
            return std::nullopt;
        }
        contents.files.emplace_back(name, data.asString());
    }
    // The same requirement that collect makes, so a file without the user info is not imported.
    if (contents.file(saved::kUserInfo) == nullptr) {
        problem = Problem::Damaged;
        return std::nullopt;
    }
    problem = Problem::None;
    return contents;
}

SaveTransfer::Problem SaveTransfer::exportTo(const std::string& writablePath,
                                             const std::string& file, std::int64_t now,
                                             Summary* summary) {
    Problem problem = Problem::None;
    const std::optional<Contents> contents = collect(writablePath, now, problem);
    if (!contents) {
        return problem;
    }
    // An empty path is reported like a failed write. The summary is filled only after the write
    // succeeded, so on failure the caller's value is untouched.
    if (file.empty() || !writeWhole(file, encode(*contents))) {
        return Problem::CannotWrite;
    }
    if (summary) {
        *summary = contents->summary();
    }
    engine::logTagged(engine::LogLevel::Info, kTag, "saved game exported to %s", file.c_str());
    return Problem::None;
}

std::optional<SaveTransfer::Contents> SaveTransfer::readFrom(const std::string& file,
                                                             Problem& problem) {
    struct stat info {};
    // Only a regular file is opened; a folder has no bytes to read, and reading a pipe could wait
    // without end.
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = Problem::Unreadable;
        return std::nullopt;
    }
    const std::optional<std::string> bytes = engine::AtomicFile::read(file);
    if (!bytes) {
        problem = Problem::Unreadable;
        return std::nullopt;
    }
    return decode(*bytes, problem);
}

SaveTransfer::Problem SaveTransfer::importInto(const std::string& writablePath,
                                               const Contents& contents, engine::Preferences& prefs,
                                               std::int64_t now, std::string* keptAs) {
    // The game being replaced is kept whole first, in the same format.
    Problem problem = Problem::None;
    // With no current game to collect there is nothing to keep, and the import goes on. The copy
    // is written before the commit begins, so a failure here returns with the current game
    // unchanged.
    if (const std::optional<Contents> current = collect(writablePath, now, problem)) {
        const std::string kept = saved::pathIn(writablePath, fileNameFor(kBeforeImportStem, now));
        if (!writeWhole(kept, encode(*current))) {
            return Problem::CannotWrite;
        }
        if (keptAs) {
            *keptAs = kept;
        }
    }
    // Stays empty when the imported game has no preferences file; the store is then replaced by an
    // empty dictionary and its readers fall back to their defaults.
    std::optional<Value> preferences;
    if (const std::string* data = contents.file(engine::Preferences::kFileName)) {
        preferences = engine::PropertyList::parse(*data);
    }
    // Has to exist before the first write below, so that the replaced files belong to one commit
    // and not to separate saves.
    engine::SaveCommit commit;
    for (std::string_view name : savedFileNames()) {
        // Preferences go through prefs further down, because the running game holds them in memory
        // and must take over the imported values there too.
        if (name == engine::Preferences::kFileName) {
            continue;
        }
        const std::string path = saved::pathIn(writablePath, name);
        if (const std::string* data = contents.file(name)) {
            engine::AtomicFile::write(path, *data);
        } else if (exists(path)) {
            // A list the imported game never wrote: empty reads as missing, and unlike a
            // removal it is part of the commit.
            engine::PropertyList::writeFile(path, Value::makeDictionary());
        }
    }
    prefs.replaceWith(preferences.value_or(Value::makeDictionary()));
    // Must come before commit.apply, so that the preferences are written as part of the same
    // commit as the lists.
    prefs.flush();
    if (!commit.apply()) {
        // Kept in memory and written with the next save, as any save that failed.
        return Problem::CannotWrite;
    }
    engine::logTagged(engine::LogLevel::Info, kTag, "imported a saved game made at %lld",
                      static_cast<long long>(contents.made));
    return Problem::None;
}

std::string SaveTransfer::fileNameFor(std::string_view stem, std::int64_t second) {
    const std::tm parts = localTime(second);
    char stamp[64];
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 print as 200001. Fixed widths with
    // the largest unit first make names with one stem sort by time.
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return std::string(stem) + stamp + std::string(kExtension);
}

std::string SaveTransfer::madeText(std::int64_t second) {
    const std::tm parts = localTime(second);
    char text[96];
    // Only the minutes are padded, so hour 9 and minute 5 read "9:05". The buffer is counted in
    // bytes, and 年, 月 and 日 take three each in UTF-8.
    std::snprintf(text, sizeof text, "%d年%d月%d日 %d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min);
    return text;
}

} // namespace game
