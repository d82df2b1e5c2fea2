#pragma once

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

    // The rows under key. An entry is kept when it is an array whose first minWidth cells are
    // decimal integers; cells minWidth..width-1 are taken when present (they must then be
    // decimal too) and are 0 when absent; later cells are ignored. Any other entry is dropped
    // on its own. A missing file, a file without the key, or a key that is not an array gives
    // an empty list; a file that is not a property list is moved aside by the reader.
    static std::vector<Row> readRows(const std::string& path, std::string_view key,
                                     std::size_t minWidth, std::size_t width);

    // The flat entries under key that are decimal integers, others dropped.
    static std::vector<int> readValues(const std::string& path, std::string_view key);

    // A new dictionary { key: rows as arrays of decimal texts }, written atomically.
    static bool writeRows(const std::string& path, std::string_view key,
                          const std::vector<Row>& rows);
    // A new dictionary { key: values as "%i" texts }.
    static bool writeValues(const std::string& path, std::string_view key,
                            const std::vector<int>& values);
};

} // namespace game
