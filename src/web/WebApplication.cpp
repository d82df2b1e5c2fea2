#include "web/WebApplication.h"

#include "engine/backend/web/WebAudio.h"
#include "engine/backend/web/WebCanvas.h"
#include "engine/backend/web/WebRenderer.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveCommit.h"
#include "game/app/AppDelegate.h"
#include "game/data/SavedBackups.h"
#include "game/dialogs/DialogLayer.h"
#include "game/services/Manager.h"
#include "game/services/ScreenLifecycle.h"
#include "platform/ActivityAccessor.h"
#include "platform/WebActivityHost.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <random>

namespace {

// A frame longer than this (a tab left in the background, a debugger stop) counts as this long.
constexpr float kLongestFrame = 0.25f;
// Steam, idle hops and blinking hints step at this rate while nothing else moves, as in the
// desktop's window.
constexpr double kAmbientInterval = 1.0 / 20;

// The page's side of it: src/web/page/mirumoko-page.js.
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

// 1 when the player chose a file since the last call (copied to the path given), 0 when the
// page could not take the one chosen, -1 when nothing came.
EM_JS(int, mirumoko_take_chosen_file, (), { return Mirumoko.takeChosenFile(); });

} // namespace

namespace web {

WebApplication::WebApplication() = default;

WebApplication::~WebApplication() {
    director_.reset();
    platform::ActivityAccessor::setHost(nullptr);
    host_.reset();
    engine::AtomicFile::setSyncHook({});
}

bool WebApplication::start(std::string& error) {
    random_.seed(std::random_device{}());
    renderer_ = engine::WebRenderer::create("#canvas", error);
    if (!renderer_) {
        return false;
    }
    canvas_ = std::make_unique<engine::WebCanvas>("#canvas", *renderer_);
    // The page gets no animation frames while hidden: the game goes to the background (and
    // saves) inside the page's own event.
    canvas_->setImmediateHandler([this](const engine::WebEvent& event) {
        if (event.kind == engine::WebEvent::Kind::Background) {
            enterBackground();
            return true;
        }
        if (event.kind == engine::WebEvent::Kind::Foreground) {
            enterForeground();
            return true;
        }
        return false;
    });

    files_ = std::make_unique<engine::FileUtils>(std::vector<std::string>{kResources},
                                                 std::string(kWritable));
    engine::AtomicFile::setSyncHook([this](const std::string&) { savesChanged_ = true; });
    // Before anything is read: a commit cut short is completed, stale temporaries go, and a
    // file that cannot be read comes back from its newest good copy (moved aside first), as on
    // the desktop. What that changed reaches IndexedDB at the end of the start.
    game::saved::openSavedFolder(files_->getWritablePath());
    savesChanged_ = true;
    preferences_ = std::make_unique<engine::Preferences>(files_->getWritablePath() +
                                                         engine::Preferences::kFileName);
    audio_ = std::make_unique<engine::WebAudio>(*files_);

    platform::WebActivityHost::Browser browser;
    browser.openTab = [](const std::string& url) { return mirumoko_open_tab(url.c_str()) != 0; };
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
        files_->getWritablePath(), [this] { return static_cast<long long>(clock_.now()); },
        std::move(browser));
    host_->setShareSheetClosed([this] { shareSheetOpen_ = true; });
    platform::ActivityAccessor::setHost(host_);

    director_ = std::make_unique<engine::Director>(
        engine::Director::Services{*renderer_, *audio_, *files_, *preferences_, clock_, random_});
    director_->setAmbientInterval(kAmbientInterval);
    engine::logTagged(engine::LogLevel::Info, "runtime", "wall clock at %lld",
                      static_cast<long long>(clock_.now()));
    game::AppDelegate().applicationDidFinishLaunching();
    lastFrame_ = emscripten_get_now();
    syncSaves();
    return true;
}

bool WebApplication::hasEnded() const {
    return !director_ || director_->hasEnded();
}

void WebApplication::handle(const engine::WebEvent& event) {
    using Kind = engine::WebEvent::Kind;
    switch (event.kind) {
    case Kind::TouchBegan:
        director_->touchBegan(event.location);
        break;
    case Kind::TouchMoved:
        director_->touchMoved(event.location);
        break;
    case Kind::TouchEnded:
        director_->touchEnded(event.location);
        break;
    case Kind::Back:
        director_->keyBack();
        break;
    case Kind::Escape:
        if (!game::DialogLayer::escapeKey(*director_)) {
            director_->keyBack();
        }
        break;
    case Kind::Accept:
        game::DialogLayer::enterKey(*director_);
        break;
    case Kind::Scroll:
        director_->scroll(event.location, event.lines);
        break;
    case Kind::Background:
        enterBackground();
        break;
    case Kind::Foreground:
        enterForeground();
        break;
    case Kind::RendererReset:
        // The new context shows nothing yet: the next frame draws even when nothing moved.
        game::AppDelegate().applicationDidRecreateRenderer();
        director_->requestRedraw();
        break;
    case Kind::Redraw:
        director_->requestRedraw();
        break;
    }
}

void WebApplication::handOver() {
    // Saved as when the page is hidden, copied out, and nothing more after it.
    enterBackground();
    syncSaves();
    handedOver_ = true;
}

void WebApplication::enterBackground() {
    if (inBackground_ || hasEnded() || handedOver_) {
        return;
    }
    inBackground_ = true;
    game::AppDelegate().applicationDidEnterBackground();
    engine::WebAudio::suspendAll();
    syncSaves();
}

void WebApplication::enterForeground() {
    if (!inBackground_ || hasEnded() || handedOver_) {
        return;
    }
    inBackground_ = false;
    engine::WebAudio::resumeAll();
    game::AppDelegate().applicationWillEnterForeground();
    director_->requestRedraw();
    syncSaves();
}

void WebApplication::syncSaves() {
    if (savesChanged_) {
        savesChanged_ = false;
        mirumoko_sync_saves();
    }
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
    for (const engine::WebEvent& event : events_) {
        handle(event);
    }
    if (const int chosen = mirumoko_take_chosen_file(); chosen >= 0) {
        host_->fileChosen(chosen == 1 ? std::string(kChosenFile) : std::string());
    }
    if (shareSheetOpen_) {
        // On a phone the share sheet takes the app to the background and hands it back.
        shareSheetOpen_ = false;
        enterBackground();
        enterForeground();
    }
    if (!director_->hasEnded() && director_->isAnimating()) {
        const double begin = emscripten_get_now();
        director_->mainLoop(dt);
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
    if (director_->hasEnded() && !endShown_) {
        endShown_ = true;
        mirumoko_game_ended();
    }
}

void WebApplication::publishScreen() {
    std::string name = director_->runningLayerName();
    if (name != shownScreen_) {
        shownScreen_ = std::move(name);
        mirumoko_screen_shown(shownScreen_.c_str());
    }
}

} // namespace web
