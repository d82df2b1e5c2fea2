/*
 * Shows a titled screen with a fixed second line of text and the six-tab footer. scene() wraps the
 * layer from create() in a scene of its own, and init() draws everything once. Leaving goes
 * through the Manager singleton's switching methods.
 */
#include "game/app/PlaceholderScreen.h"

#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "game/app/Manager.h"

namespace game {

engine::RefPtr<engine::Scene> PlaceholderScreen::scene(const std::string& title) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(create(title));
    return scene;
}

engine::RefPtr<PlaceholderScreen> PlaceholderScreen::create(const std::string& title) {
    auto screen = engine::makeRef<PlaceholderScreen>();
    // Set before init(), which draws the title; a later change would not reach the label.
    screen->title_ = title;
    screen->init();
    return screen;
}

bool PlaceholderScreen::init() {
    engine::Layer::init();
    Manager* manager = Manager::getInstance();
    engine::Size size = engine::Director::get()->getVisibleSize();
    addChild(engine::LayerColor::create({250, 236, 214, 255}), 0);
    manager->showText(this, title_, 40, {110, 70, 40}, 10, 0, size.height / 2 + 40, size.width,
                      engine::TextAlignment::Center);
    manager->showText(this, "じゅんびちゅう", 28, {150, 110, 80}, 10, 0, size.height / 2 - 20,
                      size.width, engine::TextAlignment::Center);
    // The callbacks capture nothing, so they do not depend on this layer still existing when they
    // run. The third one is empty and its tab leads nowhere.
    manager->showSixTabFooter(
        this, -1,
        {[](engine::Node*) { Manager::getInstance()->gotoFront(); },
         [](engine::Node*) { Manager::getInstance()->gotoBack(); }, [](engine::Node*) {},
         [](engine::Node*) { Manager::getInstance()->gotoShop(); },
         [](engine::Node*) { Manager::getInstance()->gotoAlbum(); },
         [](engine::Node*) { Manager::getInstance()->switchTo(Screen::Settings); }});
    return true;
}

} // namespace game
