/*
 * Turns a script's text into a list of commands, or into messages that name the file and line of
 * each mistake. load() reads the file up to a size bound and hands the text to parse(), which cuts
 * it into lines, drops comments, splits the rest into words and lets parseLine() fill one command
 * per line. A bad line does not stop the parsing, so one run reports the mistakes of the whole
 * script, but the caller's Script is replaced only when there are none.
 */
#include "runtime/desktop/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <ostream>

namespace runtime {
namespace {

// Splits at spaces, tabs and carriage returns, so a line that ends in "\r\n" leaves no stray "\r"
// on its last word. Separators at the end of a line add no empty word.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > start) {
            out.emplace_back(line.substr(start, i - start));
        }
    }
    return out;
}

// The whole word has to be a number: "1.5s" fails because parsing stops before the "s". from_chars
// takes no leading "+", hence the skip, but it does accept "inf" and "nan", which isfinite() turns
// away.
bool toNumber(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    const char* begin = text.data();
    if (*begin == '+') {
        ++begin;
    }
    auto [end, error] = std::from_chars(begin, text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// As strict as toNumber(): "3.5" stops at the dot and is refused, and a value too large for 64
// bits comes back as an error and not as a clipped number.
bool toInteger(const std::string& text, std::int64_t& out) {
    if (text.empty()) {
        return false;
    }
    const char* begin = text.data();
    if (*begin == '+') {
        ++begin;
    }
    auto [end, error] = std::from_chars(begin, text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// The comparison of sizes is strict, so a bare ".png" with no name before it does not count. Case
// matters too.
bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Parses one line without its comment; an empty reason means it is good.
std::string parseLine(const std::vector<std::string>& w, ScriptCommand& command) {
    // parse() skips lines without words, so there is always a first one.
    const std::string& name = w[0];
    // The command's own name is in the words, hence the minus one: "tap 10 20" has three words and
    // two arguments.
    auto expectArguments = [&](size_t count, const char* shape) -> std::string {
        if (w.size() - 1 != count) {
            return "\"" + name + "\" takes " + shape;
        }
        return {};
    };
    auto numbers = [&](size_t first, size_t count, double* out) -> std::string {
        for (size_t i = 0; i < count; ++i) {
            if (!toNumber(w[first + i], out[i])) {
                return "not a number: \"" + w[first + i] + "\"";
            }
        }
        return {};
    };
    std::string reason;
    if (name == "wait") {
        command.kind = ScriptCommand::Kind::Wait;
        // The order matters: numbers() indexes the words without a check of its own, and ||
        // reaches it only when the argument count was right. The other commands with numbers rely
        // on the same order.
        if (!(reason = expectArguments(1, "one duration in seconds")).empty() ||
            !(reason = numbers(1, 1, &command.seconds)).empty()) {
            return reason;
        }
        // Zero is allowed here, unlike for a drag.
        if (command.seconds < 0) {
            return "a wait cannot be negative";
        }
    } else if (name == "tap") {
        command.kind = ScriptCommand::Kind::Tap;
        double xy[2];
        if (!(reason = expectArguments(2, "X Y")).empty() ||
            !(reason = numbers(1, 2, xy)).empty()) {
            return reason;
        }
        command.from = {static_cast<float>(xy[0]), static_cast<float>(xy[1])};
    } else if (name == "press" || name == "move" || name == "release") {
        command.kind = name == "press"  ? ScriptCommand::Kind::Press
                       : name == "move" ? ScriptCommand::Kind::Move
                                        : ScriptCommand::Kind::Release;
        double xy[2];
        if (!(reason = expectArguments(2, "X Y")).empty() ||
            !(reason = numbers(1, 2, xy)).empty()) {
            return reason;
        }
        command.from = {static_cast<float>(xy[0]), static_cast<float>(xy[1])};
    } else if (name == "drag") {
        command.kind = ScriptCommand::Kind::Drag;
        double v[5];
        if (!(reason = expectArguments(5, "X1 Y1 X2 Y2 SECONDS")).empty() ||
            !(reason = numbers(1, 5, v)).empty()) {
            return reason;
        }
        if (v[4] <= 0) {
            return "a drag needs a duration above 0 seconds";
        }
        // "drag 10 20 30 40 0.5" goes from (10, 20) to (30, 40) in half a second.
        command.from = {static_cast<float>(v[0]), static_cast<float>(v[1])};
        command.to = {static_cast<float>(v[2]), static_cast<float>(v[3])};
        command.seconds = v[4];
    } else if (name == "wheel") {
        command.kind = ScriptCommand::Kind::Wheel;
        double v[3];
        if (!(reason = expectArguments(3, "X Y LINES")).empty() ||
            !(reason = numbers(1, 3, v)).empty()) {
            return reason;
        }
        command.from = {static_cast<float>(v[0]), static_cast<float>(v[1])};
        command.lines = static_cast<float>(v[2]);
    } else if (name == "key") {
        if (!(reason = expectArguments(1, "\"back\", \"escape\", \"enter\" or \"menu\"")).empty()) {
            return reason;
        }
        if (w[1] == "back") {
            command.kind = ScriptCommand::Kind::KeyBack;
        } else if (w[1] == "escape") {
            command.kind = ScriptCommand::Kind::KeyEscape;
        } else if (w[1] == "enter") {
            command.kind = ScriptCommand::Kind::KeyEnter;
        } else if (w[1] == "menu") {
            command.kind = ScriptCommand::Kind::KeyMenu;
        } else {
            return "unknown key \"" + w[1] + "\" (back, escape, enter or menu)";
        }
    } else if (name == "background" || name == "foreground" || name == "quit") {
        command.kind = name == "background"   ? ScriptCommand::Kind::Background
                       : name == "foreground" ? ScriptCommand::Kind::Foreground
                                              : ScriptCommand::Kind::Quit;
        if (!(reason = expectArguments(0, "no arguments")).empty()) {
            return reason;
        }
    } else if (name == "clock") {
        command.kind = ScriptCommand::Kind::Clock;
        if (!(reason = expectArguments(1, "a jump in whole seconds, like +3600")).empty()) {
            return reason;
        }
        if (!toInteger(w[1], command.clockJump)) {
            return "not a whole number of seconds: \"" + w[1] + "\"";
        }
        // The bound is negated and not the jump, since the lowest 64-bit value has no positive
        // counterpart and negating it would overflow.
        if (command.clockJump > ScriptCommand::kMostClockJump ||
            command.clockJump < -ScriptCommand::kMostClockJump) {
            return "a clock jump of more than 1000 years (" +
                   std::to_string(ScriptCommand::kMostClockJump) + " seconds) either way: \"" +
                   w[1] + "\"";
        }
    } else if (name == "screenshot") {
        command.kind = ScriptCommand::Kind::Screenshot;
        if (!(reason = expectArguments(1, "one file name")).empty()) {
            return reason;
        }
        // A path cannot contain spaces: there is no quoting, so "my shot.png" counts as two
        // arguments and is refused above.
        command.path = w[1];
        if (!endsWith(command.path, ".png") && !endsWith(command.path, ".jpg") &&
            !endsWith(command.path, ".jpeg")) {
            return "a screenshot is a .png (or .jpg) file, not \"" + command.path + "\"";
        }
    } else {
        return "unknown command \"" + name + "\"";
    }
    return {};
}

} // namespace

// On failure `out` keeps what it held. New messages are added after those already in `errors`.
bool Script::parse(std::string_view text, const std::string& fileName, Script& out,
                   std::vector<std::string>& errors) {
    Script script;
    script.fileName_ = fileName;
    // The caller's list may already hold messages, so success is judged by whether it grew.
    size_t errorsBefore = errors.size();
    int lineNumber = 0;
    size_t start = 0;
    // With <= an empty text still makes one pass, as does the empty line after a final newline.
    // Both end at the checks for the end of the text below.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        start = end + 1;
        // A "#" starts a comment even in the middle of a word: "tap 10 20#here" is read as "tap 10
        // 20".
        size_t hash = line.find('#');
        if (hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        std::vector<std::string> w = words(line);
        // Blank and comment lines give no command, but they were counted above, so later line
        // numbers still match the file.
        if (w.empty()) {
            if (end == text.size()) {
                break;
            }
            continue;
        }
        ScriptCommand command;
        command.line = lineNumber;
        // The text is put together again from the words, so "tap   10  20" is kept as "tap 10 20".
        for (const std::string& word : w) {
            command.text += (command.text.empty() ? "" : " ") + word;
        }
        std::string reason = parseLine(w, command);
        if (!reason.empty()) {
            // Gives a message such as: demo.txt:3: unknown command "jump"
            errors.push_back(fileName);
            errors.back()
                .append(":")
                .append(std::to_string(lineNumber))
                .append(": ")
                .append(reason);
        } else {
            script.commands_.push_back(std::move(command));
        }
        if (end == text.size()) {
            break;
        }
    }
    if (errors.size() != errorsBefore) {
        return false;
    }
    out = std::move(script);
    return true;
}

// The path doubles as the file name in parse()'s messages. Binary mode leaves line endings as they
// are, and words() copes with the "\r".
bool Script::load(const std::string& path, Script& out, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot read the script");
        return false;
    }
    // Read up to one byte past the bound: a pipe or a device (/dev/zero) has no size to ask.
    std::string text;
    char buffer[65536];
    // The last read usually comes up short and sets the stream's fail state, yet its bytes count.
    // Testing gcount() keeps them, and the next read gets nothing and ends the loop. The text can
    // pass the bound by up to one buffer, which is enough for the size check below.
    while (text.size() <= kMaxBytes && in.read(buffer, sizeof buffer).gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end of the file does not set bad(); only a real read error does, and then the
    // text may be cut short and must not be parsed.
    if (in.bad()) {
        errors.push_back(path + ": cannot read the script");
        return false;
    }
    if (text.size() > kMaxBytes) {
        // The shift by 20 bits turns bytes into whole MiB.
        errors.push_back(path + ": not a script: larger than " + std::to_string(kMaxBytes >> 20) +
                         " MiB");
        return false;
    }
    return parse(text, path, out, errors);
}

// Without a default case, compilers can warn when a new kind is missing here.
std::ostream& operator<<(std::ostream& out, ScriptCommand::Kind value) {
    switch (value) {
    case ScriptCommand::Kind::Wait:
        return out << "Wait";
    case ScriptCommand::Kind::Tap:
        return out << "Tap";
    case ScriptCommand::Kind::Drag:
        return out << "Drag";
    case ScriptCommand::Kind::KeyBack:
        return out << "KeyBack";
    case ScriptCommand::Kind::KeyEscape:
        return out << "KeyEscape";
    case ScriptCommand::Kind::KeyEnter:
        return out << "KeyEnter";
    case ScriptCommand::Kind::KeyMenu:
        return out << "KeyMenu";
    case ScriptCommand::Kind::Wheel:
        return out << "Wheel";
    case ScriptCommand::Kind::Background:
        return out << "Background";
    case ScriptCommand::Kind::Foreground:
        return out << "Foreground";
    case ScriptCommand::Kind::Clock:
        return out << "Clock";
    case ScriptCommand::Kind::Screenshot:
        return out << "Screenshot";
    case ScriptCommand::Kind::Quit:
        return out << "Quit";
    case ScriptCommand::Kind::Press:
        return out << "Press";
    case ScriptCommand::Kind::Move:
        return out << "Move";
    case ScriptCommand::Kind::Release:
        return out << "Release";
    }
    // Reached only by a value that matches none of the cases, such as a cast integer, which is
    // printed as its number.
    return out << "ScriptCommand::Kind(" << static_cast<int>(value) << ")";
}

} // namespace runtime
