/*
 * Gives every screen one shared helper for changing scenes, building sprites, buttons and labels,
 * playing sound and scheduling reminders. Both footer rows go through `showMenu`, which wraps the
 * button made by `getMenuItem`, whose pictures in turn come from `showImage`. Scene changes end in
 * the `switchTo` overload that takes a scene; the `goto` calls that hand over a value store it in
 * the preferences first. Music runs through `sound(int)`, which sets the volumes again before it
 * considers starting a track. The scene factory is the only state held here, and it must be
 * installed before a switch by screen name can succeed.
 */
#include "game/services/Manager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/TableLoader.h"
#include "game/services/Reminders.h"

#include <array>
#include <cstdio>

namespace game {

using engine::Director;
using engine::RefPtr;

// A function-local static: C++ makes its construction thread-safe, and callers must not delete the
// pointer.
Manager* Manager::getInstance() {
    static Manager instance;
    return &instance;
}

// --- scene switches ---

void Manager::switchTo(Screen screen, float fadeSeconds) {
    if (!sceneFactory_) {
        engine::logTagged(engine::LogLevel::Error, "Manager", "no screen factory to build %s",
                          screenTitle(screen));
        return;
    }
    // A factory that returns null is harmless: the overload below drops an empty scene and the
    // current one stays.
    switchTo(sceneFactory_(screen), fadeSeconds);
}

// The scene is already built when it arrives, so the trim runs after the target's construction and
// before the hand-over. Resuming comes first so that a switch asked for while the director is
// paused does not leave it paused.
void Manager::switchTo(const engine::RefPtr<engine::Scene>& scene, float fadeSeconds) {
    Director* director = Director::get();
    if (!director || !scene) {
        return;
    }
    director->resume();
    // What the screens before this one left loaded stays, within a budget: coming back to
    // the pot screen finds its pictures decoded.
    director->trimCachedData();
    director->replaceScene(scene, fadeSeconds, engine::colors::black);
}

// Front and back are the same pot screen told apart by the stored view mode, 0 or 1. The key is
// written before `switchTo` because the factory builds the screen inside that call, and anything
// reading the key during construction must find the new value.
void Manager::gotoFront() {
    auto& prefs = Director::get()->preferences();
    prefs.setIntegerForKey(keys::kViewMode, 0);
    prefs.flush();
    switchTo(Screen::Pot);
}

void Manager::gotoBack() {
    auto& prefs = Director::get()->preferences();
    prefs.setIntegerForKey(keys::kViewMode, 1);
    prefs.flush();
    switchTo(Screen::Pot);
}

void Manager::gotoShop() {
    switchTo(Screen::ItemShop);
}

// Resets the list offset before the screen is built, so an offset stored by an earlier visit does
// not carry over. `gotoAlbum` does the same with its own key.
void Manager::gotoLetters() {
    auto& prefs = Director::get()->preferences();
    prefs.setIntegerForKey(keys::kLetterAlbumOffset, 0);
    prefs.flush();
    switchTo(Screen::Letters);
}

void Manager::gotoAlbum() {
    auto& prefs = Director::get()->preferences();
    prefs.setIntegerForKey(keys::kAlbumCharaOffset, 0);
    prefs.flush();
    switchTo(Screen::CharaAlbum);
}

// Reminders are scheduled before the director is told to end, since scheduling reads its
// preferences, files and clock.
void Manager::endGame() {
    registerPush();
    if (Director* director = Director::get()) {
        director->end();
    }
}

// --- builders ---

RefPtr<engine::Sprite> Manager::showImage(engine::Node* layer, const std::string& name, int z,
                                          float x, float y, float w, float h, float sx, float sy) {
    // The rectangle takes the source corner first and the size second, while the parameters arrive
    // the other way round. With the defaults sx = sy = 0 the area starts at the picture's origin.
    RefPtr<engine::Sprite> sprite = engine::Sprite::create(getPathImage(name), {sx, sy, w, h});
    sprite->setPosition(x, y);
    if (layer) {
        layer->addChild(sprite, z);
    }
    return sprite;
}

RefPtr<engine::Sprite> Manager::showImagePositionZero(engine::Node* layer, const std::string& name,
                                                      int z, float x, float y, float w, float h,
                                                      float sx, float sy) {
    // Passing a null layer keeps `showImage` from attaching the sprite; it is added once below,
    // after its anchor has moved to the corner.
    RefPtr<engine::Sprite> sprite = showImage(nullptr, name, z, x, y, w, h, sx, sy);
    sprite->setAnchorPoint({0, 0});
    if (layer) {
        layer->addChild(sprite, z);
    }
    return sprite;
}

// The layer and z parameters are unnamed because they have no effect here; they keep the argument
// list in line with `showMenu`, which does the attaching. When `normal` is empty, `pressed` is
// ignored too, and w and h alone give the tap area.
RefPtr<engine::MenuItemSprite> Manager::getMenuItem(engine::Node*, int tag,
                                                    const std::string& normal,
                                                    const std::string& pressed, int,
                                                    Callback callback, float x, float y, float w,
                                                    float h, float sx, float sy) {
    RefPtr<engine::Sprite> normalSprite;
    RefPtr<engine::Sprite> pressedSprite;
    if (normal.empty()) {
        // An invisible button: blank rectangles that still take taps.
        normalSprite = engine::Sprite::createBox({w, h});
        pressedSprite = engine::Sprite::createBox({w, h});
        normalSprite->setOpacity(0);
        pressedSprite->setOpacity(0);
    } else {
        normalSprite = showImage(nullptr, normal, 0, 0, 0, w, h, sx, sy);
        pressedSprite =
            showImage(nullptr, pressed.empty() ? normal : pressed, 0, 0, 0, w, h, sx, sy);
    }
    RefPtr<engine::MenuItemSprite> item =
        engine::MenuItemSprite::create(normalSprite, pressedSprite, std::move(callback));
    // The tag goes on the item, not on a menu around it, so a lookup by tag has to start from the
    // item's parent.
    item->setTag(tag);
    item->setPosition(x, y);
    return item;
}

RefPtr<engine::MenuItemSprite> Manager::getMenuItem(engine::Node* layer, int tag,
                                                    const std::string& normal, int z,
                                                    Callback callback, float x, float y, float w,
                                                    float h, float sx, float sy) {
    return getMenuItem(layer, tag, normal, "", z, std::move(callback), x, y, w, h, sx, sy);
}

RefPtr<engine::Menu> Manager::showMenu(engine::Node* layer, int tag, const std::string& normal,
                                       const std::string& pressed, int z, Callback callback,
                                       float x, float y, float w, float h, float sx, float sy) {
    RefPtr<engine::MenuItemSprite> item =
        getMenuItem(layer, tag, normal, pressed, z, std::move(callback), x, y, w, h, sx, sy);
    RefPtr<engine::Menu> menu = engine::Menu::create();
    menu->addChild(item);
    // With the menu at the origin, the item's x and y count directly as coordinates of the layer.
    menu->setPosition(0, 0);
    if (layer) {
        layer->addChild(menu, z);
    }
    return menu;
}

RefPtr<engine::Menu> Manager::showMenu(engine::Node* layer, int tag, const std::string& normal,
                                       int z, Callback callback, float x, float y, float w, float h,
                                       float sx, float sy) {
    return showMenu(layer, tag, normal, "", z, std::move(callback), x, y, w, h, sx, sy);
}

RefPtr<engine::Label> Manager::showText(engine::Node* layer, const std::string& text,
                                        float fontSize, engine::Color3B color, int z, float x,
                                        float y, float width, engine::TextAlignment alignment) {
    RefPtr<engine::Label> label = engine::Label::create(text, "Arial", fontSize, width, alignment);
    // Anchored at the top-left, so y is the upper edge and extra wrapped lines extend downwards.
    label->setAnchorPoint({0, 1});
    label->setPosition(x, y);
    label->setColor(color);
    if (layer) {
        layer->addChild(label, z);
    }
    return label;
}

// --- navigation rows ---

void Manager::showSixTabFooter(engine::Node* layer, int selected,
                               const std::array<Callback, 6>& actions) {
    struct Tab {
        int tag;
        const char* picture;
        // Differs from the position in the row: the third tab cannot be selected, so `selected` 2
        // highlights the fourth tab, "btn_tab3".
        int selection; // -1: never selected
    };
    // Tag 1103 appears twice without a clash, because each tab sits alone in its own menu and is
    // looked up there.
    static constexpr Tab tabs[6] = {{1101, "btn_tab1", 0},  {1102, "btn_tab2", 1},
                                    {1103, "btn_tab6", -1}, {1103, "btn_tab3", 2},
                                    {1104, "btn_tab4", 3},  {1105, "btn_tab5", 4}};
    Director* director = Director::get();
    engine::Vec2 origin = director->getVisibleOrigin();
    engine::Size visible = director->getVisibleSize();
    float top = origin.y + visible.height;
    for (int i = 0; i < 6; ++i) {
        const Tab& tab = tabs[i];
        std::string normal = std::string(tab.picture) + ".png";
        std::string highlighted = std::string(tab.picture) + "_highlighted.png";
        // The test for 0 or more matters when a caller passes -1 for "none": without it the third
        // tab, whose selection is -1, would light up.
        bool isSelected = tab.selection >= 0 && tab.selection == selected;
        // The selected tab gets an empty callback, so tapping it does not reload the screen
        // already showing. `actions` is indexed by position in the row, not by selection value.
        Callback action =
            isSelected ? Callback([](engine::Node*) {}) : actions[static_cast<size_t>(i)];
        // Centres are one tab width apart, so neighbours touch: tab 0 at 82 covers 36 to 128, tab
        // 1 at 174 covers 128 to 220.
        float x = origin.x + 82 + 92 * static_cast<float>(i);
        RefPtr<engine::Menu> menu =
            showMenu(layer, tab.tag, isSelected ? highlighted : normal, highlighted, 3200,
                     std::move(action), x, top - 65, 92, 82);
        if (!isSelected) {
            auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tab.tag));
            item->setOpacity(150);
            // `i` is captured by value because the callback outlives the loop; `this` stays valid
            // as the instance lives for the whole process.
            item->setPressCallback([this, i](engine::Node*) { decodeTabAhead(i); });
        }
    }
}

// `tab` is the position in the row, 0 to 5, and indexes the table directly, so the table must keep
// the order of `tabs` in `showSixTabFooter`.
void Manager::decodeTabAhead(int tab) const {
    // The large pictures of the screen behind each tab of the six: a tap holds the finger on
    // the tab for a few frames, about what decoding a background takes. The stroll's tab opens
    // a question that decodes the stroll's own.
    static const std::array<std::vector<const char*>, 6> pictures{{
        {"bg_tennai.png"},
        {"bg_tenngai.png", "board.png"},
        {},
        {"bg_shop.png", "header_shop.png"},
        {"bg_zukan1.png", "header_main.png"},
        {"bg_zukan1.png", "header_main.png"},
    }};
    std::vector<std::string> names;
    for (const char* name : pictures[static_cast<std::size_t>(tab)]) {
        names.push_back(getPathImage(name));
    }
    Director::get()->textures().decodeAhead(names);
}

void Manager::showFiveTabFooter(engine::Node* layer, int selected,
                                const std::array<Callback, 5>& actions) {
    Director* director = Director::get();
    engine::Vec2 origin = director->getVisibleOrigin();
    // The bottom row has tabs of its own: larger, and with a letters tab the top row lacks.
    static constexpr const char* pictures[5][2] = {
        {"btn_foot_tab1.png", "btn_foot_tab1_highlighted.png"},
        {"btn_foot_tab2.png", "btn_foot_tab2_highlighted.png"},
        {"btn_foot_tab3.png", "btn_foot_tab3_highlighted.png"},
        {"btn_foot_tab4.png", "btn_foot_tab4_highlighted.png"},
        {"btn_foot_tab5.png", "btn_foot_tab5_highlighted.png"}};
    for (int i = 0; i < 5; ++i) {
        std::string normal = pictures[i][0];
        std::string highlighted = pictures[i][1];
        // Here the position and the selection value are the same number, unlike in the six-tab
        // row. Unselected tabs are neither dimmed nor given a press callback.
        bool isSelected = i == selected;
        Callback action =
            isSelected ? Callback([](engine::Node*) {}) : actions[static_cast<size_t>(i)];
        // Five tabs of 128 fill 640 units: the centres run from 64 to 576, and tab 0 covers 0 to
        // 128.
        showMenu(layer, 1101 + i, isSelected ? highlighted : normal, highlighted, 3200,
                 std::move(action), origin.x + 64 + 128 * static_cast<float>(i), origin.y + 50, 128,
                 100);
    }
}

// --- texts ---

std::string Manager::strReplace(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return text; // nothing to look for
    }
    // The search resumes behind the inserted text, so a replacement containing `from` cannot loop
    // forever. Replacing "a" by "aa" in "aba" gives "aaba", goes on from index 2, finds the last
    // "a" at 3 and ends with "aabaa".
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string Manager::formatNumber(long long n) {
    // Negating in unsigned arithmetic avoids the overflow that `-n` would cause for the smallest
    // long long.
    unsigned long long magnitude =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        // Digits are taken from the right, with a comma before each further group of three:
        // 1234567 becomes "1,234,567", while 123 gets none because the loop ends first.
        if (count > 0 && count % 3 == 0) {
            grouped.insert(grouped.begin(), ',');
        }
        grouped.insert(grouped.begin(), *it);
        ++count;
    }
    return n < 0 ? "-" + grouped : grouped;
}

// --- sound ---

void Manager::applyVolumes() {
    // An absent flag counts as on. Switching sound off only sets both volumes to zero; music keeps
    // running silently.
    Director* director = Director::get();
    bool on = director->preferences().getIntegerForKey(keys::kSoundFlag, 1) == 1;
    director->audio().setEffectsVolume(on ? 0.5f : 0.0f);
    director->audio().setBackgroundMusicVolume(on ? 1.0f : 0.0f);
}

// `track` matters only when no music is playing; otherwise the call just refreshes the volumes. To
// change tracks the old one must be stopped first, as `changeSound` does.
void Manager::sound(int track) {
    Director* director = Director::get();
    if (!director) {
        return;
    }
    applyVolumes();
    if (!director->audio().isBackgroundMusicPlaying()) {
        char name[32];
        // Track 1 gives "sounds/bgm01.mp3". Even an 11-character int needs only 26 bytes with the
        // terminator, so 32 are enough.
        std::snprintf(name, sizeof name, "sounds/bgm%02d.mp3", track);
        director->audio().playBackgroundMusic(name, true);
    }
}

void Manager::sound() {
    Director* director = Director::get();
    if (!director) {
        return;
    }
    sound(director->preferences().getIntegerForKey(keys::kBgm, 1));
}

void Manager::changeSound() {
    Director::get()->audio().stopBackgroundMusic(true);
    sound();
}

// The choice is stored as well, so a later `sound()` without a track picks the same music.
void Manager::changeSound(int track) {
    auto& prefs = Director::get()->preferences();
    prefs.setIntegerForKey(keys::kBgm, track);
    prefs.flush();
    Director::get()->audio().stopBackgroundMusic(true);
    sound(track);
}

void Manager::preloadSound() {
    Director* director = Director::get();
    applyVolumes();
    auto& audio = director->audio();
    audio.preloadBackgroundMusic("sounds/bgm01.mp3");
    audio.preloadBackgroundMusic("sounds/bgm02.mp3");
    for (const char* effect :
         {"sounds/effect_button.mp3", "sounds/effect_cat.ogg", "sounds/effect_coin.mp3",
          "sounds/effect_enter.mp3", "sounds/effect_menu.mp3", "sounds/effect_get.mp3"}) {
        audio.preloadEffect(effect);
    }
}

// Does not set the volumes itself: the effect plays at the level last applied by `sound` or
// `preloadSound`.
void Manager::playEffect(const std::string& name) {
    if (Director* director = Director::get()) {
        director->audio().playEffect(name);
    }
}

// --- data and reminders ---

Table Manager::getCsvData(const std::string& name) const {
    return TableLoader::load(Director::get()->files(), name);
}

void Manager::registerPush() {
    Director* director = Director::get();
    if (!director) {
        return;
    }
    // The table is passed as a function so that it is read only if reminders are on. It is called
    // before `schedule` returns.
    Reminders::schedule(director->preferences(), director->files(), director->wallClock().now(),
                        [this] { return getCsvData("csv/time.csv"); });
}

void Manager::cancelPush() {
    Reminders::cancelAll();
}

} // namespace game
