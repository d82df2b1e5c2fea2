#pragma once

#include "game/dialogs/DialogLayer.h"

namespace game {

// Tells the player, back on the pot screen, how many coins the last puzzle game won, beside a
// button to the maker's other puzzle game.
class PuzzleResultLayer : public DialogLayer {
public:
    static constexpr int kPromotionTag = 1234;

    PuzzleResultLayer();

    static engine::RefPtr<PuzzleResultLayer> create();
    static engine::RefPtr<PuzzleResultLayer> create(const std::string& title, engine::Node* opener,
                                                    Callback onOk, int amount);

    void setStyle(const std::string& title, engine::Node* opener, Callback onOk, int amount);

    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);
    // The promotion button: opens the other game's page.
    void gotoPuzzle(engine::Node* sender);

    // The text for an amount of coins.
    static std::string messageFor(int amount);
};

} // namespace game
