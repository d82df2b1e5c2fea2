#include "engine/backend/sdl/SdlFont.h"
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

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
    // Looked up by the first text, or begun ahead (as a start does) and taken by it.
    for (bool ahead : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (ahead ? ", begun ahead" : ""));
            std::error_code ignored;
            fs::remove(remembered(), ignored);
            if (c.before) {
                ASSERT_TRUE(engine::AtomicFile::write(remembered(), *c.before));
            }
            engine::SdlFont font;
            if (ahead) {
                font.take(engine::SdlFont::lookUpAhead(remembered()));
            } else {
                font.rememberIn(remembered());
            }
            EXPECT_GT(font.measure("ネコ", 20), 0);
            EXPECT_EQ(font.path(), c.drawsWith);
            std::optional<std::string> after = engine::AtomicFile::read(remembered());
            ASSERT_TRUE(after);
            EXPECT_EQ(*after, c.drawsWith + "\n");
        }
    }
}

// The remembered face is only a hint for the next start: it is written whole (a temporary
// renamed into place) but never waits for the disk; a lost one is looked up again.
TEST_F(SdlFontTest, TheRememberedFaceIsWrittenWholeWithoutAFlushToDisk) {
    std::vector<engine::AtomicFile::Step> steps;
    engine::AtomicFile::setFaultHook([&](const engine::AtomicFile::FaultPoint& point) {
        steps.push_back(point.step);
        return 0;
    });
    {
        engine::SdlFont font;
        font.take(engine::SdlFont::lookUpAhead(remembered()));
        EXPECT_GT(font.lineHeight(20), 0);
    }
    engine::AtomicFile::setFaultHook({});
    using Step = engine::AtomicFile::Step;
    EXPECT_EQ(steps, (std::vector<Step>{Step::CreateTemporary, Step::Write, Step::Rename}));
    EXPECT_EQ(engine::AtomicFile::read(remembered()), found_ + "\n");
    for (const auto& entry : fs::directory_iterator(folder_)) {
        EXPECT_EQ(entry.path().filename(), "font.txt"); // no temporary left beside it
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

// A lookup begun ahead writes nothing by itself: the first text writes what it found, in the
// order of the game's writes; a font that never draws waits for its lookup and writes nothing.
TEST_F(SdlFontTest, ALookupBegunAheadIsRememberedByTheFirstTextOnly) {
    {
        engine::SdlFont unused;
        unused.take(engine::SdlFont::lookUpAhead(remembered()));
    }
    EXPECT_FALSE(fs::exists(remembered()));
    {
        engine::SdlFont font;
        font.take(engine::SdlFont::lookUpAhead(remembered()));
        EXPECT_FALSE(fs::exists(remembered()));
        EXPECT_GT(font.lineHeight(20), 0);
    }
    EXPECT_EQ(engine::AtomicFile::read(remembered()), found_ + "\n");
}

} // namespace
