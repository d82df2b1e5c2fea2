#pragma once

#include "engine/core/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// One line of a script of timed inputs.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Tap,
        Drag,
        KeyBack,
        KeyEscape,
        KeyEnter,
        KeyMenu,
        Wheel,
        Background,
        Foreground,
        Clock,
        Screenshot,
        Quit,
        Press,
        Move,
        Release
    };

    // A clock line moves the wall clock by at most this, either way: a thousand years.
    static constexpr std::int64_t kMostClockJump = 1000LL * 31557600;

    Kind kind = Kind::Quit;
    int line = 0;               // where it was written, for messages
    double seconds = 0;         // wait, drag
    engine::Vec2 from;          // tap, drag, wheel, press, move, release (design points, y up)
    engine::Vec2 to;            // drag
    std::int64_t clockJump = 0; // clock
    float lines = 0;            // wheel: notches away from the player
    std::string path;           // screenshot
    std::string text;           // the line as written, without its comment
};

// A script of timed inputs, one command a line:
//   wait SECONDS | tap X Y | drag X1 Y1 X2 Y2 SECONDS | wheel X Y LINES | key back |
//   key escape | key enter | key menu | background | foreground | clock +SECONDS |
//   screenshot FILE.png | quit | press X Y | move X Y | release X Y
// press, move and release are the finger's single steps, each in the frame it comes at (a
// recorded session is written with them); "#" starts a comment; blank lines are allowed. The whole
// text is checked before anything runs, so every bad line is reported at once as "FILE:LINE:
// reason".
class Script {
public:
    // False when a line is bad; `errors` then holds one message per bad line.
    static bool parse(std::string_view text, const std::string& fileName, Script& out,
                      std::vector<std::string>& errors);
    // The largest script read (a recorded session of hours stays far below it); a larger file,
    // or an endless one such as /dev/zero, is refused before it is parsed.
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;
    // Reads and parses a file.
    static bool load(const std::string& path, Script& out, std::vector<std::string>& errors);

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    const std::string& fileName() const { return fileName_; }

private:
    std::string fileName_;
    std::vector<ScriptCommand> commands_;
};

// The enumerator's name, as test failures and logs print it.
std::ostream& operator<<(std::ostream& out, ScriptCommand::Kind value);

} // namespace runtime
