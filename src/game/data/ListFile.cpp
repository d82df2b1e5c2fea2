/*
 * Loads and saves property lists that keep one array under one key. Both readers fetch the array
 * through readList and then convert it entry by entry, so one bad entry costs only itself. Both
 * writers turn numbers back into text and finish in writeList. Reads tell no failure apart from an
 * empty list, while writes return whether the file was written.
 */
#include "game/data/ListFile.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/PropertyList.h"
#include "game/data/SavedNumber.h"

#include <utility>

namespace game {

namespace {

using engine::plist::Value;

// The array under key, or nullopt when there is none to read.
std::optional<Value> readList(const std::string& path, std::string_view key) {
    std::optional<Value> root = engine::PropertyList::readFile(path);
    if (!root) {
        return std::nullopt;
    }
    if (!root->isDictionary()) {
        // Not the shape of any of our lists: keep it aside before a writer replaces it.
        engine::AtomicFile::moveAside(path);
        return std::nullopt;
    }
    Value* list = root->get(key);
    if (list == nullptr || !list->isArray()) {
        return std::nullopt;
    }
    // The array lives inside the local root, so it is moved out before root is destroyed.
    return std::move(*list);
}

std::optional<ListFile::Row> readRow(const Value& entry, std::size_t minWidth, std::size_t width) {
    if (!entry.isArray()) {
        return std::nullopt;
    }
    const Value::Array& cells = entry.array();
    if (cells.size() < minWidth) {
        return std::nullopt;
    }
    // Filled with zeros to the full width, so a caller can index every column up to width - 1.
    // With minWidth 2 and width 4, the cells 5, 3, 7 become {5, 3, 7, 0}.
    ListFile::Row row(width, 0);
    for (std::size_t i = 0; i < width && i < cells.size(); ++i) {
        const std::optional<std::int64_t> number = readSavedInt64(cells[i]);
        // A cell that is present but unreadable drops the row; 0 stands only for an absent cell.
        if (!number) {
            return std::nullopt;
        }
        row[i] = *number;
    }
    return row;
}

bool writeList(const std::string& path, std::string_view key, Value list) {
    // The root starts empty, so any other key the old file held is gone after the write.
    Value root = Value::makeDictionary();
    root.set(key, std::move(list));
    return engine::PropertyList::writeFile(path, root);
}

} // namespace

std::vector<ListFile::Row> ListFile::readRows(const std::string& path, std::string_view key,
                                              std::size_t minWidth, std::size_t width) {
    std::vector<Row> rows;
    const std::optional<Value> list = readList(path, key);
    if (!list) {
        return rows;
    }
    rows.reserve(list->size());
    for (const Value& entry : list->array()) {
        if (std::optional<Row> row = readRow(entry, minWidth, width)) {
            rows.push_back(std::move(*row));
        }
    }
    return rows;
}

std::vector<int> ListFile::readValues(const std::string& path, std::string_view key) {
    std::vector<int> values;
    const std::optional<Value> list = readList(path, key);
    if (!list) {
        return values;
    }
    for (const Value& entry : list->array()) {
        // Dropped entries leave no gap, so an index in the result may differ from the index in the
        // file.
        if (const std::optional<int> number = readSavedInt(entry)) {
            values.push_back(*number);
        }
    }
    return values;
}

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
