#pragma once

#include "engine/core/RefPtr.h"
#include "engine/nodes/Scene.h"
#include "game/services/ScreenNames.h"

#include <functional>

namespace game {

// The switches between screens: each writes its hand-over keys, resumes the director and
// fades into the target through black. The one thing it is given is the factory that builds a
// screen by its name, which the app installs at launch (it sits above every screen, the
// navigator below them).
class Navigator {
public:
    using SceneFactory = std::function<engine::RefPtr<engine::Scene>(Screen)>;

    // A switch fades through black for this long unless the caller says otherwise.
    static constexpr float kSwitchFade = 1.0f;

    Navigator() = delete;

    static void gotoFront();   // "viewMode" := 0, the pot screen
    static void gotoBack();    // "viewMode" := 1, the pot screen
    static void gotoShop();    // the item shop
    static void gotoLetters(); // the letters list from its first page
    static void gotoAlbum();   // the character album from its first page
    // Schedules the reminders and ends the main loop.
    static void endGame();
    // The switch every screen uses: builds the target through the installed factory and fades
    // into it (nothing happens, and an error is logged, when no factory is installed). The
    // pictures no screen uses are trimmed here, down to the director's budget.
    static void switchTo(Screen screen, float fadeSeconds = kSwitchFade);
    // The same with a scene the caller built (a screen handing something to its successor).
    static void switchTo(const engine::RefPtr<engine::Scene>& scene,
                         float fadeSeconds = kSwitchFade);
    // Installs the factory the switches build their targets with.
    static void setSceneFactory(SceneFactory factory);
};

} // namespace game
