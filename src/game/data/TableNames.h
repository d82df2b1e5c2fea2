#pragma once

namespace game {

// The names the game asks for its ten content tables by (TableLoader maps each to its JSON
// file).
namespace tables {

inline constexpr const char* kChara = "csv/chara.csv";
inline constexpr const char* kDate = "csv/date.csv";
inline constexpr const char* kGomi = "csv/gomi.csv";
inline constexpr const char* kGoods = "csv/goods.csv";
inline constexpr const char* kInit = "csv/init.csv";
inline constexpr const char* kItem = "csv/item.csv";
inline constexpr const char* kLetter = "csv/letter.csv";
inline constexpr const char* kRare = "csv/rare.csv";
inline constexpr const char* kStart = "csv/start.csv";
inline constexpr const char* kTime = "csv/time.csv";

} // namespace tables

} // namespace game
