#include "runtime/desktop/Application.h"

#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlUrl.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SaveBackups.h"
#include "game/data/SaveTransfer.h"
#include "game/data/SavedBackups.h"
#include "game/settings/SaveImportScreen.h"
#include "platform/DesktopActivityHost.h"
#include "runtime/desktop/ScreenshotRenderer.h"
#include "runtime/desktop/ScriptRunner.h"
#include "runtime/desktop/WindowPlaceFile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

namespace runtime {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60;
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
// A frame longer than this (a debugger stop, a suspended laptop) counts as this long; a
// window with nothing due sleeps no longer than this.
constexpr float kLongestFrame = 0.25f;
// A frame is counted as before a due moment only when it ends this much earlier.
constexpr double kDueMargin = 1e-4;

std::int64_t systemSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace

Application::Application(CommandLine::Options options, Hooks hooks)
    : options_(std::move(options)), session_(std::move(hooks)) {}

Application::~Application() {
    stop();
}

bool Application::onFrameClock() const {
    return options_.headless || !options_.record.empty() || !options_.script.empty();
}

std::string Application::windowPlacePath() const {
    return (std::filesystem::path(options_.data) / WindowPlaceFile::kFileName).string();
}

std::string Application::fontPlacePath() const {
    return (std::filesystem::path(options_.data) / kFontFile).string();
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

    // fontconfig finds the face on a thread of its own (when no start remembered it) while the
    // window opens and the saved game is read; the splash's text is the first to wait for it.
    engine::SdlFont::LookUp font = engine::SdlFont::lookUpAhead(fontPlacePath());

    GameSession::Setup setup;
    setup.resources = options_.resources;
    setup.writable = options_.data;
    setup.frameClock = onFrameClock();
    setup.clock = options_.clock;
    setup.seed = options_.seed;
    const std::uint64_t seed = session_.startClocks(setup);
    const std::int64_t firstSecond = now();

    engine::Size design{640, 1136};
    if (options_.headless) {
        std::unique_ptr<engine::SdlRenderer> software =
            engine::SdlRenderer::createHeadless(options_.scale > 0 ? options_.scale : 1.0f);
        if (!software) {
            error = "cannot make the software renderer";
            return false;
        }
        software->takeFontLookUp(std::move(font));
        headlessRenderer_ = std::move(software);
        screenshotRenderer_ = std::make_unique<ScreenshotRenderer>(*headlessRenderer_);
        setup.renderer = screenshotRenderer_.get();
    } else {
        window_ = engine::SdlWindow::open("ミルモコ", design, options_.scale,
                                          WindowPlaceFile::read(windowPlacePath()), error);
        if (!window_) {
            return false;
        }
        window_->renderer().takeFontLookUp(std::move(font));
        window_->setIcon(options_.resources + "/" + kWindowIcon);
        setup.renderer = &window_->renderer();
        // Steam, idle hops and blinking hints at 20 frames a second while nothing else moves.
        setup.ambientInterval = kAmbientInterval;
    }

    // Said once there is a game to play: where no window opens, its reason is all there is.
    engine::logTagged(engine::LogLevel::Info, "runtime", "seed %llu, wall clock at %lld",
                      static_cast<unsigned long long>(seed), static_cast<long long>(now()));
    engine::logTagged(engine::LogLevel::Info, "runtime", "content in %s, saved game in %s",
                      options_.resources.c_str(), options_.data.c_str());

    // The audio device opens after the first frame is shown (in a window; never headless).
    setup.makeAudio = [](engine::FileUtils& files) {
        return std::make_unique<engine::SdlAudio>(files, false);
    };
    setup.makeHost = [this](const std::string& writable) {
        // A headless run starts no outside program: the pages it would open are only recorded.
        host_ = std::make_shared<platform::DesktopActivityHost>(
            writable, [this] { return static_cast<long long>(now()); },
            options_.headless ? std::string() : std::string("xdg-open"));
        host_->setShareSheetClosed([this] { session_.shareSheetClosed(); });
        // The reminders the game withdraws and schedules one by one reach the file together,
        // at the end of the frame (a start and an end each write it once).
        host_->holdNotifications();
        if (engine::SdlUrl::available()) {
            // SDL knows how each system opens a browser; xdg-open stays for an SDL without it.
            host_->setUrlOpener([](const std::string& url) { return engine::SdlUrl::open(url); });
        }
        return host_;
    };
    setup.closeOutput = [this] {
        if (host_) {
            host_->writeHeldNotifications();
            host_->waitForOpeners();
            host_.reset();
        }
        screenshotRenderer_.reset();
        headlessRenderer_.reset();
        if (window_) {
            WindowPlaceFile::write(windowPlacePath(), window_->place());
        }
        window_.reset();
    };
    if (!session_.open(std::move(setup), error)) {
        return false;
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
    game::SaveImportScreen::setPending(std::move(*contents));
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
    session_.close();
    // What a start that failed half-way made and the session never took.
    if (host_) {
        host_->waitForOpeners();
        host_.reset();
    }
    screenshotRenderer_.reset();
    headlessRenderer_.reset();
    window_.reset();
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
    session_.launch();
    ScriptRunner* script = runner ? &*runner : nullptr;
    if (options_.headless) {
        loopHeadless(script);
    } else {
        loopWindow(script);
    }
    recorder_.close(framesRun());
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
    if (!options_.frames || framesRun() < *options_.frames) {
        return false;
    }
    if (!session_.endRequested()) {
        engine::logTagged(engine::LogLevel::Info, "runtime", "stopping after %llu frames",
                          static_cast<unsigned long long>(framesRun()));
        session_.requestEnd();
    }
    return true;
}

void Application::loopHeadless(ScriptRunner* script) {
    while (!session_.hasEnded() && !frameLimitReached()) {
        frameTimes_.frameBegins();
        session_.settle();
        if (script) {
            script->step(kHeadlessFrame, *this);
            if (session_.hasEnded()) {
                break;
            }
        }
        session_.step(kHeadlessFrame);
        if (host_) {
            host_->writeHeldNotifications();
        }
        frameTimes_.frameEnds(framesRun(), frameTimes_.enabled() ? director()->runningSceneName()
                                                                 : std::string());
    }
}

bool Application::windowFrame(float dt, bool untouched, ScriptRunner* script) {
    frameTimes_.frameBegins();
    if (script) {
        script->step(dt, *this);
        if (session_.hasEnded()) {
            return false;
        }
    }
    if (untouched) {
        session_.stepUntouched(dt);
    } else {
        session_.step(dt);
    }
    if (host_) {
        host_->writeHeldNotifications();
    }
    frameTimes_.frameEnds(framesRun(),
                          frameTimes_.enabled() ? director()->runningSceneName() : std::string());
    if (framesRun() == 1) {
        static_cast<engine::SdlAudio*>(session_.audio())->openDevice();
    }
    return !session_.hasEnded();
}

void Application::waitForEventsUntil(std::chrono::steady_clock::time_point moment) {
    const auto left = moment - std::chrono::steady_clock::now();
    // Rounded up: woken a little early, the frame would find nothing due yet.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    if (milliseconds > 0) {
        window_->waitEvents(static_cast<int>(milliseconds));
    }
}

int Application::quietFramesAhead(ScriptRunner* script) {
    // The frames that end before the director's next due moment can change nothing.
    const double due = std::min(director()->secondsUntilDue(), static_cast<double>(kLongestFrame));
    int frames = std::max(static_cast<int>(std::ceil((due - kDueMargin) / kHeadlessFrame)) - 1, 0);
    if (script) {
        frames = std::min(frames, script->framesOnlyWaiting(kHeadlessFrame, frames));
    }
    if (options_.frames) {
        const std::uint64_t left =
            *options_.frames > framesRun() ? *options_.frames - framesRun() : 0;
        frames =
            static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(frames), left));
    }
    return frames;
}

void Application::loopWindow(ScriptRunner* script) {
    using Clock = std::chrono::steady_clock;
    std::vector<engine::InputEvent> events;
    Clock::time_point last = Clock::now();
    while (!session_.hasEnded() && !frameLimitReached()) {
        events.clear();
        window_->pollEvents(events);
        for (const engine::InputEvent& event : events) {
            handle(event);
        }
        session_.settle();
        if (session_.hasEnded()) {
            break;
        }
        if (!director()->isAnimating()) {
            // In the background: nothing is drawn; wake up for the window or the script.
            window_->waitEvents(script ? 10 : 100);
        }
        Clock::time_point frameStart = Clock::now();
        float dt = std::chrono::duration<float>(frameStart - last).count();
        dt = onFrameClock() ? kHeadlessFrame : std::clamp(dt, 0.0f, kLongestFrame);
        last = frameStart;
        if (!windowFrame(dt, false, script)) {
            break;
        }
        const auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(director()->getAnimationInterval()));
        if (!director()->isAnimating()) {
            std::this_thread::sleep_until(frameStart + interval);
            continue;
        }
        // Sleep until the next frame that can change what is shown, or until the window or
        // the player has something; never less than a frame.
        Clock::time_point next = frameStart + interval;
        if (onFrameClock()) {
            // Each frame is a 60th of game time: the frames that can change nothing are run
            // once their time has passed, one after the other, without drawing.
            const int quiet = quietFramesAhead(script);
            if (quiet > 0) {
                waitForEventsUntil(frameStart + interval * (quiet + 1));
                const int passed =
                    std::min(static_cast<int>((Clock::now() - frameStart) / interval), quiet);
                for (int i = 0; i < passed; ++i) {
                    if (!windowFrame(kHeadlessFrame, true, script)) {
                        break;
                    }
                }
                if (session_.hasEnded()) {
                    break;
                }
                next = frameStart + interval * (passed + 1);
            }
        } else {
            // The next frame runs on the time that passed, up to kLongestFrame.
            const double due =
                std::min(director()->secondsUntilDue(), static_cast<double>(kLongestFrame));
            const auto wait =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(due));
            if (wait > interval) {
                waitForEventsUntil(frameStart + wait);
            }
        }
        std::this_thread::sleep_until(next);
    }
    engine::logTagged(engine::LogLevel::Info, "runtime",
                      "%llu frames, %llu drawn, %llu left as they were",
                      static_cast<unsigned long long>(director()->getTotalFrames()),
                      static_cast<unsigned long long>(director()->getDrawnFrames()),
                      static_cast<unsigned long long>(director()->getUnchangedFrames()));
}

void Application::handle(const engine::InputEvent& event) {
    using Kind = engine::InputEvent::Kind;
    switch (event.kind) {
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
    case Kind::Close:
        // Closing the window ends the game as "quit" does; closing it again ends it at once.
        if (session_.quitRequested()) {
            session_.requestEnd();
        } else {
            quit();
        }
        break;
    default:
        input(event);
        break;
    }
}

void Application::input(const engine::InputEvent& event) {
    recorder_.record(framesRun(), event);
    session_.handle(event);
}

void Application::touchBegan(engine::Vec2 location) {
    input({engine::InputEvent::Kind::TouchBegan, location});
}

void Application::touchMoved(engine::Vec2 location) {
    input({engine::InputEvent::Kind::TouchMoved, location});
}

void Application::touchEnded(engine::Vec2 location) {
    input({engine::InputEvent::Kind::TouchEnded, location});
}

void Application::keyBack() {
    input({engine::InputEvent::Kind::Back, {}});
}

void Application::keyEscape() {
    input({engine::InputEvent::Kind::Escape, {}});
}

void Application::keyEnter() {
    input({engine::InputEvent::Kind::Accept, {}});
}

void Application::keyMenu() {
    input({engine::InputEvent::Kind::Menu, {}});
}

void Application::wheel(engine::Vec2 location, float lines) {
    input({engine::InputEvent::Kind::Scroll, location, lines});
}

void Application::enterBackground() {
    input({engine::InputEvent::Kind::Background, {}});
}

void Application::enterForeground() {
    input({engine::InputEvent::Kind::Foreground, {}});
}

void Application::jumpClock(std::int64_t seconds) {
    recorder_.clock(framesRun(), seconds);
    session_.jumpClock(seconds);
}

bool Application::screenshot(const std::string& path) {
    return session_.screenshot(path);
}

void Application::quit() {
    if (session_.quitRequested() || session_.endRequested()) {
        return;
    }
    input({engine::InputEvent::Kind::Close, {}});
}

} // namespace runtime
