#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "game/services/Ui.h"

#include "game/services/Sound.h"
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Director;
} // namespace engine

namespace game {

// What every popup of the game does the same way: it dims the screen beneath, claims every
// touch while it is open, shows a window with a message and one to three buttons, and reports
// the player's answer to the layer that opened it. A dialog is a child of its opener's screen
// layer, added at a high z-order; it is never reused.
class DialogLayer : public engine::LayerColor {
public:
    // Tags and z-orders the dialogs share.
    static constexpr int kBlockerTag = 999;
    static constexpr int kMenuTag = 101;
    static constexpr int kNoticeTag = 801;
    static constexpr int kCornerBuiltTag = 802;
    static constexpr int kAcceptTag = 803;
    static constexpr int kDeclineTag = 103;
    static constexpr int kCornerTag = 104;
    static constexpr int kBlockerZ = 10;
    static constexpr int kWindowZ = 100;
    static constexpr int kTextZ = 440;
    static constexpr int kMenuZ = 600;
    // Where screens put their dialogs.
    static constexpr int kOpenerZ = 10001;

    // The sounds of accepting and of every other tap.
    static constexpr const char* kEnterSound = sound::kEnter;
    static constexpr const char* kButtonSound = sound::kButton;

    // How a dialog keeps touches from the screen beneath.
    enum class TouchClaim {
        Menus, // at the menus' priority (-128), registered when the window is built
        Layer, // the layer's own claim (priority 0); the full-screen blocker stops the menus
    };

    DialogLayer(std::uint8_t dimAlpha, TouchClaim claim);
    ~DialogLayer() override;

    // The build: black at the dialog's dim alpha, touches and keys on.
    bool init() override;
    // Every touch that reaches the dialog ends here.
    bool onTouchBegan(engine::Touch& touch) override;
    // Nor does the mouse wheel move a list beneath the dialog.
    bool onScroll(engine::Vec2 location, float lines) override;

    // Handler of the invisible full-screen blocker.
    void gotoDummy(engine::Node* sender);
    void doneModal(engine::Node* sender);

    // Non-owning: the layer that opened the dialog and outlives it; may be null.
    engine::Node* getTarget() const { return target_; }
    bool isClosed() const { return closed_; }
    // The dialog has answered and is on its way out (or gone). A closing dialog can still be
    // under its opener for a moment, beside a new one of the same tag.
    bool isClosing() const { return closing_ || closed_; }

    // The dialog of the class under `parent` with the tag that is drawn on top and not
    // closing (the newest, among dialogs added at one z-order), or null. Screens find their
    // dialogs this way: the first child with a tag may be an old dialog still on its way out.
    template <class T = DialogLayer> static T* findOpen(const engine::Node& parent, int tag) {
        const auto& children = parent.getChildren();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if ((*child)->getTag() != tag) {
                continue;
            }
            auto* dialog = dynamic_cast<T*>(child->get());
            if (dialog && !dialog->isClosing()) {
                return dialog;
            }
        }
        return nullptr;
    }

    // The button that closes the dialog without accepting, when one is shown: the close
    // button the dialog named (a card's), else the corner close button, else the decline
    // button; null for a dialog that can only be accepted.
    engine::MenuItem* dismissButton() const;
    // Presses the dismiss button of the topmost open dialog under `root`, as a tap would.
    // False when no dialog is open or the topmost one has no such button.
    static bool dismissTopmost(engine::Node& root);
    // What Escape presses: the dismiss button, else the dialog's only button (a notice, a
    // help page); null for a dialog with no button or several and none that dismisses.
    engine::MenuItem* escapeButton() const;
    // Escape: presses the escape button of the topmost open dialog under `root`, as a tap
    // would. False when no dialog is open or the topmost one has no such button; the key is
    // then the plain back key.
    static bool escapeTopmost(engine::Node& root);
    // The button that accepts: the one the dialog named, else its OK (accept or notice tag);
    // null for a dialog without one.
    engine::MenuItem* acceptButton() const;
    // Enter: presses the accept button of the topmost open dialog under `root`, as a tap
    // would. False when no dialog is open or it has no accept button.
    static bool acceptTopmost(engine::Node& root);
    // The keys as every runtime (window, browser) hands them to the running scene's dialogs;
    // nothing is pressed while one screen fades into the next. False when no dialog took the
    // key: Escape is then the back key.
    static bool escapeKey(const engine::Director& director);
    static bool enterKey(const engine::Director& director);

protected:
    // Builds a dialog and runs its build; null when the build fails.
    template <class T> static engine::RefPtr<T> build() {
        engine::RefPtr<T> dialog = engine::makeRef<T>();
        if (!dialog->init()) {
            return nullptr;
        }
        return dialog;
    }

    // The first step of every window: the touch claim and the callbacks.
    void beginStyle(engine::Node* opener, Callback ok, Callback close);

    // A handler that calls a member of the dialog class; the dialog owns the button, so the
    // button never outlives it.
    template <class D> Callback handler(void (D::*method)(engine::Node*)) {
        D* self = static_cast<D*>(this);
        return [self, method](engine::Node* sender) { (self->*method)(sender); };
    }

    // --- the visible area, positions rounded down to whole points ---
    engine::Vec2 origin() const { return visibleOrigin_; }
    engine::Size visible() const { return visibleSize_; }
    engine::Vec2 centre() const;
    // Left and right button places of a two-button row.
    float acceptX() const;
    float declineX() const;

    // --- parts of the window ---
    // The invisible button (tag 999) that swallows taps meant for the screen's menus; as large
    // as the visible area unless a size is given.
    void addBlocker();
    void addBlocker(engine::Vec2 at, engine::Size size);
    // A picture of the game's image folder centred at a point.
    engine::Sprite* addPicture(const std::string& name, engine::Size size, engine::Vec2 at,
                               int z = kWindowZ);
    // A text with its top-left corner at a point.
    engine::Label* addMessage(const std::string& text, float fontSize, engine::Color3B color,
                              engine::Vec2 topLeft, float width, engine::TextAlignment alignment,
                              int z = kTextZ);
    // The menu of the dialog's buttons (tag 101 at (0, 0)), made on first use.
    engine::Menu* buttonMenu(int z = kMenuZ);
    // A button of the game's image folder in the button menu.
    engine::MenuItem* addButton(int tag, const std::string& picture, engine::Size size,
                                engine::Vec2 at, Callback onTap);
    // The accept button (tag 803) and, when a close callback was given, the decline button
    // (tag 103) side by side at height y, 176 x 68.
    void addAnswerButtons(float y, Callback onAccept, Callback onDecline);
    // The corner close button "btn_close.png" (tag 104).
    void addCornerButton(Callback onTap);
    // Names the button that closes a dialog whose close button carries no decline or corner
    // tag (the cards' "btn_close.png"); the button is a child of the dialog's menu.
    void setDismissButton(engine::MenuItem* button) { dismiss_ = button; }
    // Names the OK button of a dialog whose OK carries neither the accept nor the notice tag.
    void setAcceptButton(engine::MenuItem* button) { accept_ = button; }

    // --- answers ---
    bool canAccept() const { return target_ != nullptr && static_cast<bool>(okCallback_); }
    bool canDecline() const { return target_ != nullptr && static_cast<bool>(closeCallback_); }
    void playEffect(const std::string& name) const;
    // Marks a dialog whose removal comes later (after a short delay) as closing already.
    void beginClosing() { closing_ = true; }
    // Removes the dialog with its actions and timers and withdraws its touch claim. The
    // caller keeps the dialog alive for whatever it still does afterwards.
    void closeDialog();
    // Accepting a confirmation: the enter sound, `beforeCallback`, the OK callback while the
    // dialog is still shown, then closing.
    void acceptAndClose(const std::function<void()>& beforeCallback = {});
    // Declining (or the corner button): closing, then, when the sender carries `answerTag`,
    // the button sound, `beforeCallback` and the close callback on the removed dialog.
    void closeAndAnswer(engine::Node* sender, int answerTag,
                        const std::function<void()>& beforeCallback = {});
    // Accepting a notice: the button sound, the OK callback, then closing.
    void acknowledgeAndClose();

    engine::Node* target_ = nullptr; // not owned: the opener outlives its dialog
    Callback okCallback_;
    Callback closeCallback_;

private:
    static bool pressTopmost(engine::Node& root, engine::MenuItem* (DialogLayer::*which)() const);

    std::uint8_t dimAlpha_;
    TouchClaim claim_;
    engine::Vec2 visibleOrigin_;
    engine::Size visibleSize_{640, 1136};
    engine::Menu* menu_ = nullptr;        // child of the dialog
    engine::MenuItem* dismiss_ = nullptr; // in the menu; set by setDismissButton
    engine::MenuItem* accept_ = nullptr;  // in the menu; set by setAcceptButton
    bool closing_ = false;
    bool closed_ = false;
};

} // namespace game
