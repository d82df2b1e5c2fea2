#pragma once

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/dialogs/DialogLayer.h"
#include "game/services/ScreenLifecycle.h"
#include "game/services/Ui.h"
#include "support/TestApp.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace game::test {

// A screen of the test's own under a dialog or a card: a button as large as the screen that
// counts its taps, a layer touch handler that counts touches, and callbacks that record what the
// dialog answered and whether the dialog was still shown at that moment. Tagged as the character
// album, it is also the album's place under a card as the foreground handler sees it: it
// forwards the end of a share to the card it opened and records what it was told.
class DialogScreen : public engine::Layer, public ScreenLifecycle {
public:
    static constexpr int kTag = 4242;
    static constexpr int kButtonTag = 4243;
    static constexpr int kAlbumTag = 9124; // the character album's

    struct Answer {
        std::string kind; // "ok" or "close"
        engine::Node* dialog;
        bool dialogShown; // still attached to this screen when the callback ran
        friend bool operator==(const Answer&, const Answer&) = default;
    };

    static engine::RefPtr<DialogScreen> create(int tag = kTag) {
        engine::RefPtr<DialogScreen> screen = engine::makeRef<DialogScreen>();
        screen->tag_ = tag;
        screen->init();
        return screen;
    }

    bool init() override {
        engine::Layer::init();
        setTag(tag_);
        setTouchEnabled(true);
        ui::showMenu(
            this, kButtonTag, "", 50, [this](engine::Node*) { ++buttonTaps; }, 320, 568, 640, 1136);
        return true;
    }

    bool onTouchBegan(engine::Touch&) override {
        ++layerTouches;
        return true;
    }

    Callback ok() { return record("ok"); }
    Callback close() { return record("close"); }

    // Adds a dialog the way the screens do.
    template <class D> D* open(const engine::RefPtr<D>& dialog) {
        addChild(dialog, DialogLayer::kOpenerZ);
        return dialog.get();
    }
    // The same with a card that can share: the end of a share is forwarded to it, held here so
    // that it can still be asked after it closed.
    template <class Card> Card* openCard(const engine::RefPtr<Card>& card) {
        clearShare_ = [card] { return card->clearShareInProgress(); };
        return open(card);
    }

    bool clearShareInProgress() override { return clearShare_ && clearShare_(); }
    void returnedFromBackground(bool cleared) override { shareClearedReports.push_back(cleared); }

    int buttonTaps = 0;
    int layerTouches = 0;
    std::vector<Answer> answers;
    std::vector<bool> shareClearedReports;

private:
    Callback record(std::string kind) {
        return [this, kind](engine::Node* dialog) {
            answers.push_back({kind, dialog, dialog->getParent() == this});
        };
    }

    int tag_ = kTag;
    std::function<bool()> clearShare_; // asks the open card
};

// A running scene holding a DialogScreen with the tag.
inline DialogScreen* runDialogScreen(testing_support::TestApp& app, int tag = DialogScreen::kTag) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<DialogScreen> screen = DialogScreen::create(tag);
    scene->addChild(screen);
    app.run(scene);
    return screen.get();
}

// Whether the node is still a child of the screen.
inline bool isShown(const DialogScreen* screen, const engine::Node* dialog) {
    for (const auto& child : screen->getChildren()) {
        if (child.get() == dialog) {
            return true;
        }
    }
    return false;
}

// The texts of the labels directly under a node, in child order (visible ones only when asked).
inline std::vector<std::string> labelsOf(const engine::Node* node, bool visibleOnly = false) {
    std::vector<std::string> texts;
    for (const auto& child : node->getChildren()) {
        if (auto* label = dynamic_cast<const engine::Label*>(child.get());
            label && (!visibleOnly || label->isVisible())) {
            texts.push_back(label->getString());
        }
    }
    return texts;
}

// The tags of the buttons in the dialog's button menu (tag 101).
inline std::vector<int> buttonTags(const engine::Node* dialog) {
    std::vector<int> tags;
    if (const engine::Node* menu = dialog->getChildByTag(DialogLayer::kMenuTag)) {
        for (const auto& item : menu->getChildren()) {
            tags.push_back(item->getTag());
        }
    }
    return tags;
}

// The picture names of the sprites directly under a node.
inline std::vector<std::string> pictureNames(const engine::Node* node) {
    std::vector<std::string> names;
    for (const auto& child : node->getChildren()) {
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            sprite && sprite->getTexture()) {
            const std::string& name = sprite->getTexture()->name();
            size_t folder = name.find("images/");
            names.push_back(folder == std::string::npos ? name : name.substr(folder + 7));
        }
    }
    return names;
}

inline int countOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

} // namespace game::test
