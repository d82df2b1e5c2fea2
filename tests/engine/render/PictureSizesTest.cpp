/*
 * Checks how a text list of picture names and sizes is parsed, and that one bad line does not cost
 * its neighbours. A table drives single-line input through parse, then compares the log with the
 * sizes that find returns; a second test puts a broken line between two good ones.
 */
#include "engine/render/PictureSizes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::PictureSizes;
using testing_support::LogCapture;

TEST(PictureSizes, ReadsOnePictureALineAndSkipsWhatIsNotOne) {
    struct Case {
        const char* line;
        int width; // 0: not read
        int height;
        bool logged;
    };
    for (const Case& c : std::vector<Case>{
             {"ja/images/tenngai/gomi1.png 100 100", 100, 100, false},
             {"ja/images/popup_zukan.png\t518  446\r", 518, 446, false},
             {"# ja/images/a.png 10 10", 0, 0, false},
             {"   ", 0, 0, false},
             {"ja/images/a.png 10", 0, 0, true},
             {"ja/images/a.png 10 10 10", 0, 0, true},
             {"ja/images/a.png ten 10", 0, 0, true},
             {"ja/images/a.png 0 10", 0, 0, true},
             {"ja/images/a.png -5 10", 0, 0, true},
             {"ja/images/a.png 99999 10", 0, 0, true},
         }) {
        SCOPED_TRACE(c.line);
        LogCapture log;
        PictureSizes sizes = PictureSizes::parse(std::string(c.line) + "\n", "sizes.txt");
        // A width of 0 covers two kinds of line: comments and blanks are skipped in silence, while
        // malformed ones must log the list's name and line number once.
        EXPECT_EQ(log.count("texture", "sizes.txt:1"), c.logged ? 1 : 0);
        if (c.width == 0) {
            EXPECT_TRUE(sizes.empty());
            continue;
        }
        // The name ends at the first blank or tab, so the second row looks up
        // ja/images/popup_zukan.png although a tab follows it.
        std::string name(c.line, std::string(c.line).find_first_of(" \t"));
        auto found = sizes.find(name);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->width, c.width);
        EXPECT_EQ(found->height, c.height);
    }
}

TEST(PictureSizes, ALineThatCannotBeReadLeavesTheOthers) {
    LogCapture log;
    PictureSizes sizes = PictureSizes::parse("a.png 10 20\nbroken\nb.png 30 40", "sizes.txt");
    EXPECT_EQ(log.count("texture", "sizes.txt:2"), 1);
    ASSERT_TRUE(sizes.find("a.png"));
    ASSERT_TRUE(sizes.find("b.png"));
    EXPECT_EQ(sizes.find("b.png")->height, 40);
    EXPECT_FALSE(sizes.find("c.png"));
}

} // namespace
