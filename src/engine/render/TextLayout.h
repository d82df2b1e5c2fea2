#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Breaks UTF-8 text into lines. Every "\n" starts a new line. With a width above zero, lines
// also wrap: Latin text at spaces, Japanese text between any two characters, a Latin word only
// when it is wider than a whole line. Closing brackets and punctuation never start a line and
// opening brackets never end one: the character before is pulled down to the next line, or the
// mark hangs past the width when there is no other way.
class TextLayout {
public:
    // Width of a run of UTF-8 text, in the same unit as the line width.
    using Measure = std::function<float(std::string_view)>;

    // The lines of the text; none for an empty text. Lines broken by wrapping lose the spaces
    // at the break.
    static std::vector<std::string> breakLines(std::string_view text, float width,
                                               const Measure& measure);
};

} // namespace engine
