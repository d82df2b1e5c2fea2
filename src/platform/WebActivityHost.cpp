/*
 * Splits the game's requests between the browser's callbacks and the desktop host held in
 * records_. Sharing goes to the browser alone, reminders go to both, and names not handled here
 * pass straight to records_. Addresses go through records_ first and come back through the opener
 * installed in the constructor. A file question is held in chosen_ until fileChosen delivers the
 * path.
 */
#include "platform/WebActivityHost.h"

#include "engine/core/Log.h"

#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

namespace platform {
namespace {

constexpr const char* kLogTag = "ActivityAccessor";

// Accepts the text only when all of it is one decimal number in range: "60" gives 60, while "60s",
// "1.5", " 60" and an empty text give nothing. A leading minus is accepted.
std::optional<long long> wholeNumber(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || next != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// Members are initialised in declaration order, so records_ reads writableFolder before the last
// initialiser moves it away.
WebActivityHost::WebActivityHost(std::filesystem::path writableFolder, Clock now, Browser browser)
    // The opener program is never started: every address goes to the browser's tab opener.
    : records_(writableFolder, std::move(now), "browser"), browser_(std::move(browser)),
      writableFolder_(std::move(writableFolder)) {
    // The lambda keeps this, which holds because the host can be neither copied nor assigned.
    // Without a tab opener it answers false.
    records_.setUrlOpener([this](const std::string& url) {
        return browser_.openTab ? browser_.openTab(url) : false;
    });
}

void WebActivityHost::doFunction(const std::string& name, const std::string& arg) {
    if (name == "launchUrl") {
        launchUrl(arg);
        return;
    }
    records_.doFunction(name, arg);
}

void WebActivityHost::doFunctionWithArg(const std::string& name, const std::string& a1,
                                        const std::string& a2, const std::string& a3,
                                        const std::string& a4) {
    if (name == "sendTwitter") {
        // a1 the address, a2 the message, a3 the picture's path.
        if (browser_.share) {
            browser_.share(a2, a1, a3);
        } else {
            engine::logTagged(engine::LogLevel::Info, kLogTag, "no share in this browser: %s",
                              a2.c_str());
        }
        // Runs as soon as the share call returns, and also when the browser has no share, so a
        // game waiting for the sheet to close is not left waiting.
        if (shareSheetClosed_) {
            shareSheetClosed_();
        }
    } else if (name == "showLocalNotification") {
        // a1 the text, a2 the delay in seconds, a3 the id.
        // The browser is told even when the record could not be written (storage full).
        records_.showLocalNotification(a1, a2, a3);
        // A delay that is not a whole number keeps the reminder from the browser, though records_
        // has already been given it.
        if (const auto delay = wholeNumber(a2); delay && browser_.notify) {
            browser_.notify(a3, a1, *delay);
        }
    } else if (name == "cancelLocalNotification") {
        records_.cancelLocalNotification(a1);
        if (browser_.cancelNotification) {
            browser_.cancelNotification(a1);
        }
    } else {
        records_.doFunctionWithArg(name, a1, a2, a3, a4);
    }
}

int WebActivityHost::doIntFunction(const std::string& name, const std::string& arg) {
    return records_.doIntFunction(name, arg);
}

int WebActivityHost::doIntFunctionInt(const std::string& name, int n) {
    return records_.doIntFunctionInt(name, n);
}

void WebActivityHost::doFunctionInt(const std::string& name, int n) {
    records_.doFunctionInt(name, n);
}

bool WebActivityHost::offerFile(const std::string& path, const std::string& name) {
    if (!browser_.download) {
        return false;
    }
    browser_.download(path, name);
    return true;
}

bool WebActivityHost::askForFile(const std::string& accept, FileChosen chosen) {
    // An empty callback is refused too, as nothing could receive the file.
    if (!browser_.pickFile || !chosen) {
        return false;
    }
    // Stored before the picker opens, so an answer arriving during pickFile finds its question. An
    // older open question is replaced.
    chosen_ = std::move(chosen);
    browser_.pickFile(accept);
    return true;
}

bool WebActivityHost::fileChosen(const std::string& path) {
    // Emptied before the call, so one answer is delivered once and the callback may ask again.
    FileChosen chosen = std::exchange(chosen_, {});
    if (!chosen) {
        engine::logTagged(engine::LogLevel::Info, kLogTag, "a file came with no question open");
        return false;
    }
    chosen(path);
    return true;
}

bool WebActivityHost::launchUrl(const std::string& url) {
    return records_.launchUrl(url);
}

} // namespace platform
