/*
 * Switches screens through static functions, with a scene factory shared by them all as the only
 * state. The `goto` calls store any value the target needs, then name a screen; `switchTo` has the
 * factory build it and passes the scene to the overload that resumes the director, trims its cache
 * and starts the fade. The factory must be installed before the first switch by name.
 */
#include "game/services/Navigator.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/services/Reminders.h"

#include <utility>

namespace game {

using engine::Director;

namespace {

// Kept inside a function so that it exists by the first use, whatever the order in which static
// objects are constructed. This is separate from the factory `Manager` holds: installing one does
// not install the other.
Navigator::SceneFactory& sceneFactory() {
    static Navigator::SceneFactory factory;
    return factory;
}

} // namespace

void Navigator::setSceneFactory(SceneFactory factory) {
    sceneFactory() = std::move(factory);
}

void Navigator::switchTo(Screen screen, float fadeSeconds) {
    if (!sceneFactory()) {
        engine::logTagged(engine::LogLevel::Error, "Navigator", "no screen factory to build %s",
                          screenTitle(screen));
        return;
    }
    switchTo(sceneFactory()(screen), fadeSeconds);
}

void Navigator::switchTo(const engine::RefPtr<engine::Scene>& scene, float fadeSeconds) {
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

void Navigator::gotoFront() {
    auto& prefs = Director::get()->preferences();
    // Stored before the switch, because the factory runs inside `switchTo` and must build the
    // screen with the new value in place.
    prefs.setIntegerForKey(keys::kViewMode, 0);
    prefs.flush();
    switchTo(Screen::Pot);
}

void Navigator::gotoBack() {
    auto& prefs = Director::get()->preferences();
    prefs.setIntegerForKey(keys::kViewMode, 1);
    prefs.flush();
    switchTo(Screen::Pot);
}

void Navigator::gotoShop() {
    switchTo(Screen::ItemShop);
}

void Navigator::gotoLetters() {
    auto& prefs = Director::get()->preferences();
    prefs.setIntegerForKey(keys::kLetterAlbumOffset, 0);
    prefs.flush();
    switchTo(Screen::Letters);
}

void Navigator::gotoAlbum() {
    auto& prefs = Director::get()->preferences();
    prefs.setIntegerForKey(keys::kAlbumCharaOffset, 0);
    prefs.flush();
    switchTo(Screen::CharaAlbum);
}

void Navigator::endGame() {
    // Comes before `end`, and checks for a director itself.
    Reminders::scheduleNow();
    if (Director* director = Director::get()) {
        director->end();
    }
}

} // namespace game
