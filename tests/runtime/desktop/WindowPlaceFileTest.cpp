/*
 * Checks the small file that keeps a window's position and size as four whole numbers. A place
 * written must read back equal, and a missing file or malformed text must give no place at all.
 */
#include "runtime/desktop/WindowPlaceFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using runtime::WindowPlaceFile;

TEST(WindowPlaceFile, ReadsBackWhatItWrote) {
    TempFolder folder;
    const std::string path = folder.file(WindowPlaceFile::kFileName);
    EXPECT_FALSE(WindowPlaceFile::read(path)) << "no file yet: no place";
    // The negative x must survive: a position may lie below 0, while a width or height of 0 or
    // less is refused.
    const engine::WindowPlace place{-40, 25, 405, 720};
    ASSERT_TRUE(WindowPlaceFile::write(path, place));
    EXPECT_EQ(WindowPlaceFile::read(path), place);
    // No temporary file is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(WindowPlaceFile, AnythingButFourWholeNumbersWithASizeIsNoPlace) {
    for (const char* text : {"", "10 20 300", "10 20 300 400 5", "a b c d", "10 20 0 400",
                             "10 20 300 -1", "10 20 300.5 400"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(WindowPlaceFile::parse(text));
    }
    // A newline at the end is accepted.
    EXPECT_EQ(WindowPlaceFile::parse("10 20 300 400\n"), (engine::WindowPlace{10, 20, 300, 400}));
}

} // namespace
