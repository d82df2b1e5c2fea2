/*
 * Turns a property-list node into an int or a 64-bit integer, and such a number back into decimal
 * text. readSaved picks the path by the node's kind: text, integer or real. Each path checks the
 * range of the wanted type before it gives a number, so a value that does not fit comes out as
 * nullopt, not wrapped or clamped.
 */
#include "game/data/SavedNumber.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace game {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

template <typename Number> std::optional<Number> inRange(std::int64_t number) {
    if (number < std::numeric_limits<Number>::min() ||
        number > std::numeric_limits<Number>::max()) {
        return std::nullopt;
    }
    return static_cast<Number>(number);
}

// Blanks, an optional sign, digits, and optionally a point followed only by zeros.
template <typename Number> std::optional<Number> fromText(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes a '-' but no '+', so the plus is removed here. It is remembered so that
    // "+-5" fails the digit test below and is not read as -5.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) {
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    if (point != std::string_view::npos) {
        // "33.0" and "33." both go on as "33", while "33.5" stops here.
        if (text.substr(point + 1).find_first_not_of('0') != std::string_view::npos) {
            return std::nullopt;
        }
        text = text.substr(0, point);
    }
    const std::string_view digits =
        !plus && !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() || !isDigit(digits.front())) {
        return std::nullopt;
    }
    Number number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use: "12a" gives 12 with the end pointer
    // at 'a', so the pointer must be checked too. Overflow shows in ec.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

// A whole real the type holds. The bounds are powers of two, so they compare exactly.
template <typename Number> std::optional<Number> fromReal(double real) {
    constexpr double kLow = static_cast<double>(std::numeric_limits<Number>::min());
    // One past the highest value, 2147483648.0 for int, hence the >= below. The 64-bit maximum
    // itself has no exact double.
    constexpr double kPastHigh = -kLow;
    if (!std::isfinite(real) || std::trunc(real) != real || real < kLow || real >= kPastHigh) {
        return std::nullopt;
    }
    return static_cast<Number>(real);
}

template <typename Number> std::optional<Number> readSaved(const engine::plist::Value& value) {
    if (value.isString()) {
        return fromText<Number>(value.asString());
    }
    if (value.isInteger()) {
        return inRange<Number>(value.asInt());
    }
    if (value.isReal()) {
        return fromReal<Number>(value.asReal());
    }
    return std::nullopt;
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
