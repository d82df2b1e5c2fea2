/*
 * Checks how the font finds its face on first use and remembers the path in a text file for later
 * starts. Each test works in a temporary folder of its own and compares the face drawn with, and
 * the file left behind, with what was there before.
 */
#include "engine/backend/sdl/SdlFont.h"
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SdlFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this array, so it cannot be a string literal.
        char pattern[] = "/tmp/mirumoko-font-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        // Set before the possible skip: TearDown still runs for a skipped test and needs the path
        // to remove the folder.
        folder_ = pattern;
        found_ = engine::SdlFont::findJapaneseFontFile();
        if (found_.empty()) {
            GTEST_SKIP() << "no face with Japanese glyphs on this machine";
        }
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::string remembered() const { return (fs::path(folder_) / "font.txt").string(); }

    std::string folder_;
    std::string found_;
};

// What is remembered before a start, and the face that start draws with and leaves remembered.
TEST_F(SdlFontTest, RemembersTheFaceAndLooksAgainWhenItIsGone) {
    // The same face under a second path, so that path() tells a remembered face from one looked
    // up.
    const std::string copy = (fs::path(folder_) / "copy.ttf").string();
    fs::copy_file(found_, copy);
    struct Case {
        const char* what;
        std::optional<std::string> before; // nullopt: no file remembered yet
        std::string drawsWith;
    };
    const Case cases[] = {
        {"nothing remembered: fontconfig's face, then remembered", std::nullopt, found_},
        {"a remembered face that is there is opened as it is", copy + "\n", copy},
        {"a remembered face that is gone is looked up again", folder_ + "/gone.ttf\n", found_},
        {"a remembered file that is no face is looked up again", copy + ".png\n", found_},
        {"an empty file is looked up again", std::string(), found_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        // Clears what the previous case left remembered; otherwise the nullopt case would depend
        // on the order.
        fs::remove(remembered(), ignored);
        if (c.before) {
            ASSERT_TRUE(engine::AtomicFile::write(remembered(), *c.before));
        }
        engine::SdlFont font;
        font.rememberIn(remembered());
        // Measuring is what makes the font open its face, so it has to come before path() and the
        // file are checked.
        EXPECT_GT(font.measure("ネコ", 20), 0);
        EXPECT_EQ(font.path(), c.drawsWith);
        std::optional<std::string> after = engine::AtomicFile::read(remembered());
        ASSERT_TRUE(after);
        EXPECT_EQ(*after, c.drawsWith + "\n");
    }
}

// Nothing is looked up or opened until a text needs the face.
TEST_F(SdlFontTest, NothingIsWrittenBeforeTheFirstText) {
    engine::SdlFont font;
    font.rememberIn(remembered());
    EXPECT_FALSE(fs::exists(remembered()));
    // Asking for a line height needs the face just as measuring does, so it too triggers the
    // lookup and the write.
    EXPECT_GT(font.lineHeight(20), 0);
    EXPECT_TRUE(fs::exists(remembered()));
}

} // namespace
