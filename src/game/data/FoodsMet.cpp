/*
 * Merges food ids into the saved album by reading the whole list, appending what is new and
 * writing it back.
 */
#include "game/data/FoodsMet.h"

#include "game/data/AlbumListFile.h"
#include "game/data/GameNumbers.h"
#include "game/data/SavedFiles.h"

#include <vector>

namespace game {

bool recordFoodsMet(const std::string& writablePath, std::span<const int> foodIds,
                    std::int64_t now) {
    const std::string path = saved::pathIn(writablePath, saved::kAlbumSub);
    AlbumList album = AlbumListFile::read(path);
    bool changed = false;
    for (int id : foodIds) {
        // Checked against the growing album, so an id repeated in foodIds is added once.
        if (id > 0 && !albumContains(album, id)) {
            album.push_back({id, now, 0});
            changed = true;
        }
    }
    return !changed || AlbumListFile::write(path, album);
}

bool recordFoodsHeld(const std::string& writablePath, const OwnedList& foods, std::int64_t now) {
    // Seeded because food 1 counts as held even without a stock entry; if foods lists it too,
    // recordFoodsMet drops the repeat.
    std::vector<int> held{numbers::kDefaultFood};
    for (const OwnedEntry& entry : foods) {
        if (entry.count > 0) {
            held.push_back(entry.id);
        }
    }
    return recordFoodsMet(writablePath, held, now);
}

} // namespace game
