#pragma once

#include "game/data/Table.h"

#include <string>
#include <string_view>

namespace engine {
class FileUtils;
}

namespace game {

// The one loader of the content tables. The screens ask for a table by its old name
// ("csv/chara.csv"); the content ships as JSON ("csv/game_chara.json").
class TableLoader {
public:
    // The JSON file read for a table name; empty for a name that is not one of the ten.
    static std::string fileNameFor(std::string_view name);

    // Rows of a JSON array. Each element that is an array or an object gives one row of its
    // members in order: numbers as the text of their single-precision value printed with
    // "%0.f", texts as they are; true, false, null and nested containers take no column.
    // Any other element gives an empty row. Invalid JSON or a top level that is not an array
    // gives an empty table.
    static Table parse(std::string_view json);

    // Maps the name, resolves the full path (logged as "pat : <path>"), reads and parses it.
    // A missing file or invalid JSON gives an empty table and a log line naming the path.
    static Table load(const engine::FileUtils& files, const std::string& name);
    // The same from the content the running director searches: how a screen loads its tables.
    static Table loadPacked(const std::string& name);
};

} // namespace game
