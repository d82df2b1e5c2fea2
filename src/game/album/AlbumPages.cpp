/*
 * Turns a table's row count and a page size into page numbers, row ranges and cell places, and
 * turns a met list into a percentage. Nothing is stored or drawn: pageCount bounds the page
 * methods, so an out-of-range page yields an empty range or a clamped target.
 */
#include "game/album/AlbumPages.h"

#include "game/data/TableColumns.h"

#include <algorithm>
#include <cmath>

namespace game {

int AlbumPages::pageCount() const {
    if (perPage <= 0) {
        return 0;
    }
    const std::size_t per = static_cast<std::size_t>(perPage);
    // Rounds up in integers: 9 rows at 4 a page give (9 + 3) / 4 = 3.
    return static_cast<int>((rows + per - 1) / per);
}

std::size_t AlbumPages::firstRow(long long page) const {
    if (page < 0 || page >= pageCount()) {
        // endRow starts from this value and clamps to rows, so both ends meet and the range is
        // empty.
        return rows;
    }
    return static_cast<std::size_t>(page) * static_cast<std::size_t>(perPage);
}

std::size_t AlbumPages::endRow(long long page) const {
    const std::size_t first = firstRow(page);
    return std::min(rows, first + static_cast<std::size_t>(std::max(perPage, 0)));
}

bool AlbumPages::hasNext(int page) const {
    // Widened first, since adding 1 to the largest int would overflow.
    return static_cast<long long>(page) + 1 < pageCount();
}

int AlbumPages::previous(int page) const {
    const long long last = std::max(pageCount() - 1, 0);
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(page) - 1, 0, last));
}

int AlbumPages::next(int page) const {
    const long long last = std::max(pageCount() - 1, 0);
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(page) + 1, 0, last));
}

AlbumCell albumCell(int k, float originX, float width, std::span<const float> rowOffsets) {
    AlbumCell cell;
    const float column = k % 2 == 0 ? 1.0f : 3.0f;
    // Cell 3 of a 640-wide page sits at originX + 480, in row 1.
    cell.x = originX + width / 4 * column;
    const std::size_t row = static_cast<std::size_t>(k / 2);
    cell.d = row < rowOffsets.size() ? rowOffsets[row] : 0;
    return cell;
}

int metRowCount(const Table& table, const AlbumList& album) {
    return static_cast<int>(std::count_if(table.begin(), table.end(), [&](const TableRow& row) {
        return albumContains(album, cellInt(row, col::kId));
    }));
}

int completionPercent(int met, std::size_t rows) {
    if (rows == 0) {
        return 0;
    }
    const float share = static_cast<float>(met) / static_cast<float>(rows) * 100.0f;
    return static_cast<int>(std::ceil(share));
}

} // namespace game
