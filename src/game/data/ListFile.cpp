/*
 * Reads and writes property lists that keep one array under a key of the root dictionary, holding
 * either rows of integers or single integers. A read passes a parser, rowsOf or valuesOf, to the
 * saved-file reader; the parser checks the shape first and then each entry. A write builds the
 * array from number texts and wraps it in a new root. No state is kept between calls.
 */
#include "game/data/ListFile.h"

#include "engine/storage/PropertyList.h"
#include "game/data/SavedBackups.h"
#include "game/data/SavedNumber.h"

#include <utility>

namespace game {

namespace {

using engine::plist::Value;

// The array under key: nullptr when the dictionary has no such key, nullopt when the root or
// the key's value is of another shape.
std::optional<const Value*> listOf(const Value& root, std::string_view key) {
    if (!root.isDictionary()) {
        return std::nullopt;
    }
    const Value* list = root.get(key);
    if (list != nullptr && !list->isArray()) {
        return std::nullopt;
    }
    return list;
}

// Cells past width are ignored, and cells missing between minWidth and width stay 0. With minWidth
// 2 and width 3, [7, 9] gives 7, 9, 0 and [7, 9, 4, 1] gives 7, 9, 4, while [7] is refused.
std::optional<ListFile::Row> readRow(const Value& entry, std::size_t minWidth, std::size_t width) {
    if (!entry.isArray()) {
        return std::nullopt;
    }
    const Value::Array& cells = entry.array();
    if (cells.size() < minWidth) {
        return std::nullopt;
    }
    ListFile::Row row(width, 0);
    for (std::size_t i = 0; i < width && i < cells.size(); ++i) {
        const std::optional<std::int64_t> number = readSavedInt64(cells[i]);
        if (!number) {
            return std::nullopt;
        }
        row[i] = *number;
    }
    return row;
}

// The root starts empty, so the written dictionary holds this key alone; other keys the file had
// are not carried over.
bool writeList(const std::string& path, std::string_view key, Value list) {
    Value root = Value::makeDictionary();
    root.set(key, std::move(list));
    return engine::PropertyList::writeFile(path, root);
}

} // namespace

std::optional<std::vector<ListFile::Row>>
ListFile::rowsOf(const Value& root, std::string_view key, std::size_t minWidth, std::size_t width) {
    // Two layers, tested in this order: an empty optional is a wrong shape, a null pointer inside
    // it a missing key, which counts as an empty list.
    const std::optional<const Value*> list = listOf(root, key);
    if (!list) {
        return std::nullopt;
    }
    std::vector<Row> rows;
    if (*list == nullptr) {
        return rows;
    }
    rows.reserve((*list)->size());
    for (const Value& entry : (*list)->array()) {
        std::optional<Row> row = readRow(entry, minWidth, width);
        if (!row) {
            // One bad row refuses the whole list, so a shortened list is never passed off as the
            // full one.
            return std::nullopt;
        }
        rows.push_back(std::move(*row));
    }
    return rows;
}

std::optional<std::vector<int>> ListFile::valuesOf(const Value& root, std::string_view key) {
    const std::optional<const Value*> list = listOf(root, key);
    if (!list) {
        return std::nullopt;
    }
    std::vector<int> values;
    if (*list == nullptr) {
        return values;
    }
    values.reserve((*list)->size());
    for (const Value& entry : (*list)->array()) {
        const std::optional<int> number = readSavedInt(entry);
        if (!number) {
            return std::nullopt;
        }
        values.push_back(*number);
    }
    return values;
}

// An empty result may also mean that nothing usable was read; rowsOf keeps the two apart.
std::vector<ListFile::Row> ListFile::readRows(const std::string& path, std::string_view key,
                                              std::size_t minWidth, std::size_t width) {
    return saved::readSavedFile(
               path, [&](const Value& root) { return rowsOf(root, key, minWidth, width); })
        .value_or(std::vector<Row>{});
}

std::vector<int> ListFile::readValues(const std::string& path, std::string_view key) {
    return saved::readSavedFile(path, [&](const Value& root) { return valuesOf(root, key); })
        .value_or(std::vector<int>{});
}

// Rows are written at their own length. One shorter than a later read's minWidth makes rowsOf
// refuse the entire list.
bool ListFile::writeRows(const std::string& path, std::string_view key,
                         const std::vector<Row>& rows) {
    Value list = Value::makeArray();
    for (const Row& row : rows) {
        Value entry = Value::makeArray();
        for (std::int64_t cell : row) {
            entry.push(savedInt64Text(cell));
        }
        list.push(std::move(entry));
    }
    return writeList(path, key, std::move(list));
}

bool ListFile::writeValues(const std::string& path, std::string_view key,
                           const std::vector<int>& values) {
    Value list = Value::makeArray();
    for (int value : values) {
        list.push(savedIntText(value));
    }
    return writeList(path, key, std::move(list));
}

} // namespace game
