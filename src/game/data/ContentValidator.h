#pragma once

#include "game/data/ContentTables.h"

#include <string>
#include <vector>

namespace engine {
class FileUtils;
}

namespace game {

// One rule of the game broken by the content.
struct ContentViolation {
    std::string file; // "game_item.json"
    int row = 0;      // counted from 1; 0 = the file as a whole
    int column = -1;  // c0, c1 ... as in the tables; -1 = the row as a whole
    std::string reason;

    // "game_item.json row 5 c7: reason"
    std::string describe() const;
};

// Checks everything the game relies on in its tables: ids in row order, rows long enough for
// every reader, integers the loader can hold, pots that never let more cats out than there are
// pots, gap ranges and lotteries that can always be drawn from, ids that exist, letters that
// rise and pots that unlock at a letter.
class ContentValidator {
public:
    // The tables as loaded.
    static std::vector<ContentViolation> validate(const ContentTables& tables);

    // Loads the ten files the file utilities find and checks them: the files themselves
    // (present, a JSON array of arrays, no cell the loader would drop or round) and then the
    // tables.
    static std::vector<ContentViolation> validateFiles(const engine::FileUtils& files);
};

} // namespace game
