/*
 * Holds a plain pointer to the living host, set by its constructor and cleared by its destructor.
 */
#include "engine/nodes/SceneHost.h"

#include <cassert>

namespace engine {
namespace {
SceneHost* current = nullptr;
}

SceneHost::SceneHost() {
    assert(current == nullptr && "one scene host at a time");
    current = this;
}

SceneHost::~SceneHost() {
    current = nullptr;
}

SceneHost* SceneHost::get() {
    return current;
}

} // namespace engine
