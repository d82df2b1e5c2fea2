/*
 * Works out the header's numbers from the letter table, the player's totals and what the header
 * showed before. One pass finds the row of the last letter read, the row of the next one and the
 * last valid row; the navigator's frame, the waiting letter and the bar are then derived from
 * these. Nothing is stored here, so the caller has to hand the result back as `previous` at the
 * next refresh.
 */
#include "game/pot/HeaderInfo.h"

#include "game/data/TableColumns.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace game {

HeaderInfo HeaderInfo::compute(const Table& letter, const UserInfo& info,
                               const Previous& previous) {
    HeaderInfo header;
    header.haveCoin = info.haveCoin;
    header.totalCoin = info.totalCoin;
    header.waitingLetter = previous.waitingLetter;
    header.waitingTextId = previous.waitingTextId;
    header.navigatorFrame = previous.navigatorFrame;

    const int read = info.readLetter;
    // Widened before adding, so the largest possible `readLetter` does not overflow; `level` is
    // capped again below.
    const std::int64_t next = static_cast<std::int64_t>(read) + 1;

    const TableRow* lastRow = nullptr;
    const TableRow* readRow = nullptr; // letter number == "readLetter"
    const TableRow* nextRow = nullptr; // letter number == "readLetter" + 1
    for (const TableRow& row : letter) {
        if (cellInt(row, col::letter::kId) <= 0) {
            continue;
        }
        lastRow = &row;
        const int number = cellInt(row, col::letter::kNumber);
        if (number == read && readRow == nullptr) {
            readRow = &row;
        }
        if (number == next && nextRow == nullptr) {
            nextRow = &row;
        }
    }

    // Once there is no next letter, the last row still names the frame if it is the letter just
    // read. Otherwise the previous frame stays.
    if (read == 0) {
        header.navigatorFrame = 1;
    } else if (nextRow != nullptr) {
        header.navigatorFrame = cellInt(*nextRow, col::letter::kNavigatorFrame);
    } else if (lastRow != nullptr && cellInt(*lastRow, col::letter::kNumber) == read) {
        header.navigatorFrame = cellInt(*lastRow, col::letter::kNavigatorFrame);
    }

    const std::int64_t prevThreshold =
        readRow != nullptr ? cellInt(*readRow, col::letter::kThreshold) : 0;
    if (nextRow != nullptr) {
        const int number = cellInt(*nextRow, col::letter::kNumber);
        // A letter already waiting blocks this, so `letterArrived` is true only in the refresh
        // that first finds the threshold reached.
        if (info.totalCoin >= cellInt(*nextRow, col::letter::kThreshold) &&
            header.waitingLetter == 0 && number > 0) {
            header.waitingLetter = number;
            header.waitingTextId = cellInt(*nextRow, col::letter::kTextId);
            header.letterArrived = true;
        }
    }

    // The bar stays full when there is no next letter or its text id is -1. Otherwise it shows the
    // way between two thresholds: with 100 and 300, a total of 150 gives 50 / 200 = 0.25.
    float ratio = 1.0f;
    if (nextRow != nullptr && cellInt(*nextRow, col::letter::kTextId) != -1) {
        const std::int64_t nextThreshold = cellInt(*nextRow, col::letter::kThreshold);
        const std::int64_t span = nextThreshold - prevThreshold;
        if (span > 0) {
            ratio = static_cast<float>(static_cast<double>(info.totalCoin - prevThreshold) /
                                       static_cast<double>(span));
        } else {
            // Thresholds out of order: full once the next one is reached, else empty.
            ratio = info.totalCoin >= nextThreshold ? 1.0f : 0.0f;
        }
    }
    header.barScale = std::isfinite(ratio) ? std::clamp(ratio, 0.0f, 1.0f) : 0.0f;

    header.level = static_cast<int>(std::min<std::int64_t>(next, INT_MAX));
    // The outside coin rate is looked up by id, so a row 0 sets the rate of the first level.
    const TableRow* rateRow = findRow(letter, read);
    header.subCoinRate =
        std::max(rateRow != nullptr ? cellInt(*rateRow, col::letter::kSubCoinRate) : 1, 1);
    return header;
}

} // namespace game
