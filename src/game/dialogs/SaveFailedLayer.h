#pragma once

#include "game/dialogs/DialogLayer.h"

namespace engine {
class Director;
} // namespace engine

namespace game {

// Tells the player that progress could not be saved (the disk is full or read-only). The game
// goes on with everything in memory and saves it again at the next chance.
class SaveFailedLayer : public DialogLayer {
public:
    static constexpr const char* kMessage =
        "ごめんね、データを\nほぞんできなかったよ\n空きようりょうを\nたしかめてね";
    static constexpr int kTag = 805;
    // After the player answered the notice, seconds of play before a save that keeps failing
    // is told again.
    static constexpr float kRepeatSeconds = 60;

    SaveFailedLayer();

    static engine::RefPtr<SaveFailedLayer> create();

    void menuAlertOK(engine::Node* sender);

    // From then on a failed save is told over the running screen, at the next frame that has
    // one: a failure from before the first screen (the first writes of a start) waits for it,
    // and a notice that left with its screen unanswered comes back on the next. Once answered
    // it is told again only after kRepeatSeconds of play, and only while saves keep failing;
    // a save that works ends it. The director's frames carry the watch.
    static void listenForFailures(engine::Director& director);
    // Ends the watch (tests that end their director).
    static void stopListening(engine::Director& director);
};

} // namespace game
