/*
 * Checks the log from its filter up to its global functions. The filter takes one line at a time
 * and returns the formatted lines to write: lines below its level vanish, and a repeated line is
 * held back as a count until a different line or a flush releases it. Most filter tests feed it
 * through one helper that gathers all output in order. The writer test goes through the global log
 * instead, whose level and writer are shared by the whole process and so are put back afterwards.
 */
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::LogFilter;
using engine::LogLevel;

// Every line the filter writes for a run of input lines, then its flush.
std::vector<std::string> play(LogFilter& filter,
                              const std::vector<std::pair<LogLevel, std::string>>& input) {
    std::vector<std::string> written;
    for (const auto& [level, text] : input) {
        // One call may give no line (dropped or repeated), one, or two when a new line first
        // releases the count of the run before it.
        for (engine::LogLine& line : filter.add(level, "tag", text)) {
            written.push_back(std::move(line.text));
        }
    }
    // Takes out a count still held at the end; without this, a run that closes the input would
    // lose its count.
    if (auto count = filter.flush()) {
        written.push_back(count->text);
    }
    return written;
}

TEST(LogFilterTest, DropsLinesBelowTheLevel) {
    struct Case {
        LogLevel level;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {LogLevel::Debug,
         {"[debug] tag: d", "[info] tag: i", "[warning] tag: w", "[error] tag: e"}},
        {LogLevel::Info, {"[info] tag: i", "[warning] tag: w", "[error] tag: e"}},
        {LogLevel::Error, {"[error] tag: e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::logLevelName(c.level));
        LogFilter filter(c.level);
        EXPECT_EQ(play(filter, {{LogLevel::Debug, "d"},
                                {LogLevel::Info, "i"},
                                {LogLevel::Warning, "w"},
                                {LogLevel::Error, "e"}}),
                  c.written);
    }
}

TEST(LogFilterTest, WritesARepeatedLineOnceWithItsCount) {
    LogFilter filter(LogLevel::Debug);
    // The first poll is written and the other 49 are only counted; "next" then releases that count
    // ahead of itself. The closing pair leaves one repeat, which the flush in play brings out,
    // worded in the singular.
    std::vector<std::pair<LogLevel, std::string>> input(50, {LogLevel::Debug, "poll"});
    input.push_back({LogLevel::Info, "next"});
    input.push_back({LogLevel::Info, "last"});
    input.push_back({LogLevel::Info, "last"});
    EXPECT_EQ(play(filter, input), (std::vector<std::string>{
                                       "[debug] tag: poll",
                                       "[debug] tag: (the line above 49 more times)",
                                       "[info] tag: next",
                                       "[info] tag: last",
                                       "[info] tag: (the line above 1 more time)",
                                   }));
}

// A run is bound to level as well as text: the warning x is new after the debug x, and no count
// comes between them because the debug x was never repeated.
TEST(LogFilterTest, SameTextAtAnotherLevelOrAfterACountIsWrittenAgain) {
    LogFilter filter(LogLevel::Debug);
    EXPECT_EQ(
        play(filter, {{LogLevel::Debug, "x"}, {LogLevel::Warning, "x"}, {LogLevel::Warning, "x"}}),
        (std::vector<std::string>{"[debug] tag: x", "[warning] tag: x",
                                  "[warning] tag: (the line above 1 more time)"}));
    // Once its count is out, the run is over: the same line starts a new one.
    EXPECT_EQ(play(filter, {{LogLevel::Warning, "x"}}),
              (std::vector<std::string>{"[warning] tag: x"}));
}

// The debug line is below the filter's level, so it must not replace the line being compared: the
// two polls still make one run with one repeat.
TEST(LogFilterTest, DroppedLinesDoNotBreakARun) {
    LogFilter filter(LogLevel::Info);
    EXPECT_EQ(
        play(filter,
             {{LogLevel::Info, "poll"}, {LogLevel::Debug, "hidden"}, {LogLevel::Info, "poll"}}),
        (std::vector<std::string>{"[info] tag: poll", "[info] tag: (the line above 1 more time)"}));
}

// The browser's console shows each line at its own level, so a line keeps the level it was
// logged at, and the count of a run the level of the line repeated.
TEST(LogFilterTest, EachLineKeepsItsLevelAndACountThatOfItsLine) {
    LogFilter filter(LogLevel::Debug);
    EXPECT_EQ(filter.add(LogLevel::Info, "tag", "poll"),
              (std::vector<engine::LogLine>{{LogLevel::Info, "[info] tag: poll"}}));
    EXPECT_TRUE(filter.add(LogLevel::Info, "tag", "poll").empty());
    // Both lines come from this one call, the count first, so that "the line above" still refers
    // to poll.
    EXPECT_EQ(filter.add(LogLevel::Warning, "tag", "odd"),
              (std::vector<engine::LogLine>{
                  {LogLevel::Info, "[info] tag: (the line above 1 more time)"},
                  {LogLevel::Warning, "[warning] tag: odd"},
              }));
    // The warning came only once, so no count precedes this line.
    EXPECT_EQ(filter.add(LogLevel::Error, "tag", "bad"),
              (std::vector<engine::LogLine>{{LogLevel::Error, "[error] tag: bad"}}));
}

TEST(LogWriterTest, TheTerminalsLinesGoToTheWriterWithTheirLevels) {
    std::vector<engine::LogLine> written;
    // The writer captures a local by reference, so the former writer must be back in place before
    // the test returns.
    engine::LogWriter previous = engine::setLogWriter([&](LogLevel level, std::string_view line) {
        written.push_back({level, std::string(line)});
    });
    const LogLevel shown = engine::getLogLevel();
    engine::setLogLevel(LogLevel::Info);
    engine::logTagged(LogLevel::Debug, "writer", "below the level");
    engine::logTagged(LogLevel::Info, "writer", "wall clock at %d", 5);
    engine::logTagged(LogLevel::Warning, "writer", "moved %s aside", "a.plist");
    engine::logTagged(LogLevel::Error, "writer", "cannot write");
    // Flushed while the test's writer is still set, so that a held count would go to it and not to
    // the restored one.
    engine::flushLog();
    engine::setLogLevel(shown);
    engine::setLogWriter(previous);
    EXPECT_EQ(written, (std::vector<engine::LogLine>{
                           {LogLevel::Info, "[info] writer: wall clock at 5"},
                           {LogLevel::Warning, "[warning] writer: moved a.plist aside"},
                           {LogLevel::Error, "[error] writer: cannot write"},
                       }));
}

TEST(LogLevelTest, NamesReadBack) {
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        EXPECT_EQ(engine::parseLogLevel(engine::logLevelName(level)), level);
    }
    // Upper case is not folded: a level must be spelled as its name is.
    EXPECT_FALSE(engine::parseLogLevel("DEBUG"));
    EXPECT_FALSE(engine::parseLogLevel(""));
}

TEST(EnumNames, TheEnginesEnumsPrintAsTheirNames) {
    // Google Test prints values this way when an expectation fails, so these names are what a
    // failure shows in place of raw values.
    EXPECT_EQ(testing::PrintToString(LogLevel::Warning), "Warning");
    EXPECT_EQ(testing::PrintToString(engine::TextAlignment::Center), "Center");
    EXPECT_EQ(testing::PrintToString(engine::DrawCommand::Kind::PushClip), "PushClip");
}

} // namespace
