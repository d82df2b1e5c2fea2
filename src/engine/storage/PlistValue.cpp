/*
 * Reads, edits and compares the nodes of a property list tree. A node has a field for each kind of
 * content, and kind_ tells which one counts. The numeric and boolean readers switch on it and
 * return the caller's fallback when no conversion fits. push() and set() go through array() and
 * dict(), which replace a node of another kind with an empty container, so writing into a scalar
 * discards it. Dictionary entries sit in a vector searched from the front, which keeps their
 * order.
 */
#include "engine/storage/PlistValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::plist {
namespace {

std::string_view trimBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// A number written as text, blanks around it allowed and one leading '+'.
template <typename Number> Number parseNumber(std::string_view written, Number fallback) {
    std::string_view text = trimBlanks(written);
    // std::from_chars takes a '-' but refuses a '+', so one is removed here: "+5" reads as 5. In
    // "+-5" it stays, which makes the parse fail instead of giving -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The parse has to use up the whole text. "12ab" stops at 'a' and gives the fallback, as does
    // a number too large for the type.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return fallback;
    }
    return number;
}

} // namespace

Value::Value(Dictionary entries) : kind_(Kind::Dictionary) {
    // Through set() so that a repeated key keeps one entry (the last value, the first place).
    for (Entry& entry : entries) {
        set(entry.first, std::move(entry.second));
    }
}

std::int64_t Value::asInt(std::int64_t fallback) const {
    switch (kind_) {
    case Kind::Integer:
        return integer_;
    case Kind::Real:
        // Out-of-range and NaN conversions are undefined, so they give the fallback.
        if (std::isfinite(real_) &&
            real_ > static_cast<double>(std::numeric_limits<std::int64_t>::min()) - 1.0 &&
            real_ < static_cast<double>(std::numeric_limits<std::int64_t>::max())) {
            // The upper bound is strict because the largest int64 becomes 2^63 as a double, one
            // past the range. The cast truncates toward zero: -2.7 gives -2.
            return static_cast<std::int64_t>(real_);
        }
        return fallback;
    case Kind::Boolean:
        return boolean_ ? 1 : 0;
    case Kind::String:
        // The fallback's type selects an integer parse, so "2.5" gives the fallback here while
        // asReal() reads it as 2.5.
        return parseNumber(string_, fallback);
    case Kind::Array:
    case Kind::Dictionary:
        break;
    }
    return fallback;
}

double Value::asReal(double fallback) const {
    switch (kind_) {
    case Kind::Integer:
        return static_cast<double>(integer_);
    case Kind::Real:
        return real_;
    case Kind::Boolean:
        return boolean_ ? 1.0 : 0.0;
    case Kind::String:
        return parseNumber(string_, fallback);
    case Kind::Array:
    case Kind::Dictionary:
        break;
    }
    return fallback;
}

bool Value::asBool(bool fallback) const {
    switch (kind_) {
    case Kind::Boolean:
        return boolean_;
    case Kind::Integer:
        return integer_ != 0;
    case Kind::Real:
        return real_ != 0.0;
    case Kind::String:
    case Kind::Array:
    case Kind::Dictionary:
        break;
    }
    return fallback;
}

Value::Array& Value::array() {
    if (kind_ != Kind::Array) {
        *this = makeArray();
    }
    return array_;
}

Value::Dictionary& Value::dict() {
    if (kind_ != Kind::Dictionary) {
        *this = makeDictionary();
    }
    return dict_;
}

std::size_t Value::size() const {
    switch (kind_) {
    case Kind::Array:
        return array_.size();
    case Kind::Dictionary:
        return dict_.size();
    default:
        return 0;
    }
}

void Value::push(Value item) {
    array().push_back(std::move(item));
}

// The result points into dict_, so appending or erasing an entry can leave it dangling.
const Value* Value::get(std::string_view key) const {
    for (const auto& entry : dict_) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

Value* Value::get(std::string_view key) {
    return const_cast<Value*>(static_cast<const Value&>(*this).get(key));
}

void Value::set(std::string_view key, Value value) {
    if (Value* existing = get(key); existing != nullptr && kind_ == Kind::Dictionary) {
        *existing = std::move(value);
        return;
    }
    dict().emplace_back(std::string(key), std::move(value));
}

bool Value::erase(std::string_view key) {
    for (auto it = dict_.begin(); it != dict_.end(); ++it) {
        if (it->first == key) {
            dict_.erase(it);
            return true;
        }
    }
    return false;
}

// Kinds have to match first, so the integer 1 and the real 1.0 differ. Dictionaries compare entry
// by entry in order: the same keys in another order are not equal.
bool operator==(const Value& a, const Value& b) {
    if (a.kind_ != b.kind_) {
        return false;
    }
    switch (a.kind_) {
    case Value::Kind::String:
        return a.string_ == b.string_;
    case Value::Kind::Integer:
        return a.integer_ == b.integer_;
    case Value::Kind::Real:
        // Two NaNs read from the same text are the same stored value.
        return a.real_ == b.real_ || (std::isnan(a.real_) && std::isnan(b.real_));
    case Value::Kind::Boolean:
        return a.boolean_ == b.boolean_;
    case Value::Kind::Array:
        return a.array_ == b.array_;
    case Value::Kind::Dictionary:
        return a.dict_ == b.dict_;
    }
    return false;
}

} // namespace engine::plist
