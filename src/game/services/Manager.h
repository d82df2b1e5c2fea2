#pragma once

#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawList.h"
#include "game/data/Table.h"
#include "game/services/ScreenNames.h"

#include <array>
#include <functional>
#include <string>

namespace game {

// The app-wide helper every screen uses: scene switches, the shared builders of pictures,
// buttons and texts, sound, the table loader and the reminders. It holds no game state; the
// one thing it is given is the factory that builds a screen by its name, which the app installs
// at launch (it sits above every screen, the Manager below them).
class Manager {
public:
    using Callback = std::function<void(engine::Node* sender)>;
    using SceneFactory = std::function<engine::RefPtr<engine::Scene>(Screen)>;

    // A switch fades through black for this long unless the caller says otherwise.
    static constexpr float kSwitchFade = 1.0f;

    // The one instance, made on the first call and kept for the whole process. Asking for it
    // touches no cache: the pictures no screen uses are trimmed at each switch (switchTo),
    // down to the director's budget.
    static Manager* getInstance();

    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // --- scene switches (each writes its keys, resumes the director, fades 1 s through black) ---
    void gotoFront();
    void gotoBack();
    void gotoShop();
    void gotoLetters();
    void gotoAlbum();
    void gotoDummy() {}
    // Schedules the reminders and ends the main loop.
    void endGame();
    // The switch every screen uses: builds the target through the installed factory and fades
    // into it (nothing happens, and an error is logged, when no factory is installed).
    void switchTo(Screen screen, float fadeSeconds = kSwitchFade);
    // The same with a scene the caller built (a screen handing something to its successor).
    void switchTo(const engine::RefPtr<engine::Scene>& scene, float fadeSeconds = kSwitchFade);
    // Installs the factory the switches build their targets with.
    void setSceneFactory(SceneFactory factory) { sceneFactory_ = std::move(factory); }

    // Advert and sound-mode hooks of the phone build; nothing to do on this platform.
    void initialize() {}
    void showAdIcon(const std::string&, float, float, float) {}
    void hideAdIcon(const std::string&) {}
    void showBanner() {}
    void hideBanner() {}
    void switchSoundMode() {}
    void loadSoundMode() {}

    // --- picture paths ---
    std::string getLocale() const { return "ja"; }
    std::string getDirImage() const { return getLocale() + "/images"; }
    std::string getPathImage(const std::string& name) const { return getDirImage() + "/" + name; }
    // Decodes ahead the large pictures of the screen behind a tab of the six-tab footer.
    void decodeTabAhead(int tab) const;

    // --- builders ---
    // The w x h area of a picture from (sx, sy), centred at (x, y); added to `layer` with z
    // unless the layer is null.
    engine::RefPtr<engine::Sprite> showImage(engine::Node* layer, const std::string& name, int z,
                                             float x, float y, float w, float h, float sx = 0,
                                             float sy = 0);
    // The same sprite with its lower-left corner at (x, y).
    engine::RefPtr<engine::Sprite> showImagePositionZero(engine::Node* layer,
                                                         const std::string& name, int z, float x,
                                                         float y, float w, float h, float sx = 0,
                                                         float sy = 0);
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
                                          const std::string& pressed, int z, Callback callback,
                                          float x, float y, float w, float h, float sx = 0,
                                          float sy = 0);
    engine::RefPtr<engine::Menu> showMenu(engine::Node* layer, int tag, const std::string& normal,
                                          int z, Callback callback, float x, float y, float w,
                                          float h, float sx = 0, float sy = 0);
    // A label in "Arial" wrapping at `width`, its top-left corner at (x, y).
    engine::RefPtr<engine::Label> showText(engine::Node* layer, const std::string& text,
                                           float fontSize, engine::Color3B color, int z, float x,
                                           float y, float width, engine::TextAlignment alignment);

    // --- navigation rows ---
    // The six tabs along the top of a main screen: front, back, puzzle, shop, album, settings.
    // `selected` is 0 front, 1 back, 2 shop, 3 album, 4 settings (anything else: none).
    void showSixTabFooter(engine::Node* layer, int selected,
                          const std::array<Callback, 6>& actions);
    // The five tabs along the bottom: front, back, shop, letters, album; `selected` 0..4.
    void showFiveTabFooter(engine::Node* layer, int selected,
                           const std::array<Callback, 5>& actions);

    // --- texts ---
    static std::string strReplace(std::string text, const std::string& from, const std::string& to);
    static std::string formatNumber(long long n);

    // --- sound ---
    void sound(int track);
    void sound();
    void changeSound();
    void changeSound(int track);
    void preloadSound();
    void playEffect(const std::string& name);

    // --- data and reminders ---
    Table getCsvData(const std::string& name) const;
    void registerPush();
    void cancelPush();

private:
    Manager() = default;
    void applyVolumes();

    SceneFactory sceneFactory_;
};

} // namespace game
