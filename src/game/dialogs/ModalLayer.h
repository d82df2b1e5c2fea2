#pragma once

#include "game/dialogs/DialogLayer.h"

namespace game {

// The dialog the puzzle screen builds from its own pictures: a window, a text, an optional
// picture and up to two buttons. Its buttons stay inert until the opener calls enableBtn; a tap
// closes it 0.3 s later. It plays no sounds.
class ModalLayer : public DialogLayer {
public:
    using SpritePtr = engine::RefPtr<engine::Node>;

    static constexpr int kWindowTag = 110;
    static constexpr int kOkTag = 102;
    static constexpr int kCloseTag = 103;
    static constexpr float kCloseDelay = 0.3f;

    ModalLayer();

    static engine::RefPtr<ModalLayer> create();
    // Without buttons.
    static engine::RefPtr<ModalLayer> create(bool dim, const SpritePtr& window,
                                             const std::string& text, engine::Node* opener);
    // With one button.
    static engine::RefPtr<ModalLayer> create(bool dim, const SpritePtr& window,
                                             const std::string& text, engine::Node* opener,
                                             const SpritePtr& okNormal, const SpritePtr& okSelected,
                                             Callback onOk);
    // With two buttons.
    static engine::RefPtr<ModalLayer> create(bool dim, const SpritePtr& window,
                                             const std::string& text, engine::Node* opener,
                                             const SpritePtr& okNormal, const SpritePtr& okSelected,
                                             Callback onOk, const SpritePtr& closeNormal,
                                             const SpritePtr& closeSelected, Callback onClose);
    // The same three with a picture above the text.
    static engine::RefPtr<ModalLayer> create(bool dim, const SpritePtr& window,
                                             const std::string& text, engine::Node* opener,
                                             const SpritePtr& picture);
    static engine::RefPtr<ModalLayer> create(bool dim, const SpritePtr& window,
                                             const std::string& text, engine::Node* opener,
                                             const SpritePtr& okNormal, const SpritePtr& okSelected,
                                             Callback onOk, const SpritePtr& picture);
    static engine::RefPtr<ModalLayer> create(bool dim, const SpritePtr& window,
                                             const std::string& text, engine::Node* opener,
                                             const SpritePtr& okNormal, const SpritePtr& okSelected,
                                             Callback onOk, const SpritePtr& closeNormal,
                                             const SpritePtr& closeSelected, Callback onClose,
                                             const SpritePtr& picture);

    void setStyle(bool dim, const SpritePtr& window, const std::string& text, engine::Node* opener,
                  const SpritePtr& okNormal, const SpritePtr& okSelected, Callback onOk,
                  const SpritePtr& closeNormal, const SpritePtr& closeSelected, Callback onClose,
                  const SpritePtr& picture);

    // Lets the buttons work from now on.
    void enableBtn();
    bool isButtonsEnabled() const { return buttonsEnabled_; }

    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);
    // Starts the delayed close; only while the buttons work.
    void menuClose();
    void modalClose();

private:
    bool buttonsEnabled_ = false;
};

} // namespace game
