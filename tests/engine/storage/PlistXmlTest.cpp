/*
 * Pins down both directions of the plist XML code: the exact text that write produces, and which
 * texts read turns into a value or refuses. Small helpers build documents and dictionaries, and
 * tables of cases run through read, whose result is an optional that stays empty on refusal. The
 * last test covers nesting depth, where both the refusal of huge piles and the exact limit matter.
 */
#include "engine/storage/PlistXml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::PlistXml;
using engine::plist::Value;

namespace {

// Ends right after the opening plist tag with no line break. Expected output of write therefore
// starts with its own newline, while input for read can put the value directly behind the tag.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                          "<plist version=\"1.0\">";

// The value goes in as it is, neither escaped nor checked, which is what lets the refusal cases
// pass in broken markup.
std::string document(const std::string& value) {
    return kHead + value + "</plist>\n";
}

Value dictionary(std::vector<Value::Entry> entries) {
    return Value(Value::Dictionary(std::move(entries)));
}

} // namespace

// The layout every saved file has had: the players' files and their digests stay as they are.
TEST(PlistXml, WritesOneElementALineFourSpacesALevel) {
    // Entries must come out in the order given here, not sorted. The odd texts each pin an escape:
    // a carriage return becomes &#13; because a raw one would be read back as a line feed, and of
    // two blanks only the first becomes &#32;, which keeps the text from being bare white space.
    // An empty string keeps its open and close tags, whereas an empty array or dictionary shrinks
    // to a single tag.
    const Value value = dictionary({
        {"initTime", Value("1767225600")},
        {"food",
         Value(Value::Array{Value(Value::Array{Value("1"), Value("10")}), Value::makeArray()})},
        {"empty", Value::makeDictionary()},
        {"n", Value(-3)},
        {"r", Value(0.1)},
        {"on", Value(true)},
        {"off", Value(false)},
        {"", Value("")},
        {"a&b", Value("<\r\x01>")},
        {"blank", Value("  ")},
    });
    EXPECT_EQ(PlistXml::write(value), kHead + R"(
    <dict>
        <key>initTime</key>
        <string>1767225600</string>
        <key>food</key>
        <array>
            <array>
                <string>1</string>
                <string>10</string>
            </array>
            <array/>
        </array>
        <key>empty</key>
        <dict/>
        <key>n</key>
        <integer>-3</integer>
        <key>r</key>
        <real>0.1</real>
        <key>on</key>
        <true/>
        <key>off</key>
        <false/>
        <key></key>
        <string></string>
        <key>a&amp;b</key>
        <string>&lt;&#13;&#1;&gt;</string>
        <key>blank</key>
        <string>&#32; </string>
    </dict>
</plist>
)");
    // A root value that is no dictionary is written too, one level in, so it gets the same four
    // spaces.
    EXPECT_EQ(PlistXml::write(Value("only")), kHead + "\n    <string>only</string>\n</plist>\n");
    EXPECT_EQ(PlistXml::write(Value::makeArray()), kHead + "\n    <array/>\n</plist>\n");
}

// What XML allows reads as XML says: texts exactly as written (blanks too), line ends as line
// feeds, references and CDATA as their characters, comments anywhere and no part of a text.
TEST(PlistXml, ReadsEveryFormXmlAllows) {
    struct Case {
        std::string xml;
        Value value;
    };
    // Raw line ends and referenced ones differ: a\r\nb\rc reads as a\nb\nc, but a&#13;&#10;b keeps
    // its carriage return. References also work inside numbers, where &#49; is the digit 1 and
    // &#49;2 gives 12, and &#32; may stand between the elements of a dictionary. Inside CDATA,
    // &amp; stays five characters. When a key appears twice, the later value wins.
    const std::vector<Case> cases = {
        {"\xEF\xBB\xBF" + document("<string>mark</string>"), Value("mark")},
        {"<plist><string>no declaration</string></plist>", Value("no declaration")},
        {"<?xml version='1.0' encoding='utf-8' standalone='yes' ?><plist><true/></plist>",
         Value(true)},
        {"<?xml version=\"1.0\"?>\n<!-- note -->\n<?editor keep?>\n<!DOCTYPE plist>\n"
         "<plist version=\"1.0\"><false></false></plist>\n<!-- after -->\n",
         Value(false)},
        {document("<string>  </string>"), Value("  ")},
        {document("<string>\n\t</string>"), Value("\n\t")},
        {document("<string> a </string>"), Value(" a ")},
        {document("<string>a\r\nb\rc</string>"), Value("a\nb\nc")},
        {document("<string>a&#13;&#10;b</string>"), Value("a\r\nb")},
        {document("<string>&amp;&lt;&gt;&quot;&apos;</string>"), Value("&<>\"'")},
        {document("<string>&#x1F431;&#12354;&#xe9;</string>"), Value("\xF0\x9F\x90\xB1あé")},
        {document("<string><![CDATA[<x>&amp;]]></string>"), Value("<x>&amp;")},
        {document("<string>a<![CDATA[ ]]>b</string>"), Value("a b")},
        {document("<string>a<!-- c -->b</string>"), Value("ab")},
        {document("<string a='1' b = \"&lt;\">x</string >"), Value("x")},
        {document("<string/>"), Value("")},
        {document("<true> <!-- yes --> </true>"), Value(true)},
        {document("<integer>&#49;2</integer>"), Value(12)},
        {document("<dict>&#32;<key>a<![CDATA[b]]></key><!-- c --><string>v</string></dict>"),
         dictionary({{"ab", Value("v")}})},
        {document("<dict><key>a</key><string>1</string><key>a</key><string>2</string></dict>"),
         dictionary({{"a", Value("2")}})},
    };
    for (const auto& [xml, value] : cases) {
        const auto read = PlistXml::read(xml);
        // Has to be an ASSERT, since the next line dereferences the optional. The price is that a
        // failure here ends the test and the remaining cases do not run.
        ASSERT_TRUE(read.has_value()) << xml;
        EXPECT_EQ(*read, value) << xml;
    }
}

// The reader earlier desktop builds used let these through (an unknown entity read as its
// text, a NUL reference as an empty text, a lone surrogate as bytes that are not UTF-8, a
// doctype after the root); XML does not, and neither do outside readers.
TEST(PlistXml, RefusesWhatIsNotWellFormedXml) {
    // The byte cases cover overlong forms (\xC0\xAF and \xE0\x80\xAF would both be a slash), an
    // encoded surrogate and a sequence cut short. Some entries are well-formed XML that is refused
    // all the same: an empty plist, an entity declared in the doctype, a processing instruction
    // inside a string. The entry with an explicit length needs it because a plain literal would
    // stop at the first NUL: 33 visible characters, the written NUL and the literal's own
    // terminator make 35.
    const std::vector<std::string> cases = {
        document("<string>a&nbsp;b</string>"),
        document("<string>a&b</string>"),
        document("<string>a&amp</string>"),
        document("<string>&#0;</string>"),
        document("<string>&#xD800;</string>"),
        document("<string>&#x110000;</string>"),
        document("<string>&#-1;</string>"),
        document("<string>&#X41;</string>"),
        document("<string>&#;</string>"),
        document("<string>&#xFFFE;</string>"),
        document("<string>\x01</string>"),
        document("<string>\xFF</string>"),
        document("<string>\xC0\xAF</string>"),
        document("<string>\xE0\x80\xAF</string>"),
        document("<string>\xED\xA0\x80</string>"),
        document("<string>\xE3\x81</string>"),
        document("<string>a]]>b</string>"),
        document("<string>a<!-- c -- d -->b</string>"),
        document("<string>a<!-- c ---></string>"),
        document("<string>a<!-- c </string>"),
        document("<string><![CDATA[open</string>"),
        document("<array><![CDATA[]]></array>"),
        document("<string a=\"1\" a=\"2\">x</string>"),
        document("<string a=1>x</string>"),
        document("<string a=\"<\">x</string>"),
        document("<string a=\"&x;\">x</string>"),
        document("<string a=\"1\"b=\"2\">x</string>"),
        document("<string>x</ string>"),
        document("<string>x</String>"),
        document("<string>x"),
        document("<string><?pi x?></string>"),
        document("<string><!DOCTYPE plist></string>"),
        document("<string><!ELEMENT x></string>"),
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist><string>x</string></plist>",
        "<?xml encoding=\"UTF-8\"?><plist><string>x</string></plist>",
        "<?xml version=\"2.0\"?><plist><string>x</string></plist>",
        "<?xml?><plist><string>x</string></plist>",
        "<!-- first --><?xml version=\"1.0\"?><plist><string>x</string></plist>",
        "<plist><string>x</string></plist><?xml version=\"1.0\"?>",
        "<!DOCTYPE plist [<!ENTITY e \"x\">]><plist><string>&e;</string></plist>",
        "<!DOCTYPE plist><!DOCTYPE plist><plist><string>x</string></plist>",
        "<plist><string>x</string></plist><!DOCTYPE plist>",
        "<plist><string>x</string></plist><![CDATA[x]]>",
        "<plist><string>x</string></plist>x",
        std::string("<plist><string>x</string></plist>\0", 35),
        "<plist><string>x</string></plist",
        "<plist><string>x</string></plist><plist/>",
        "<plist/>",
        "   ",
    };
    for (const auto& xml : cases) {
        EXPECT_FALSE(PlistXml::read(xml).has_value()) << xml;
    }
}

namespace {

// Zero times gives an empty string.
std::string repeated(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += part;
    }
    return out;
}

} // namespace

// Elements that are not containers go no deeper than one: a crafted pile of them is refused at
// the second, as containers past the limit are, whatever its depth.
TEST(PlistXml, DeepPilesOfElementsAreRefusedWithoutRunningOffTheStack) {
    // None of these piles is ever closed, so they would be refused at any depth. What the large
    // counts check is that read comes back with a refusal instead of recursing once per element
    // until the stack runs out.
    for (const int depth : {5'000, 300'000}) {
        for (const std::string& part : {std::string("<string>"), std::string("<dict>"),
                                        std::string("<key>"), std::string("<unknown>")}) {
            EXPECT_FALSE(PlistXml::read(document(repeated(part, depth))).has_value()) << part;
        }
    }
    // Both documents here are properly closed, so depth alone decides. The innermost true element
    // does not count as a level: kMaxNesting arrays around it are accepted, and one more array is
    // refused.
    const std::string deepest = repeated("<array>", PlistXml::kMaxNesting) + "<true/>" +
                                repeated("</array>", PlistXml::kMaxNesting);
    EXPECT_TRUE(PlistXml::read(document(deepest)).has_value());
    const std::string deeper = "<array>" + deepest + "</array>";
    EXPECT_FALSE(PlistXml::read(document(deeper)).has_value());
}
