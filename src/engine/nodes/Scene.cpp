/*
 * Builds a root node as large as the design size, placed by its lower-left corner but scaled about
 * its centre.
 */
#include "engine/nodes/Scene.h"

#include "engine/nodes/SceneHost.h"

namespace engine {

RefPtr<Scene> Scene::create() {
    RefPtr<Scene> scene = makeRef<Scene>();
    scene->init();
    return scene;
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    if (SceneHost* host = SceneHost::get()) {
        setContentSize(host->getWinSize());
    }
    return true;
}

} // namespace engine
