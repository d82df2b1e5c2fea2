#pragma once

#include "game/data/Table.h"
#include "game/data/UserInfo.h"

namespace game {

// The numbers of the pot screen's header: level, outside coin rate, the experience bar, the
// letter waiting to be read and the navigator's frame (`setHeaderInfo`).
struct HeaderInfo {
    int haveCoin = 0;      // shown as "%s 両" with the formatted number
    int totalCoin = 0;     // the hidden total label, "%i 両"
    int level = 0;         // "readLetter" + 1
    int subCoinRate = 1;   // c9 of the letter row whose id is "readLetter", at least 1
    float barScale = 0.0f; // always within 0..1
    int navigatorFrame = 1;
    int waitingLetter = 0; // 0: none
    int waitingTextId = 1;
    bool letterArrived = false; // this refresh made a letter wait: the judge is to commit

    // What was shown before this refresh: a letter already waiting stays, and the navigator
    // keeps its frame when no letter row names one.
    struct Previous {
        int waitingLetter = 0;
        int waitingTextId = 1;
        int navigatorFrame = 1;
    };

    // A letter row is one whose column 0 is above 0; where several rows carry the same letter
    // number, the first one counts.
    static HeaderInfo compute(const Table& letter, const UserInfo& info, const Previous& previous);
};

} // namespace game
