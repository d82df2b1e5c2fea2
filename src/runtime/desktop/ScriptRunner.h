#pragma once

#include "runtime/desktop/Script.h"
#include "runtime/desktop/ScriptTarget.h"

#include <string>
#include <vector>

namespace runtime {

// Plays a script frame by frame. step() runs before each frame: it hands the frame its input
// and runs every command that takes no time (keys, clock jumps, screenshots) at once. A tap is
// a press and, one frame later, a release; a drag presses, moves every frame along the line
// for its seconds, then releases at its end. When the last command is done (or at "quit") the
// game is asked to end through the target.
class ScriptRunner {
public:
    explicit ScriptRunner(Script script) : script_(std::move(script)) {}

    // `dt` is the length of the frame about to run.
    void step(float dt, ScriptTarget& target);

    bool isFinished() const { return finished_; }
    // How many of the next frames of `dt` seconds the script only waits through (it hands them
    // no input and runs no command), counting up to `most`.
    int framesOnlyWaiting(float dt, int most) const;
    // The commands not played (or not played to their end): after "quit" or a failed command
    // the ones behind it, otherwise (the game ended first) the one under way and the rest.
    std::vector<const ScriptCommand*> unplayed() const;
    const Script& script() const { return script_; }
    // Set when a command failed (a screenshot that could not be written): "FILE:LINE: reason".
    const std::string& error() const { return error_; }

private:
    enum class Phase { Start, Holding };

    void next();

    Script script_;
    size_t index_ = 0;
    Phase phase_ = Phase::Start;
    double elapsed_ = 0;
    bool finished_ = false;
    std::string error_;
};

} // namespace runtime
