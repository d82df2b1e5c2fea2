/*
 * Spends a script's commands on frames. step() works at the command under index_: instant ones run
 * one after another within a frame, while a wait, tap or drag returns to let the frame run and
 * picks up at the next call from phase_ and elapsed_. next() is what moves index_ on.
 * framesOnlyWaiting() and unplayed() read the same position without changing it.
 */
#include "runtime/desktop/ScriptRunner.h"

#include <algorithm>

namespace runtime {
namespace {
// Frames of 1/60 s add up to a whole second only up to rounding.
constexpr double kEpsilon = 1e-6;
} // namespace

// Phase and elapsed time belong to one command, so they restart with it: a Holding left over would
// make the next tap release without a press.
void ScriptRunner::next() {
    ++index_;
    phase_ = Phase::Start;
    elapsed_ = 0;
}

std::vector<const ScriptCommand*> ScriptRunner::unplayed() const {
    const auto& commands = script_.commands();
    // "quit" and a failed screenshot leave index_ on themselves, hence the + 1: a quit at index 2
    // of 5 leaves 3 and 4. A script played to its end has index_ at the size already, and min
    // keeps it there.
    size_t first = finished_ ? std::min(index_ + 1, commands.size()) : index_;
    std::vector<const ScriptCommand*> left;
    for (size_t i = first; i < commands.size(); ++i) {
        left.push_back(&commands[i]);
    }
    return left;
}

// Works on copies of the position, so asking does not advance playback. The count holds only if
// step() is then called with the same dt.
int ScriptRunner::framesOnlyWaiting(float dt, int most) const {
    if (finished_) {
        return most;
    }
    // Played as step() plays the waits: a frame that starts with a wait over goes on to the
    // next command in the same frame; one that ends a wait stops there.
    const auto& commands = script_.commands();
    size_t index = index_;
    double elapsed = elapsed_;
    int frames = 0;
    while (frames < most && index < commands.size() &&
           commands[index].kind == ScriptCommand::Kind::Wait) {
        const double seconds = commands[index].seconds;
        if (elapsed + kEpsilon < seconds) {
            elapsed += dt;
            ++frames;
            if (elapsed + kEpsilon < seconds) {
                continue;
            }
        }
        // Time past the end of a wait is dropped, not carried over: at 1/60 s a frame, a wait of
        // 0.02 s takes two frames and the next wait starts from 0.
        ++index;
        elapsed = 0;
    }
    return frames;
}

void ScriptRunner::step(float dt, ScriptTarget& target) {
    if (finished_) {
        return;
    }
    const auto& commands = script_.commands();
    while (index_ < commands.size()) {
        const ScriptCommand& command = commands[index_];
        switch (command.kind) {
        case ScriptCommand::Kind::Wait:
            // The frame about to run counts towards the wait.
            if (elapsed_ + kEpsilon >= command.seconds) {
                // A wait of 0 ends here without using up the frame, so the command behind it still
                // runs in this one.
                next();
                continue;
            }
            elapsed_ += dt;
            if (elapsed_ + kEpsilon >= command.seconds) {
                next();
            }
            return;
        case ScriptCommand::Kind::Tap:
            // Press and release each take a call and return, so the game runs a frame with the
            // finger down; two taps in a row take four frames.
            if (phase_ == Phase::Start) {
                target.touchBegan(command.from);
                phase_ = Phase::Holding;
                return;
            }
            target.touchEnded(command.from);
            next();
            return;
        case ScriptCommand::Kind::Drag: {
            if (phase_ == Phase::Start) {
                target.touchBegan(command.from);
                phase_ = Phase::Holding;
                return;
            }
            // The press frame does not count: a drag of 0.5 s at 0.25 s a frame presses, moves
            // halfway, then moves to the end and releases in one call. The cap at 1 keeps a long
            // frame from overshooting the end point.
            elapsed_ += dt;
            float t = static_cast<float>(std::min(elapsed_ / command.seconds, 1.0));
            engine::Vec2 at = command.from + (command.to - command.from) * t;
            target.touchMoved(at);
            if (t >= 1) {
                target.touchEnded(command.to);
                next();
            }
            return;
        }
        case ScriptCommand::Kind::Press:
            target.touchBegan(command.from);
            break;
        case ScriptCommand::Kind::Move:
            target.touchMoved(command.from);
            break;
        case ScriptCommand::Kind::Release:
            target.touchEnded(command.from);
            break;
        case ScriptCommand::Kind::KeyBack:
            target.keyBack();
            break;
        case ScriptCommand::Kind::KeyEscape:
            target.keyEscape();
            break;
        case ScriptCommand::Kind::KeyEnter:
            target.keyEnter();
            break;
        case ScriptCommand::Kind::KeyMenu:
            target.keyMenu();
            break;
        case ScriptCommand::Kind::Wheel:
            target.wheel(command.from, command.lines);
            break;
        case ScriptCommand::Kind::Background:
            target.enterBackground();
            break;
        case ScriptCommand::Kind::Foreground:
            target.enterForeground();
            break;
        case ScriptCommand::Kind::Clock:
            target.jumpClock(command.clockJump);
            break;
        case ScriptCommand::Kind::Screenshot:
            if (!target.screenshot(command.path)) {
                error_ = script_.fileName() + ":" + std::to_string(command.line) +
                         ": cannot write the screenshot \"" + command.path + "\"";
                finished_ = true;
                target.quit();
                return;
            }
            break;
        case ScriptCommand::Kind::Quit:
            finished_ = true;
            target.quit();
            return;
        }
        // Reached by the commands that left the switch with break: they took no time, so the loop
        // goes on in the same frame.
        next();
    }
    finished_ = true;
    target.quit();
}

} // namespace runtime
