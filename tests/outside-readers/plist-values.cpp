// The game's side of the outside-reader check: reads a property list with the game's reader and
// prints its value as typed JSON, or writes a typed JSON value with the game's writer.
//   plist-values read FILE          prints the value; exit 1 when the game refuses the file
//   plist-values write JSON OUT     writes the value of JSON (as read prints it) to OUT
// Typed JSON: ["string", "text"], ["integer", 5], ["real", 1.5] (or "nan", "+inf", "-inf"),
// ["bool", true], ["array", [items]], ["dict", [[key, value], ...]] in the file's order.
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PropertyList.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

using engine::plist::Value;
using nlohmann::json;

namespace {

// Converts between the engine's property list values and tagged JSON through two recursive
// functions that mirror each other. The first turns a value into a pair of kind and body; untyped
// checks each pair and gives nothing as soon as one nested node does not fit, so no partial tree
// reaches the writer. In read mode main loads the file, parses it and prints the pair on one line;
// in write mode it goes the other way. It returns 1 only when the parser refuses the list and 2
// for its other failures, so a caller can tell them apart.
json typed(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::String:
        return json::array({"string", value.asString()});
    case Value::Kind::Integer:
        return json::array({"integer", value.asInt()});
    case Value::Kind::Real: {
        const double number = value.asReal();
        // JSON has no number for these, and nlohmann's dump would print null for them, so they
        // travel as names that untyped turns back.
        if (std::isnan(number)) {
            return json::array({"real", "nan"});
        }
        if (std::isinf(number)) {
            return json::array({"real", number > 0 ? "+inf" : "-inf"});
        }
        return json::array({"real", number});
    }
    case Value::Kind::Boolean:
        return json::array({"bool", value.asBool()});
    case Value::Kind::Array: {
        // Starts as an explicit empty array: a default json is null, and an empty list would then
        // print as null, which untyped refuses.
        json items = json::array();
        for (const Value& item : value.array()) {
            items.push_back(typed(item));
        }
        return json::array({"array", items});
    }
    case Value::Kind::Dictionary: {
        // Pairs rather than a JSON object, because nlohmann's json sorts object keys and the order
        // would be lost.
        json entries = json::array();
        for (const auto& [key, item] : value.dict()) {
            entries.push_back(json::array({key, typed(item)}));
        }
        return json::array({"dict", entries});
    }
    }
    // Reached only for a kind that no case names; the null it gives is a node that untyped
    // refuses.
    return nullptr;
}

// Accepts exactly two elements, the first a string, and then only a body of the JSON type that
// belongs to the kind: a bare 5 or ["integer", "5"] gives nothing.
std::optional<Value> untyped(const json& node) {
    if (!node.is_array() || node.size() != 2 || !node[0].is_string()) {
        return std::nullopt;
    }
    const std::string kind = node[0];
    const json& body = node[1];
    if (kind == "string" && body.is_string()) {
        return Value(body.get<std::string>());
    }
    // A number written with a fraction does not count as an integer here, so ["integer", 5.0] is
    // refused.
    if (kind == "integer" && body.is_number_integer()) {
        return Value(body.get<std::int64_t>());
    }
    // Whole numbers pass too: ["real", 2] becomes 2.0.
    if (kind == "real" && body.is_number()) {
        return Value(body.get<double>());
    }
    if (kind == "real" && body.is_string()) {
        const std::string name = body;
        if (name == "nan") {
            return Value(std::nan(""));
        }
        if (name == "+inf" || name == "-inf") {
            return Value(name == "+inf" ? HUGE_VAL : -HUGE_VAL);
        }
        return std::nullopt;
    }
    if (kind == "bool" && body.is_boolean()) {
        return Value(body.get<bool>());
    }
    if (kind == "array" && body.is_array()) {
        Value items = Value::makeArray();
        for (const json& item : body) {
            auto value = untyped(item);
            if (!value) {
                return std::nullopt;
            }
            items.push(std::move(*value));
        }
        return items;
    }
    if (kind == "dict" && body.is_array()) {
        Value entries = Value::makeDictionary();
        for (const json& entry : body) {
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) {
                return std::nullopt;
            }
            auto value = untyped(entry[1]);
            if (!value) {
                return std::nullopt;
            }
            entries.set(entry[0].get<std::string>(), std::move(*value));
        }
        return entries;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "read" && argc == 3) {
        const auto content = engine::AtomicFile::read(argv[2]);
        if (!content) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 2;
        }
        const auto value = engine::PropertyList::parse(*content);
        if (!value) {
            std::fprintf(stderr, "%s is not a readable property list\n", argv[2]);
            return 1;
        }
        std::printf("%s\n", typed(*value).dump().c_str());
        return 0;
    }
    if (mode == "write" && argc == 4) {
        const auto content = engine::AtomicFile::read(argv[2]);
        // With exceptions off, bad syntax gives a discarded value and an unreadable file gives
        // null; untyped refuses both, so all three failures end in the message below.
        const json node = content ? json::parse(*content, nullptr, false) : json();
        const auto value = untyped(node);
        if (!value) {
            std::fprintf(stderr, "%s holds no typed value\n", argv[2]);
            return 2;
        }
        return engine::PropertyList::writeFile(argv[3], *value) ? 0 : 2;
    }
    std::fprintf(stderr, "usage: %s read FILE | write JSON OUT\n", argv[0]);
    return 2;
}
