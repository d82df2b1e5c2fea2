#pragma once

#include "game/dialogs/DialogLayer.h"

namespace game {

// Asks the player to rate the app. Its answer decides when the splash screen asks again:
// yes or no stores "alreadyReview" -1 (never again), the corner button 5 (five starts later).
class RateLayer : public DialogLayer {
public:
    static constexpr int kNeverAgain = -1;
    static constexpr int kAskLater = 5;

    RateLayer();

    static engine::RefPtr<RateLayer> create();
    static engine::RefPtr<RateLayer> create(const std::string& title, engine::Node* opener,
                                            Callback onOk, Callback onClose = {});

    void setStyle(const std::string& title, engine::Node* opener, Callback onOk,
                  Callback onClose = {});

    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);
    void menuAlertNatural(engine::Node* sender);

private:
    static void storeReview(int value);
};

} // namespace game
