#pragma once

#include "platform/ActivityHost.h"
#include "platform/DesktopActivityHost.h"

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// The activity's stand-in in a browser. Web pages open in a new tab (http and https only);
// a share goes to the browser's own share sheet, or is offered as a download of the picture
// where there is none; reminders are written to "notifications.json" in the writable folder
// as on the desktop and handed to the browser, which shows them while the page is open when
// the player allowed notifications. A file handed to the player is the browser's download; a
// file asked for is the browser's file picker, its bytes copied into the page's memory before
// the game is given the copy's path (between frames, by the runtime). The offer and reward walls do
// not exist here: they report nothing earned; adverts are only logged.
class WebActivityHost final : public ActivityHost {
public:
    using Clock = DesktopActivityHost::Clock;
    using Callback = DesktopActivityHost::Callback;

    // What the page does for the host. Each may be left empty: that part is then only logged.
    struct Browser {
        // Opens an address that passed the checks in a new tab; true when it was opened.
        std::function<bool(const std::string& url)> openTab;
        // Shares a text (with the address) and the picture at a path of the writable folder.
        std::function<void(const std::string& text, const std::string& url,
                           const std::string& picturePath)>
            share;
        // A reminder due delaySeconds from now, replacing one with the same id; and its end.
        std::function<void(const std::string& id, const std::string& text, long long delaySeconds)>
            notify;
        std::function<void(const std::string& id)> cancelNotification;
        // Offers the file at a path of the page's memory as a download named `name`.
        std::function<void(const std::string& path, const std::string& name)> download;
        // Opens the browser's file picker for files of the kind `accept`; the runtime hands
        // what the player chose to fileChosen.
        std::function<void(const std::string& accept)> pickFile;
    };

    WebActivityHost(std::filesystem::path writableFolder, Clock now, Browser browser);

    WebActivityHost(const WebActivityHost&) = delete;
    WebActivityHost& operator=(const WebActivityHost&) = delete;

    void doFunction(const std::string& name, const std::string& arg) override;
    void doFunctionWithArg(const std::string& name, const std::string& a1, const std::string& a2,
                           const std::string& a3, const std::string& a4) override;
    int doIntFunction(const std::string& name, const std::string& arg) override;
    int doIntFunctionInt(const std::string& name, int n) override;
    void doFunctionInt(const std::string& name, int n) override;

    bool offerFile(const std::string& path, const std::string& name) override;
    bool canAskForFile() const override { return static_cast<bool>(browser_.pickFile); }
    bool askForFile(const std::string& accept, FileChosen chosen) override;
    // The runtime's side of the picker: the copy of the file the player chose (empty when the
    // page could not take it) goes to the question open, if any; false when none was.
    bool fileChosen(const std::string& path);

    // Opens an http:// or https:// address in a new tab; anything else is refused.
    bool launchUrl(const std::string& url);

    // Called after each share the game hands over, as on the desktop: the runtime plays the
    // return from the share sheet between frames.
    void setShareSheetClosed(Callback closed) { shareSheetClosed_ = std::move(closed); }

    std::filesystem::path notificationsPath() const { return records_.notificationsPath(); }

private:
    // The desktop host's checks and records: addresses, reminders.
    DesktopActivityHost records_;
    Browser browser_;
    std::filesystem::path writableFolder_;
    Callback shareSheetClosed_;
    FileChosen chosen_;
};

} // namespace platform
