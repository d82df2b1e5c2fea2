/*
 * Loads the ten tables in one loop, which works only while the pointers in `slots` stand in the
 * same order as the names in kNames.
 */
#include "game/data/ContentTables.h"

#include "game/data/TableLoader.h"

#include <string>

namespace game {

ContentTables ContentTables::load(const engine::FileUtils& files) {
    ContentTables tables;
    Table* slots[10] = {&tables.chara, &tables.date,   &tables.gomi, &tables.goods, &tables.init,
                        &tables.item,  &tables.letter, &tables.rare, &tables.start, &tables.time};
    for (std::size_t i = 0; i < 10; ++i) {
        *slots[i] = TableLoader::load(files, std::string(kNames[i]));
    }
    return tables;
}

} // namespace game
