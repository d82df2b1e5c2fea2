/*
 * Checks how TextLayout::breakLines splits text into lines for a given width. A table of short
 * cases runs through one parameterised test, with fixedWidth as the measure, so each expected
 * break can be worked out by counting columns. Two further tests go beyond the table: one sweeps a
 * mixed Japanese and Latin sentence over many widths and checks general rules instead of exact
 * lines, the other passes its own measure to show that whole lines are measured.
 */
#include "engine/render/TextLayout.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using engine::TextLayout;
using Lines = std::vector<std::string>;

namespace {

// A Latin character is 1 wide, any other character 2 (a full-width glyph); a byte that
// starts no sequence counts as a character of its own.
float fixedWidth(std::string_view text) {
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            width += 1;
        } else if ((byte & 0xc0) != 0x80) {
            // Continuation bytes (10xxxxxx) add nothing, so a character is counted once, at its
            // lead byte: "あ" is three bytes and 2 wide. The byte 0xff also lands here and counts
            // 2.
            width += 2;
        }
    }
    return width;
}

// Fixes the measure to fixedWidth, so a width of 6 in a case means six Latin letters or three
// Japanese characters.
Lines layout(std::string_view text, float width) {
    return TextLayout::breakLines(text, width, fixedWidth);
}

struct Case {
    const char* name;
    const char* text;
    // Zero turns wrapping off; explicit newlines still split the text.
    float width;
    // An empty list means no lines at all, which is the result for empty text. A lone newline
    // differs: it gives two empty lines.
    Lines expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class TextLayoutCases : public testing::TestWithParam<Case> {};

TEST_P(TextLayoutCases, BreaksAsExpected) {
    const Case& c = GetParam();
    EXPECT_EQ(layout(c.text, c.width), c.expected) << c.name;
}

// Widths are picked so that the break falls right at the rule under test. In "あいう。えお" at 6, "あいう"
// fills the line, but "。" may not start the next one, so "う" comes down too: "あい" (4), "う。え" (6),
// "お" (2). In "あいう(え" at 7 the bracket would still fit (6 + 1), yet it may not end a line and
// moves down. Where a line holds one character and its marks, nothing can come down, so "あ。" stays
// whole at width 2 although it measures 4.
const Case kCases[] = {
    // Explicit line breaks, with and without wrapping.
    {"empty", "", 10, {}},
    {"no width keeps one line", "hello world and more", 0, {"hello world and more"}},
    {"newlines without width", "a\nb", 0, {"a", "b"}},
    {"blank line kept", "a\n\nb", 10, {"a", "", "b"}},
    {"trailing newline gives an empty last line", "a\n", 10, {"a", ""}},
    {"only a newline", "\n", 10, {"", ""}},
    {"windows line ends", "ab\r\ncd", 10, {"ab", "cd"}},
    {"newline inside wrapped text", "aa bb\ncc dd", 5, {"aa bb", "cc dd"}},
    // Latin words.
    {"wraps at the last space that fits", "hello world foo", 11, {"hello world", "foo"}},
    {"one short of fitting", "hello world foo", 10, {"hello", "world foo"}},
    {"exact fit", "abc", 3, {"abc"}},
    {"word moves whole to the next line", "ab abcdef", 6, {"ab", "abcdef"}},
    {"spaces at the break are dropped", "ab   cd", 3, {"ab", "cd"}},
    {"trailing spaces do not force a wrap", "abc   ", 3, {"abc"}},
    {"leading spaces of a paragraph stay", "  ab cd", 5, {"  ab", "cd"}},
    {"word wider than the line is split", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
    {"split word after a short one", "a abcdefgh", 4, {"a", "abcd", "efgh"}},
    {"indented word wider than the line", "  abcdef", 4, {"  ab", "cdef"}},
    {"character wider than the line stands alone", "abc", 0.5f, {"a", "b", "c"}},
    {"split word never starts a line with a comma", "abc,de", 3, {"ab", "c,d", "e"}},
    {"split word keeps its punctuation", "abc.", 3, {"ab", "c."}},
    // Japanese: any two characters.
    {"japanese wraps between characters", "あいうえおかきく", 6, {"あいう", "えおか", "きく"}},
    {"japanese exact fit", "あいう", 6, {"あいう"}},
    {"japanese character wider than the line", "あい", 1, {"あ", "い"}},
    {"latin then japanese", "Hello世界", 7, {"Hello世", "界"}},
    {"japanese then latin word", "あいabc def", 7, {"あいabc", "def"}},
    {"latin word not split after japanese", "あabcdef", 6, {"あ", "abcdef"}},
    {"full-width space is a character", "あ　い", 4, {"あ　", "い"}},
    // Closing marks never start a line: the character before comes down with them.
    {"full stop pulls a character down", "あいう。えお", 6, {"あい", "う。え", "お"}},
    {"comma pulls a character down", "あいう、えお", 6, {"あい", "う、え", "お"}},
    {"closing bracket pulls a character down", "「あいう」です", 8, {"「あい", "う」です"}},
    {"two closing marks together", "あいう」。え", 6, {"あい", "う」。", "え"}},
    {"small kana stays with its syllable", "あいしゃ", 6, {"あい", "しゃ"}},
    {"long vowel mark stays with its syllable", "あいケーキ", 6, {"あい", "ケーキ"}},
    {"ascii mark after japanese", "あいう!", 6, {"あい", "う!"}},
    {"mark hangs when nothing can come down", "あ。", 2, {"あ。"}},
    {"marks hang after a lone character", "あ。」い", 2, {"あ。」", "い"}},
    // Opening marks never end a line.
    {"opening bracket goes to the next line", "あいう「え", 8, {"あいう", "「え"}},
    {"ascii opening bracket goes to the next line", "あいう(え", 7, {"あいう", "(え"}},
    {"opening bracket hangs with its character", "「あ", 2, {"「あ"}},
    // Bytes that are not UTF-8 are kept, one character each.
    {"stray bytes",
     "a\xff"
     "b",
     2,
     {"a", "\xff", "b"}},
    {"cut sequence", "\xe3\x81", 1, {"\xe3", "\x81"}},
};

// Each entry becomes a test of its own, so one failing case does not hide the others.
INSTANTIATE_TEST_SUITE_P(Table, TextLayoutCases, testing::ValuesIn(kCases),
                         testing_support::CaseName());

// Takes the sequence length from the lead byte, then checks that the bytes after it are
// continuation bytes. A line cut after "\xe3\x81" fails, because its lead byte asks for three
// bytes and two are left.
bool isValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto lead = static_cast<unsigned char>(s[i]);
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : 4;
        if (i + length > s.size()) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// Spaces at a break are dropped, so joined lines can differ from the source text by spaces alone.
// Stripping them from both sides leaves the characters that have to survive.
std::string withoutSpaces(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c != ' ') {
            out += c;
        }
    }
    return out;
}

// The marks are compared as whole byte sequences, so a multi-byte mark such as "。" matches as one
// unit.
bool startsWithAny(const std::string& line, std::initializer_list<std::string_view> marks) {
    for (std::string_view mark : marks) {
        if (line.starts_with(mark)) {
            return true;
        }
    }
    return false;
}

bool endsWithAny(const std::string& line, std::initializer_list<std::string_view> marks) {
    for (std::string_view mark : marks) {
        if (line.ends_with(mark)) {
            return true;
        }
    }
    return false;
}

} // namespace

// Over every width, a real game text: nothing is lost, no line is cut inside a character, no
// line is wider than the width, and the marks stay where they belong.
TEST(TextLayout, GameTextAtEveryWidthKeepsTheRules) {
    const std::string text = "「ねこ」がきたにゃ～。おなべを、タップしてね！ Lv.3 で買えるにゃ";
    // The sweep starts at 8 because "にゃ～。" cannot be broken: three marks that may not start a line
    // follow "に", which makes 8 columns. The whole text measures 64, so the last widths cover the
    // case of a single line.
    for (int width = 8; width <= 70; ++width) {
        Lines lines = layout(text, static_cast<float>(width));
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            SCOPED_TRACE("width " + std::to_string(width) + " line " + std::to_string(i));
            EXPECT_TRUE(isValidUtf8(line));
            EXPECT_LE(fixedWidth(line), static_cast<float>(width)) << line;
            EXPECT_FALSE(line.empty());
            // The first line starts where the text starts, so no break was chosen there.
            if (i > 0) {
                EXPECT_FALSE(startsWithAny(line, {"」", "。", "、", "！", "～", "ー", "ゃ", "."}))
                    << line;
            }
            // The last line ends with the text, not at a break.
            if (i + 1 < lines.size()) {
                EXPECT_FALSE(endsWithAny(line, {"「"})) << line;
            }
            joined += line;
        }
        EXPECT_EQ(withoutSpaces(joined), withoutSpaces(text)) << "width " << width;
    }
}

TEST(TextLayout, MeasuresWholeLinesNotCharacterSums) {
    // A font whose pairs are narrower than their parts (kerning): the line is measured as a
    // whole, so "AVAV" fits in 3 although each letter is 1 wide.
    auto kerned = [](std::string_view s) {
        // One is taken off for two or more characters: "AVAV" measures 3 and "AVAV AV" 6. Adding
        // up single letters would give 4 for "AVAV" and split the word.
        return static_cast<float>(s.size()) - (s.size() > 1 ? 1.0f : 0.0f);
    };
    EXPECT_EQ(TextLayout::breakLines("AVAV AV", 3, kerned), (Lines{"AVAV", "AV"}));
}
