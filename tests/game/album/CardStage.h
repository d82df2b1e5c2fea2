#pragma once

#include "game/album/CharaDetailLayer.h"
#include "game/dialogs/DialogStage.h"
#include "game/services/ScreenLifecycle.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game::test {

// The album's place under a card, as the foreground handler sees it: a screen tagged like the
// character album that forwards the end of a share to the card it opened.
class CardScreen : public DialogScreen, public ScreenLifecycle {
public:
    static constexpr int kAlbumTag = 9124;

    static engine::RefPtr<CardScreen> create() {
        engine::RefPtr<CardScreen> screen = engine::makeRef<CardScreen>();
        screen->init();
        return screen;
    }

    bool init() override {
        DialogScreen::init();
        setTag(kAlbumTag);
        return true;
    }

    CharaDetailLayer* openCard(int id) {
        card = open(CharaDetailLayer::create("", this, ok(), id, 1));
        return card;
    }

    bool clearShareInProgress() override { return card && card->clearShareInProgress(); }
    void returnedFromBackground(bool cleared) override { shareClearedReports.push_back(cleared); }

    CharaDetailLayer* card = nullptr; // child of this screen while shown
    std::vector<bool> shareClearedReports;
};

inline CardScreen* runCardScreen(testing_support::TestApp& app) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<CardScreen> screen = CardScreen::create();
    scene->addChild(screen);
    app.run(scene);
    return screen.get();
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
