/*
 * Swaps itself in as the engine's log sink, stores each line as "tag: text" and puts the previous
 * sink back at the end. Captures can therefore nest, as long as the inner one ends first.
 */
#pragma once

#include "engine/core/Log.h"

#include <string>
#include <utility>
#include <vector>

// Collects log lines while it lives, so tests can check what was reported.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::setLogSink(
            [this](engine::LogLevel, std::string_view tag, std::string_view text) {
                lines_.push_back(std::string(tag) + ": " + std::string(text));
            });
    }
    ~LogCapture() { engine::setLogSink(std::move(previous_)); }
    // The installed sink holds this object's address, so a copy would not receive lines and would
    // restore the old sink too early.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }

    bool contains(const std::string& part) const {
        for (const auto& line : lines_) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    engine::LogSink previous_;
    std::vector<std::string> lines_;
};
