#include "engine/core/Log.h"
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LogFilter;
using engine::LogLevel;

// Every line the filter writes for a run of input lines, then its flush.
std::vector<std::string> play(LogFilter& filter,
                              const std::vector<std::pair<LogLevel, std::string>>& input) {
    std::vector<std::string> written;
    for (const auto& [level, text] : input) {
        for (std::string& line : filter.add(level, "tag", text)) {
            written.push_back(std::move(line));
        }
    }
    if (auto count = filter.flush()) {
        written.push_back(*count);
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

TEST(LogFilterTest, DroppedLinesDoNotBreakARun) {
    LogFilter filter(LogLevel::Info);
    EXPECT_EQ(
        play(filter,
             {{LogLevel::Info, "poll"}, {LogLevel::Debug, "hidden"}, {LogLevel::Info, "poll"}}),
        (std::vector<std::string>{"[info] tag: poll", "[info] tag: (the line above 1 more time)"}));
}

TEST(LogLevelTest, NamesReadBack) {
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        EXPECT_EQ(engine::parseLogLevel(engine::logLevelName(level)), level);
    }
    EXPECT_FALSE(engine::parseLogLevel("DEBUG"));
    EXPECT_FALSE(engine::parseLogLevel(""));
}

TEST(EnumNames, TheEnginesEnumsPrintAsTheirNames) {
    EXPECT_EQ(testing::PrintToString(LogLevel::Warning), "Warning");
    EXPECT_EQ(testing::PrintToString(engine::TextAlignment::Center), "Center");
    EXPECT_EQ(testing::PrintToString(engine::DrawCommand::Kind::PushClip), "PushClip");
}

} // namespace
