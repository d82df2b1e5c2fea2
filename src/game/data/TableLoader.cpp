/*
 * Turns a table name into rows of text cells: the name is mapped to its JSON file, the file is
 * found and read through the engine's file utilities, and each element of the top array becomes
 * one row. Both parse and load rely on parseTable, whose nullopt keeps bad JSON apart from a valid
 * empty array, so load can log the first and stay silent on the second. Callers see an empty table
 * in either case. Nothing is cached: each load reads and parses the file again.
 */
#include "game/data/TableLoader.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "game/data/TableNames.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace game {

namespace {

// Searched from the front by exact name, so the order of the pairs has no effect. The size is part
// of the type and must grow with a new table: too many entries do not compile, too few leave blank
// pairs at the end.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kTableFiles{{
    {tables::kChara, "csv/game_chara.json"},
    {tables::kDate, "csv/game_date.json"},
    {tables::kGomi, "csv/game_gomi.json"},
    {tables::kGoods, "csv/game_goods.json"},
    {tables::kInit, "csv/game_init.json"},
    {tables::kItem, "csv/game_item.json"},
    {tables::kLetter, "csv/game_letter.json"},
    {tables::kRare, "csv/game_rare.json"},
    {tables::kStart, "csv/game_start.json"},
    {tables::kTime, "csv/game_time.json"},
}};

// Tables keep the member order of an object row as written, so the ordered flavour is used.
using Json = nlohmann::ordered_json;

std::string numberText(const Json& value) {
    // Held as a float like the game always has: integers above 2^24 lose precision, and a
    // number beyond the floats is infinite (the validator reports it).
    const double wide = value.get<double>();
    constexpr float kInfinite = std::numeric_limits<float>::infinity();
    // Casting a double outside the float range is undefined behaviour, so the size is tested
    // first. 16777217 passes the test and becomes 16777216, the nearest float.
    const float number = std::fabs(wide) <= std::numeric_limits<float>::max()
                             ? static_cast<float>(wide)
                             : (wide < 0 ? -kInfinite : kInfinite);
    // The longest finite float takes 39 digits, so 64 bytes hold it with a sign and the closing
    // zero.
    char buffer[64];
    // No decimals are printed: a JSON number 1.2 becomes "1". A decimal column keeps its fraction
    // only when the JSON holds it as a string, which appendCell copies unchanged.
    std::snprintf(buffer, sizeof buffer, "%0.f", static_cast<double>(number));
    return buffer;
}

// A skipped member leaves no gap: [7, null, "x"] gives the cells "7" and "x", so "x" lands in
// column 1 and not 2.
void appendCell(TableRow& row, const Json& value) {
    if (value.is_number()) {
        row.push_back(numberText(value));
    } else if (value.is_string()) {
        row.push_back(value.get<std::string>());
    }
    // Switches, nulls and nested containers take no column.
}

// nullopt for text that is not JSON or whose top level is not an array.
std::optional<Table> parseTable(std::string_view json) {
    Json document;
    try {
        // With exceptions off, a syntax error yields a discarded value, tested below. The catch is
        // for what can still be thrown, such as a failed allocation.
        document = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    } catch (...) {
        return std::nullopt;
    }
    if (document.is_discarded() || !document.is_array()) {
        return std::nullopt;
    }
    Table table;
    table.reserve(document.size());
    for (const Json& element : document) {
        TableRow row;
        if (element.is_array() || element.is_object()) {
            row.reserve(element.size());
            // Iterating an object yields its values without the keys, so {"id": 3, "name": "a"}
            // and [3, "a"] give the same row.
            for (const Json& member : element) {
                appendCell(row, member);
            }
        }
        // Pushed even when empty, so that row k of the table stays element k of the array.
        table.push_back(std::move(row));
    }
    return table;
}

} // namespace

std::string TableLoader::fileNameFor(std::string_view name) {
    for (const auto& [asked, file] : kTableFiles) {
        if (asked == name) {
            return std::string(file);
        }
    }
    return {};
}

Table TableLoader::parse(std::string_view json) {
    return parseTable(json).value_or(Table{});
}

Table TableLoader::load(const engine::FileUtils& files, const std::string& name) {
    const std::string fileName = fileNameFor(name);
    if (fileName.empty()) {
        engine::logTagged(engine::LogLevel::Warning, "TableLoader", "no table is named %s",
                          name.c_str());
        return {};
    }
    const std::string path = files.fullPathForFilename(fileName);
    engine::logDebug("pat : %s", path.c_str());
    const std::optional<std::string> text = files.readFile(path);
    if (!text) {
        engine::logTagged(engine::LogLevel::Warning, "TableLoader", "cannot read table %s",
                          path.c_str());
        return {};
    }
    std::optional<Table> table = parseTable(*text);
    if (!table) {
        engine::logTagged(engine::LogLevel::Warning, "TableLoader", "table %s is not a JSON array",
                          path.c_str());
        return {};
    }
    return std::move(*table);
}

Table TableLoader::loadPacked(const std::string& name) {
    return load(engine::Director::get()->files(), name);
}

} // namespace game
