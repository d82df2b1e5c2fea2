#include "main/Application.h"

#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlUrl.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveBackups.h"
#include "game/app/AppDelegate.h"
#include "game/data/SaveTransfer.h"
#include "game/data/SavedBackups.h"
#include "game/dialogs/DialogLayer.h"
#include "game/services/Manager.h"
#include "game/services/ScreenLifecycle.h"
#include "game/settings/SaveImport.h"
#include "main/ScreenshotRenderer.h"
#include "main/ScriptRunner.h"
#include "main/WindowPlaceFile.h"
#include "platform/ActivityAccessor.h"
#include "platform/DesktopActivityHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace runtime {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60;
constexpr int kFramesPerSecond = 60;
// The picture of the packed content the desktop shows for the window.
constexpr const char* kWindowIcon = "icon.png";
// The font file the texts were drawn with last time (one line), so that a start does not wait
// for fontconfig to read its configuration again.
constexpr const char* kFontFile = "font.txt";
// Slow ambient animation (steam, idle hops, blinking hints) steps at this rate in a window
// while nothing else moves.
constexpr double kAmbientInterval = 1.0 / 20;
// F5 in the window (with --dev): the developer's way to let simmers and arrivals come sooner.
constexpr std::int64_t kClockJumpSeconds = 600;
// A frame longer than this (a debugger stop, a suspended laptop) counts as this long.
constexpr float kLongestFrame = 0.25f;
// After quit the pot screen waits for its judge's commit (a fraction of a second); a game that
// has not ended after this many frames is ended at once.
constexpr std::uint64_t kQuitFrames = std::uint64_t{10} * kFramesPerSecond;

std::int64_t systemSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

Application::Hooks Application::gameHooks() {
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
            game::Manager::getInstance()->endGame();
        }
    };
    hooks.endGame = [] { game::Manager::getInstance()->endGame(); };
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

Application::Application(CommandLine::Options options, Hooks hooks)
    : options_(std::move(options)), hooks_(std::move(hooks)) {}

Application::~Application() {
    stop();
}

bool Application::onFrameClock() const {
    return options_.headless || !options_.record.empty() || !options_.script.empty();
}

engine::WallClock& Application::clock() {
    if (onFrameClock()) {
        return manualClock_;
    }
    return systemClock_;
}

std::string Application::windowPlacePath() const {
    return (std::filesystem::path(options_.data) / WindowPlaceFile::kFileName).string();
}

std::string Application::fontPlacePath() const {
    return (std::filesystem::path(options_.data) / kFontFile).string();
}

std::int64_t Application::now() const {
    return onFrameClock() ? manualClock_.now() : systemClock_.now();
}

bool Application::start(std::string& error) {
    std::error_code failure;
    if (!std::filesystem::is_directory(options_.resources, failure)) {
        error = "no resources folder at \"" + options_.resources + "\"";
        return false;
    }
    std::filesystem::create_directories(options_.data, failure);
    if (!std::filesystem::is_directory(options_.data, failure)) {
        error = "cannot make the writable folder \"" + options_.data + "\"";
        return false;
    }

    std::int64_t firstSecond = options_.clock.value_or(systemSeconds());
    if (onFrameClock()) {
        manualClock_.set(firstSecond);
    } else if (options_.clock) {
        systemClock_.advance(firstSecond - systemClock_.now());
    }
    std::uint64_t seed = options_.seed ? *options_.seed : std::random_device{}();
    random_.seed(seed);

    engine::Size design{640, 1136};
    if (options_.headless) {
        std::unique_ptr<engine::SdlRenderer> software =
            engine::SdlRenderer::createHeadless(options_.scale > 0 ? options_.scale : 1.0f);
        if (!software) {
            error = "cannot make the software renderer";
            return false;
        }
        software->rememberFontIn(fontPlacePath());
        headlessRenderer_ = std::move(software);
        screenshotRenderer_ = std::make_unique<ScreenshotRenderer>(*headlessRenderer_);
        renderer_ = screenshotRenderer_.get();
    } else {
        window_ = engine::SdlWindow::open("ミルモコ", design, options_.scale,
                                          WindowPlaceFile::read(windowPlacePath()), error);
        if (!window_) {
            return false;
        }
        window_->renderer().rememberFontIn(fontPlacePath());
        window_->setIcon(options_.resources + "/" + kWindowIcon);
        renderer_ = &window_->renderer();
    }

    // Said once there is a game to play: where no window opens, its reason is all there is.
    engine::logTagged(engine::LogLevel::Info, "runtime", "seed %llu, wall clock at %lld",
                      static_cast<unsigned long long>(seed), static_cast<long long>(now()));
    engine::logTagged(engine::LogLevel::Info, "runtime", "content in %s, saved game in %s",
                      options_.resources.c_str(), options_.data.c_str());

    files_ = std::make_unique<engine::FileUtils>(std::vector<std::string>{options_.resources},
                                                 options_.data);
    // Before anything is read: a commit cut short is completed, stale temporaries go, and a
    // file that cannot be read comes back from its newest good copy.
    game::saved::openSavedFolder(files_->getWritablePath());
    preferences_ = std::make_unique<engine::Preferences>(files_->getWritablePath() +
                                                         engine::Preferences::kFileName);
    // The audio device opens after the first frame is shown (in a window; never headless).
    audio_ = std::make_unique<engine::SdlAudio>(*files_, false);
    // A headless run starts no outside program: the pages it would open are only recorded.
    auto host = std::make_shared<platform::DesktopActivityHost>(
        files_->getWritablePath(), [this] { return static_cast<long long>(now()); },
        options_.headless ? std::string() : std::string("xdg-open"));
    host->setShareSheetClosed([this] { shareSheetOpen_ = true; });
    if (engine::SdlUrl::available()) {
        // SDL knows how each system opens a browser; xdg-open stays for an SDL without it.
        host->setUrlOpener([](const std::string& url) { return engine::SdlUrl::open(url); });
    }
    platform::ActivityAccessor::setHost(host);
    director_ = std::make_unique<engine::Director>(
        engine::Director::Services{*renderer_, *audio_, *files_, *preferences_, clock(), random_});
    if (!options_.headless) {
        // Steam, idle hops and blinking hints at 20 frames a second while nothing else moves.
        director_->setAmbientInterval(kAmbientInterval);
    }
    if (!options_.importSave.empty() && !offerImport(error)) {
        return false;
    }
    if (!options_.record.empty() &&
        !recorder_.open(options_.record, seed, firstSecond, options_.headless, error)) {
        return false;
    }
    return true;
}

bool Application::offerImport(std::string& error) {
    game::SaveTransfer::Problem problem = game::SaveTransfer::Problem::None;
    std::optional<game::SaveTransfer::Contents> contents =
        game::SaveTransfer::readFrom(options_.importSave, problem);
    if (!contents) {
        error = "cannot import \"" + options_.importSave +
                "\": " + game::SaveTransfer::describe(problem) + "; nothing was changed";
        return false;
    }
    game::SaveImport::setPending(std::move(*contents));
    return true;
}

int Application::exportSave() {
    std::error_code failure;
    if (!std::filesystem::is_directory(options_.data, failure)) {
        std::fprintf(stderr, "mirumoko: cannot export: no saved game in \"%s\"\n",
                     options_.data.c_str());
        return 1;
    }
    engine::FileUtils files({options_.resources}, options_.data);
    const std::string& folder = files.getWritablePath();
    // A spoiled file comes back from its copy first, as at a start; said here, since no game
    // runs to show the notice.
    for (const std::string& name : game::saved::openSavedFolder(folder)) {
        std::printf("%s could not be read and was put back from its copy in %s/\n", name.c_str(),
                    engine::SaveBackups::kFolderName);
    }
    engine::SaveBackups::takeRestored();
    game::SaveTransfer::Summary summary;
    const game::SaveTransfer::Problem problem = game::SaveTransfer::exportTo(
        folder, options_.exportSave, options_.clock.value_or(systemSeconds()), &summary);
    engine::SaveBackups::disable();
    if (problem != game::SaveTransfer::Problem::None) {
        std::fprintf(stderr, "mirumoko: cannot export to \"%s\": %s\n", options_.exportSave.c_str(),
                     game::SaveTransfer::describe(problem).c_str());
        return 1;
    }
    std::printf("exported to %s: level %d, %lld coins, %d cats met\n", options_.exportSave.c_str(),
                summary.level, static_cast<long long>(summary.coins), summary.catsMet);
    return 0;
}

void Application::stop() {
    director_.reset();
    // The copies follow this folder only while it is the game's.
    engine::SaveBackups::disable();
    if (auto host = platform::ActivityAccessor::host()) {
        if (auto* desktop = dynamic_cast<platform::DesktopActivityHost*>(host.get())) {
            desktop->waitForOpeners();
        }
    }
    platform::ActivityAccessor::setHost(nullptr);
    preferences_.reset();
    screenshotRenderer_.reset();
    headlessRenderer_.reset();
    if (window_) {
        WindowPlaceFile::write(windowPlacePath(), window_->place());
    }
    window_.reset();
    renderer_ = nullptr;
    // Shutting the audio down may take a moment; the window is gone by then.
    audio_.reset();
    files_.reset();
}

int Application::run() {
    if (!options_.exportSave.empty()) {
        return exportSave();
    }
    if (!frameTimes_.open(options_.frameTimes)) {
        std::fprintf(stderr, "mirumoko: cannot write the frame times to %s\n",
                     options_.frameTimes.c_str());
        return 1;
    }
    std::optional<ScriptRunner> runner;
    if (!options_.script.empty()) {
        Script script;
        std::vector<std::string> errors;
        if (!Script::load(options_.script, script, errors)) {
            for (const std::string& message : errors) {
                std::fprintf(stderr, "%s\n", message.c_str());
            }
            return 2;
        }
        runner.emplace(std::move(script));
    }

    std::string error;
    if (!start(error)) {
        std::fprintf(stderr, "mirumoko: %s\n", error.c_str());
        stop();
        return 1;
    }
    hooks_.launch();
    ScriptRunner* script = runner ? &*runner : nullptr;
    if (options_.headless) {
        loopHeadless(script);
    } else {
        loopWindow(script);
    }
    recorder_.close(frames_);
    stop();
    if (script) {
        reportUnplayed(*script);
    }
    engine::flushLog();
    if (script && !script->error().empty()) {
        std::fprintf(stderr, "%s\n", script->error().c_str());
        return 1;
    }
    return 0;
}

void Application::reportUnplayed(const ScriptRunner& script) const {
    const std::vector<const ScriptCommand*> left = script.unplayed();
    if (left.empty()) {
        return;
    }
    const char* file = script.script().fileName().c_str();
    engine::logTagged(engine::LogLevel::Warning, "runtime",
                      "%s: the game ended before the script did; %zu line%s not played:", file,
                      left.size(), left.size() == 1 ? "" : "s");
    for (const ScriptCommand* command : left) {
        engine::logTagged(engine::LogLevel::Warning, "runtime", "%s:%d: %s", file, command->line,
                          command->text.c_str());
    }
}

bool Application::frameLimitReached() {
    if (!options_.frames || frames_ < *options_.frames) {
        return false;
    }
    if (!endRequested_) {
        engine::logTagged(engine::LogLevel::Info, "runtime", "stopping after %llu frames",
                          static_cast<unsigned long long>(frames_));
        requestEnd();
    }
    return true;
}

void Application::returnFromShareSheet() {
    if (!shareSheetOpen_) {
        return;
    }
    shareSheetOpen_ = false;
    engine::logTagged(engine::LogLevel::Info, "runtime",
                      "the share sheet closes: background and back, as on a phone");
    // Not the player's input: a replay comes back from the share sheet by itself too.
    hooks_.enterBackground();
    hooks_.enterForeground();
}

void Application::loopHeadless(ScriptRunner* script) {
    while (!director_->hasEnded() && !frameLimitReached()) {
        frameTimes_.frameBegins();
        returnFromShareSheet();
        if (script) {
            script->step(kHeadlessFrame, *this);
            if (director_->hasEnded()) {
                break;
            }
        }
        director_->mainLoop(kHeadlessFrame);
        ++frames_;
        frameTimes_.frameEnds(frames_, frameTimes_.enabled() ? director_->runningLayerName()
                                                             : std::string());
        endOverdueQuit();
        // Time passes in the background too: the game's clock follows the frames, not the
        // director.
        if (frames_ % kFramesPerSecond == 0) {
            manualClock_.advance(1);
        }
    }
}

void Application::loopWindow(ScriptRunner* script) {
    using Clock = std::chrono::steady_clock;
    std::vector<engine::WindowEvent> events;
    Clock::time_point last = Clock::now();
    while (!director_->hasEnded() && !frameLimitReached()) {
        events.clear();
        window_->pollEvents(events);
        for (const engine::WindowEvent& event : events) {
            handle(event);
        }
        returnFromShareSheet();
        if (director_->hasEnded()) {
            break;
        }
        if (!director_->isAnimating()) {
            // In the background: nothing is drawn; wake up for the window or the script.
            window_->waitEvents(script ? 10 : 100);
        }
        Clock::time_point frameStart = Clock::now();
        frameTimes_.frameBegins();
        float dt = std::chrono::duration<float>(frameStart - last).count();
        dt = onFrameClock() ? kHeadlessFrame : std::clamp(dt, 0.0f, kLongestFrame);
        last = frameStart;
        if (script) {
            script->step(dt, *this);
            if (director_->hasEnded()) {
                break;
            }
        }
        director_->mainLoop(dt);
        ++frames_;
        frameTimes_.frameEnds(frames_, frameTimes_.enabled() ? director_->runningLayerName()
                                                             : std::string());
        if (frames_ == 1) {
            static_cast<engine::SdlAudio&>(*audio_).openDevice();
        }
        endOverdueQuit();
        if (onFrameClock() && frames_ % kFramesPerSecond == 0) {
            manualClock_.advance(1);
        }
        auto interval = std::chrono::duration<double>(director_->getAnimationInterval());
        auto spent = Clock::now() - frameStart;
        if (spent < interval) {
            std::this_thread::sleep_for(interval - spent);
        }
    }
    engine::logTagged(engine::LogLevel::Info, "runtime",
                      "%llu frames, %llu drawn, %llu left as they were",
                      static_cast<unsigned long long>(director_->getTotalFrames()),
                      static_cast<unsigned long long>(director_->getDrawnFrames()),
                      static_cast<unsigned long long>(director_->getUnchangedFrames()));
}

void Application::handle(const engine::WindowEvent& event) {
    using Kind = engine::WindowEvent::Kind;
    switch (event.kind) {
    case Kind::TouchBegan:
        touchBegan(event.location);
        break;
    case Kind::TouchMoved:
        touchMoved(event.location);
        break;
    case Kind::TouchEnded:
        touchEnded(event.location);
        break;
    case Kind::Back:
        keyBack();
        break;
    case Kind::Escape:
        keyEscape();
        break;
    case Kind::Menu:
        keyMenu();
        break;
    case Kind::Accept:
        keyEnter();
        break;
    case Kind::Scroll:
        wheel(event.location, event.lines);
        break;
    case Kind::Fullscreen:
        break; // the window switches itself
    case Kind::JumpClock:
        // A player must not skip time by a stray key.
        if (!options_.dev) {
            break;
        }
        jumpClock(kClockJumpSeconds);
        engine::logTagged(engine::LogLevel::Info, "runtime",
                          "wall clock moved 10 minutes ahead, now %lld",
                          static_cast<long long>(now()));
        break;
    case Kind::Background:
        enterBackground();
        break;
    case Kind::Foreground:
        enterForeground();
        break;
    case Kind::Close:
        // Closing the window ends the game as "quit" does; closing it again ends it at once.
        if (quitRequested_) {
            requestEnd();
        } else {
            quit();
        }
        break;
    case Kind::RendererReset:
        hooks_.recreateRenderer();
        break;
    case Kind::Redraw:
        director_->requestRedraw();
        break;
    }
}

void Application::requestEnd() {
    endRequested_ = true;
    if (director_->hasEnded()) {
        return;
    }
    hooks_.endGame();
    if (!director_->hasEnded()) {
        engine::logTagged(engine::LogLevel::Warning, "runtime",
                          "the game did not end its loop; closing anyway");
        director_->end();
    }
}

void Application::touchBegan(engine::Vec2 location) {
    recorder_.press(frames_, location);
    director_->touchBegan(location);
}

void Application::touchMoved(engine::Vec2 location) {
    recorder_.move(frames_, location);
    director_->touchMoved(location);
}

void Application::touchEnded(engine::Vec2 location) {
    recorder_.release(frames_, location);
    director_->touchEnded(location);
}

void Application::keyBack() {
    recorder_.line(frames_, "key back");
    director_->keyBack();
}

void Application::keyEscape() {
    recorder_.line(frames_, "key escape");
    if (hooks_.dismissDialog && hooks_.dismissDialog()) {
        return;
    }
    director_->keyBack();
}

void Application::keyEnter() {
    recorder_.line(frames_, "key enter");
    if (hooks_.acceptDialog) {
        hooks_.acceptDialog();
    }
}

void Application::wheel(engine::Vec2 location, float lines) {
    recorder_.wheel(frames_, location, lines);
    director_->scroll(location, lines);
}

void Application::keyMenu() {
    recorder_.line(frames_, "key menu");
    director_->keyMenu();
}

void Application::enterBackground() {
    recorder_.line(frames_, "background");
    hooks_.enterBackground();
}

void Application::enterForeground() {
    recorder_.line(frames_, "foreground");
    hooks_.enterForeground();
}

void Application::jumpClock(std::int64_t seconds) {
    recorder_.clock(frames_, seconds);
    if (onFrameClock()) {
        manualClock_.advance(seconds);
    } else {
        systemClock_.advance(seconds);
    }
}

bool Application::screenshot(const std::string& path) {
    engine::Size size = director_->getWinSize();
    engine::ImageFormat format =
        endsWith(path, ".png") ? engine::ImageFormat::Png : engine::ImageFormat::Jpeg;
    return renderer_->renderToFile(director_->lastDrawList(),
                                   engine::Rect(0, 0, size.width, size.height), path, format);
}

void Application::quit() {
    if (quitRequested_ || endRequested_) {
        return;
    }
    recorder_.line(frames_, "quit");
    quitRequested_ = true;
    quitFrame_ = frames_;
    // In the background no timer runs, and the game saved on its way there: it ends at once.
    if (!hooks_.quit || !director_->isAnimating()) {
        requestEnd();
        return;
    }
    hooks_.quit();
}

void Application::endOverdueQuit() {
    if (!quitRequested_ || endRequested_ || director_->hasEnded() ||
        frames_ - quitFrame_ < kQuitFrames) {
        return;
    }
    engine::logTagged(engine::LogLevel::Warning, "runtime",
                      "the game did not end within %llu frames of quitting; closing anyway",
                      static_cast<unsigned long long>(kQuitFrames));
    requestEnd();
}

} // namespace runtime
