#pragma once

#include "game/data/Table.h"
#include "game/data/TableNames.h"

#include <string_view>

namespace engine {
class FileUtils;
}

namespace game {

// All ten content tables, loaded through the one loader. The validator checks them as a whole.
struct ContentTables {
    Table chara;
    Table date;
    Table gomi;
    Table goods;
    Table init;
    Table item;
    Table letter;
    Table rare;
    Table start;
    Table time;

    static ContentTables load(const engine::FileUtils& files);

    // The ten names the screens ask for ("csv/chara.csv" ...), in the order above.
    static constexpr std::string_view kNames[10] = {
        tables::kChara, tables::kDate,   tables::kGomi, tables::kGoods, tables::kInit,
        tables::kItem,  tables::kLetter, tables::kRare, tables::kStart, tables::kTime};
};

} // namespace game
