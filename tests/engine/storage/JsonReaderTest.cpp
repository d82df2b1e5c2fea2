/*
 * Checks that JsonReader::parse returns the parsed document for valid text and an empty optional
 * for broken text.
 */
#include "engine/storage/JsonReader.h"

#include <gtest/gtest.h>

using engine::JsonReader;

TEST(JsonReader, ParsesATableOfTexts) {
    const auto table = JsonReader::parse(R"([["1","白猫","10"],["2","黒猫","20"]])");
    ASSERT_TRUE(table.has_value());
    ASSERT_TRUE(table->is_array());
    ASSERT_EQ(table->size(), 2u);
    EXPECT_EQ((*table)[1][1].get<std::string>(), "黒猫");
    EXPECT_EQ((*table)[0][2].get<std::string>(), "10");
}

TEST(JsonReader, InvalidTextGivesNothing) {
    // Besides syntax errors the list covers blank input, text after a complete value, and a string
    // that is not UTF-8.
    for (const char* text : {"", "   ", "[1, 2", "{\"a\": }", "[1,]", "nul", "[\"a\"] trailing",
                             "{'single': 1}", "\"\xff\xfe\""}) {
        EXPECT_FALSE(JsonReader::parse(text).has_value()) << text;
    }
}
