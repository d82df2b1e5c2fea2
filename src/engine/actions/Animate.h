#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/Animation.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

#include <cstddef>

namespace engine {

class Sprite;

// Plays a frame animation on a sprite: shows each frame's picture for the animation's delay,
// for as many loops as the animation asks. When it stops (at the end or when stopped) the
// sprite gets its own picture back if the animation says so. On a node that is not a sprite
// it only takes its time.
class Animate : public ActionInterval {
public:
    static RefPtr<Animate> create(const RefPtr<Animation>& animation);

    explicit Animate(const RefPtr<Animation>& animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    Animation* getAnimation() const { return animation_.get(); }

private:
    static constexpr size_t kNoFrame = static_cast<size_t>(-1);

    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr; // the target, when it is a sprite
    RefPtr<Texture> originalTexture_;
    Rect originalRect_;
    size_t shown_ = kNoFrame;
};

} // namespace engine
