#pragma once

#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Collects the log lines written while it lives and restores the previous sink afterwards.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string tag;
        std::string text;
    };

    LogCapture()
        : previous_(engine::setLogSink(
              [this](engine::LogLevel level, std::string_view tag, std::string_view text) {
                  lines_.push_back({level, std::string(tag), std::string(text)});
              })) {}
    ~LogCapture() { engine::setLogSink(previous_); }

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }

    // Whether any line's text contains the part.
    bool contains(std::string_view part) const { return count({}, part) > 0; }

    // How many lines under the tag (any tag when empty) contain the text.
    int count(std::string_view tag, std::string_view text) const {
        int found = 0;
        for (const auto& line : lines_) {
            if ((tag.empty() || line.tag == tag) && line.text.find(text) != std::string::npos) {
                ++found;
            }
        }
        return found;
    }

    // The warnings and errors, as "tag: text".
    std::vector<std::string> problems() const {
        std::vector<std::string> found;
        for (const auto& line : lines_) {
            if (line.level == engine::LogLevel::Warning || line.level == engine::LogLevel::Error) {
                found.push_back(line.tag + ": " + line.text);
            }
        }
        return found;
    }

private:
    std::vector<Line> lines_;
    engine::LogSink previous_;
};

} // namespace testing_support
