/*
 * Gives the album screen tests places to tap, searches through a node tree, and writers for the
 * saved lists of cats and foods met. The searches rest on one depth-first walk that takes a test
 * for each node, and the sprite and text lookups narrow its result. The writers save through the
 * app's own path, so a test calls them before it opens the screen that reads the list.
 */
#pragma once

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/data/AlbumListFile.h"
#include "game/data/SavedFiles.h"
#include "support/TestApp.h"

#include <functional>
#include <string>
#include <vector>

namespace game::test {

// Design points of the top of the screen and of the tab rows.
inline constexpr float kTop = 1136;
inline constexpr float kTopTabY = kTop - 65;
inline float topTabX(int i) {
    return 82 + 92 * static_cast<float>(i);
}
inline constexpr float kBottomTabY = 50;
// Tab 3 gives 64 + 384 = 448.
inline float bottomTabX(int i) {
    return 64 + 128 * static_cast<float>(i);
}

// Every node under `root` that passes the test, depth first.
inline std::vector<engine::Node*> nodesUnder(engine::Node* root,
                                             const std::function<bool(engine::Node*)>& test) {
    // The root itself is never tested, only what lies under it; a null root gives an empty list.
    std::vector<engine::Node*> found;
    // A std::function gives the lambda a name, so that it can call itself for the children.
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        for (const auto& child : node->getChildren()) {
            if (test(child.get())) {
                found.push_back(child.get());
            }
            walk(child.get());
        }
    };
    if (root) {
        walk(root);
    }
    return found;
}

// The sprites under `root` showing a picture of the image folder ("chara_zukan.png").
inline std::vector<engine::Sprite*> spritesOf(engine::Node* root, const std::string& picture) {
    std::vector<engine::Sprite*> sprites;
    for (engine::Node* node : nodesUnder(root, [&](engine::Node* n) {
             auto* sprite = dynamic_cast<engine::Sprite*>(n);
             // A sprite without a texture has no name to compare and is passed over. The "images/"
             // in front makes the whole file name count: "next.png" does not match
             // "images/btn_next.png".
             return sprite && sprite->getTexture() &&
                    sprite->getTexture()->name().ends_with("images/" + picture);
         })) {
        sprites.push_back(static_cast<engine::Sprite*>(node));
    }
    return sprites;
}

// The texts of every label under `root`.
inline std::vector<std::string> textsUnder(engine::Node* root) {
    std::vector<std::string> texts;
    for (engine::Node* node : nodesUnder(
             root, [](engine::Node* n) { return dynamic_cast<engine::Label*>(n) != nullptr; })) {
        texts.push_back(static_cast<engine::Label*>(node)->getString());
    }
    return texts;
}

inline bool hasText(engine::Node* root, const std::string& text) {
    for (const std::string& shown : textsUnder(root)) {
        // The whole text must match, so "4/4" is not found in "14/4".
        if (shown == text) {
            return true;
        }
    }
    return false;
}

// The middle of a node in design points.
inline engine::Vec2 middleOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

inline void tapNode(testing_support::TestApp& app, const engine::Node* node) {
    const engine::Vec2 at = middleOf(node);
    app.tap(at.x, at.y);
}

inline void writeCatsMet(testing_support::TestApp& app, const std::vector<int>& ids) {
    AlbumList list;
    for (int id : ids) {
        list.push_back({id, 100, 0});
    }
    AlbumListFile::write(app.savedPath(std::string(saved::kAlbumChara)), list);
}

inline void writeFoodsMet(testing_support::TestApp& app, const std::vector<int>& ids) {
    AlbumList list;
    for (int id : ids) {
        list.push_back({id, 100, 0});
    }
    AlbumListFile::write(app.savedPath(std::string(saved::kAlbumSub)), list);
}

} // namespace game::test
