#pragma once

#include "game/data/Table.h"
#include "game/data/TableLoader.h"

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <variant>

namespace pot_fixtures {

// A table row written as numbers and texts: row({1, "name", 30}).
inline game::TableRow row(std::initializer_list<std::variant<int, const char*>> cells) {
    game::TableRow out;
    for (const auto& cell : cells) {
        if (std::holds_alternative<int>(cell)) {
            out.push_back(std::to_string(std::get<int>(cell)));
        } else {
            out.emplace_back(std::get<const char*>(cell));
        }
    }
    return out;
}

// One of the shipped content tables, e.g. shipped("game_rare.json").
inline game::Table shipped(const std::string& file) {
    std::ifstream in(std::string(MIRUMOKO_RESOURCES_DIR) + "/csv/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return game::TableLoader::parse(text.str());
}

// Cats: id, name, description, coin value, rarity, base weight.
inline game::Table smallCharaTable() {
    return {row({1, "a", "", 4, 1, 30}),   row({2, "b", "", 10, 2, 14}),
            row({3, "c", "", 25, 3, 6}),   row({4, "d", "", 70, 4, 2}),
            row({5, "e", "", 200, 5, 1}),  row({51, "s1", "", 40, 4, 1}),
            row({56, "t1", "", 80, 5, 0}), row({52, "s2", "", 45, 4, 1}),
            row({57, "t2", "", 90, 5, 0})};
}

// Foods: id, name, description, value outside, rarity, weight outside, band, boost seconds,
// price.
inline game::Table smallGomiTable() {
    return {row({1, "coin", "", 10, 1, 60, 0, 0, 0}), row({2, "fish", "", 1, 1, 30, 0, 120, 20}),
            row({3, "milk", "", 1, 3, 20, 1, 300, 60}),
            row({4, "gold", "", 1, 5, 0, 1, 600, 2000})};
}

// Time options: id, threshold, minutes, -, label.
inline game::Table smallTimeTable() {
    return {row({1, 0, 30, 0, "30 min"}), row({2, 300, 60, 0, "1 hour"})};
}

// Pool rows: id, time id, food id, chara id, count.
inline game::Table smallRareTable() {
    return {row({1, 0, 0, 1, 2}), row({2, 0, 0, 2, 1}), row({3, 2, 0, 3, 1}),
            row({4, 0, 3, 4, 2}), row({5, 2, 3, 5, 1}), row({0, 0, 0, 5, 9})};
}

// Letters: id, threshold, number, text id, -, -, -, navigator frame, -, outside coin rate.
inline game::Table smallLetterTable() {
    return {row({1, 30, 1, 11, "t", "b", "s", 1, 0, 1}),
            row({2, 150, 2, 12, "t", "b", "s", 2, 0, 2}),
            row({3, 400, 3, 13, "t", "b", "s", 3, 0, 3})};
}

} // namespace pot_fixtures
