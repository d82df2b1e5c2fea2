/*
 * Carries out the activity calls by comparing the method name and passing the arguments to
 * launchUrl, sendTwitter or the notification methods; the int calls only log and answer 0. A web
 * address is checked, then recorded, handed to systemOpener_ or given to a spawned program whose
 * pid stays in openers_ until it is reaped. A notification change takes a copy of the whole list,
 * edits it and hands it to storeNotifications(), which writes it at once or, after
 * holdNotifications(), keeps it in memory for writeHeldNotifications(). The destructor writes what
 * is still held and collects the openers that have finished.
 */
#include "platform/DesktopActivityHost.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <utility>

// POSIX leaves this declaration to the program; launchUrl passes it on so that the opener inherits
// the game's environment.
extern char** environ;

namespace platform {

namespace {

constexpr const char* kLogTag = "ActivityAccessor";

bool startsWithIgnoringCase(const std::string& text, std::string_view prefix) {
    // std::equal below reads as many characters of text as prefix has, so a shorter text has to be
    // turned away first.
    if (text.size() < prefix.size()) {
        return false;
    }
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        // Folds ASCII letters only, whatever the locale: 'H' is 72, and 72 + 32 is 104, 'h'.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        return lower(a) == lower(b);
    });
}

// Only web pages leave the game: no files, scripts or other programs' schemes, and nothing a
// terminal or the opener could read as a second line.
bool isWebAddress(const std::string& url) {
    std::size_t schemeEnd = 0;
    if (startsWithIgnoringCase(url, "http://")) {
        schemeEnd = 7;
    } else if (startsWithIgnoringCase(url, "https://")) {
        schemeEnd = 8;
    } else {
        return false;
    }
    if (url.size() == schemeEnd) {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below
        // 0x20; the cast keeps such bytes allowed.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// Keeps the log on one line whatever the address held.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // An escape such as \x0A takes four characters and the terminator, so eight bytes are
            // enough.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Gives nullopt for a file that cannot be opened. An empty file gives an empty string instead:
// inserting nothing sets the fail bit of contents, not of the input stream.
std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return contents.str();
}

// Accepts a number only when it fills the whole text: "12" gives 12, while "12a" stops before the
// 'a' and gives nullopt. Leading spaces, a plus sign and values beyond long long are refused too;
// a minus sign is accepted.
std::optional<long long> parseWholeNumber(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || next != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// The notifications file as a list; a file that cannot be read as one is kept aside as
// "notifications.json.corrupt" and the list starts empty.
nlohmann::json readNotifications(const std::filesystem::path& path) {
    // With an error code exists() does not throw; a path that cannot be examined counts as absent
    // and gives an empty list.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return nlohmann::json::array();
    }
    const auto text = readWholeFile(path);
    if (text) {
        // The last argument turns exceptions off: broken JSON comes back as a discarded value,
        // which is not an array and so falls through to the warning.
        auto list = nlohmann::json::parse(*text, nullptr, false);
        // The other methods read item["id"] without checking, which is undefined on a const object
        // lacking the key. One entry without a string id therefore rejects the whole file; an
        // empty array passes.
        if (list.is_array() && std::all_of(list.begin(), list.end(), [](const auto& entry) {
                return entry.is_object() && entry.contains("id") && entry["id"].is_string();
            })) {
            return list;
        }
    }
    engine::logTagged(engine::LogLevel::Warning, kLogTag, "cannot read %s", path.c_str());
    engine::AtomicFile::moveAside(path.string());
    return nlohmann::json::array();
}

// The text a list of notifications or a share is written as.
std::string jsonText(const nlohmann::json& value) {
    // writeHeldNotifications() compares this exact text with the file, so both ways of writing the
    // list must format it here, or an unchanged list would look changed.
    return value.dump(2) + "\n";
}

bool writeJson(const std::filesystem::path& path, const nlohmann::json& value) {
    return engine::AtomicFile::write(path.string(), jsonText(value));
}

} // namespace

DesktopActivityHost::DesktopActivityHost(std::filesystem::path writableFolder, Clock now,
                                         std::string urlOpener)
    : writableFolder_(std::move(writableFolder)), now_(std::move(now)),
      urlOpener_(std::move(urlOpener)) {}

DesktopActivityHost::~DesktopActivityHost() {
    writeHeldNotifications();
    // Openers still running are left alone here; a shutdown that needs them finished calls
    // waitForOpeners() first.
    reapOpeners(false);
}

void DesktopActivityHost::doFunction(const std::string& name, const std::string& arg) {
    // The bridge call returns nothing, so a refused or failed launch shows only in the log.
    if (name == "launchUrl") {
        launchUrl(arg);
    } else if (name == "tracker") {
        engine::logTagged(engine::LogLevel::Info, kLogTag, "screen view: %s", arg.c_str());
    } else {
        engine::logTagged(engine::LogLevel::Debug, kLogTag, "%s(\"%s\") has no desktop part",
                          name.c_str(), printable(arg).c_str());
    }
}

void DesktopActivityHost::doFunctionWithArg(const std::string& name, const std::string& a1,
                                            const std::string& a2, const std::string& a3,
                                            const std::string& /*a4*/) {
    // The argument order depends on the name: address, message and picture for a share; text,
    // delay and id for a notification; the id alone for a cancellation.
    if (name == "sendTwitter") {
        sendTwitter(a1, a2, a3);
        // Calling an empty std::function throws, and a host that was given no callback holds one.
        if (shareSheetClosed_) {
            shareSheetClosed_();
        }
    } else if (name == "showLocalNotification") {
        showLocalNotification(a1, a2, a3);
    } else if (name == "cancelLocalNotification") {
        cancelLocalNotification(a1);
    } else {
        engine::logTagged(engine::LogLevel::Debug, kLogTag, "%s has no desktop part", name.c_str());
    }
}

int DesktopActivityHost::doIntFunction(const std::string& name, const std::string& /*arg*/) {
    // The offer wall is never available here and neither wall ever pays.
    engine::logTagged(engine::LogLevel::Debug, kLogTag, "%s answers 0 on the desktop",
                      name.c_str());
    return 0;
}

int DesktopActivityHost::doIntFunctionInt(const std::string& name, int n) {
    engine::logTagged(engine::LogLevel::Debug, kLogTag, "%s(%d) answers 0 on the desktop",
                      name.c_str(), n);
    return 0;
}

void DesktopActivityHost::doFunctionInt(const std::string& name, int n) {
    engine::logTagged(engine::LogLevel::Debug, kLogTag, "%s(%d) has no desktop part", name.c_str(),
                      n);
}

bool DesktopActivityHost::launchUrl(const std::string& url) {
    // Each launch first collects earlier openers that have finished, so the list does not grow
    // over a long session.
    reapOpeners(false);
    if (!isWebAddress(url)) {
        engine::logTagged(engine::LogLevel::Warning, kLogTag, "refused to open \"%s\"",
                          printable(url).c_str());
        return false;
    }
    // Tested before systemOpener_, so a host without an opener program records the address even if
    // setUrlOpener() was given a function.
    if (recordsOnly()) {
        // Headless: what a player would have seen open is written down, never started.
        std::ofstream out(openedPath(), std::ios::app);
        out << url << '\n';
        // The stream buffers what it is given, so a full disk may show only at the flush. The test
        // after it also covers a file that could not be opened.
        out.flush();
        if (!out) {
            engine::logTagged(engine::LogLevel::Warning, kLogTag, "cannot record %s in %s",
                              url.c_str(), openedPath().c_str());
            return false;
        }
        engine::logTagged(engine::LogLevel::Info, kLogTag, "would open %s", url.c_str());
        return true;
    }
    if (systemOpener_) {
        if (!systemOpener_(url)) {
            engine::logTagged(engine::LogLevel::Warning, kLogTag, "the system could not open %s",
                              url.c_str());
            return false;
        }
        engine::logTagged(engine::LogLevel::Info, kLogTag, "opening %s", url.c_str());
        return true;
    }
    // The address is one argument of the opener, never part of a command line a shell reads.
    std::vector<char> program(urlOpener_.begin(), urlOpener_.end());
    // posix_spawnp takes writable, null-terminated strings, so both arguments are copied into
    // buffers that outlive the call.
    program.push_back('\0');
    std::vector<char> address(url.begin(), url.end());
    address.push_back('\0');
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    // Looks the program up in PATH and returns the error number itself instead of setting errno.
    // Success means that a child was started, not that the page opened.
    const int error = posix_spawnp(&child, program.data(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::logTagged(engine::LogLevel::Warning, kLogTag, "cannot start %s for %s: %s",
                          urlOpener_.c_str(), url.c_str(), std::strerror(error));
        return false;
    }
    // Kept so that reapOpeners() can collect the exit status later.
    openers_.push_back(child);
    engine::logTagged(engine::LogLevel::Info, kLogTag, "opening %s", url.c_str());
    return true;
}

std::filesystem::path DesktopActivityHost::sendTwitter(const std::string& url,
                                                       const std::string& message,
                                                       const std::string& picturePath) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path shares = sharesFolder();
    // A failure needs no check here: the iteration below then finds nothing, and create_directory
    // reports the error that ends the attempts.
    fs::create_directories(shares, error);

    // The next number after the highest share already there; create_directory refuses a
    // folder that exists, so two runtimes sharing the folder never write into the same one.
    long long next = 1;
    for (const auto& entry : fs::directory_iterator(shares, error)) {
        // Names that are not whole numbers are passed over: entries "1", "7" and "notes" make the
        // next number 8.
        if (auto number = parseWholeNumber(entry.path().filename().string())) {
            next = std::max(next, *number + 1);
        }
    }
    fs::path folder;
    for (int attempt = 0; attempt < 100; ++attempt, ++next) {
        const fs::path candidate = shares / std::to_string(next);
        // False without an error means the folder exists already, perhaps made by another runtime
        // since the scan, so the next number is tried: 8 taken, then 9. A real error would meet
        // every number alike and ends the loop.
        if (fs::create_directory(candidate, error)) {
            folder = candidate;
            break;
        }
        if (error) {
            break;
        }
    }
    // Reached after an error or after 100 taken numbers; the message tells the two apart.
    if (folder.empty()) {
        engine::logTagged(engine::LogLevel::Error, kLogTag, "cannot make a share folder in %s: %s",
                          shares.c_str(), error ? error.message().c_str() : "taken");
        return {};
    }

    nlohmann::json share = {{"text", message}, {"url", url}};
    if (!picturePath.empty()) {
        const fs::path picture(picturePath);
        // Missing paths and folders are not read. Without its picture the share is still recorded,
        // only with a warning.
        const auto data =
            fs::is_regular_file(picture, error) ? readWholeFile(picture) : std::nullopt;
        if (data && engine::AtomicFile::write((folder / picture.filename()).string(), *data)) {
            // Only the file name is stored, relative to share.json: a picture at "cards/a.png" is
            // copied into the share folder and named "a.png".
            share["picture"] = picture.filename().string();
        } else {
            engine::logTagged(engine::LogLevel::Warning, kLogTag,
                              "share without its picture: cannot copy %s", picturePath.c_str());
        }
    }
    // Written last, so a "picture" entry in it names a copy that is already complete.
    if (!writeJson(folder / "share.json", share)) {
        return {};
    }
    engine::logTagged(engine::LogLevel::Info, kLogTag, "share recorded in %s", folder.c_str());
    return folder;
}

bool DesktopActivityHost::showLocalNotification(const std::string& text,
                                                const std::string& delaySeconds,
                                                const std::string& id) {
    const auto delay = parseWholeNumber(delaySeconds);
    if (!delay) {
        engine::logTagged(engine::LogLevel::Warning, kLogTag,
                          "notification %s not recorded: delay \"%s\" is not a number", id.c_str(),
                          printable(delaySeconds).c_str());
        return false;
    }
    // With the clock at 1000 a delay of "60" is due at 1060. A negative delay is accepted and
    // gives a time already past.
    const long long due = now_() + *delay;
    nlohmann::json list = notifications();
    const nlohmann::json entry = {{"id", id}, {"text", text}, {"due", due}};
    auto same =
        std::find_if(list.begin(), list.end(), [&](const auto& item) { return item["id"] == id; });
    // A known id is overwritten in its place, so the list keeps its order and one entry for that
    // id; a new one goes to the end.
    if (same != list.end()) {
        *same = entry;
    } else {
        list.push_back(entry);
    }
    if (!storeNotifications(list)) {
        return false;
    }
    engine::logTagged(engine::LogLevel::Info, kLogTag, "notification %s due at %lld: %s",
                      id.c_str(), due, text.c_str());
    return true;
}

bool DesktopActivityHost::cancelLocalNotification(const std::string& id) {
    std::error_code error;
    // With no file there is nothing to cancel. This shortcut holds only while no list is held,
    // because a held list may contain entries that have not reached the file.
    if (!heldNotifications_ && !std::filesystem::exists(notificationsPath(), error)) {
        return true;
    }
    nlohmann::json list = notifications();
    const auto before = list.size();
    // Removes every entry with this id, should the file contain duplicates.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& item) { return item["id"] == id; }),
               list.end());
    // An unknown id counts as success, since the notification is absent as asked, and nothing is
    // stored.
    if (list.size() == before) {
        return true;
    }
    if (!storeNotifications(list)) {
        return false;
    }
    engine::logTagged(engine::LogLevel::Debug, kLogTag, "notification %s cancelled", id.c_str());
    return true;
}

nlohmann::json DesktopActivityHost::notifications() const {
    // Returns a copy either way, so an edit takes effect only through storeNotifications(). Until
    // a list is held, each call reads the file again.
    return heldNotifications_ ? *heldNotifications_ : readNotifications(notificationsPath());
}

bool DesktopActivityHost::storeNotifications(const nlohmann::json& list) {
    if (!holdingNotifications_) {
        return writeJson(notificationsPath(), list);
    }
    if (heldNotifications_) {
        *heldNotifications_ = list;
    } else {
        // The first change while holding creates the held list; from then on notifications()
        // answers from it and no longer looks at the file.
        heldNotifications_ = std::make_unique<nlohmann::json>(list);
    }
    heldChanged_ = true;
    return true;
}

void DesktopActivityHost::holdNotifications() {
    // Reads nothing yet: the file is still the source until the first change is stored.
    holdingNotifications_ = true;
}

bool DesktopActivityHost::writeHeldNotifications() {
    // heldChanged_ is set only after a list has been stored in memory, so past this test
    // heldNotifications_ is not null.
    if (!heldChanged_) {
        return true;
    }
    const std::string text = jsonText(*heldNotifications_);
    // Withdrawn and scheduled again as they were: the file already says so.
    if (!engine::AtomicFile::holds(notificationsPath().string(), text) &&
        !engine::AtomicFile::write(notificationsPath().string(), text)) {
        return false;
    }
    // Cleared only once the file has the text, so a failed write is tried again at the next call.
    heldChanged_ = false;
    return true;
}

std::filesystem::path DesktopActivityHost::openedPath() const {
    return writableFolder_ / "opened.txt";
}

std::filesystem::path DesktopActivityHost::notificationsPath() const {
    return writableFolder_ / "notifications.json";
}

std::filesystem::path DesktopActivityHost::sharesFolder() const {
    return writableFolder_ / "shares";
}

void DesktopActivityHost::waitForOpeners() {
    reapOpeners(true);
}

// Collects the openers that have finished, so none is left behind as a zombie. The browser
// they start runs on by itself; the game never waits for it.
void DesktopActivityHost::reapOpeners(bool wait) {
    std::erase_if(openers_, [wait](pid_t child) {
        int status = 0;
        // With WNOHANG a child still running gives 0 and stays in the list; with 0 as the option
        // the call blocks until that child exits. ECHILD means there is no such child left to
        // collect, so its pid is dropped as well instead of being asked about forever.
        const pid_t done = waitpid(child, &status, wait ? 0 : WNOHANG);
        return done == child || (done < 0 && errno == ECHILD);
    });
}

} // namespace platform
