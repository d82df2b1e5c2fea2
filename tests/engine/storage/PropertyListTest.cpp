/*
 * Checks that values turned into property list text come back unchanged, first in memory and then
 * through files on disk. In memory, a value goes through serialize and then parse, and the result
 * must equal the start; text that is not a complete, well-formed list must give an empty optional.
 * On disk, readFile adds its own rules: a missing file is passed over silently, while an
 * unparsable one is renamed with .corrupt and logged. Tests that look at the log create their
 * LogCapture before the read, and each disk case has its own TempFolder.
 */
#include "engine/storage/PropertyList.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::PropertyList;
using engine::plist::Value;
using testing_support::LogCapture;

namespace {

// A saved state shaped like the game's files: decimal texts, lists of pairs, nested containers.
Value sampleState() {
    Value root = Value::makeDictionary();
    root.set("initTime", Value("1400000000"));
    root.set("tweetTime", Value("-1"));
    Value pairs = Value::makeArray();
    pairs.push(Value(Value::Array{Value("1"), Value("10")}));
    pairs.push(Value(Value::Array{Value("2"), Value("0")}));
    root.set("food", pairs);
    // The smallest 64-bit integer has no positive counterpart, so a reader that parsed the digits
    // first and negated afterwards would overflow here.
    root.set("count", Value(std::numeric_limits<std::int64_t>::min()));
    // 0.1 has no exact binary form, so equality after a round trip needs text that reads back as
    // the very same double.
    root.set("ratio", Value(0.1));
    root.set("on", Value(true));
    root.set("off", Value(false));
    Value inner = Value::makeDictionary();
    // "z" goes in before "a" on purpose: a container that sorted its keys would put "a" first and
    // fail the order check of the round trip test.
    inner.set("z", Value("last first"));
    inner.set("a", Value::makeArray());
    inner.set("empty", Value::makeDictionary());
    root.set("inner", inner);
    return root;
}

} // namespace

TEST(PropertyList, WritesTheXmlPropertyListFormat) {
    Value root = Value::makeDictionary();
    root.set("name", Value("a"));
    root.set("level", Value(3));
    root.set("sound", Value(true));
    root.set("notice", Value(false));
    root.set("speed", Value(1.5));
    root.set("list", Value(Value::Array{Value("x")}));
    const std::string xml = PropertyList::serialize(root);

    // rfind with position 0 can only match at the very start, so this is a "starts with" test.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u) << xml;
    EXPECT_NE(xml.find("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"),
              std::string::npos);
    EXPECT_NE(xml.find("<plist version=\"1.0\">"), std::string::npos);
    // Each part is searched for on its own, so this loop fixes neither the order of the elements
    // nor their indentation.
    for (const char* part :
         {"<dict>", "<key>name</key>", "<string>a</string>", "<integer>3</integer>", "<true/>",
          "<false/>", "<real>1.5</real>", "<array>", "<string>x</string>", "</array>", "</dict>"}) {
        EXPECT_NE(xml.find(part), std::string::npos) << part << " in\n" << xml;
    }
    // "</plist>" is 8 characters and the newline makes 9, so the text must end with exactly one
    // closing tag and line break, with nothing after them.
    EXPECT_EQ(xml.substr(xml.size() - 9), "</plist>\n");
}

TEST(PropertyList, EveryKindSurvivesARoundTripWithKeyOrderKept) {
    const Value state = sampleState();
    const auto back = PropertyList::parse(PropertyList::serialize(state));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, state);
    std::vector<std::string> keys;
    // Order is collected and compared separately, so the check holds whether or not == on Value
    // looks at the order of keys.
    for (const auto& entry : back->dict()) {
        keys.push_back(entry.first);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"initTime", "tweetTime", "food", "count", "ratio",
                                              "on", "off", "inner"}));
    EXPECT_EQ(back->get("inner")->dict().front().first, "z");
}

TEST(PropertyList, ScalarRootsSurviveARoundTrip) {
    // The NaN case passes only if == on Value counts two NaNs as equal, because plain double
    // comparison says NaN differs from itself.
    for (const Value& value :
         {Value("only text"), Value(0), Value(-5), Value(std::numeric_limits<double>::max()),
          Value(-0.000123), Value(std::numeric_limits<double>::infinity()),
          Value(-std::numeric_limits<double>::infinity()), Value(std::nan("")), Value(false)}) {
        const auto back = PropertyList::parse(PropertyList::serialize(value));
        ASSERT_TRUE(back.has_value()) << PropertyList::serialize(value);
        EXPECT_EQ(*back, value) << PropertyList::serialize(value);
    }
}

TEST(PropertyList, TextsSurviveExactly) {
    // Blank-only texts must not be dropped as layout between tags. XML readers turn a raw "\r\n"
    // into "\n", so carriage returns survive only if they are written escaped. "&amp;" has to be
    // written as "&amp;amp;" to come back as the same five characters.
    const std::vector<std::string> texts = {
        "",
        "ねこ鍋の白猫",
        "両",
        "Tom & Jerry <cats> \"quoted\" 'single' ]]>",
        "&amp; is not unescaped twice",
        "  leading and trailing  ",
        " ",
        "   ",
        "\t",
        "\n",
        "line one\nline two",
        "carriage\r\nreturn\r",
        "tab\tinside",
        "絵文字🐱",
    };
    Value root = Value::makeDictionary();
    Value list = Value::makeArray();
    for (const auto& text : texts) {
        list.push(Value(text));
        // The texts must stay distinct, and none may be "list", since that key holds the array in
        // the same dictionary.
        root.set(text, Value(text)); // texts as keys too
    }
    root.set("list", list);
    const auto back = PropertyList::parse(PropertyList::serialize(root));
    ASSERT_TRUE(back.has_value());
    // Stops the test on a size mismatch, because the loop below indexes the parsed array by the
    // positions of texts.
    ASSERT_EQ(back->get("list")->size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(back->get("list")->array()[i].asString(), texts[i]) << i;
        const Value* byKey = back->get(texts[i]);
        ASSERT_NE(byKey, nullptr) << i;
        EXPECT_EQ(byKey->asString(), texts[i]) << i;
    }
}

TEST(PropertyList, ReadsHandWrittenFilesWithCommentsAndBlanks) {
    // The text starts right after the opening parenthesis because an XML declaration is only
    // allowed at the very beginning of a document.
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<!-- saved by an older build -->
<plist version="1.0">
<dict>
	<key>chara</key>
	<array>
		<array><string>3</string><string>1400000000</string><string>0</string></array>
	</array>
	<!-- a note -->
	<key>n</key> <integer> +12 </integer>
	<key>r</key><real>-2.5e3</real>
	<key>e</key><string/>
</dict>
</plist>
)";
    const auto value = PropertyList::parse(xml);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->get("chara")->array()[0].array()[1].asString(), "1400000000");
    // Blanks around the number and a leading plus sign are accepted: " +12 " reads as 12 and stays
    // an integer.
    EXPECT_EQ(value->get("n")->asInt(), 12);
    EXPECT_TRUE(value->get("n")->isInteger());
    EXPECT_DOUBLE_EQ(value->get("r")->asReal(), -2500.0);
    // A self-closing string is an empty text, not a missing value.
    EXPECT_EQ(*value->get("e"), Value(""));
}

TEST(PropertyList, AnythingButAWellFormedPropertyListGivesNothing) {
    // A valid opening, so that the cases built on it are refused for what follows it.
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    // The explicit length 10 keeps the leading zero byte, at which a plain C string would end.
    // 99999999999999999999 is above the 64-bit maximum of 9223372036854775807 and must be refused,
    // not clamped. Dates and data are refused although the format defines them, and so is a key
    // without a value or a second root.
    const std::vector<std::string> cases = {
        "",
        "garbage",
        std::string("\x00\x01\x02 binary", 10),
        "{\"json\": true}",
        "<html><body>not a plist</body></html>",
        "<plist version=\"1.0\"></plist>",
        "<plist><string>a</string><string>b</string></plist>",
        "<plist><dict/></plist><plist><dict/></plist>",
        "<plist><dict/></plist>trailing text",
        head + "<dict><key>a</key></dict></plist>",
        head + "<dict><string>a</string><string>b</string></dict></plist>",
        head + "<dict><key>a</key><key>b</key></dict></plist>",
        head + "<dict>loose text<key>a</key><string>b</string></dict></plist>",
        head + "<array><string>a</string>loose</array></plist>",
        head + "<string><b>bold</b></string></plist>",
        head + "<integer>12abc</integer></plist>",
        head + "<integer>1.5</integer></plist>",
        head + "<integer></integer></plist>",
        head + "<integer>99999999999999999999</integer></plist>",
        head + "<real>fast</real></plist>",
        head + "<real>--1</real></plist>",
        head + "<true>yes</true></plist>",
        head + "<date>2014-01-01T00:00:00Z</date></plist>",
        head + "<data>AAAA</data></plist>",
        head + "<unknown/></plist>",
        head + "<dict><key>a</key><string>b</dict></plist>",
    };
    for (const auto& xml : cases) {
        EXPECT_FALSE(PropertyList::parse(xml).has_value()) << xml;
    }
}

namespace {

// Containers one inside another, arrays and dictionaries taking turns.
std::string nestedDocument(int depth) {
    // Level 0 is an array, level 1 a dictionary, and so on. Depth 2 gives
    // <array><dict><key>k</key><string>1</string></dict></array>, so depth counts containers and
    // not the text inside.
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i) {
        xml += i % 2 == 0 ? "<array>" : "<dict><key>k</key>";
    }
    xml += "<string>1</string>";
    // Closing runs from the innermost level outwards, so the same parity test picks the tag that
    // matches each opening.
    for (int i = depth - 1; i >= 0; --i) {
        xml += i % 2 == 0 ? "</array>" : "</dict>";
    }
    return xml + "</plist>";
}

} // namespace

// Up to the limit nested containers read; one more is refused, and so is a crafted file of
// thousands of levels, without running off the stack (in the browser's reader too).
TEST(PropertyList, NestingDeeperThanTheLimitGivesNothing) {
    const auto value = PropertyList::parse(nestedDocument(PropertyList::kMaxNesting));
    ASSERT_TRUE(value.has_value());
    EXPECT_TRUE(value->isArray());
    // The first depth pins the exact boundary. The fixed 99 also demands a limit below 99, so
    // raising kMaxNesting that far would fail here.
    for (const int depth : {PropertyList::kMaxNesting + 1, 99, 5'000, 300'000}) {
        EXPECT_FALSE(PropertyList::parse(nestedDocument(depth)).has_value()) << depth;
    }
}

TEST(PropertyList, EveryTruncationOfAFileGivesNothing) {
    const std::string xml = PropertyList::serialize(sampleState());
    // The tag is 8 characters long, so end + 8 lies just past its '>'. The longest cut tried is
    // end + 7, which ends in "</plist".
    const auto end = xml.rfind("</plist>");
    ASSERT_NE(end, std::string::npos);
    // Cut anywhere before the last '>' the document is incomplete.
    for (std::size_t length = 0; length < end + 8 - 1; ++length) {
        EXPECT_FALSE(PropertyList::parse(std::string_view(xml).substr(0, length)).has_value())
            << "cut at " << length << ": " << xml.substr(0, length);
    }
    // The same text with its '>' is accepted, which shows that the final newline is not required.
    EXPECT_TRUE(PropertyList::parse(std::string_view(xml).substr(0, end + 8)).has_value());
}

TEST(PropertyList, WriteFileThenReadFile) {
    TempFolder folder;
    const std::string path = folder.file("userinfo.plist");
    ASSERT_TRUE(PropertyList::writeFile(path, sampleState()));
    const auto back = PropertyList::readFile(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, sampleState());
    // Comparing the whole folder listing also rules out a temporary file left beside the saved
    // one.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"userinfo.plist"});
}

TEST(PropertyList, MissingFileGivesNothingAndTouchesNothing) {
    TempFolder folder;
    LogCapture log;
    EXPECT_FALSE(PropertyList::readFile(folder.file("havefood.plist")).has_value());
    // Reading must neither create the file nor leave a .corrupt copy of something that was never
    // there.
    EXPECT_TRUE(folder.entries().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST(PropertyList, CorruptFileIsMovedAsideWithItsContentAndLogged) {
    const std::string full = PropertyList::serialize(sampleState());
    const std::vector<std::string> contents = {
        full.substr(0, full.size() / 2), // a write cut short
        "",                              // an empty file
        "not xml at all \xff\xfe",
        "<?xml version=\"1.0\"?><plist><dict><key>only a key</key></dict></plist>",
    };
    for (const auto& content : contents) {
        // A fresh folder and log for each content, so that no result can come from the case before
        // it.
        TempFolder folder;
        folder.write("havechara.plist", content);
        LogCapture log;

        EXPECT_FALSE(PropertyList::readFile(folder.file("havechara.plist")).has_value());

        EXPECT_EQ(folder.entries(), std::vector<std::string>{"havechara.plist.corrupt"});
        // The bytes must be kept exactly, even those that are not valid UTF-8.
        EXPECT_EQ(folder.read("havechara.plist.corrupt"), content);
        EXPECT_TRUE(log.contains(folder.file("havechara.plist"))) << content;
        EXPECT_TRUE(log.contains(".corrupt")) << content;
    }
}

TEST(PropertyList, ANewerCorruptCopyReplacesTheOlderOne) {
    TempFolder folder;
    folder.write("albch.plist.corrupt", "older");
    folder.write("albch.plist", "newer");
    EXPECT_FALSE(PropertyList::readFile(folder.file("albch.plist")).has_value());
    // One .corrupt name is used per file, so the move has to succeed over an existing copy, and
    // only the latest bad content remains.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"albch.plist.corrupt"});
    EXPECT_EQ(folder.read("albch.plist.corrupt"), "newer");
}

TEST(PropertyList, AFolderInPlaceOfTheFileIsNotMovedAside) {
    TempFolder folder;
    // The path exists but cannot be read as a file, which is a different case from both a missing
    // file and bad content.
    std::filesystem::create_directory(folder.file("tweetchara.plist"));
    LogCapture log;
    EXPECT_FALSE(PropertyList::readFile(folder.file("tweetchara.plist")).has_value());
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"tweetchara.plist"});
    // Unlike a missing file, this failure has to leave a trace in the log.
    EXPECT_FALSE(log.lines().empty());
}
