#pragma once

#include "engine/storage/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The shape shared by every saved list: a property-list dictionary whose one key holds an
// array, each entry a decimal text or an array of decimal texts. Lists are read whole when a
// screen is built and written back whole.
class ListFile {
public:
    // Cells are read 64 bits wide (saved seconds); readers of ids and counts check the range.
    using Row = std::vector<std::int64_t>;

    // The rows under key. Each entry is an array whose first minWidth cells are saved numbers
    // (SavedNumber.h); cells minWidth..width-1 are taken when present (saved numbers too) and
    // are 0 when absent; later cells are ignored. A dictionary without the key gives an empty
    // list. nullopt when the list cannot be read: not a dictionary, a key that is not an array,
    // or an entry of another shape or a cell that is not a saved number (the player's list is
    // then never read as shorter than it is).
    static std::optional<std::vector<Row>> rowsOf(const engine::plist::Value& root,
                                                  std::string_view key, std::size_t minWidth,
                                                  std::size_t width);
    // The flat entries under key, each a saved number that fits an int; nullopt as above.
    static std::optional<std::vector<int>> valuesOf(const engine::plist::Value& root,
                                                    std::string_view key);

    // rowsOf and valuesOf of a file, read as every saved file is (saved::readSavedFile): a
    // missing file gives an empty list, an unreadable one comes back from its copy or, without
    // one, is moved aside and gives an empty list.
    static std::vector<Row> readRows(const std::string& path, std::string_view key,
                                     std::size_t minWidth, std::size_t width);
    static std::vector<int> readValues(const std::string& path, std::string_view key);

    // A new dictionary { key: rows as arrays of decimal texts }, written atomically.
    static bool writeRows(const std::string& path, std::string_view key,
                          const std::vector<Row>& rows);
    // A new dictionary { key: values as "%i" texts }.
    static bool writeValues(const std::string& path, std::string_view key,
                            const std::vector<int>& values);
};

} // namespace game
