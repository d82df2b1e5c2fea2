#pragma once

#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"

#include <array>
#include <functional>
#include <string>

namespace game {

// What a button, a tab or a dialog's answer calls; the sender is the node tapped.
using Callback = std::function<void(engine::Node* sender)>;

// The builders every screen places its pictures, buttons, texts and navigation rows with, so
// that all screens place things the same way.
namespace ui {

// --- picture paths ---
inline std::string locale() {
    return "ja";
}
inline std::string imageDir() {
    return locale() + "/images";
}
inline std::string imagePath(const std::string& name) {
    return imageDir() + "/" + name;
}

// --- builders ---
// The w x h area of a picture from (sx, sy), centred at (x, y); added to `layer` with z unless
// the layer is null.
engine::RefPtr<engine::Sprite> showImage(engine::Node* layer, const std::string& name, int z,
                                         float x, float y, float w, float h, float sx = 0,
                                         float sy = 0);
// The same sprite with its lower-left corner at (x, y).
engine::RefPtr<engine::Sprite> showImagePositionZero(engine::Node* layer, const std::string& name,
                                                     int z, float x, float y, float w, float h,
                                                     float sx = 0, float sy = 0);
// A button centred at (x, y); an empty pressed picture means the normal one, an empty normal
// picture an invisible button. Not added anywhere.
engine::RefPtr<engine::MenuItemSprite> getMenuItem(engine::Node* layer, int tag,
                                                   const std::string& normal,
                                                   const std::string& pressed, int z,
                                                   Callback callback, float x, float y, float w,
                                                   float h, float sx = 0, float sy = 0);
engine::RefPtr<engine::MenuItemSprite> getMenuItem(engine::Node* layer, int tag,
                                                   const std::string& normal, int z,
                                                   Callback callback, float x, float y, float w,
                                                   float h, float sx = 0, float sy = 0);
// The button alone in a new menu at (0, 0), added to `layer` with z.
engine::RefPtr<engine::Menu> showMenu(engine::Node* layer, int tag, const std::string& normal,
                                      const std::string& pressed, int z, Callback callback, float x,
                                      float y, float w, float h, float sx = 0, float sy = 0);
engine::RefPtr<engine::Menu> showMenu(engine::Node* layer, int tag, const std::string& normal,
                                      int z, Callback callback, float x, float y, float w, float h,
                                      float sx = 0, float sy = 0);
// A label in "Arial" wrapping at `width`, its top-left corner at (x, y).
engine::RefPtr<engine::Label> showText(engine::Node* layer, const std::string& text, float fontSize,
                                       engine::Color3B color, int z, float x, float y, float width,
                                       engine::TextAlignment alignment);

// --- navigation rows ---
// The six tabs along the top of a main screen: front, back, puzzle, shop, album, settings.
// `selected` is 0 front, 1 back, 2 shop, 3 album, 4 settings (anything else: none).
void showSixTabFooter(engine::Node* layer, int selected, const std::array<Callback, 6>& actions);
// The five tabs along the bottom: front, back, shop, letters, album; `selected` 0..4.
void showFiveTabFooter(engine::Node* layer, int selected, const std::array<Callback, 5>& actions);
// Decodes ahead the large pictures of the screen behind a tab of the six-tab footer.
void decodeTabAhead(int tab);

// --- texts ---
std::string strReplace(std::string text, const std::string& from, const std::string& to);
std::string formatNumber(long long n);

} // namespace ui

} // namespace game
