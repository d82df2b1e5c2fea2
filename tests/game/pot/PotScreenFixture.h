#pragma once

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/storage/PlistValue.h"
#include "engine/storage/PropertyList.h"
#include "game/data/OwnedListFile.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/ScheduleFile.h"
#include "game/data/UserInfo.h"
#include "game/pot/PotScreen.h"
#include "support/TempFolder.h"
#include "support/TestApp.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace pot_test {

using game::PotScreen;

// The pot screen over a fresh writable folder. Tables come from the build's resources, or from
// a copy in which a test changed a table.
class PotApp {
public:
    PotApp() = default;
    explicit PotApp(const std::string& resources) : app_(optionsFor(resources)) {}
    explicit PotApp(testing_support::TestApp::Options options) : app_(std::move(options)) {}

    testing_support::TestApp& app() { return app_; }
    std::int64_t now() const { return const_cast<PotApp*>(this)->app_.clock().now(); }

    // Runs the pot screen in the view asked for, as a switch would, and lets its entry finish.
    // Unless asked otherwise the player has read the help pages shown on entry, so the judge
    // starts with the screen.
    PotScreen* start(game::PotView view = game::PotView::Front, bool entryHelpSeen = true) {
        if (entryHelpSeen) {
            markHelpSeen({1, 2, 10, 101});
        }
        app_.prefs().setIntegerForKey(game::keys::kViewMode, static_cast<int>(view));
        app_.run(PotScreen::scene());
        return screen();
    }
    PotScreen* screen() const { return dynamic_cast<PotScreen*>(app_.screen()); }
    // The back view with these foods already lying outside and nothing new since.
    PotScreen* startOutsideWith(const std::vector<int>& foodIds) {
        game::UserInfo info = game::UserInfo::firstStart(now() - 86400);
        info.lastSubTime = now();
        writeUserInfo(info);
        game::Schedule foods;
        std::int64_t second = now() - 100;
        for (int id : foodIds) {
            foods.push_back({id, second++, game::ScheduleEntry::kShown});
        }
        writeSchedule(game::saved::kTimeScheduleSub, foods);
        return start(game::PotView::Back);
    }
    void markHelpSeen(std::initializer_list<int> topics) {
        for (int topic : topics) {
            app_.prefs().setIntegerForKey("tutorial" + std::to_string(topic), 1);
        }
        app_.prefs().flush();
    }

    void writeUserInfo(const game::UserInfo& info) { info.write(path(game::saved::kUserInfo)); }
    game::UserInfo savedUserInfo() const {
        return game::UserInfo::read(path(game::saved::kUserInfo));
    }
    void writeSchedule(std::string_view name, const game::Schedule& schedule) {
        game::ScheduleFile::write(path(name), schedule);
    }
    game::Schedule savedSchedule(std::string_view name) const {
        return game::ScheduleFile::read(path(name));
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

    // A user who started a simmer of option timeId `ago` seconds before now.
    game::UserInfo simmering(int timeId, std::int64_t ago, int coins = 0) const {
        game::UserInfo info = game::UserInfo::firstStart(now() - 86400);
        info.startTime = now() - ago;
        info.selectTimeId = timeId;
        info.selectItemId = 1;
        info.haveCoin = coins;
        info.totalCoin = coins;
        return info;
    }

    engine::Sprite* cat(int slot) const {
        return dynamic_cast<engine::Sprite*>(app_.findAnywhere(PotScreen::kCatTag + slot));
    }
    engine::Sprite* food(int slot) const {
        return dynamic_cast<engine::Sprite*>(app_.findAnywhere(PotScreen::kFoodTag + slot));
    }
    void tapNode(const engine::Node* node) { app_.tap(node->getPositionX(), node->getPositionY()); }
    // Taps the middle of the first node with the tag under `root` (a dialog, a menu); false
    // when there is none.
    bool tapIn(engine::Node* root, int tag) {
        engine::Node* node = findUnder(root, tag);
        if (node == nullptr) {
            return false;
        }
        const engine::Vec2 at = middleOf(node);
        app_.tap(at.x, at.y);
        return true;
    }
    static engine::Node* findUnder(engine::Node* root, int tag) {
        if (root == nullptr) {
            return nullptr;
        }
        for (const auto& child : root->getChildren()) {
            if (child->getTag() == tag) {
                return child.get();
            }
            if (engine::Node* found = findUnder(child.get(), tag)) {
                return found;
            }
        }
        return nullptr;
    }
    static engine::Vec2 middleOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // Every node under the screen with this tag.
    std::vector<engine::Node*> allTagged(int tag) const {
        std::vector<engine::Node*> found;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            for (const auto& child : node->getChildren()) {
                if (child->getTag() == tag) {
                    found.push_back(child.get());
                }
                walk(child.get());
            }
        };
        if (app_.screen() != nullptr) {
            walk(app_.screen());
        }
        return found;
    }

private:
    static testing_support::TestApp::Options optionsFor(const std::string& resources) {
        testing_support::TestApp::Options options;
        options.resources = resources;
        return options;
    }
    mutable testing_support::TestApp app_;
};

// True when a label under root (or root itself) shows a text containing part.
inline bool anyText(engine::Node* root, const std::string& part) {
    if (auto* label = dynamic_cast<engine::Label*>(root);
        label && label->getString().find(part) != std::string::npos) {
        return true;
    }
    for (const auto& child : root->getChildren()) {
        if (anyText(child.get(), part)) {
            return true;
        }
    }
    return false;
}

// Width and height of a JPEG file from its start-of-frame marker; false when the file is not
// a JPEG or has none.
inline bool jpegSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) {
        return false;
    }
    std::size_t i = 2;
    while (i + 9 < bytes.size()) {
        if (at(i) != 0xFF) {
            return false;
        }
        const unsigned char marker = at(i + 1);
        const std::size_t length = (static_cast<std::size_t>(at(i + 2)) << 8) | at(i + 3);
        if (marker >= 0xC0 && marker <= 0xC3) {
            height = (at(i + 5) << 8) | at(i + 6);
            width = (at(i + 7) << 8) | at(i + 8);
            return true;
        }
        i += 2 + length;
    }
    return false;
}

// A copy of the build's content tables in a folder of its own, for a test that changes one.
class TableCopy {
public:
    TableCopy() {
        std::filesystem::create_directories(folder_.file("csv"));
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(MIRUMOKO_RESOURCES_DIR) + "/csv")) {
            std::filesystem::copy_file(entry.path(),
                                       folder_.file("csv/" + entry.path().filename().string()));
        }
    }

    void write(const std::string& file, const std::string& json) {
        folder_.write("csv/" + file, json);
    }
    std::string dir() const { return folder_.path(); }

private:
    TempFolder folder_;
};

} // namespace pot_test
