#pragma once

#include "game/dialogs/DialogLayer.h"

#include <optional>
#include <string>

namespace game {

// One page of the puzzle's tutorial over the board: a picture, sometimes a blinking mark, and
// either the growing yes button or a tap mark on the board entry the player is to touch. The top
// of the screen stays free so the puzzle's own buttons can still be reached.
class TutorialLayer : public DialogLayer {
public:
    // What a page shows.
    struct Page {
        enum class Mark { None, BlinkingCircle, BlinkingFrame, LeftTap, RightTap };
        std::string picture; // empty: no picture
        engine::Vec2 pictureAt;
        Mark mark = Mark::None;
        engine::Vec2 markAt;  // the circle or frame, from the visible origin
        engine::Vec2 tapAt;   // the hand of a tap mark, from the visible origin
        float okDelay = 0.2f; // seconds before the yes button grows; unused with a tap mark
    };

    // The puzzle keeps its own copy of the button sound.
    static constexpr const char* kTutorialSound = "Sounds/effect_button.mp3";

    TutorialLayer();

    static engine::RefPtr<TutorialLayer> create();
    static engine::RefPtr<TutorialLayer> create(const std::string& title, engine::Node* opener,
                                                Callback onOk, int page);

    void setStyle(const std::string& title, engine::Node* opener, Callback onOk, int page);

    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);

    // The page for a page number; a number the tutorial does not have shows nothing but the
    // yes button, after a second. Places are relative to the visible origin and centre.
    static Page pageFor(int page, engine::Vec2 origin, engine::Vec2 centre);

    void showOK();
    void showLeftTap(float x, float y);
    void showRightTap(float x, float y);

private:
    void showTap(const char* hand, engine::Size handSize, float x, float y, engine::Vec2 circleAt);
    engine::RefPtr<engine::Sprite> circle() const;
};

} // namespace game
