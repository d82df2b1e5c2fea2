#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::plist {

// One node of a property list: a text, a number, a switch, an array or a dictionary.
// Dictionaries keep their keys in insertion order, so a file written twice reads the same.
class Value {
public:
    enum class Kind { String, Integer, Real, Boolean, Array, Dictionary };

    using Array = std::vector<Value>;
    using Entry = std::pair<std::string, Value>;
    using Dictionary = std::vector<Entry>;

    // An empty text.
    Value() = default;
    Value(std::string text) : string_(std::move(text)) {}
    Value(std::string_view text) : string_(text) {}
    Value(const char* text) : string_(text != nullptr ? text : "") {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T number)
        : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(number)) {}
    Value(double number) : kind_(Kind::Real), real_(number) {}
    Value(bool flag) : kind_(Kind::Boolean), boolean_(flag) {}
    Value(Array items) : kind_(Kind::Array), array_(std::move(items)) {}
    Value(Dictionary entries);
    // A pointer other than a text would silently become a switch.
    Value(const void*) = delete;

    static Value makeArray() { return Value(Array{}); }
    static Value makeDictionary() { return Value(Dictionary{}); }

    Kind kind() const { return kind_; }
    bool isString() const { return kind_ == Kind::String; }
    bool isInteger() const { return kind_ == Kind::Integer; }
    bool isReal() const { return kind_ == Kind::Real; }
    bool isBoolean() const { return kind_ == Kind::Boolean; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isDictionary() const { return kind_ == Kind::Dictionary; }

    // The text of a String; empty for every other kind.
    const std::string& asString() const { return string_; }
    // Integers as they are, reals truncated, switches as 0/1, texts holding a decimal integer
    // (surrounding blanks allowed) parsed; anything else gives the fallback.
    std::int64_t asInt(std::int64_t fallback = 0) const;
    double asReal(double fallback = 0.0) const;
    // Switches as they are, numbers as "not zero"; texts and containers give the fallback.
    bool asBool(bool fallback = false) const;

    // The items of an Array; empty for every other kind. The non-const form turns a value of
    // another kind into an empty array first.
    const Array& array() const { return array_; }
    Array& array();
    // Same for the entries of a Dictionary.
    const Dictionary& dict() const { return dict_; }
    Dictionary& dict();

    // Number of items or entries; 0 for scalars.
    std::size_t size() const;

    // Appends to an Array (a value of another kind becomes an array first).
    void push(Value item);

    // Dictionary look-up; nullptr when the key is missing or this is not a dictionary.
    const Value* get(std::string_view key) const;
    Value* get(std::string_view key);
    bool contains(std::string_view key) const { return get(key) != nullptr; }
    // Replaces the value in place when the key exists, otherwise appends the entry. A value of
    // another kind becomes an empty dictionary first.
    void set(std::string_view key, Value value);
    // Removes the key; false when it was not there.
    bool erase(std::string_view key);

    friend bool operator==(const Value& a, const Value& b);

private:
    Kind kind_ = Kind::String;
    std::string string_;
    std::int64_t integer_ = 0;
    double real_ = 0.0;
    bool boolean_ = false;
    Array array_;
    Dictionary dict_;
};

} // namespace engine::plist
