#include "game/data/SavedNumber.h"

#include <charconv>
#include <climits>
#include <string>

namespace game {

std::optional<int> readSavedInt(const engine::plist::Value& value) {
    if (value.isInteger()) {
        const std::int64_t number = value.asInt();
        if (number < INT_MIN || number > INT_MAX) {
            return std::nullopt;
        }
        return static_cast<int>(number);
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
    int number = 0;
    const auto result = std::from_chars(begin, end, number);
    if (result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return number;
}

engine::plist::Value savedIntText(int value) {
    return engine::plist::Value(std::to_string(value));
}

} // namespace game
