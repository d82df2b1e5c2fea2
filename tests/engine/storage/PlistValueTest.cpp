/*
 * Checks the plist Value type: which kind each constructor picks, how dictionaries keep their
 * order, and what the accessors return for a value of another kind. Reading the wrong kind is
 * harmless and gives an empty result or the caller's fallback, while push and set turn the value
 * into the container they need.
 */
#include "engine/storage/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::plist::Value;

namespace {

// Returns the keys in stored order, so comparing the result checks order as well as content.
std::vector<std::string> keysOf(const Value& value) {
    std::vector<std::string> keys;
    for (const auto& entry : value.dict()) {
        keys.push_back(entry.first);
    }
    return keys;
}

} // namespace

TEST(PlistValue, ConstructorsPickTheKind) {
    EXPECT_EQ(Value().kind(), Value::Kind::String);
    EXPECT_EQ(Value("text").kind(), Value::Kind::String);
    EXPECT_EQ(Value(std::string("text")).kind(), Value::Kind::String);
    EXPECT_EQ(Value(7).kind(), Value::Kind::Integer);
    // Bit 40 lies outside 32 bits and would be lost if the number were narrowed on the way.
    EXPECT_EQ(Value(std::int64_t{1} << 40).asInt(), std::int64_t{1} << 40);
    EXPECT_EQ(Value(2.5).kind(), Value::Kind::Real);
    EXPECT_EQ(Value(true).kind(), Value::Kind::Boolean);
    EXPECT_EQ(Value::makeArray().kind(), Value::Kind::Array);
    EXPECT_EQ(Value::makeDictionary().kind(), Value::Kind::Dictionary);
}

TEST(PlistValue, SetKeepsThePlaceOfAnExistingKeyAndAppendsNewOnes) {
    Value dict = Value::makeDictionary();
    dict.set("initTime", Value("100"));
    dict.set("tweetTime", Value("-1"));
    dict.set("haveCoin", Value("0"));
    // Setting a known key changes its value in place; it stays in front of "tweetTime".
    dict.set("initTime", Value("200"));

    EXPECT_EQ(keysOf(dict), (std::vector<std::string>{"initTime", "tweetTime", "haveCoin"}));
    ASSERT_NE(dict.get("initTime"), nullptr);
    EXPECT_EQ(dict.get("initTime")->asString(), "200");
    EXPECT_EQ(dict.get("missing"), nullptr);

    EXPECT_TRUE(dict.erase("tweetTime"));
    EXPECT_FALSE(dict.erase("tweetTime"));
    EXPECT_EQ(keysOf(dict), (std::vector<std::string>{"initTime", "haveCoin"}));
    // An erased key has lost its old place and comes back at the end.
    dict.set("tweetTime", Value("5"));
    EXPECT_EQ(keysOf(dict), (std::vector<std::string>{"initTime", "haveCoin", "tweetTime"}));
}

TEST(PlistValue, DictionaryBuiltFromRepeatedKeysKeepsOneEntry) {
    // The repeated key keeps its first position but takes its last value, so "a" stays ahead of
    // "b" and holds 3.
    Value dict(Value::Dictionary{{"a", Value(1)}, {"b", Value(2)}, {"a", Value(3)}});
    EXPECT_EQ(keysOf(dict), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dict.get("a")->asInt(), 3);
}

TEST(PlistValue, ScalarsAndTextsHaveNoEntries) {
    const Value text("abc");
    EXPECT_EQ(text.get("abc"), nullptr);
    EXPECT_TRUE(text.array().empty());
    EXPECT_TRUE(text.dict().empty());
    EXPECT_EQ(text.size(), 0u);
    // Numbers are not turned into text: the result is empty, not "5".
    EXPECT_EQ(Value(5).asString(), "");
}

TEST(PlistValue, MutableAccessOfAnotherKindStartsAnEmptyContainer) {
    Value value("not a list");
    // The text is discarded and the value becomes an array holding just the new item.
    value.push(Value("1"));
    EXPECT_TRUE(value.isArray());
    EXPECT_EQ(value.size(), 1u);
    EXPECT_EQ(value.asString(), "");

    // The same happens from array to dictionary: the pushed item is gone and one entry remains.
    value.set("key", Value(true));
    EXPECT_TRUE(value.isDictionary());
    EXPECT_EQ(value.size(), 1u);
    EXPECT_TRUE(value.array().empty());
}

TEST(PlistValue, AsIntConvertsDecimalTextsAndNumbers) {
    struct Case {
        Value value;
        std::int64_t expected;
    };
    // Spaces around the number and a single sign are accepted, and reals are cut towards zero, so
    // 2.9 gives 2. The text 9223372036854775807 is the largest 64-bit value; one more no longer
    // fits and gives the fallback, as do NaN and 1e300.
    const std::vector<Case> cases = {
        {Value("42"), 42},
        {Value("-17"), -17},
        {Value("+8"), 8},
        {Value(" 12 "), 12},
        {Value("9223372036854775807"), std::numeric_limits<std::int64_t>::max()},
        {Value(-3), -3},
        {Value(2.9), 2},
        {Value(true), 1},
        {Value(false), 0},
        // Everything below is not a whole decimal number and gives the fallback.
        {Value(""), 99},
        {Value("12abc"), 99},
        {Value("1.5"), 99},
        {Value("+-3"), 99},
        {Value("9223372036854775808"), 99},
        {Value(std::nan("")), 99},
        {Value(1e300), 99},
        {Value::makeArray(), 99},
        {Value::makeDictionary(), 99},
    };
    for (const auto& c : cases) {
        // The fallback of 99 is not the expected result of any convertible case, so a failed
        // conversion cannot pass for a real one.
        EXPECT_EQ(c.value.asInt(99), c.expected) << "text \"" << c.value.asString() << "\"";
    }
}

TEST(PlistValue, AsRealAndAsBool) {
    EXPECT_DOUBLE_EQ(Value("0.25").asReal(), 0.25);
    EXPECT_DOUBLE_EQ(Value(3).asReal(), 3.0);
    EXPECT_DOUBLE_EQ(Value("x").asReal(-1.0), -1.0);
    EXPECT_TRUE(Value(true).asBool());
    // A number is converted, so 0 overrides the fallback of true. The text "true" is not converted
    // and gives back whichever fallback was passed.
    EXPECT_FALSE(Value(0).asBool(true));
    EXPECT_TRUE(Value("true").asBool(true));
    EXPECT_FALSE(Value("true").asBool(false));
}

TEST(PlistValue, EqualityComparesKindAndContentInOrder) {
    EXPECT_EQ(Value("1"), Value("1"));
    // Equal-looking values of different kinds differ, so a text, an integer, a real and a boolean
    // stay apart.
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(true), Value(1));
    const Value ab(Value::Dictionary{{"a", Value(1)}, {"b", Value(2)}});
    const Value ba(Value::Dictionary{{"b", Value(2)}, {"a", Value(1)}});
    // The same entries in another order make a different dictionary.
    EXPECT_NE(ab, ba);
    EXPECT_EQ(ab, Value(Value::Dictionary{{"a", Value(1)}, {"b", Value(2)}}));
    // Plain floating-point comparison says NaN differs from itself; here two NaN values count as
    // equal.
    EXPECT_EQ(Value(std::nan("")), Value(std::nan("")));
}
