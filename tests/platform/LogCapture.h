#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace platform::test {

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

    // How many lines under the tag contain the text.
    int count(const std::string& tag, const std::string& text) const {
        int found = 0;
        for (const auto& line : lines_) {
            if (line.tag == tag && line.text.find(text) != std::string::npos) {
                ++found;
            }
        }
        return found;
    }

private:
    std::vector<Line> lines_;
    engine::LogSink previous_;
};

} // namespace platform::test
