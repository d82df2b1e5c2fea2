#pragma once

#include "game/data/AlbumListFile.h"
#include "game/data/Table.h"

#include <cstddef>
#include <span>

namespace game {

// The page rules both albums share: entries in table order, a fixed number to a page, the
// page kept in a preference that may hold anything (a page beyond the album shows nothing).
struct AlbumPages {
    int perPage = 1;
    std::size_t rows = 0; // rows of the table the album lists

    // ceil(rows / perPage).
    int pageCount() const;
    // The table rows a page shows, [first, end); empty for a page outside the album.
    std::size_t firstRow(long long page) const;
    std::size_t endRow(long long page) const;

    // Whether a page has a previous / next button, and the page it leads to. Both lead into
    // the album whatever the page shown, so a page outside the album always has a way back.
    static bool hasPrevious(int page) { return page > 0; }
    bool hasNext(int page) const;
    int previous(int page) const;
    int next(int page) const;
};

// Where cell k of a page sits: the left or right quarter line of the visible width (even k
// left) and the row's offset down from the first row (rowOffsets[k / 2]).
struct AlbumCell {
    float x = 0;
    float d = 0;
};
AlbumCell albumCell(int k, float originX, float width, std::span<const float> rowOffsets);

// The table rows whose id the album lists: unknown ids and duplicates count for nothing.
int metRowCount(const Table& table, const AlbumList& album);

// How complete an album is: met / rows x 100 in single precision, rounded up; 0 with no rows.
int completionPercent(int met, std::size_t rows);

} // namespace game
