#include "engine/nodes/Scene.h"

#include "engine/director/Director.h"

namespace engine {

RefPtr<Scene> Scene::create() {
    RefPtr<Scene> scene = makeRef<Scene>();
    scene->init();
    return scene;
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Director* director = Director::get()) {
        setContentSize(director->getWinSize());
    }
    return true;
}

} // namespace engine
