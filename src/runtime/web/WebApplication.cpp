#include "runtime/web/WebApplication.h"

#include "engine/backend/web/WebAudio.h"
#include "engine/backend/web/WebCanvas.h"
#include "engine/backend/web/WebRenderer.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SaveCommit.h"
#include "platform/WebActivityHost.h"

#include <emscripten.h>

#include <algorithm>
#include <array>

namespace {

// A frame longer than this (a tab left in the background, a debugger stop) counts as this long.
constexpr float kLongestFrame = 0.25f;
// Steam, idle hops and blinking hints step at this rate while nothing else moves, as in the
// desktop's window.
constexpr double kAmbientInterval = 1.0 / 20;

// The moments of the start, on the page's performance timeline (bench/web-first-frame.mjs
// reads them): the program's main begins, the renderer is made, the session is open, the
// first screen is built.
constexpr const char* kMarkMain = "mirumoko: main";
constexpr const char* kMarkRenderer = "mirumoko: renderer made";
constexpr const char* kMarkSession = "mirumoko: session open";
constexpr const char* kMarkLaunched = "mirumoko: first screen built";
EM_JS(void, mirumoko_mark, (const char* name), { performance.mark(UTF8ToString(name)); });

// The page's side of it: src/runtime/web/page/mirumoko-page.js.
EM_JS(void, mirumoko_sync_saves, (), { Mirumoko.storage.sync(); });
EM_JS(void, mirumoko_screen_shown, (const char* name),
      { Mirumoko.screenShown(UTF8ToString(name)); });
EM_JS(void, mirumoko_frame_cost, (const char* screen, double frames, double total, double worst),
      { Mirumoko.frameCost(UTF8ToString(screen), frames, total, worst); });
EM_JS(void, mirumoko_game_ended, (), { Mirumoko.gameEnded(); });
EM_JS(int, mirumoko_open_tab, (const char* url),
      { return Mirumoko.openTab(UTF8ToString(url)) ? 1 : 0; });
EM_JS(void, mirumoko_share, (const char* text, const char* url, const char* picture),
      { Mirumoko.share(UTF8ToString(text), UTF8ToString(url), UTF8ToString(picture)); });
EM_JS(void, mirumoko_notify, (const char* id, const char* text, double delay),
      { Mirumoko.notify(UTF8ToString(id), UTF8ToString(text), delay); });
EM_JS(void, mirumoko_cancel_notification, (const char* id),
      { Mirumoko.cancelNotification(UTF8ToString(id)); });
EM_JS(void, mirumoko_download, (const char* path, const char* name),
      { Mirumoko.download(UTF8ToString(path), UTF8ToString(name)); });
EM_JS(void, mirumoko_pick_file, (const char* accept, const char* copyPath),
      { Mirumoko.pickFile(UTF8ToString(accept), UTF8ToString(copyPath)); });
// 1 when the player chose a file since the last call (copied to the path given), 0 when the
// page could not take the one chosen, -1 when nothing came.
EM_JS(int, mirumoko_take_chosen_file, (), { return Mirumoko.takeChosenFile(); });
// The copy of the saves to the browser's storage: -1 nothing new, 0 a copy failed (its reason
// written into reason), 1 a copy worked again after failing.
EM_JS(int, mirumoko_take_copy_result, (char* reason, int size), {
    var taken = Mirumoko.storage.takeResult();
    if (!taken)
        return -1;
    if (taken.reason)
        stringToUTF8(taken.reason, reason, size);
    return taken.result;
});

} // namespace

namespace runtime::web {

WebApplication::WebApplication() = default;

WebApplication::~WebApplication() {
    session_.close();
    engine::AtomicFile::setSyncHook({});
}

bool WebApplication::start(std::string& error) {
    mirumoko_mark(kMarkMain);
    renderer_ = engine::WebRenderer::create("#canvas", error);
    if (!renderer_) {
        return false;
    }
    mirumoko_mark(kMarkRenderer);
    canvas_ = std::make_unique<engine::WebCanvas>("#canvas", *renderer_);
    // The page gets no animation frames while hidden: the game goes to the background (and
    // saves) inside the page's own event.
    canvas_->setImmediateHandler([this](const engine::InputEvent& event) {
        if (event.kind == engine::InputEvent::Kind::Background ||
            event.kind == engine::InputEvent::Kind::Foreground) {
            lifecycle(event);
            return true;
        }
        return false;
    });

    engine::AtomicFile::setSyncHook([this](const std::string&) { savesChanged_ = true; });
    GameSession::Setup setup;
    setup.resources = kResources;
    setup.writable = kWritable;
    setup.renderer = renderer_.get();
    setup.ambientInterval = kAmbientInterval;
    setup.makeAudio = [](engine::FileUtils& files) {
        return std::make_unique<engine::WebAudio>(files);
    };
    setup.makeHost = [this](const std::string& writable) {
        platform::WebActivityHost::Browser browser;
        browser.openTab = [](const std::string& url) {
            return mirumoko_open_tab(url.c_str()) != 0;
        };
        browser.share = [](const std::string& text, const std::string& url,
                           const std::string& picture) {
            mirumoko_share(text.c_str(), url.c_str(), picture.c_str());
        };
        browser.notify = [](const std::string& id, const std::string& text, long long delay) {
            mirumoko_notify(id.c_str(), text.c_str(), static_cast<double>(delay));
        };
        browser.cancelNotification = [](const std::string& id) {
            mirumoko_cancel_notification(id.c_str());
        };
        browser.download = [](const std::string& path, const std::string& name) {
            mirumoko_download(path.c_str(), name.c_str());
        };
        browser.pickFile = [](const std::string& accept) {
            mirumoko_pick_file(accept.c_str(), kChosenFile);
        };
        host_ = std::make_shared<platform::WebActivityHost>(
            writable, [this] { return static_cast<long long>(session_.now()); },
            std::move(browser));
        host_->setShareSheetClosed([this] { session_.shareSheetClosed(); });
        return host_;
    };
    setup.closeOutput = [this] {
        host_.reset();
        canvas_.reset();
        renderer_.reset();
    };
    // The page's part of going away and coming back: the audio context stops, and what the
    // game saved reaches IndexedDB before the page may be closed.
    session_.setLifecycleListeners(
        [this] {
            engine::WebAudio::suspendAll();
            syncSaves();
        },
        [this] {
            engine::WebAudio::resumeAll();
            session_.director()->requestRedraw();
            syncSaves();
        });
    // The session's start recovers and restores the saved folder; what that changed reaches
    // IndexedDB at the end of the start.
    if (!session_.open(std::move(setup), error)) {
        return false;
    }
    mirumoko_mark(kMarkSession);
    savesChanged_ = true;
    engine::logTagged(engine::LogLevel::Info, "runtime", "wall clock at %lld",
                      static_cast<long long>(session_.now()));
    session_.launch();
    mirumoko_mark(kMarkLaunched);
    lastFrame_ = emscripten_get_now();
    syncSaves();
    return true;
}

bool WebApplication::hasEnded() const {
    return session_.hasEnded();
}

void WebApplication::lifecycle(const engine::InputEvent& event) {
    const bool background = event.kind == engine::InputEvent::Kind::Background;
    if (background == inBackground_ || hasEnded() || handedOver_) {
        return;
    }
    inBackground_ = background;
    session_.handle(event);
}

void WebApplication::handOver() {
    // Saved as when the page is hidden, copied out, and nothing more after it.
    engine::InputEvent hidden;
    hidden.kind = engine::InputEvent::Kind::Background;
    lifecycle(hidden);
    syncSaves();
    handedOver_ = true;
}

void WebApplication::takeCopyResults() {
    std::array<char, 256> reason{};
    for (int result = mirumoko_take_copy_result(reason.data(), static_cast<int>(reason.size()));
         result >= 0;
         result = mirumoko_take_copy_result(reason.data(), static_cast<int>(reason.size()))) {
        // A failed copy is a failed save of the game: its notice, everything kept in memory.
        if (result == 0) {
            engine::SaveCommit::copyFailed(kWritable, reason.data());
        } else {
            engine::SaveCommit::copySucceeded(kWritable);
        }
        reason.fill('\0');
    }
}

void WebApplication::syncSaves() {
    if (savesChanged_) {
        savesChanged_ = false;
        mirumoko_sync_saves();
    }
}

void WebApplication::frame() {
    if (hasEnded() || handedOver_) {
        return;
    }
    takeCopyResults();
    const double now = emscripten_get_now();
    float dt = static_cast<float>((now - lastFrame_) / 1000.0);
    dt = std::clamp(dt, 0.0f, kLongestFrame);
    lastFrame_ = now;

    events_.clear();
    canvas_->pollEvents(events_);
    for (const engine::InputEvent& event : events_) {
        if (event.kind == engine::InputEvent::Kind::Background ||
            event.kind == engine::InputEvent::Kind::Foreground) {
            lifecycle(event);
        } else {
            session_.handle(event);
        }
    }
    if (const int chosen = mirumoko_take_chosen_file(); chosen >= 0) {
        host_->fileChosen(chosen == 1 ? std::string(kChosenFile) : std::string());
    }
    // On a phone the share sheet takes the app to the background and hands it back.
    session_.settle();
    if (!session_.hasEnded() && session_.director()->isAnimating()) {
        const double begin = emscripten_get_now();
        session_.step(dt);
        const double spent = emscripten_get_now() - begin;
        publishScreen();
        Cost& cost = costs_[shownScreen_];
        ++cost.frames;
        cost.total += spent;
        cost.worst = std::max(cost.worst, spent);
        if (cost.frames % 30 == 0) {
            mirumoko_frame_cost(shownScreen_.c_str(), static_cast<double>(cost.frames), cost.total,
                                cost.worst);
        }
    }
    syncSaves();
    if (session_.hasEnded() && !endShown_) {
        endShown_ = true;
        mirumoko_game_ended();
    }
}

void WebApplication::publishScreen() {
    std::string name = session_.director()->runningSceneName();
    if (name != shownScreen_) {
        shownScreen_ = std::move(name);
        mirumoko_screen_shown(shownScreen_.c_str());
    }
}

} // namespace runtime::web
