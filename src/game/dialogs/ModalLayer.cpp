/*
 * Assembles a popup from pictures the caller supplies and closes it after a short delay. The
 * create overloads fill the unused parts with null and end in setStyle, which places the window,
 * picture, text and buttons. A tap passes two gates, buttonsEnabled_ and isClosing, so nothing
 * happens before enableBtn and a second tap during the delay is ignored. Accepting runs the OK
 * callback and then takes the same closing path as declining: menuAlertClose, menuClose and, once
 * the timer fires, modalClose.
 */
#include "game/dialogs/ModalLayer.h"

#include "engine/nodes/Label.h"

#include <cmath>

namespace game {

// The dim alpha starts at 0, so the screen beneath stays undimmed unless setStyle is called with
// dim set.
ModalLayer::ModalLayer() : DialogLayer(0, TouchClaim::Menus) {}

engine::RefPtr<ModalLayer> ModalLayer::create() {
    return build<ModalLayer>();
}

engine::RefPtr<ModalLayer> ModalLayer::create(bool dim, const SpritePtr& window,
                                              const std::string& text, engine::Node* opener) {
    return create(dim, window, text, opener, nullptr, nullptr, {}, nullptr, nullptr, {}, nullptr);
}

engine::RefPtr<ModalLayer> ModalLayer::create(bool dim, const SpritePtr& window,
                                              const std::string& text, engine::Node* opener,
                                              const SpritePtr& okNormal,
                                              const SpritePtr& okSelected, Callback onOk) {
    return create(dim, window, text, opener, okNormal, okSelected, std::move(onOk), nullptr,
                  nullptr, {}, nullptr);
}

engine::RefPtr<ModalLayer>
ModalLayer::create(bool dim, const SpritePtr& window, const std::string& text, engine::Node* opener,
                   const SpritePtr& okNormal, const SpritePtr& okSelected, Callback onOk,
                   const SpritePtr& closeNormal, const SpritePtr& closeSelected, Callback onClose) {
    return create(dim, window, text, opener, okNormal, okSelected, std::move(onOk), closeNormal,
                  closeSelected, std::move(onClose), nullptr);
}

engine::RefPtr<ModalLayer> ModalLayer::create(bool dim, const SpritePtr& window,
                                              const std::string& text, engine::Node* opener,
                                              const SpritePtr& picture) {
    return create(dim, window, text, opener, nullptr, nullptr, {}, nullptr, nullptr, {}, picture);
}

engine::RefPtr<ModalLayer> ModalLayer::create(bool dim, const SpritePtr& window,
                                              const std::string& text, engine::Node* opener,
                                              const SpritePtr& okNormal,
                                              const SpritePtr& okSelected, Callback onOk,
                                              const SpritePtr& picture) {
    return create(dim, window, text, opener, okNormal, okSelected, std::move(onOk), nullptr,
                  nullptr, {}, picture);
}

engine::RefPtr<ModalLayer>
ModalLayer::create(bool dim, const SpritePtr& window, const std::string& text, engine::Node* opener,
                   const SpritePtr& okNormal, const SpritePtr& okSelected, Callback onOk,
                   const SpritePtr& closeNormal, const SpritePtr& closeSelected, Callback onClose,
                   const SpritePtr& picture) {
    // The other overloads with arguments end up here. A failed build is returned as null, so
    // callers have to check before adding the dialog.
    engine::RefPtr<ModalLayer> dialog = create();
    if (dialog) {
        dialog->setStyle(dim, window, text, opener, okNormal, okSelected, std::move(onOk),
                         closeNormal, closeSelected, std::move(onClose), picture);
    }
    return dialog;
}

void ModalLayer::setStyle(bool dim, const SpritePtr& window, const std::string& text,
                          engine::Node* opener, const SpritePtr& okNormal,
                          const SpritePtr& okSelected, Callback onOk, const SpritePtr& closeNormal,
                          const SpritePtr& closeSelected, Callback onClose,
                          const SpritePtr& picture) {
    if (dim) {
        setOpacity(200);
    }
    beginStyle(opener, std::move(onOk), std::move(onClose));
    // Buttons start out inert, so the opener has to call enableBtn before a tap, or menuClose, has
    // any effect.
    buttonsEnabled_ = false;

    engine::Size size = visible();
    float midX = size.width / 2;
    float midY = size.height / 2;
    engine::Size windowSize;
    if (window) {
        window->setTag(kWindowTag);
        window->setPosition(midX, midY);
        addChild(window);
        windowSize = window->getContentSize();
    }
    if (picture) {
        picture->setPosition(midX, midY + 50);
        addChild(picture, 20);
    }
    engine::RefPtr<engine::Label> label = engine::Label::create(text, "Arial", 20);
    label->setColor({255, 255, 255});
    label->setDimensions({300, 20});
    label->setHorizontalAlignment(engine::TextAlignment::Center);
    // With a picture 50 above the middle, the text moves 30 below it; without one it takes the
    // middle itself.
    label->setPosition(midX, picture ? midY - 30 : midY);
    addChild(label);

    // The OK callback and its picture are both needed for any button. A close button passed
    // without them is not built either, and such a dialog has to be closed through menuClose.
    if (!okCallback_ || !okNormal) {
        return;
    }
    engine::RefPtr<engine::MenuItemSprite> ok = engine::MenuItemSprite::create(
        okNormal, okSelected ? okSelected : okNormal, handler(&ModalLayer::menuAlertOK));
    ok->setTag(kOkTag);
    // With a window 400 high and a button 60 high this gives midY - 200 + 30 + 20 = midY - 150,
    // which leaves a gap of 20 to the window's lower edge. Rounding down keeps the button on whole
    // points.
    float y = std::floor(midY - windowSize.height / 2 + ok->getContentSize().height / 2 + 20);
    ok->setPosition(midX, y);
    // Above the picture, so the buttons are never covered.
    buttonMenu(30)->addChild(ok);
    // kOkTag is neither the accept nor the notice tag, so acceptButton finds this button only
    // because it is named here. The close button needs no naming, as kCloseTag equals kDeclineTag
    // (103).
    setAcceptButton(ok.get());
    if (closeCallback_ && closeNormal) {
        // Two buttons share the row: in a window 400 wide, OK moves 100 left of the middle and
        // close sits 100 right of it.
        ok->setPosition(midX - windowSize.width / 4, y);
        engine::RefPtr<engine::MenuItemSprite> close =
            engine::MenuItemSprite::create(closeNormal, closeSelected ? closeSelected : closeNormal,
                                           handler(&ModalLayer::menuAlertClose));
        close->setTag(kCloseTag);
        close->setPosition(midX + windowSize.width / 4, y);
        // The menu already exists from the OK button, so this returns the same one and the default
        // z-order plays no part.
        buttonMenu()->addChild(close);
    }
}

void ModalLayer::enableBtn() {
    buttonsEnabled_ = true;
}

void ModalLayer::menuAlertOK(engine::Node* sender) {
    if (!buttonsEnabled_ || isClosing()) {
        return;
    }
    // The OK callback may remove the dialog from its parent; this reference keeps the object valid
    // until the method returns.
    engine::RefPtr<ModalLayer> keepAlive(this);
    if (canAccept()) {
        okCallback_(this);
    }
    // Passing on the OK button as sender closes the dialog without running the close callback,
    // since its tag is not kCloseTag. If the callback has already started the closing, this call
    // does nothing.
    menuAlertClose(sender);
}

void ModalLayer::menuAlertClose(engine::Node* sender) {
    if (!buttonsEnabled_ || isClosing()) {
        return;
    }
    engine::RefPtr<ModalLayer> keepAlive(this);
    // Closing is marked before the callback runs, so a callback that opens a new dialog with the
    // same tag will not have findOpen return this one.
    menuClose();
    if (sender && sender->getTag() == kCloseTag && canDecline()) {
        closeCallback_(this);
    }
}

void ModalLayer::menuClose() {
    if (!buttonsEnabled_ || isClosing()) {
        return;
    }
    // From here on the dialog takes no further answer and no longer counts as open.
    beginClosing();
    // The dialog stays on screen until the timer fires. Capturing this is fine because the timer
    // belongs to the dialog and is removed with it.
    schedule(
        "modalClose", [this](float) { modalClose(); }, 0.05f, 0, kCloseDelay);
}

// Has no isClosing check: menuClose has already set that flag, so a check here would keep the
// dialog from ever being removed.
void ModalLayer::modalClose() {
    closeDialog();
}

} // namespace game
