/*
 * Checks that text sent to standard error while a redirect object lives becomes tagged debug lines
 * in the log, and that opening a window without a display gives its reason in the error string
 * alone. Google Test's capture stands in for the terminal in both tests. It starts before the code
 * under test runs, so whatever reaches it would have been seen by the user.
 */
#include "engine/backend/sdl/StderrToLog.h"

#include "engine/backend/sdl/SdlWindow.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::LogCapture;

// Sets environment variables for one test and puts them back after it.
class Environment {
public:
    void unset(const char* name) {
        // Copied into a string before unsetenv, as the pointer from getenv may not survive the
        // change; nullopt marks a name that was not set at all.
        const char* value = std::getenv(name);
        saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        ::unsetenv(name);
    }
    ~Environment() {
        // Restores in the order saved, so unset each name only once: a second entry would hold
        // nullopt and be applied last.
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(StderrToLog, WhatALibraryWritesToTheTerminalBecomesDebugLines) {
    LogCapture log;
    ::testing::internal::CaptureStderr();
    {
        engine::StderrToLog quiet("display");
        std::fprintf(stderr, "error: XDG_RUNTIME_DIR is invalid or not set in the environment.\n");
        // Goes straight to the descriptor, past stdio; the last piece has no newline and must
        // still become a line of its own.
        const char raw[] = "libEGL warning: no driver\npartial line";
        ASSERT_EQ(::write(STDERR_FILENO, raw, sizeof raw - 1),
                  static_cast<ssize_t>(sizeof raw - 1));
    }
    std::fprintf(stderr, "after\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "after\n");
    std::vector<std::string> lines;
    for (const LogCapture::Line& line : log.lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Debug);
        EXPECT_EQ(line.tag, "display");
        lines.push_back(line.text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "error: XDG_RUNTIME_DIR is invalid or not set in the environment.",
                         "libEGL warning: no driver", "partial line"}));
}

TEST(StderrToLog, WithoutADisplayTheWindowsReasonIsAllThatIsSaid) {
    Environment env;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) {
        env.unset(name);
    }
    LogCapture log;
    ::testing::internal::CaptureStderr();
    std::string error;
    std::unique_ptr<engine::SdlWindow> window =
        engine::SdlWindow::open("test", {640, 1136}, 0.5f, std::nullopt, error);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

} // namespace
