#pragma once

#include "engine/storage/PlistValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads and writes XML property lists (version 1.0), the format of every saved file.
class PropertyList {
public:
    // The most containers (arrays and dictionaries) one inside another that a property list
    // may hold; the game's deepest file has three. Deeper input is refused by parse as any
    // malformed document is, and the XML reader below stops at a depth a little beyond it, so
    // that neither reader recurses without bound.
    static constexpr int kMaxNesting = 64;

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
