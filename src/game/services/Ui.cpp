/*
 * Builds sprites, buttons, labels and navigation rows, and holds two text helpers. The button
 * builders form a chain: showMenu wraps one item from getMenuItem in a menu of its own, and
 * getMenuItem takes its pictures from showImage with a null layer, so that they go into the item
 * and not onto the layer. The footers lay out a row of such menus and swap the selected tab's
 * action for one that does nothing.
 */
#include "game/services/Ui.h"

#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"

#include <array>
#include <string>
#include <vector>

namespace game::ui {

using engine::Director;
using engine::RefPtr;

// --- builders ---

RefPtr<engine::Sprite> showImage(engine::Node* layer, const std::string& name, int z, float x,
                                 float y, float w, float h, float sx, float sy) {
    RefPtr<engine::Sprite> sprite = engine::Sprite::create(imagePath(name), {sx, sy, w, h});
    sprite->setPosition(x, y);
    if (layer) {
        layer->addChild(sprite, z);
    }
    return sprite;
}

// Asks showImage for a sprite without a layer, so that it is added here once, after its anchor has
// moved to the lower-left corner.
RefPtr<engine::Sprite> showImagePositionZero(engine::Node* layer, const std::string& name, int z,
                                             float x, float y, float w, float h, float sx,
                                             float sy) {
    RefPtr<engine::Sprite> sprite = showImage(nullptr, name, z, x, y, w, h, sx, sy);
    sprite->setAnchorPoint({0, 0});
    if (layer) {
        layer->addChild(sprite, z);
    }
    return sprite;
}

RefPtr<engine::MenuItemSprite> getMenuItem(engine::Node*, int tag, const std::string& normal,
                                           const std::string& pressed, int, Callback callback,
                                           float x, float y, float w, float h, float sx, float sy) {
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
        // Both sprites are cut from the same (sx, sy) area, so a pressed picture has to share the
        // normal one's layout.
        pressedSprite =
            showImage(nullptr, pressed.empty() ? normal : pressed, 0, 0, 0, w, h, sx, sy);
    }
    RefPtr<engine::MenuItemSprite> item =
        engine::MenuItemSprite::create(normalSprite, pressedSprite, std::move(callback));
    item->setTag(tag);
    item->setPosition(x, y);
    return item;
}

RefPtr<engine::MenuItemSprite> getMenuItem(engine::Node* layer, int tag, const std::string& normal,
                                           int z, Callback callback, float x, float y, float w,
                                           float h, float sx, float sy) {
    return getMenuItem(layer, tag, normal, "", z, std::move(callback), x, y, w, h, sx, sy);
}

RefPtr<engine::Menu> showMenu(engine::Node* layer, int tag, const std::string& normal,
                              const std::string& pressed, int z, Callback callback, float x,
                              float y, float w, float h, float sx, float sy) {
    RefPtr<engine::MenuItemSprite> item =
        getMenuItem(layer, tag, normal, pressed, z, std::move(callback), x, y, w, h, sx, sy);
    RefPtr<engine::Menu> menu = engine::Menu::create();
    menu->addChild(item);
    // At (0, 0) the menu adds no offset, so the item's x and y read as positions in the layer.
    menu->setPosition(0, 0);
    if (layer) {
        layer->addChild(menu, z);
    }
    return menu;
}

RefPtr<engine::Menu> showMenu(engine::Node* layer, int tag, const std::string& normal, int z,
                              Callback callback, float x, float y, float w, float h, float sx,
                              float sy) {
    return showMenu(layer, tag, normal, "", z, std::move(callback), x, y, w, h, sx, sy);
}

RefPtr<engine::Label> showText(engine::Node* layer, const std::string& text, float fontSize,
                               engine::Color3B color, int z, float x, float y, float width,
                               engine::TextAlignment alignment) {
    RefPtr<engine::Label> label = engine::Label::create(text, "Arial", fontSize, width, alignment);
    // With the upper-left corner as anchor, a text that wraps onto more lines grows downward from
    // y.
    label->setAnchorPoint({0, 1});
    label->setPosition(x, y);
    label->setColor(color);
    if (layer) {
        layer->addChild(label, z);
    }
    return label;
}

// --- navigation rows ---

void showSixTabFooter(engine::Node* layer, int selected, const std::array<Callback, 6>& actions) {
    // A tab's place in the row and its selection number differ, because the puzzle tab is never
    // selected: selected 2 is the shop, at place 3. Actions go by place.
    struct Tab {
        int tag;
        const char* picture;
        int selection; // -1: never selected
    };
    // The puzzle and shop tabs share tag 1103, so a tag identifies a tab only within that tab's
    // own menu.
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
        // Without the test for -1, a caller passing -1 for no tab would light up the puzzle tab.
        bool isSelected = tab.selection >= 0 && tab.selection == selected;
        Callback action =
            isSelected ? Callback([](engine::Node*) {}) : actions[static_cast<size_t>(i)];
        // The centres run from 82 to 82 + 92 * 5 = 542 past the left edge; each tab is as wide as
        // the step, so neighbours touch without overlapping.
        float x = origin.x + 82 + 92 * static_cast<float>(i);
        RefPtr<engine::Menu> menu =
            showMenu(layer, tab.tag, isSelected ? highlighted : normal, highlighted, 3200,
                     std::move(action), x, top - 65, 92, 82);
        if (!isSelected) {
            // showMenu returns the menu, so the item is fetched from it by the tag it was just
            // given. Only tabs that lead somewhere are dimmed and start decoding on a press.
            auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tab.tag));
            item->setOpacity(150);
            item->setPressCallback([i](engine::Node*) { decodeTabAhead(i); });
        }
    }
}

// Takes a place in the row, 0 to 5, not a selection number: 3 is the shop. The index is not
// checked, so callers must stay in that range.
void decodeTabAhead(int tab) {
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
        names.push_back(imagePath(name));
    }
    Director::get()->textures().decodeAhead(names);
}

void showFiveTabFooter(engine::Node* layer, int selected, const std::array<Callback, 5>& actions) {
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
        // Place, selection and action share one index here. Centres at 64 + 128 * i with a width
        // of 128 cover 640 units from the left edge.
        bool isSelected = i == selected;
        Callback action =
            isSelected ? Callback([](engine::Node*) {}) : actions[static_cast<size_t>(i)];
        showMenu(layer, 1101 + i, isSelected ? highlighted : normal, highlighted, 3200,
                 std::move(action), origin.x + 64 + 128 * static_cast<float>(i), origin.y + 50, 128,
                 100);
    }
}

// --- texts ---

std::string strReplace(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return text; // nothing to look for
    }
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text cannot loop: "a" to "aa" turns "aba" into "aabaa".
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string formatNumber(long long n) {
    // Negating as unsigned keeps the most negative value in range, whose positive counterpart does
    // not fit a long long.
    unsigned long long magnitude =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    int count = 0;
    // Digits are taken from the right, and a comma goes in only when another digit follows a full
    // group of three: 1234567 becomes 1,234,567, while 123 gets none. The sign is added last, so
    // it is not counted as a digit.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (count > 0 && count % 3 == 0) {
            grouped.insert(grouped.begin(), ',');
        }
        grouped.insert(grouped.begin(), *it);
        ++count;
    }
    return n < 0 ? "-" + grouped : grouped;
}

} // namespace game::ui
