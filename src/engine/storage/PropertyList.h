#pragma once

#include "engine/storage/PlistValue.h"
#include "engine/storage/PlistXml.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads and writes XML property lists (version 1.0, through PlistXml), the format of every
// saved file.
class PropertyList {
public:
    // The most containers (arrays and dictionaries) one inside another that a property list
    // may hold; deeper input is refused by parse as any malformed document is.
    static constexpr int kMaxNesting = PlistXml::kMaxNesting;

    // The whole document: XML declaration, doctype, <plist version="1.0"> and the value.
    static std::string serialize(const plist::Value& value);

    // The value of a well-formed property list; nullopt for anything else, a truncated file
    // and one nested deeper than kMaxNesting included.
    static std::optional<plist::Value> parse(std::string_view xml);

    // nullopt when the file is missing. A file that exists but does not parse is moved aside
    // (path + ".corrupt") and also gives nullopt, so that writing the defaults later never
    // destroys the only copy of the player's data.
    static std::optional<plist::Value> readFile(const std::string& path);

    // Writes the whole file atomically; false (logged) when it could not be written.
    static bool writeFile(const std::string& path, const plist::Value& value);
};

} // namespace engine
