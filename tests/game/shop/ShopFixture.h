#pragma once

#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "game/data/OwnedListFile.h"
#include "game/data/SavedFiles.h"
#include "game/data/UserInfo.h"
#include "game/pot/PotScreenFixture.h"
#include "game/shop/ShopScreen.h"
#include "support/TestApp.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace shop_test {

// A shop screen over a fresh writable folder (or one the test keeps, for a restart).
class ShopApp {
public:
    ShopApp() = default;
    explicit ShopApp(testing_support::TestApp::Options options) : app_(std::move(options)) {}

    testing_support::TestApp& app() { return app_; }

    // Runs a shop screen as a switch would and lets its entry finish.
    template <class T> T* start() {
        app_.run(T::scene());
        return dynamic_cast<T*>(app_.screen());
    }
    game::ShopScreen* screen() const { return dynamic_cast<game::ShopScreen*>(app_.screen()); }

    // A player with these coins, earnings and level.
    void writePlayer(int coins, int total, int level) {
        game::UserInfo info = game::UserInfo::firstStart(app_.clock().now() - 86400);
        info.haveCoin = coins;
        info.totalCoin = total;
        info.readLetter = level - 1;
        info.write(path(game::saved::kUserInfo));
    }
    game::UserInfo savedUserInfo() const {
        return game::UserInfo::read(path(game::saved::kUserInfo));
    }
    void writeOwned(const game::saved::OwnedFile& kind, const game::OwnedList& list) {
        game::OwnedListFile::write(app_.dataDir(), kind, list);
    }
    game::OwnedList savedOwned(const game::saved::OwnedFile& kind) const {
        return game::OwnedListFile::read(app_.dataDir(), kind);
    }
    std::string path(std::string_view name) const {
        return game::saved::pathIn(app_.dataDir(), name);
    }
    int pref(const char* key, int fallback = 0) {
        return app_.prefs().getIntegerForKey(key, fallback);
    }
    void setPref(const char* key, int value) {
        app_.prefs().setIntegerForKey(key, value);
        app_.prefs().flush();
    }

    // The buy button of the row at this 1-based place in the table.
    engine::MenuItemSprite* buyButton(int position) const {
        game::ShopScreen* shop = screen();
        return shop ? dynamic_cast<engine::MenuItemSprite*>(
                          findUnder(shop->listContainer(), game::ShopScreen::kBuyTag + position))
                    : nullptr;
    }
    // The name of the picture a button shows.
    static std::string pictureOf(const engine::MenuItemSprite* button) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(button->getNormalImage());
        return sprite && sprite->getTexture() ? baseName(sprite->getTexture()->name()) : "";
    }
    void tapNode(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
        app_.tap(at.x, at.y);
    }
    // Taps the first node with the tag under the running scene; false when there is none.
    bool tapTagged(int tag) {
        engine::Node* node = app_.findAnywhere(tag);
        if (node == nullptr) {
            return false;
        }
        tapNode(node);
        return true;
    }

    static engine::Node* findUnder(const engine::Node* root, int tag) {
        return pot_test::PotApp::findUnder(const_cast<engine::Node*>(root), tag);
    }
    // Every node under root that passes the test, depth first.
    static std::vector<const engine::Node*>
    collect(const engine::Node* root, const std::function<bool(const engine::Node*)>& test) {
        std::vector<const engine::Node*> found;
        std::function<void(const engine::Node*)> walk = [&](const engine::Node* node) {
            for (const auto& child : node->getChildren()) {
                if (test(child.get())) {
                    found.push_back(child.get());
                }
                walk(child.get());
            }
        };
        if (root != nullptr) {
            walk(root);
        }
        return found;
    }
    // The sprites under root showing a picture (by its file name).
    static std::vector<const engine::Sprite*> pictures(const engine::Node* root,
                                                       const std::string& name) {
        std::vector<const engine::Sprite*> found;
        for (const engine::Node* node : collect(root, [&](const engine::Node* n) {
                 const auto* sprite = dynamic_cast<const engine::Sprite*>(n);
                 return sprite && sprite->getTexture() &&
                        baseName(sprite->getTexture()->name()) == name;
             })) {
            found.push_back(static_cast<const engine::Sprite*>(node));
        }
        return found;
    }
    // The texts of every label under root, depth first.
    static std::vector<std::string> texts(const engine::Node* root) {
        std::vector<std::string> found;
        for (const engine::Node* node : collect(root, [](const engine::Node* n) {
                 return dynamic_cast<const engine::Label*>(n) != nullptr;
             })) {
            found.push_back(static_cast<const engine::Label*>(node)->getString());
        }
        return found;
    }

private:
    static std::string baseName(const std::string& path) {
        const auto slash = path.rfind("/images/");
        return slash == std::string::npos ? path : path.substr(slash + 8);
    }
    mutable testing_support::TestApp app_;
};

} // namespace shop_test
