/*
 * Checks how the program's arguments turn into options or into one error text, and how the default
 * folders and the log level are chosen. Most tests go through a small helper that passes fixed
 * default folders, so their results do not depend on the machine. Tables of cases cover the
 * rejected flags, the log level and the resources folder. The data folder test changes the process
 * environment and puts it back at the end.
 */
#include "main/CommandLine.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using runtime::CommandLine;

// Fixed defaults stand in for the real folders, so a test can tell a default from a value that a
// flag has set.
CommandLine::Result parse(std::vector<std::string> arguments) {
    return CommandLine::parse(arguments, "/res", "/home/p/.local/share/mirumoko");
}

TEST(CommandLineTest, DefaultsWithoutFlags) {
    auto result = parse({});
    ASSERT_TRUE(result.error.empty());
    const auto& o = result.options;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.resources, "/res");
    EXPECT_EQ(o.data, "/home/p/.local/share/mirumoko");
    // The seed is empty and not 0 when the flag is missing, because 0 is itself a seed that may be
    // given. The same goes for the clock.
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.clock);
    EXPECT_TRUE(o.script.empty());
    // Here 0 can mean that no scale was given, as the flag accepts only 0.05 to 8.
    EXPECT_EQ(o.scale, 0);
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.logLevel);
    EXPECT_FALSE(o.dev);
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.version);
}

TEST(CommandLineTest, VersionNeedsNoWritableFolder) {
    // An empty data folder is otherwise an error, as the data folder test shows; asking for the
    // version must get past it.
    auto result = CommandLine::parse({"--version"}, "/res", "");
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(result.options.version);
}

// An installed game keeps its content at ../share/mirumoko from its program's folder, under
// whatever prefix it went; the build tree's program has nothing there and uses the built one.
TEST(CommandLineTest, ContentBesideAnInstalledProgramElseTheBuildTree) {
    TempFolder root;
    root.write("usr/bin/mirumoko", "program");
    root.write("usr/share/mirumoko/csv/game_chara.json", "[]");
    root.write("moved/bin/mirumoko", "program");
    root.write("moved/share/mirumoko/icon.png", "picture");
    root.write("build/mirumoko", "program");
    root.write("build/resources/icon.png", "picture");
    root.write("broken/bin/mirumoko", "program");
    // Something exists at the expected place but it is no folder, so a plain check for existence
    // would wrongly choose it.
    root.write("broken/share/mirumoko", "a file where the folder should be");
    const std::string buildTree = root.file("build/resources");
    struct Case {
        // Relative to the temporary root, while the expected folder is a full path.
        const char* program;
        std::string expected;
    };
    const Case cases[] = {
        {"usr/bin/mirumoko", root.file("usr/share/mirumoko")},
        {"moved/bin/mirumoko", root.file("moved/share/mirumoko")},
        {"build/mirumoko", buildTree},
        {"broken/bin/mirumoko", buildTree},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandLine::defaultResourcesFolder(root.file(c.program), "../share/mirumoko",
                                                      buildTree),
                  c.expected)
            << c.program;
    }
    // With no program path there is nothing to look beside, so the build tree is used.
    EXPECT_EQ(CommandLine::defaultResourcesFolder("", "../share/mirumoko", buildTree), buildTree);
}

TEST(CommandLineTest, ProgramPathIsThisTestProgram) {
    std::filesystem::path program = CommandLine::programPath();
    EXPECT_TRUE(program.is_absolute()) << program;
    // Tied to the name of the test executable: renaming it means changing this line too.
    EXPECT_EQ(program.filename(), "runtime_tests");
}

TEST(CommandLineTest, ReadsEveryFlag) {
    // Every value differs from its default, so a flag that was read but not stored would show.
    // --export-save is missing because it cannot stand beside --import-save; it is parsed alone in
    // the last check. --help and --version must not keep the other flags from being read.
    auto result = parse({"--headless",    "--resources", "/r",       "--data",        "/d",
                         "--seed",        "42",          "--clock",  "1767225600",    "--script",
                         "play.txt",      "--scale",     "0.5",      "--frames",      "600",
                         "--log-level",   "debug",       "--dev",    "--frame-times", "frames.txt",
                         "--import-save", "in.mirumoko", "--record", "rec.txt",       "--help",
                         "--version"});
    ASSERT_TRUE(result.error.empty()) << result.error;
    const auto& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.resources, "/r");
    EXPECT_EQ(o.data, "/d");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.clock, 1767225600);
    EXPECT_EQ(o.script, "play.txt");
    EXPECT_FLOAT_EQ(o.scale, 0.5f);
    EXPECT_EQ(o.frames, 600u);
    EXPECT_EQ(o.logLevel, engine::LogLevel::Debug);
    EXPECT_TRUE(o.dev);
    EXPECT_EQ(o.frameTimes, "frames.txt");
    EXPECT_EQ(o.importSave, "in.mirumoko");
    EXPECT_EQ(o.record, "rec.txt");
    EXPECT_TRUE(o.help);
    EXPECT_TRUE(o.version);
    EXPECT_EQ(parse({"--export-save", "out.mirumoko"}).options.exportSave, "out.mirumoko");
}

struct BadFlags {
    // Becomes the last part of the test's name, so it has to be unique in the list and made only
    // of letters, digits and underscores, as gtest requires.
    const char* name;
    std::vector<std::string> arguments;
    const char* error;
};

class CommandLineBadTest : public ::testing::TestWithParam<BadFlags> {};

TEST_P(CommandLineBadTest, SaysWhatIsWrong) {
    auto result = parse(GetParam().arguments);
    // The whole message is compared, so any change to its wording has to be made in the table as
    // well.
    EXPECT_EQ(result.error, GetParam().error);
}

// Numbers must be used up to their last character: 12x is refused and not read as 12. The pairs
// --export-save with --import-save, and --record with --script on the same file, are refused
// although each flag is valid by itself.
INSTANTIATE_TEST_SUITE_P(
    Flags, CommandLineBadTest,
    ::testing::Values(
        BadFlags{"Unknown", {"--fast"}, "unknown argument \"--fast\""},
        BadFlags{"MissingValue", {"--headless", "--script"}, "--script needs a value"},
        BadFlags{
            "SeedWord", {"--seed", "abc"}, "--seed needs a whole number of 0 or more, not \"abc\""},
        BadFlags{"SeedNegative",
                 {"--seed", "-3"},
                 "--seed needs a whole number of 0 or more, not \"-3\""},
        BadFlags{
            "ClockNegative", {"--clock", "-5"}, "--clock needs seconds since 1970, not \"-5\""},
        BadFlags{
            "ClockTrailing", {"--clock", "12x"}, "--clock needs seconds since 1970, not \"12x\""},
        BadFlags{"ScaleZero", {"--scale", "0"}, "--scale needs a number from 0.05 to 8, not \"0\""},
        BadFlags{
            "ScaleWord", {"--scale", "big"}, "--scale needs a number from 0.05 to 8, not \"big\""},
        BadFlags{
            "FramesZero", {"--frames", "0"}, "--frames needs a whole number above 0, not \"0\""},
        BadFlags{"ExportAndImport",
                 {"--export-save", "a", "--import-save", "b"},
                 "--export-save and --import-save cannot be given together"},
        BadFlags{"RecordOverTheScript",
                 {"--script", "s.txt", "--record", "s.txt"},
                 "--record would overwrite the --script it plays"},
        BadFlags{"ExportMissingFile", {"--export-save"}, "--export-save needs a value"},
        BadFlags{"LogLevelWord",
                 {"--log-level", "loud"},
                 "--log-level needs debug, info, warning or error, not \"loud\""}),
    [](const auto& param) { return std::string(param.param.name); });

// The flag wins over the environment, so error beats debug. A wrong word in the environment only
// gives a warning and falls back to info, while the same mistake in the flag is a parse error. An
// empty variable counts as unset and gives no warning.
TEST(CommandLineTest, LogLevelFromTheFlagThenTheEnvironmentThenInfo) {
    struct Case {
        std::vector<std::string> arguments;
        const char* environment;
        engine::LogLevel level;
        bool warns;
    };
    const Case cases[] = {
        {{}, nullptr, engine::LogLevel::Info, false},
        {{}, "", engine::LogLevel::Info, false},
        {{}, "debug", engine::LogLevel::Debug, false},
        {{}, "warning", engine::LogLevel::Warning, false},
        {{"--log-level", "error"}, "debug", engine::LogLevel::Error, false},
        {{}, "verbose", engine::LogLevel::Info, true},
    };
    for (const Case& c : cases) {
        // A null environment stands for an unset variable and cannot be made into a string, so the
        // trace names it in words.
        SCOPED_TRACE(c.environment ? c.environment : "(unset)");
        auto result = parse(c.arguments);
        ASSERT_TRUE(result.error.empty());
        std::string warning;
        EXPECT_EQ(CommandLine::logLevel(result.options, c.environment, warning), c.level);
        EXPECT_EQ(!warning.empty(), c.warns) << warning;
    }
}

// Takes the sources away one at a time: with both set XDG_DATA_HOME wins, then HOME is used with
// .local/share added, and with neither the folder is empty and parse() reports it.
TEST(CommandLineTest, DataFolderFollowsXdgThenHome) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Copied because setenv and unsetenv may invalidate what getenv returned. Afterwards the old
    // pointers serve only to tell whether a variable was set.
    std::string savedXdg = xdg ? xdg : "";
    std::string savedHome = home ? home : "";

    setenv("XDG_DATA_HOME", "/x/data", 1);
    setenv("HOME", "/h", 1);
    EXPECT_EQ(CommandLine::defaultDataFolder(), "/x/data/mirumoko");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(CommandLine::defaultDataFolder(), "/h/.local/share/mirumoko");
    unsetenv("HOME");
    EXPECT_EQ(CommandLine::defaultDataFolder(), "");
    EXPECT_EQ(CommandLine::parse({}, "/res", "").error,
              "no writable folder: set XDG_DATA_HOME or HOME, or give --data DIR");

    // Both variables are unset at this point, so one that was missing at the start needs no work.
    // The checks above are all EXPECT, which lets a failing test still get here and restore the
    // environment for the tests after it.
    if (xdg) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    }
    if (home) {
        setenv("HOME", savedHome.c_str(), 1);
    }
}

} // namespace
