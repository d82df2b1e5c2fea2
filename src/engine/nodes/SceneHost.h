#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class Node;
class Renderer;
class TextureCache;

// What nodes ask of whatever runs their scene (the director): the design size, the picture
// cache, text measuring, and the registrations for touches and keys. Nodes made while there is
// no host still work: they take the default design size, draw their pictures as missing boxes
// and measure text roughly. One host at a time: while it lives, SceneHost::get() returns it.
class SceneHost {
public:
    SceneHost(const SceneHost&) = delete;
    SceneHost& operator=(const SceneHost&) = delete;

    // The host of the running app; null when there is none.
    static SceneHost* get();

    virtual Size getWinSize() const = 0;
    virtual TextureCache& textures() = 0;
    virtual Renderer& renderer() const = 0;

    // A layer's claim on touches while it is in the running scene (not owned).
    virtual void addTouchHandler(Node* node, int priority, bool swallows) = 0;
    virtual void removeTouchHandler(Node* node) = 0;
    // Nodes that receive the back and menu keys (not owned).
    virtual void addKeypadHandler(Node* node) = 0;
    virtual void removeKeypadHandler(Node* node) = 0;

protected:
    SceneHost();
    ~SceneHost();
};

} // namespace engine
