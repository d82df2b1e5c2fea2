/*
 * Checks how the text of a script becomes a list of commands, and how bad text is reported.
 * Parsing fills a script and a list of errors: good text gives commands with their kinds, numbers
 * and source lines, and bad text gives one message for each bad line and no commands. Loading adds
 * the checks on the file itself, that it can be read and that it is not too large, before the text
 * is parsed.
 */
#include "runtime/desktop/Script.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using runtime::Script;
using runtime::ScriptCommand;
using Kind = ScriptCommand::Kind;

TEST(ScriptTest, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    // Besides the commands, the text holds a comment after a command, leading spaces, a line
    // ending in a carriage return, a number with an exponent and a last line without a newline.
    const char* text = "# a whole playthrough\n"
                       "\n"
                       "wait 1.5\n"
                       "tap 320 568   # the middle pot\n"
                       "drag 10 20 600 20.5 0.5\n"
                       "key back\n"
                       "key menu\n"
                       "   background\n"
                       "foreground\r\n"
                       "clock +3600\n"
                       "clock -60\n"
                       "screenshot shots/front.png\n"
                       "quit\n"
                       "press 320.5 568.25\n"
                       "move 1e-05 2\n"
                       "release 330 570";
    Script script;
    std::vector<std::string> errors;
    ASSERT_TRUE(Script::parse(text, "play.txt", script, errors));
    EXPECT_TRUE(errors.empty());
    const auto& c = script.commands();
    ASSERT_EQ(c.size(), 14u);
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, Kind::Tap);
    EXPECT_EQ(c[1].from, engine::Vec2(320, 568));
    EXPECT_EQ(c[2].kind, Kind::Drag);
    EXPECT_EQ(c[2].from, engine::Vec2(10, 20));
    EXPECT_EQ(c[2].to, engine::Vec2(600, 20.5f));
    EXPECT_DOUBLE_EQ(c[2].seconds, 0.5);
    EXPECT_EQ(c[3].kind, Kind::KeyBack);
    EXPECT_EQ(c[4].kind, Kind::KeyMenu);
    EXPECT_EQ(c[5].kind, Kind::Background);
    EXPECT_EQ(c[6].kind, Kind::Foreground);
    EXPECT_EQ(c[7].kind, Kind::Clock);
    EXPECT_EQ(c[7].clockJump, 3600);
    // The sign is part of the number: + jumps ahead and - jumps back.
    EXPECT_EQ(c[8].clockJump, -60);
    EXPECT_EQ(c[9].kind, Kind::Screenshot);
    EXPECT_EQ(c[9].path, "shots/front.png");
    EXPECT_EQ(c[10].kind, Kind::Quit);
    EXPECT_EQ(c[10].line, 13);
    EXPECT_EQ(c[11].kind, Kind::Press);
    EXPECT_EQ(c[11].from, engine::Vec2(320.5f, 568.25f));
    EXPECT_EQ(c[12].kind, Kind::Move);
    EXPECT_EQ(c[12].from, engine::Vec2(1e-05f, 2));
    EXPECT_EQ(c[13].kind, Kind::Release);
}

TEST(ScriptTest, KeysByName) {
    Script script;
    std::vector<std::string> errors;
    ASSERT_TRUE(Script::parse("key back\nkey escape\nkey menu\nkey enter\nwheel 320 600 -2.5\n",
                              "keys.txt", script, errors));
    const auto& c = script.commands();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].kind, Kind::KeyBack);
    EXPECT_EQ(c[1].kind, Kind::KeyEscape);
    EXPECT_EQ(c[2].kind, Kind::KeyMenu);
    EXPECT_EQ(c[3].kind, Kind::KeyEnter);
    EXPECT_EQ(c[4].kind, Kind::Wheel);
    EXPECT_EQ(c[4].from, engine::Vec2(320, 600));
    EXPECT_FLOAT_EQ(c[4].lines, -2.5f);
}

// One line that must be refused. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores; the reason is the message after the file and line.
struct BadLine {
    const char* name;
    const char* line;
    const char* reason;
};

class ScriptBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptBadLineTest, NamesFileLineAndReason) {
    std::string text = std::string("wait 1\n# fine so far\n") + GetParam().line + "\nquit\n";
    Script script;
    std::vector<std::string> errors;
    EXPECT_FALSE(Script::parse(text, "flow.txt", script, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::string("flow.txt:3: ") + GetParam().reason);
}

// The clock's bound is 1000 years of 365.25 days of 86400 seconds, which makes 31557600000. The
// jump back is one second past it. The jump ahead is 2 to the power 62, which still fits 64 bits,
// so it must be refused for its size and not as an unreadable number.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptBadLineTest,
    ::testing::Values(
        BadLine{"UnknownCommand", "jump 3", "unknown command \"jump\""},
        BadLine{"WaitWithoutTime", "wait", "\"wait\" takes one duration in seconds"},
        BadLine{"WaitNotANumber", "wait soon", "not a number: \"soon\""},
        BadLine{"WaitNegative", "wait -1", "a wait cannot be negative"},
        BadLine{"TapOneCoordinate", "tap 10", "\"tap\" takes X Y"},
        BadLine{"TapWord", "tap 10 top", "not a number: \"top\""},
        BadLine{"PressOneCoordinate", "press 10", "\"press\" takes X Y"},
        BadLine{"MoveWord", "move 10 up", "not a number: \"up\""},
        BadLine{"ReleaseThree", "release 1 2 3", "\"release\" takes X Y"},
        BadLine{"DragShort", "drag 1 2 3 4", "\"drag\" takes X1 Y1 X2 Y2 SECONDS"},
        BadLine{"DragNoTime", "drag 1 2 3 4 0", "a drag needs a duration above 0 seconds"},
        BadLine{"WheelShort", "wheel 320 600", "\"wheel\" takes X Y LINES"},
        BadLine{"KeyUnknown", "key home", "unknown key \"home\" (back, escape, enter or menu)"},
        BadLine{"KeyMissing", "key", "\"key\" takes \"back\", \"escape\", \"enter\" or \"menu\""},
        BadLine{"BackgroundArgument", "background now", "\"background\" takes no arguments"},
        BadLine{"QuitArgument", "quit 1", "\"quit\" takes no arguments"},
        BadLine{"ClockFraction", "clock +1.5", "not a whole number of seconds: \"+1.5\""},
        BadLine{"ClockPastAThousandYears", "clock +4611686018427387904",
                "a clock jump of more than 1000 years (31557600000 seconds) either way: "
                "\"+4611686018427387904\""},
        BadLine{"ClockBackPastAThousandYears", "clock -31557600001",
                "a clock jump of more than 1000 years (31557600000 seconds) either way: "
                "\"-31557600001\""},
        BadLine{"ClockMissing", "clock", "\"clock\" takes a jump in whole seconds, like +3600"},
        BadLine{"ScreenshotNoName", "screenshot", "\"screenshot\" takes one file name"},
        BadLine{"ScreenshotNotPicture", "screenshot notes.txt",
                "a screenshot is a .png (or .jpg) file, not \"notes.txt\""}),
    [](const auto& param) { return std::string(param.param.name); });

// Parsing goes on after a bad line, so that one run shows all there is to mend.
TEST(ScriptTest, ReportsEveryBadLineAtOnce) {
    Script script;
    std::vector<std::string> errors;
    EXPECT_FALSE(Script::parse("tap x 1\nwait 2\nfly\n\nkey up\n", "s.txt", script, errors));
    ASSERT_EQ(errors.size(), 3u);
    // Searching backwards from position 0 can match at the start alone, so this compares the
    // prefix and leaves the reason open.
    EXPECT_EQ(errors[0].rfind("s.txt:1: ", 0), 0u);
    EXPECT_EQ(errors[1].rfind("s.txt:3: ", 0), 0u);
    EXPECT_EQ(errors[2].rfind("s.txt:5: ", 0), 0u);
    EXPECT_TRUE(script.commands().empty());
}

// A script without commands is valid, whereas a file that cannot be read is an error that names
// the path without a line number.
TEST(ScriptTest, EmptyScriptAndMissingFile) {
    Script script;
    std::vector<std::string> errors;
    EXPECT_TRUE(Script::parse("# nothing\n\n", "e.txt", script, errors));
    EXPECT_TRUE(script.commands().empty());
    EXPECT_FALSE(Script::load("/no/such/script.txt", script, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "/no/such/script.txt: cannot read the script");
}

TEST(ScriptTest, AFileLargerThanTheBoundOrEndlessIsRefusedBeforeItIsParsed) {
    TempFolder folder;
    // Comment lines to the byte: as large as a script may be, and one byte more.
    std::string largest(Script::kMaxBytes, ' ');
    // Each stretch of 64 bytes becomes a comment: a #, 62 spaces and a newline. At 16 MiB that
    // makes 262144 lines. A remainder shorter than 64 bytes would stay as spaces.
    for (std::size_t at = 0; at + 64 <= largest.size(); at += 64) {
        largest[at] = '#';
        largest[at + 63] = '\n';
    }
    folder.write("largest.txt", largest);
    // The extra byte is a newline, harmless as script text, so the size alone can be the reason
    // for refusing it.
    folder.write("larger.txt", largest + "\n");

    struct Case {
        std::string path;
        bool loads;
    };
    // Reading /dev/zero never comes to an end, so loading has to stop by itself at the bound;
    // reading the whole file before measuring it would never return.
    for (const Case& c : {Case{folder.file("largest.txt"), true},
                          Case{folder.file("larger.txt"), false}, Case{"/dev/zero", false}}) {
        Script script;
        std::vector<std::string> errors;
        EXPECT_EQ(Script::load(c.path, script, errors), c.loads) << c.path;
        if (c.loads) {
            EXPECT_TRUE(errors.empty()) << c.path;
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << c.path;
        EXPECT_EQ(errors[0], c.path + ": not a script: larger than 16 MiB");
    }
}

// GoogleTest prints a value it has no printer for as a number or as raw bytes, which would say
// little in a failed comparison of kinds.
TEST(ScriptTest, AFailedExpectationNamesTheCommandKind) {
    EXPECT_EQ(testing::PrintToString(Kind::KeyEscape), "KeyEscape");
}

} // namespace
