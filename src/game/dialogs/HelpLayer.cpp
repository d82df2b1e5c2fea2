/*
 * Shows a topic's tutorial pictures one at a time. setStyle stacks all pages at one spot with the
 * first visible, menuAlertOK moves the visibility along and on the last page records the topic and
 * answers the opener, and onExit releases the pictures.
 */
#include "game/dialogs/HelpLayer.h"

#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"

namespace game {

HelpLayer::HelpLayer() : DialogLayer(128, TouchClaim::Menus) {}

engine::RefPtr<HelpLayer> HelpLayer::create() {
    return build<HelpLayer>();
}

engine::RefPtr<HelpLayer> HelpLayer::create(const std::string& title, engine::Node* opener,
                                            Callback onOk, int topic) {
    engine::RefPtr<HelpLayer> dialog = create();
    if (dialog) {
        dialog->setStyle(title, opener, std::move(onOk), topic);
    }
    return dialog;
}

std::vector<int> HelpLayer::pagesOf(int topic) {
    switch (topic) {
    case 1:
        return {1, 2, 7, 8};
    case 2:
        return {3, 4};
    case 3:
        return {5, 6, 11, 12};
    case 4:
        return {9, 10};
    case 10:
        return {20};
    case 101:
        return {101};
    default:
        return {};
    }
}

void HelpLayer::setStyle(const std::string&, engine::Node* opener, Callback onOk, int topic) {
    beginStyle(opener, std::move(onOk), {});
    helpId_ = topic;
    engine::Vec2 c = centre();
    addBlocker();
    for (int page : pagesOf(helpId_)) {
        engine::Sprite* sprite =
            addPicture("tutorial" + std::to_string(page) + ".png", {483, 346}, {c.x, c.y + 50});
        // pages_ is empty only for the first page, so the others start hidden.
        sprite->setVisible(pages_.empty());
        pages_.push_back(sprite);
    }
    pageIndex_ = 0;
    pageCount_ = static_cast<int>(pages_.size());
    addButton(kAcceptTag, "food_btn_yes.png", {204, 84}, {c.x, c.y - 200},
              handler(&HelpLayer::menuAlertOK));
}

void HelpLayer::menuAlertOK(engine::Node*) {
    // onExit empties pages_ but leaves pageCount_ as it was, so a tap after closing must not reach
    // the indexing below.
    if (isClosed()) {
        return;
    }
    // Topic 1 has four pages: taps at index 0, 1 and 2 turn the page, and the fourth tap, at index
    // 3, accepts. With no pages the test is 0 < -1, so the first tap falls through.
    if (pageIndex_ < pageCount_ - 1) {
        playEffect(kButtonSound);
        pages_[static_cast<size_t>(pageIndex_)]->setVisible(false);
        ++pageIndex_;
        pages_[static_cast<size_t>(pageIndex_)]->setVisible(true);
        return;
    }
    engine::RefPtr<HelpLayer> keepAlive(this);
    if (canAccept()) {
        playEffect(kButtonSound);
        auto& prefs = engine::Director::get()->preferences();
        // Stored and flushed before the callback, so the opener already finds the topic marked as
        // seen. Without an opener or callback nothing is recorded.
        prefs.setIntegerForKey(keys::tutorialKey(helpId_), 1);
        prefs.flush();
        okCallback_(this);
    }
    closeDialog();
}

void HelpLayer::onExit() {
    DialogLayer::onExit();
    std::vector<std::string> pictures;
    for (engine::Sprite* page : pages_) {
        if (page->getTexture()) {
            // The name is copied before the sprite goes, because the cache can drop a texture only
            // once the sprites no longer use it.
            pictures.push_back(page->getTexture()->name());
        }
        removeChild(page);
    }
    pages_.clear();
    engine::TextureCache& cache = engine::Director::get()->textures();
    for (const std::string& name : pictures) {
        cache.removeUnusedTexture(name);
    }
}

void HelpLayer::menuAlertClose(engine::Node*) {
    closeDialog();
}

} // namespace game
