#pragma once

#include "platform/ActivityHost.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace platform {

// The activity's stand-in on the desktop. Web pages open in the user's browser; shares and
// notifications are written to the writable folder where a developer can look at them:
// "shares/<n>/share.json" with the picture beside it, and "notifications.json". The offer and
// reward walls do not exist here, so they report nothing earned; adverts are only logged.
class DesktopActivityHost final : public ActivityHost {
public:
    using Clock = std::function<long long()>;
    using Callback = std::function<void()>;
    // Hands a web address to the system's own opener; true when it was handed over.
    using UrlOpener = std::function<bool(const std::string& url)>;

    // The writable folder, the wall clock (seconds since 1970) for notification due times, and
    // the program that opens a web address given as its only argument. Without a program
    // (headless runs) nothing is ever started: each address is only recorded, in order, in
    // "opened.txt" in the writable folder.
    DesktopActivityHost(std::filesystem::path writableFolder, Clock now,
                        std::string urlOpener = "xdg-open");
    ~DesktopActivityHost() override;

    DesktopActivityHost(const DesktopActivityHost&) = delete;
    DesktopActivityHost& operator=(const DesktopActivityHost&) = delete;

    void doFunction(const std::string& name, const std::string& arg) override;
    void doFunctionWithArg(const std::string& name, const std::string& a1, const std::string& a2,
                           const std::string& a3, const std::string& a4) override;
    int doIntFunction(const std::string& name, const std::string& arg) override;
    int doIntFunctionInt(const std::string& name, int n) override;
    void doFunctionInt(const std::string& name, int n) override;

    // Opens an http:// or https:// address; anything else is refused. True when the opener
    // was started, or the address recorded by a host without one.
    bool launchUrl(const std::string& url);
    // Opens the addresses launchUrl lets through with this function instead of starting the
    // opener program (the desktop runtime gives SDL's, which knows every system's browser).
    // An empty function goes back to the program.
    void setUrlOpener(UrlOpener opener) { systemOpener_ = std::move(opener); }
    // Records a share; returns its folder, or an empty path when nothing could be written.
    std::filesystem::path sendTwitter(const std::string& url, const std::string& message,
                                      const std::string& picturePath);
    // Records a notification due delay seconds from now, replacing one with the same id.
    bool showLocalNotification(const std::string& text, const std::string& delaySeconds,
                               const std::string& id);
    bool cancelLocalNotification(const std::string& id);

    // From now on the notifications are kept here and reach the file only with
    // writeHeldNotifications() (or as the host goes): the game withdraws and schedules its
    // reminders one at a time, and each would otherwise be the whole file written and flushed
    // to disk. The desktop runtime writes them at the end of each frame.
    void holdNotifications();
    // Writes the held notifications if they changed and differ from what the file holds;
    // false (logged) when the write failed, the change is then kept for the next call.
    bool writeHeldNotifications();

    // Called after each share the game hands over ("sendTwitter"), recorded or not. On a
    // phone the share sheet takes the app to the background and hands it back when it closes,
    // and the game waits for that return (a card's close button does); the runtime plays the
    // same return here. Called inside the game's own call: the runtime defers what it does.
    void setShareSheetClosed(Callback closed) { shareSheetClosed_ = std::move(closed); }

    std::filesystem::path notificationsPath() const;
    std::filesystem::path openedPath() const;
    bool recordsOnly() const { return urlOpener_.empty(); }
    std::filesystem::path sharesFolder() const;

    // Waits until every opener started so far has exited (the browser itself is not waited
    // for); for shutdown and for tests that read what the opener was given.
    void waitForOpeners();

private:
    void reapOpeners(bool wait);
    // The notifications as they are: the held list, else the file's.
    nlohmann::json notifications() const;
    // Keeps a changed list: held, or written at once.
    bool storeNotifications(const nlohmann::json& list);

    std::filesystem::path writableFolder_;
    Clock now_;
    std::string urlOpener_;
    UrlOpener systemOpener_;
    std::vector<pid_t> openers_;
    Callback shareSheetClosed_;
    bool holdingNotifications_ = false;
    std::unique_ptr<nlohmann::json> heldNotifications_; // read once holding, at the first change
    bool heldChanged_ = false;
};

} // namespace platform
