#pragma once

#include "game/dialogs/DialogLayer.h"

namespace game {

// The short pause before a new letter: an invisible layer that holds off every touch for
// 0.3 s, then hands over to its opener, which opens the letter itself.
class LetterViewLayer : public DialogLayer {
public:
    static constexpr float kHoldSeconds = 0.3f;

    LetterViewLayer();

    static engine::RefPtr<LetterViewLayer> create();
    static engine::RefPtr<LetterViewLayer> create(const std::string& title, engine::Node* opener,
                                                  Callback onOk, int letter, int extra);

    void setStyle(const std::string& title, engine::Node* opener, Callback onOk, int letter,
                  int extra);

    // Starts the hold; at its end the dialog answers as if accepted.
    void openLetter();
    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);
    void flashLetter() {}

    // The letter the opener passed (kept for the opener; the pause itself shows nothing).
    int getLetter() const { return letter_; }
    int getExtra() const { return extra_; }

private:
    int letter_ = 0;
    int extra_ = 0;
};

} // namespace game
