#include "runtime/session/GameSession.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveBackups.h"
#include "game/app/AppDelegate.h"
#include "game/data/SavedBackups.h"
#include "game/dialogs/DialogLayer.h"
#include "game/services/Navigator.h"
#include "game/services/ScreenLifecycle.h"
#include "platform/ActivityAccessor.h"
#include "platform/ActivityHost.h"

#include <ctime>
#include <random>
#include <utility>
#include <vector>

namespace runtime {
namespace {

constexpr int kFramesPerSecond = 60;
// After quit the pot screen waits for its judge's commit (a fraction of a second); a game that
// has not ended after this many frames is ended at once.
constexpr std::uint64_t kQuitFrames = std::uint64_t{10} * kFramesPerSecond;

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

GameSession::Hooks GameSession::gameHooks() {
    Hooks hooks;
    hooks.launch = [] { game::AppDelegate().applicationDidFinishLaunching(); };
    hooks.enterBackground = [] { game::AppDelegate().applicationDidEnterBackground(); };
    hooks.enterForeground = [] { game::AppDelegate().applicationWillEnterForeground(); };
    hooks.recreateRenderer = [] { game::AppDelegate().applicationDidRecreateRenderer(); };
    hooks.quit = [] {
        // The pot screen ends as its back key ends it: once its judge has committed what the
        // player earned, it saves its files and ends the loop. On any other screen the game
        // ends at once, as if the app were closed there.
        engine::Scene* scene = engine::Director::get()->getRunningScene();
        engine::Node* screen =
            scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
        auto* lifecycle = dynamic_cast<game::ScreenLifecycle*>(screen);
        if (!lifecycle || !lifecycle->endWhenSaved()) {
            game::Navigator::endGame();
        }
    };
    hooks.endGame = [] { game::Navigator::endGame(); };
    hooks.dismissDialog = [] {
        engine::Director* director = engine::Director::get();
        return director != nullptr && game::DialogLayer::escapeKey(*director);
    };
    hooks.acceptDialog = [] {
        engine::Director* director = engine::Director::get();
        return director != nullptr && game::DialogLayer::enterKey(*director);
    };
    return hooks;
}

GameSession::GameSession(Hooks hooks) : hooks_(std::move(hooks)) {}

GameSession::~GameSession() {
    close();
}

std::uint64_t GameSession::startClocks(const Setup& setup) {
    frameClock_ = setup.frameClock;
    const std::int64_t firstSecond =
        setup.clock.value_or(static_cast<std::int64_t>(std::time(nullptr)));
    if (frameClock_) {
        manualClock_.set(firstSecond);
    } else if (setup.clock) {
        systemClock_.advance(firstSecond - systemClock_.now());
    }
    const std::uint64_t seed = setup.seed ? *setup.seed : std::random_device{}();
    random_.seed(seed);
    clocksStarted_ = true;
    return seed;
}

engine::WallClock& GameSession::clock() {
    if (frameClock_) {
        return manualClock_;
    }
    return systemClock_;
}

std::int64_t GameSession::now() const {
    return frameClock_ ? manualClock_.now() : systemClock_.now();
}

bool GameSession::open(Setup setup, std::string& error) {
    if (setup.renderer == nullptr || !setup.makeAudio) {
        error = "the session needs a renderer and an audio engine";
        return false;
    }
    if (!clocksStarted_) {
        startClocks(setup);
    }
    renderer_ = setup.renderer;
    closeOutput_ = std::move(setup.closeOutput);
    files_ = std::make_unique<engine::FileUtils>(std::vector<std::string>{setup.resources},
                                                 setup.writable);
    // Before anything is read: a commit cut short is completed, stale temporaries go, and a
    // file that cannot be read comes back from its newest good copy.
    game::saved::openSavedFolder(files_->getWritablePath());
    preferences_ = std::make_unique<engine::Preferences>(files_->getWritablePath() +
                                                         engine::Preferences::kFileName);
    audio_ = setup.makeAudio(*files_);
    if (!audio_) {
        error = "cannot make the audio engine";
        return false;
    }
    if (setup.makeHost) {
        host_ = setup.makeHost(files_->getWritablePath());
        platform::ActivityAccessor::setHost(host_);
    }
    director_ = std::make_unique<engine::Director>(
        engine::Director::Services{*renderer_, *audio_, *files_, *preferences_, clock(), random_});
    if (setup.ambientInterval > 0) {
        director_->setAmbientInterval(setup.ambientInterval);
    }
    return true;
}

void GameSession::launch() {
    hooks_.launch();
}

void GameSession::close() {
    director_.reset();
    // The copies follow this folder only while it is the game's.
    if (files_) {
        engine::SaveBackups::disable();
    }
    if (host_) {
        if (platform::ActivityAccessor::host() == host_) {
            platform::ActivityAccessor::setHost(nullptr);
        }
        host_.reset();
    }
    preferences_.reset();
    if (closeOutput_) {
        std::function<void()> output = std::move(closeOutput_);
        closeOutput_ = nullptr;
        output();
    }
    renderer_ = nullptr;
    audio_.reset();
    files_.reset();
}

bool GameSession::hasEnded() const {
    return !director_ || director_->hasEnded();
}

void GameSession::settle() {
    if (!shareSheetOpen_ || hasEnded()) {
        return;
    }
    shareSheetOpen_ = false;
    engine::logTagged(engine::LogLevel::Info, "runtime",
                      "the share sheet closes: background and back, as on a phone");
    // Not the player's input: a replay comes back from the share sheet by itself too.
    enterBackground();
    enterForeground();
}

void GameSession::step(float dt) {
    runFrame(dt, false);
}

void GameSession::stepUntouched(float dt) {
    runFrame(dt, true);
}

void GameSession::runFrame(float dt, bool untouched) {
    if (hasEnded()) {
        return;
    }
    if (untouched) {
        director_->mainLoopUntouched(dt);
    } else {
        director_->mainLoop(dt);
    }
    ++frames_;
    endOverdueQuit();
    // Time passes in the background too: the game's clock follows the frames, not the
    // director.
    if (frameClock_ && frames_ % kFramesPerSecond == 0) {
        manualClock_.advance(1);
    }
}

void GameSession::handle(const engine::InputEvent& event) {
    if (hasEnded()) {
        return;
    }
    using Kind = engine::InputEvent::Kind;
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
        if (!hooks_.dismissDialog || !hooks_.dismissDialog()) {
            director_->keyBack();
        }
        break;
    case Kind::Accept:
        if (hooks_.acceptDialog) {
            hooks_.acceptDialog();
        }
        break;
    case Kind::Menu:
        director_->keyMenu();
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
    case Kind::Close:
        // Closing ends the game as "quit" does; closing again ends it at once.
        if (quitRequested_) {
            requestEnd();
        } else {
            quit();
        }
        break;
    case Kind::RendererReset:
        // The new context shows nothing yet: the next frame draws even when nothing moved.
        hooks_.recreateRenderer();
        director_->requestRedraw();
        break;
    case Kind::Redraw:
        director_->requestRedraw();
        break;
    case Kind::Fullscreen:
    case Kind::JumpClock:
        break; // the runtime's own
    }
}

void GameSession::enterBackground() {
    hooks_.enterBackground();
    if (backgroundListener_) {
        backgroundListener_();
    }
}

void GameSession::enterForeground() {
    hooks_.enterForeground();
    if (foregroundListener_) {
        foregroundListener_();
    }
}

void GameSession::setLifecycleListeners(std::function<void()> background,
                                        std::function<void()> foreground) {
    backgroundListener_ = std::move(background);
    foregroundListener_ = std::move(foreground);
}

void GameSession::requestEnd() {
    endRequested_ = true;
    if (hasEnded()) {
        return;
    }
    hooks_.endGame();
    if (!director_->hasEnded()) {
        engine::logTagged(engine::LogLevel::Warning, "runtime",
                          "the game did not end its loop; closing anyway");
        director_->end();
    }
}

void GameSession::quit() {
    if (quitRequested_ || endRequested_ || hasEnded()) {
        return;
    }
    quitRequested_ = true;
    quitFrame_ = frames_;
    // In the background no timer runs, and the game saved on its way there: it ends at once.
    if (!hooks_.quit || !director_->isAnimating()) {
        requestEnd();
        return;
    }
    hooks_.quit();
}

void GameSession::endOverdueQuit() {
    if (!quitRequested_ || endRequested_ || hasEnded() || frames_ - quitFrame_ < kQuitFrames) {
        return;
    }
    engine::logTagged(engine::LogLevel::Warning, "runtime",
                      "the game did not end within %llu frames of quitting; closing anyway",
                      static_cast<unsigned long long>(kQuitFrames));
    requestEnd();
}

void GameSession::jumpClock(std::int64_t seconds) {
    if (frameClock_) {
        manualClock_.advance(seconds);
    } else {
        systemClock_.advance(seconds);
    }
}

bool GameSession::screenshot(const std::string& path) {
    if (!director_ || renderer_ == nullptr) {
        return false;
    }
    engine::Size size = director_->getWinSize();
    engine::ImageFormat format =
        endsWith(path, ".png") ? engine::ImageFormat::Png : engine::ImageFormat::Jpeg;
    return renderer_->renderToFile(director_->lastDrawList(),
                                   engine::Rect(0, 0, size.width, size.height), path, format);
}

} // namespace runtime
