// Random play over every screen, in-process: taps (most of them on the buttons showing), drags,
// the back, menu and Escape keys, trips to the background and clock jumps, with the game's
// promises checked between events:
//   - the coins are never negative and never fall except by a purchase;
//   - every saved file parses, and none is ever found unreadable and moved aside;
//   - a footer tab always leads somewhere and the back key always ends or closes something;
//   - no frame takes longer than the budget.
// Seeded: a failure prints the seed, the run and its events as script lines.

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/director/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/PropertyList.h"
#include "game/album/FoodAlbumScreen.h"
#include "game/app/SplashScreen.h"
#include "game/data/OwnedListFile.h"
#include "game/data/SavedFiles.h"
#include "game/data/UserInfo.h"
#include "game/dialogs/DialogLayer.h"
#include "game/letters/LettersScreen.h"
#include "game/pot/PotScreen.h"
#include "game/puzzle/PuzzleScreen.h"
#include "game/stroll/StrollScreen.h"
#include "support/TempFolder.h"
#include "support/TestApp.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using testing_support::TestApp;

// The defaults of the command line. `events` is the total over all runs and `eventsPerRun` the
// most that one run takes, so the defaults give 25 runs.
struct Options {
    std::uint64_t seed = 1;
    long long events = 100'000;
    int eventsPerRun = 4'000;
    // Compared with the processor time of a single frame, not with the time on the wall clock.
    double budgetMs = 250;
    int firstRun = 0;
    bool verbose = false;
};

constexpr float kFrame = TestApp::kFrame;
constexpr float kTabY = 1136 - 65;
// The middle of a footer tab, counted from 0 on the left: tab 0 is at 82 and tab 5 at 542 of the
// 640 points across.
float tabX(int i) {
    return 82 + 92 * static_cast<float>(i);
}

// What the failure report prints: the run and its events, as lines of a play script.
struct Journal {
    std::uint64_t seed = 0;
    int run = 0;
    int eventsPerRun = 0;
    std::vector<std::string> lines;
};
// Signal handlers and the sanitizer's callback are given no context, so they reach the events
// through this pointer. It is set at the start of a run and null again once the run has passed;
// with null, nothing is printed.
Journal* gJournal = nullptr;

void printJournal(FILE* out) {
    if (!gJournal) {
        return;
    }
    std::fprintf(out, "monkey: seed %llu, run %d; its %zu events:\n",
                 static_cast<unsigned long long>(gJournal->seed), gJournal->run,
                 gJournal->lines.size());
    for (const std::string& line : gJournal->lines) {
        std::fprintf(out, "  %s\n", line.c_str());
    }
    // Replaying can begin at the failed run, without the ones before it, because the generator is
    // seeded anew for each run from the seed and the run's number.
    std::fprintf(out, "replay: monkey --seed %llu --first-run %d --events-per-run %d --verbose\n",
                 static_cast<unsigned long long>(gJournal->seed), gJournal->run,
                 gJournal->eventsPerRun);
    std::fflush(out);
}

// The sanitizers end the process on their own; their death callback tells the events first.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

extern "C" void onSanitizerDeath() {
    std::fprintf(stderr, "monkey: stopped by a sanitizer report\n");
    printJournal(stderr);
}

extern "C" void onFatalSignal(int signal) {
    std::fprintf(stderr, "monkey: crashed with signal %d\n", signal);
    printJournal(stderr);
    // With the default action back in place the signal is raised again, so the process still ends
    // by that signal and whoever started it sees the crash, not an ordinary exit.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Adds a parent before its children and children in their order, so the last entry is the one
// furthest on in the tree; callers take `out.back()` as the topmost dialog. A closing or hidden
// dialog is left out, but the nodes below it are still searched.
void collectDialogs(engine::Node& node, std::vector<game::DialogLayer*>& out) {
    if (auto* dialog = dynamic_cast<game::DialogLayer*>(&node);
        dialog && !dialog->isClosing() && dialog->isVisibleInTree()) {
        out.push_back(dialog);
    }
    for (const auto& child : node.getChildren()) {
        collectDialogs(*child, out);
    }
}

// A hidden node cuts off everything below it, so no parent's visibility has to be asked again. A
// disabled item is left out itself, yet its children are still walked.
void collectButtons(engine::Node& node, std::vector<engine::MenuItem*>& out) {
    if (!node.isVisible()) {
        return;
    }
    if (auto* item = dynamic_cast<engine::MenuItem*>(&node); item && item->isEnabled()) {
        out.push_back(item);
    }
    for (const auto& child : node.getChildren()) {
        collectButtons(*child, out);
    }
}

class Monkey {
public:
    explicit Monkey(const Options& options) : options_(options) {}

    // Plays runs until the events are used up; false at the first broken promise.
    bool play() {
        long long left = options_.events;
        // Each run takes its share from what is left, the last one perhaps less: 10'000 events at
        // 4'000 a run are played as 4'000, 4'000 and 2'000. Runs are numbered from `firstRun`, and
        // that number goes into the run's seed.
        for (int run = options_.firstRun; left > 0; ++run) {
            const long long count = std::min<long long>(left, options_.eventsPerRun);
            if (!playRun(run, static_cast<int>(count))) {
                return false;
            }
            left -= count;
        }
        report();
        return true;
    }

private:
    Options options_;
    // The one source of every choice, seeded again at the start of each run. A draw that is added,
    // removed or made in another order changes all the events after it, so seeds noted earlier
    // then play differently.
    std::mt19937_64 random_;
    Journal journal_;
    // Declared before `app_`, so that it is destroyed after it: when a failed run leaves both
    // alive, the app still has its folder while it shuts down.
    std::unique_ptr<TempFolder> data_;
    std::unique_ptr<TestApp> app_;
    // Carries the game's time from an app that has ended to the one started in its place.
    std::int64_t clock_ = 1'767'225'600;
    bool background_ = false;
    // The coins and the owned total at the last check that found a saved user file; the next check
    // compares with them.
    int lastCoins_ = 0;
    long long lastOwned_ = 0;
    long long total_ = 0;
    long long restarts_ = 0;
    long long tabProbes_ = 0;
    long long backProbes_ = 0;
    double slowestMs_ = 0;
    double slowestWallMs_ = 0;
    std::map<std::string, long long> perScreen_;
    // Frame time not yet passed on to the wall clock, in seconds.
    float pendingSecond_ = 0;

    double uniform() { return std::uniform_real_distribution<double>(0, 1)(random_); }
    // A whole number from 0 to n - 1. `n` must be above zero, as it is the divisor of the
    // remainder; callers with a list check first that it is not empty.
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    // Rounded down to a whole design point, so that the integers written to the journal are the
    // very point that is touched: `coord(640)` gives 0 to 639.
    float coord(float max) { return static_cast<float>(std::floor(uniform() * max)); }

    // Called before the event is carried out, so that after a crash the last line of the journal
    // is the event that caused it.
    void log(std::string line) {
        if (options_.verbose) {
            std::printf("%s\n", line.c_str());
        }
        journal_.lines.push_back(std::move(line));
    }

    // Prints what is known of the game at that moment, then the journal. The result is false every
    // time, so a check can end with `return fail(...)` and the false travels up through `step` and
    // `playRun` to `play`, which stops.
    bool fail(const std::string& why) {
        std::string dialogs;
        if (app_ && !app_->director().hasEnded()) {
            for (game::DialogLayer* dialog : openDialogs()) {
                dialogs += " " + engine::readableTypeName(typeid(*dialog));
            }
        }
        std::fprintf(stderr, "monkey: FAILED: %s (on %s; dialogs open:%s)\n", why.c_str(),
                     screenName().c_str(), dialogs.empty() ? " none" : dialogs.c_str());
        if (app_ && !app_->director().hasEnded()) {
            std::fprintf(stderr,
                         "monkey: the director is %spaused, %sin a transition, %sanimating\n",
                         app_->director().isPaused() ? "" : "not ",
                         app_->director().isInTransition() ? "" : "not ",
                         app_->director().isAnimating() ? "" : "not ");
        }
        if (auto* pot = app_ ? dynamic_cast<game::PotScreen*>(screen()) : nullptr) {
            const game::EncounterJudge& judge = pot->judge();
            std::fprintf(stderr,
                         "monkey: the pot screen is %sleaving; its judge: %srunning, commit %s, "
                         "rebuild %s\n",
                         pot->isLeaving() ? "" : "not ", judge.state().judgeRunning ? "" : "not ",
                         judge.state().commitPending ? "pending" : "done",
                         judge.state().rebuildRequested ? "requested" : "not requested");
        }
        printJournal(stderr);
        return false;
    }

    // The multiplication sets the runs of neighbouring seeds far apart. With a plain sum, run 1 of
    // seed 1 would be the same as run 0 of seed 2. The arithmetic is unsigned, so an overflow
    // simply wraps round.
    std::uint64_t runSeed(int run) const {
        return options_.seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(run) + 1;
    }

    // Starts the game on the run's folder and at `clock_`. A folder passed in `dataDir` is left in
    // place when an app ends, so a restarted game finds what the last one saved.
    void startApp() {
        TestApp::Options app;
        app.dataDir = data_->folder();
        app.clock = clock_;
        app.seed = random_();
        // The old app has to be gone before the new one is made. Its destructor clears the
        // process-wide activity host, and if it ran after the new constructor it would take away
        // the host just installed.
        app_.reset();
        app_ = std::make_unique<TestApp>(std::move(app));
        app_->launch();
        background_ = false;
    }

    // Plays one run from an empty folder. Each turn restarts an ended game, lets the splash screen
    // pass, makes one event, answers a share sheet and then checks the saved files. The first
    // failure leaves at once, with the app and journal as they were.
    bool playRun(int run, int count) {
        random_.seed(runSeed(run));
        journal_ = Journal{options_.seed, run, options_.eventsPerRun, {}};
        gJournal = &journal_;
        data_ = std::make_unique<TempFolder>();
        // Starts at any second within 400 days, so that runs meet different days and times of day.
        clock_ = 1'767'225'600 + static_cast<std::int64_t>(random_() % (400ull * 86'400));
        // The folder is new, so the first saved amount of coins is compared with zero and only a
        // negative one can fail.
        lastCoins_ = 0;
        lastOwned_ = 0;
        startApp();
        for (int i = 0; i < count; ++i) {
            if (app_->director().hasEnded()) {
                // The back key ended the game: it starts again on what it saved.
                log("# the game ended; started again");
                // Read while the ended app still exists, so that time goes on from there and does
                // not jump back to the start of the run.
                clock_ = app_->clock().now();
                startApp();
                ++restarts_;
            }
            // The splash screen takes no input: its time passes, it is no event.
            for (int frames = 0; frames < 600 && isSplash(); ++frames) {
                if (!frame()) {
                    return false;
                }
            }
            // Counted before the event, under the screen that receives it; the event itself may
            // lead to another.
            ++perScreen_[screenName()];
            if (!step(i)) {
                return false;
            }
            // The end is tested first because an ended game is not sent to the background. Its
            // recorded calls are dropped with the app at the next restart.
            if (!app_->director().hasEnded() && shareSheetOpened()) {
                // On a phone the share sheet takes the app away and hands it back.
                log("background");
                app_->background();
                log("foreground");
                app_->foreground();
            }
            // The coins are checked after every event, but all the files are parsed only at every
            // sixteenth, starting with the first, since reading the whole folder costs more.
            if (!checkSaved(i % 16 == 0)) {
                return false;
            }
            ++total_;
        }
        // The app goes before the folder it writes to, and the journal pointer is cleared last.
        app_.reset();
        data_.reset();
        gJournal = nullptr;
        return true;
    }

    // --- time ---

    // The processor time of this thread: a frame's own work, without the waits of a busy disk
    // (every save is synced) that the wall clock would count.
    static double threadMs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }

    // Runs one frame, measures it and moves the wall clock. Waits, touches and keys all pass
    // through here, so each of their frames is held to the budget; the frame that `launch` or
    // `foreground` runs by itself is not measured.
    bool frame() {
        const double start = threadMs();
        const auto wallStart = std::chrono::steady_clock::now();
        app_->frames(1);
        const double ms = threadMs() - start;
        slowestWallMs_ = std::max(slowestWallMs_, std::chrono::duration<double, std::milli>(
                                                      std::chrono::steady_clock::now() - wallStart)
                                                      .count());
        slowestMs_ = std::max(slowestMs_, ms);
        // Only processor time can fail a frame. The slowest wall time is kept for the report
        // alone.
        if (ms > options_.budgetMs) {
            char text[96];
            std::snprintf(text, sizeof text, "a frame took %.1f ms (budget %.0f ms)", ms,
                          options_.budgetMs);
            return fail(text);
        }
        pendingSecond_ += kFrame;
        // The harness's `frames` leaves the wall clock alone, so it is moved here by whole
        // seconds. Sixty steps of 1/60 may add up to slightly less than 1 in floating point; the
        // small tolerance keeps the second from slipping to the 61st frame.
        while (pendingSecond_ >= 1.0f - 1e-4f) {
            pendingSecond_ -= 1.0f;
            app_->clock().advance(1);
        }
        return true;
    }

    // Rounds to the nearest frame but runs at least one: 1.0 gives 60 frames and 0.004 gives one.
    // It stops early and still returns true if the game ends on the way, so callers that go on to
    // use the scene must ask `hasEnded` first.
    bool run(float seconds) {
        const int count = std::max(1, static_cast<int>(seconds / kFrame + 0.5f));
        for (int i = 0; i < count && !app_->director().hasEnded(); ++i) {
            if (!frame()) {
                return false;
            }
        }
        return true;
    }

    // --- what the screen shows ---

    engine::Node* screen() const { return app_->screen(); }

    // The name used in failures and as the key of the event counts. The two views of the pot
    // belong to the same screen, so a suffix keeps their counts apart.
    std::string screenName() const {
        if (!app_ || app_->director().hasEnded()) {
            return "ended";
        }
        engine::Node* node = screen();
        if (!node) {
            return "none";
        }
        std::string name = app_->director().runningSceneName();
        if (auto* pot = dynamic_cast<game::PotScreen*>(node)) {
            name += pot->view() == game::PotView::Front ? " (front)" : " (back)";
        }
        return name;
    }

    std::vector<game::DialogLayer*> openDialogs() const {
        std::vector<game::DialogLayer*> out;
        if (engine::Scene* scene = app_->director().getRunningScene()) {
            collectDialogs(*scene, out);
        }
        return out;
    }

    bool isSplash() const {
        engine::Node* node = screen();
        return node && !app_->director().hasEnded() &&
               dynamic_cast<game::SplashScreen*>(node) != nullptr;
    }

    // The screens with the six-tab footer.
    bool hasFooter() const {
        engine::Node* node = screen();
        if (!node) {
            return false;
        }
        // Every screen not named here is taken to have tabs. A new screen without them must be
        // added, or `probe` will tap an empty place and report a soft-lock.
        return !dynamic_cast<game::SplashScreen*>(node) &&
               !dynamic_cast<game::PuzzleScreen*>(node) && !dynamic_cast<game::StrollScreen*>(node);
    }

    // --- events ---

    bool tap(float x, float y) {
        log("tap " + std::to_string(static_cast<int>(x)) + " " +
            std::to_string(static_cast<int>(y)));
        // A frame runs between press and release, so the game gets to update while the finger is
        // down, as it would under a real touch.
        app_->director().touchBegan({x, y});
        if (!frame()) {
            return false;
        }
        app_->director().touchEnded({x, y});
        return frame() && touchesLetGo();
    }

    // A touch that has ended leaves no menu waiting for its end: such a menu takes no touch
    // ever again.
    bool touchesLetGo() {
        engine::Scene* scene = app_->director().getRunningScene();
        if (!scene || app_->director().hasEnded()) {
            return true;
        }
        // Walks the whole scene with a stack of its own. The order does not matter, as a single
        // menu that is running and still tracking is enough to fail.
        std::vector<const engine::Node*> stack{scene};
        while (!stack.empty()) {
            const engine::Node* node = stack.back();
            stack.pop_back();
            if (auto* menu = dynamic_cast<const engine::Menu*>(node);
                menu && menu->isTracking() && menu->isRunning()) {
                return fail("a menu still follows a touch that has ended");
            }
            for (const auto& child : node->getChildren()) {
                stack.push_back(child.get());
            }
        }
        return true;
    }

    // With a dialog open only the topmost one's buttons are candidates, since the event is meant
    // for what can be pressed. When there are none, a random point is tapped instead, so the turn
    // still makes an event.
    bool tapButton() {
        std::vector<engine::MenuItem*> buttons;
        std::vector<game::DialogLayer*> dialogs = openDialogs();
        if (!dialogs.empty()) {
            collectButtons(*dialogs.back(), buttons);
        } else if (engine::Scene* scene = app_->director().getRunningScene()) {
            collectButtons(*scene, buttons);
        }
        if (buttons.empty()) {
            return tap(coord(640), coord(1136));
        }
        return tapNode(*buttons[static_cast<size_t>(below(static_cast<int>(buttons.size())))]);
    }

    bool tapNode(const engine::Node& node) {
        // Takes the middle of the node in its own coordinates and converts it to the scene's, so
        // the position and scale of its parents count. The point is then kept on the screen: a
        // middle at x = 700 is touched at 639.
        engine::Size size = node.getContentSize();
        engine::Vec2 at = node.convertToWorldSpace({size.width / 2, size.height / 2});
        return tap(std::clamp(at.x, 0.0f, 639.0f), std::clamp(at.y, 0.0f, 1135.0f));
    }

    // What the screen shows, roughly: the scene, its open dialogs and what the topmost holds.
    std::uint64_t signature() const {
        // Made of addresses, so two values can be compared only within the same app and over a
        // short time. Below the topmost dialog each node counts with its visibility, so turning a
        // page by showing other nodes changes the result; a text changed in place does not.
        std::uint64_t hash = reinterpret_cast<std::uintptr_t>(app_->director().getRunningScene());
        // Multiplying after each value makes the order count, so the same dialogs stacked
        // differently give another result.
        auto mix = [&hash](std::uint64_t value) { hash = (hash ^ value) * 0x100000001B3ull; };
        std::vector<game::DialogLayer*> dialogs = openDialogs();
        for (game::DialogLayer* dialog : dialogs) {
            mix(reinterpret_cast<std::uintptr_t>(dialog));
        }
        if (!dialogs.empty()) {
            std::vector<const engine::Node*> stack{dialogs.back()};
            while (!stack.empty()) {
                const engine::Node* node = stack.back();
                stack.pop_back();
                // Objects with virtual functions lie at even addresses, so adding 1 for a visible
                // node cannot turn one node's value into another's.
                mix(reinterpret_cast<std::uintptr_t>(node) + (node->isVisible() ? 1 : 0));
                for (const auto& child : node->getChildren()) {
                    stack.push_back(child.get());
                }
            }
        }
        return hash;
    }

    bool drag() {
        float x1 = coord(640);
        float y1 = coord(1136);
        float x2 = coord(640);
        float y2 = coord(1136);
        // Between 2 and 31 moves with a frame before each. The journal gives the length in
        // seconds: 30 steps are half a second.
        const int steps = 2 + below(30);
        log("drag " + std::to_string(static_cast<int>(x1)) + " " +
            std::to_string(static_cast<int>(y1)) + " " + std::to_string(static_cast<int>(x2)) +
            " " + std::to_string(static_cast<int>(y2)) + " " + std::to_string(steps * kFrame));
        app_->director().touchBegan({x1, y1});
        for (int i = 1; i <= steps; ++i) {
            if (!frame()) {
                return false;
            }
            // Runs from 1/steps to exactly 1, so the last move is already at the end point when
            // the touch is released there.
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            app_->director().touchMoved({x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
        }
        app_->director().touchEnded({x2, y2});
        return frame() && touchesLetGo();
    }

    bool keyBack() {
        log("key back");
        app_->director().keyBack();
        return frame();
    }

    bool keyEscape() {
        log("key escape");
        engine::Director& director = app_->director();
        // The order of the tests matters: during a transition no dialog is dismissed, and a
        // missing scene is ruled out before it is dereferenced. In those cases, or when no dialog
        // could be dismissed, the key acts as the back key.
        if (director.isInTransition() || !director.getRunningScene() ||
            !game::DialogLayer::dismissTopmost(*director.getRunningScene())) {
            director.keyBack();
        }
        return frame();
    }

    void clockJump() {
        // Mostly ahead (minutes to weeks), now and then back (the player set the clock back).
        static constexpr std::int64_t kJumps[] = {30, 600, 3'600, 4 * 3'600, 86'400, 9 * 86'400};
        // One to three times a step from the table, so from 30 seconds up to 27 days. No frame
        // runs here; the game meets the new time in the frames of a later event.
        std::int64_t jump = kJumps[below(6)] * (1 + below(3));
        if (below(8) == 0) {
            jump = -jump;
        }
        // `std::to_string` writes a minus sign but no plus, so the plus is put in by hand.
        log("clock " + std::string(jump >= 0 ? "+" : "") + std::to_string(jump));
        app_->clock().advance(jump);
    }

    // Makes one event and returns false only when a check has failed. `index` is the event's place
    // in its run and decides nothing but when to probe.
    bool step(int index) {
        if (background_) {
            // Away: the clock moves and frames pass, nothing is drawn and nothing is touched.
            const int roll = below(10);
            if (roll < 3) {
                clockJump();
                return true;
            }
            if (roll < 4) {
                log("wait 1");
                return run(1.0f);
            }
            log("foreground");
            app_->foreground();
            background_ = false;
            return true;
        }
        // Events 96, 193, 290 and so on are probes, 41 in a run of 4'000. The background branch
        // above returns first, so a probe that falls due while the game is away is left out.
        if (index % 97 == 96) {
            return probe();
        }
        // The limits below add up, so each kind's share is the distance to the limit before it: in
        // a thousand, 470 buttons, 150 points, 80 drags, 60 tabs, 20 back keys, 30 menu keys, 20
        // Escapes, 30 trips to the background, 20 clock jumps and 120 waits. Widening one share
        // narrows the next unless the later limits move too.
        const int roll = below(1000);
        if (roll < 470) {
            return tapButton();
        }
        if (roll < 620) {
            return tap(coord(640), coord(1136));
        }
        if (roll < 700) {
            return drag();
        }
        if (roll < 760) {
            // Tapped on any screen, with a footer or without; where there is none, this is one
            // more tap at a fixed point.
            return tap(tabX(below(6)), kTabY);
        }
        if (roll < 780) {
            return keyBack();
        }
        if (roll < 810) {
            log("key menu");
            app_->director().keyMenu();
            return frame();
        }
        if (roll < 830) {
            return keyEscape();
        }
        if (roll < 860) {
            log("background");
            app_->background();
            background_ = true;
            return true;
        }
        if (roll < 880) {
            clockJump();
            return true;
        }
        // One wait in four is long, 0.5 to 4.5 seconds, enough for animations to finish. The
        // others stay under 0.4 seconds, so that the next event often lands in the middle of one.
        const float wait = below(4) == 0 ? 0.5f + static_cast<float>(uniform()) * 4.0f
                                         : static_cast<float>(uniform()) * 0.4f;
        char text[32];
        std::snprintf(text, sizeof text, "wait %.2f", static_cast<double>(wait));
        log(text);
        return run(wait);
    }

    // --- no soft-lock: a tab leads somewhere, the back key ends or closes something ---

    bool probe() {
        // Whatever was under way (a fade, a cat arriving) has its time first; nothing is
        // touched while one screen fades into the next, and no fade lasts for ever.
        log("wait 2");
        // From here on, true also means that there was nothing to probe, for instance because the
        // game ended during the wait.
        if (!run(2.0f)) {
            return false;
        }
        // 600 frames are ten seconds. A fade that is still going after them is reported below.
        for (int frames = 0; frames < 600 && app_->director().isInTransition(); ++frames) {
            if (!frame()) {
                return false;
            }
        }
        if (app_->director().hasEnded()) {
            return true;
        }
        if (app_->director().isInTransition()) {
            return fail("soft-lock: a fade between screens has lasted ten seconds");
        }
        if (isPracticePuzzle()) {
            return true; // the practice game guides each move; it is played through
        }
        // Kept only to be compared, never followed: the scene may be gone by then.
        engine::Scene* before = app_->director().getRunningScene();
        const size_t dialogs = openDialogs().size();
        // Where there are tabs and no dialog, two probes in three try a tab and the third goes on
        // to the back key. Without tabs it is the back key each time.
        if (dialogs == 0 && hasFooter() && below(3) != 0) {
            ++tabProbes_;
            // The front tab leads away from every screen but the front view; there the back one.
            // The food album and the letters have their five tabs at the bottom.
            auto* pot = dynamic_cast<game::PotScreen*>(screen());
            const int tab = pot && pot->view() == game::PotView::Front ? 1 : 0;
            const bool bottom = dynamic_cast<game::LettersScreen*>(screen()) != nullptr ||
                                dynamic_cast<game::FoodAlbumScreen*>(screen()) != nullptr;
            log("# probe: the tab leads somewhere");
            if (!(bottom ? tap(64, 50) : tap(tabX(tab), kTabY)) || !run(4.0f)) {
                return false;
            }
            // Another running scene is the proof that the tab worked, after four seconds for the
            // change to happen. A game that has ended counts as having gone somewhere.
            if (!app_->director().hasEnded() && app_->director().getRunningScene() == before) {
                return fail("soft-lock: a footer tab led nowhere");
            }
            return true;
        }
        if (dialogs > 0) {
            // Under a dialog the Escape key closes it (or is the back key); a dialog that can
            // only be accepted has a button that does something.
            ++backProbes_;
            // Taken before the key, so that closing the dialog, opening another over it or
            // changing what it shows all count as a reaction.
            const std::uint64_t shown = signature();
            log("# probe: Escape closes the dialog or the back key acts");
            if (!keyEscape() || !run(4.0f)) {
                return false;
            }
            if (app_->director().hasEnded() || signature() != shown) {
                return true;
            }
            log("# probe: a button of the dialog does something");
            std::vector<engine::MenuItem*> buttons;
            // An unchanged signature means that the same dialogs are still open, so there is one
            // to take from the back of the list.
            collectButtons(*openDialogs().back(), buttons);
            if (buttons.empty()) {
                return fail("soft-lock: a dialog with no way out");
            }
            // A page's first button may be one that has nothing to do yet (back on page one).
            for (size_t i = 0; i < buttons.size() && i < 4; ++i) {
                // Dialogs and buttons are collected afresh on each turn, because a tap may have
                // replaced them. The first list serves only for its length, and at most four
                // buttons are tried.
                const std::vector<game::DialogLayer*> open = openDialogs();
                if (open.empty()) {
                    return true;
                }
                std::vector<engine::MenuItem*> now;
                collectButtons(*open.back(), now);
                if (i >= now.size() || !tapNode(*now[i]) || !run(2.0f)) {
                    return !app_->director().hasEnded() && i >= now.size()
                               ? fail("soft-lock: the dialog's buttons did nothing")
                               : true;
                }
                if (app_->director().hasEnded() || signature() != shown) {
                    return true;
                }
            }
            return fail("soft-lock: neither Escape nor the dialog's buttons did anything");
        }
        if (!hasBackKey()) {
            return true;
        }
        ++backProbes_;
        log("# probe: the back key ends, leaves or opens something");
        if (!keyBack() || !run(4.0f)) {
            return false;
        }
        // Any one of three outcomes is enough: the game ended, another scene runs, or a dialog
        // opened, such as a question before leaving.
        if (app_->director().hasEnded() || app_->director().getRunningScene() != before ||
            !openDialogs().empty()) {
            return true;
        }
        // A moment may ignore the key (the puzzle's countdown, its last seconds); not twice.
        if (!keyBack() || !run(4.0f)) {
            return false;
        }
        if (!app_->director().hasEnded() && app_->director().getRunningScene() == before &&
            openDialogs().empty()) {
            return fail("soft-lock: the back key did nothing");
        }
        return true;
    }

    // The stroll has its pause button instead.
    bool hasBackKey() const {
        engine::Node* node = screen();
        return node && !dynamic_cast<game::StrollScreen*>(node);
    }

    bool isPracticePuzzle() const {
        auto* puzzle = dynamic_cast<game::PuzzleScreen*>(screen());
        return puzzle && puzzle->isTutorialGame();
    }

    // Also empties the host's record, so each share is answered once. The search comes before
    // `clear()`, and all other recorded calls are dropped along with it.
    bool shareSheetOpened() {
        const auto& calls = app_->host().calls();
        const bool shared = std::any_of(calls.begin(), calls.end(), [](const auto& call) {
            return call.name == "sendTwitter";
        });
        app_->host().clear();
        return shared;
    }

    // --- the saved state ---

    bool checkSaved(bool everyFile) {
        // Looks at the files on disk, not at the game's memory, so it judges what a later start
        // would find.
        const std::string& dir = app_->dataDir();
        if (everyFile) {
            for (const auto& entry : std::filesystem::directory_iterator(dir)) {
                const std::string name = entry.path().filename().string();
                // Tested by name and before the parsing, which looks only at files ending in
                // .plist: something like "a.plist.corrupt" has another extension and would pass
                // unnoticed.
                if (name.find(".corrupt") != std::string::npos) {
                    return fail("a saved file was found unreadable: " + name);
                }
                if (entry.path().extension() == ".plist" &&
                    !engine::PropertyList::readFile(entry.path().string())) {
                    return fail("a saved file does not parse: " + name);
                }
            }
        }
        std::optional<game::UserInfo> info =
            game::UserInfo::readSaved(dir + std::string(game::saved::kUserInfo));
        if (!info) {
            return true; // not written yet
        }
        // The counts of all three owned lists together, so a purchase of any kind raises the sum.
        long long owned = 0;
        for (const auto* kind :
             {&game::saved::kHaveItem, &game::saved::kHaveFood, &game::saved::kHaveGoods}) {
            for (const game::OwnedEntry& entry : game::OwnedListFile::read(dir, *kind)) {
                owned += entry.count;
            }
        }
        if (info->haveCoin < 0) {
            return fail("the coins are negative: " + std::to_string(info->haveCoin));
        }
        // Coins may fall only if more is owned than at the last check. From 500 to 420 with the
        // owned total going from 12 to 13 is a purchase; with the total still at 12 it fails.
        if (info->haveCoin < lastCoins_ && owned <= lastOwned_) {
            return fail("the coins fell from " + std::to_string(lastCoins_) + " to " +
                        std::to_string(info->haveCoin) + " and nothing was bought");
        }
        lastCoins_ = info->haveCoin;
        lastOwned_ = owned;
        return true;
    }

    // Reached only when every run has passed, which is why the number of failures is fixed in the
    // text.
    void report() const {
        std::printf("monkey: seed %llu: %lld events, %lld restarts, %lld tab and %lld back-key "
                    "probes, slowest frame %.1f ms of processor time (budget %.0f ms; %.1f ms on "
                    "the wall clock): 0 failures\n",
                    static_cast<unsigned long long>(options_.seed), total_, restarts_, tabProbes_,
                    backProbes_, slowestMs_, options_.budgetMs, slowestWallMs_);
        for (const auto& [name, count] : perScreen_) {
            std::printf("  %-28s %lld events\n", name.c_str(), count);
        }
    }
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last matches none of the branches with
        // `hasValue`, and so ends in the usage text like an unknown one.
        const bool hasValue = i + 1 < argc;
        if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--events" && hasValue) {
            options.events = std::strtoll(argv[++i], nullptr, 10);
        } else if (arg == "--events-per-run" && hasValue) {
            // At least 1: with zero, a run would use up no events and `play` would never finish.
            options.eventsPerRun = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--budget-ms" && hasValue) {
            options.budgetMs = std::strtod(argv[++i], nullptr);
        } else if (arg == "--first-run" && hasValue) {
            options.firstRun = std::max(0, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: monkey [--seed N] [--events N] [--events-per-run N] "
                                 "[--budget-ms MS] [--first-run N] [--verbose]\n");
            return false;
        }
    }
    return true;
}

} // namespace

// Exits with 0 when all events passed, 1 at a broken promise and 2 for arguments it cannot read.
// The handlers and the log sink are in place before the first run starts.
int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        return 2;
    }
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
        std::signal(signal, onFatalSignal);
    }
    // The symbol is weak, so its address is null in a build without a sanitizer and the call must
    // be skipped.
    if (__sanitizer_set_death_callback) {
        __sanitizer_set_death_callback(onSanitizerDeath);
    }
    // The game's debug lines would drown the report; errors still show.
    engine::setLogSink([verbose = options.verbose](engine::LogLevel level, std::string_view tag,
                                                   std::string_view text) {
        if (verbose || level == engine::LogLevel::Error) {
            // A string view need not end in a zero byte, so the lengths are passed along with the
            // pointers.
            std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                         static_cast<int>(text.size()), text.data());
        }
    });
    Monkey monkey(options);
    return monkey.play() ? 0 : 1;
}
