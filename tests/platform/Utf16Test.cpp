/*
 * Converts texts between UTF-8 and UTF-16 in both directions, then feeds in broken input and
 * expects U+FFFD in its place with the sound characters around it kept.
 */
#include "platform/Utf16.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace platform {
namespace {

struct Conversion {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    std::string name;
    std::string utf8;
    std::u16string utf16;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside Conversion; a
// failure then shows the name and not raw bytes.
void PrintTo(const Conversion& conversion, std::ostream* out) {
    *out << conversion.name;
}

class Utf16RoundTrip : public ::testing::TestWithParam<Conversion> {};

TEST_P(Utf16RoundTrip, ConvertsBothWays) {
    EXPECT_EQ(utf8ToUtf16(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(utf16ToUtf8(GetParam().utf16), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16RoundTrip,
    ::testing::Values(Conversion{"Empty", "", u""}, Conversion{"Ascii", "launchUrl", u"launchUrl"},
                      Conversion{"Japanese", "煮込みが終わってるよ！", u"煮込みが終わってるよ！"},
                      Conversion{"Mixed", "100両 é", u"100両 é"},
                      // Beyond the basic plane: a surrogate pair in Java.
                      Conversion{"SurrogatePair", "ネコ🐱", u"ネコ🐱"},
                      Conversion{"EmbeddedZero", std::string("a\0b", 3),
                                 std::u16string(u"a\0b", 3)}),
    [](const auto& param) { return param.param.name; });

TEST(Utf16Test, MalformedBytesBecomeReplacementsWithoutLosingTheRest) {
    struct Case {
        std::string utf8;
        std::u16string expected;
    };
    // Some literals are split because a hex escape would take a following b as another digit. C0
    // can't start a character, so C0 AF gives two replacements, while the three bytes E0 80 AF
    // together give one.
    const Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},             // a byte that never starts a character
        {"a\xE3\x81", u"a\uFFFD"}, // cut off at the end
        {"\xE3\x81"
         "b",
         u"\uFFFDb"},                    // cut off before an ordinary character
        {"\xC0\xAF", u"\uFFFD\uFFFD"},   // over-long slash
        {"\xE0\x80\xAF", u"\uFFFD"},     // over-long in three bytes
        {"\xED\xA0\x80", u"\uFFFD"},     // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"}, // beyond U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.expected) << "input of " << c.utf8.size() << " bytes";
    }
}

TEST(Utf16Test, UnpairedSurrogatesFromJavaBecomeReplacements) {
    // A first half with no second half after it. EF BF BD is U+FFFD in UTF-8.
    EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', char16_t(0xD83D)}), "a\xEF\xBF\xBD");
    // A second half with no first half before it; the b that follows must survive.
    EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xDC31), u'b'}), "\xEF\xBF\xBD"
                                                                   "b");
}

} // namespace
} // namespace platform
