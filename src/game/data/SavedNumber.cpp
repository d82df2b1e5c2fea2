/*
 * Turns property-list nodes into numbers and back. Both readers share one template that takes
 * integer nodes and decimal texts and refuses a value outside the wanted type. The writers produce
 * text nodes, so a number read from an integer node goes back as text.
 */
#include "game/data/SavedNumber.h"

#include <charconv>
#include <climits>
#include <limits>
#include <string>

namespace game {

namespace {

template <typename Number> std::optional<Number> readSaved(const engine::plist::Value& value) {
    if (value.isInteger()) {
        const std::int64_t number = value.asInt();
        if (number < std::numeric_limits<Number>::min() ||
            number > std::numeric_limits<Number>::max()) {
            return std::nullopt;
        }
        return static_cast<Number>(number);
    }
    if (!value.isString()) {
        return std::nullopt;
    }
    const std::string& text = value.asString();
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars takes a leading '-' but no '+' and no blanks, which is what "%i" writes.
    if (begin == end || (*begin != '-' && (*begin < '0' || *begin > '9'))) {
        return std::nullopt;
    }
    Number number = 0;
    const auto result = std::from_chars(begin, end, number);
    // from_chars stops at the first character it cannot use and still reports success: "12a" gives
    // 12 with ptr at the 'a', so only the ptr test refuses it. A text too large for the type, such
    // as "3000000000" for int, is refused through ec.
    if (result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return number;
}

} // namespace

std::optional<int> readSavedInt(const engine::plist::Value& value) {
    return readSaved<int>(value);
}

std::optional<std::int64_t> readSavedInt64(const engine::plist::Value& value) {
    return readSaved<std::int64_t>(value);
}

engine::plist::Value savedInt64Text(std::int64_t value) {
    return engine::plist::Value(std::to_string(value));
}

bool fitsInt(std::int64_t value) {
    return value >= INT_MIN && value <= INT_MAX;
}

engine::plist::Value savedIntText(int value) {
    return engine::plist::Value(std::to_string(value));
}

} // namespace game
