#pragma once

#include "game/dialogs/DialogLayer.h"

namespace game {

// Tells the player, once, that progress could not be saved (the disk is full or read-only).
// The game goes on with everything in memory and saves it again at the next chance.
class SaveFailedLayer : public DialogLayer {
public:
    static constexpr const char* kMessage =
        "ごめんね、データを\nほぞんできなかったよ\n空きようりょうを\nたしかめてね";
    static constexpr int kTag = 805;

    SaveFailedLayer();

    static engine::RefPtr<SaveFailedLayer> create();

    void menuAlertOK(engine::Node* sender);

    // From then on, a save that fails shows the dialog over the running screen (once, until
    // saves work again).
    static void listenForFailures();
};

} // namespace game
