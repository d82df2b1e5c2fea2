/*
 * Maps each screen to an internal name and a display title through one table indexed by the enum
 * value. A value outside the table yields an empty string, not null, so callers can print the
 * result directly.
 */
#include "game/services/ScreenNames.h"

#include <array>
#include <cstddef>

namespace game {

namespace {

struct Names {
    const char* name;
    const char* title;
};

// In the order of `Screen`.
constexpr std::array<Names, 12> kNames{{
    {"splash", "ミルモコ"},
    {"pot", "土鍋"},
    {"item-shop", "ショップ"},
    {"food-shop", "具材ショップ"},
    {"goods-shop", "グッズショップ"},
    {"letters", "手紙"},
    {"chara-album", "アルバム"},
    {"food-album", "具材図鑑"},
    {"settings", "設定"},
    {"save-import", "データの引き継ぎ"},
    {"puzzle", "パズル"},
    {"stroll", "おさんぽ"},
}};
// Checks the count only, and relies on `Stroll` being the last screen: 11 + 1 = 12. Entries in the
// wrong order would still compile.
static_assert(kNames.size() == static_cast<std::size_t>(Screen::Stroll) + 1,
              "one entry for every screen");

const Names* namesOf(Screen screen) {
    // A negative value turns into a huge unsigned index, so the single upper bound check covers
    // both ends.
    const auto index = static_cast<std::size_t>(screen);
    return index < kNames.size() ? &kNames[index] : nullptr;
}

} // namespace

const char* screenName(Screen screen) {
    const Names* names = namesOf(screen);
    return names ? names->name : "";
}

const char* screenTitle(Screen screen) {
    const Names* names = namesOf(screen);
    return names ? names->title : "";
}

engine::RefPtr<engine::Scene> namedScene(Screen screen) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->setName(screenName(screen));
    return scene;
}

} // namespace game
