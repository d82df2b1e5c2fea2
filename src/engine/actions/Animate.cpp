/*
 * Turns an action's progress from 0 to 1 into a frame index and puts that frame's texture and
 * rectangle on a sprite. The start saves the sprite's own picture, updates touch the sprite only
 * when the index changes, and the stop may put the saved picture back.
 */
#include "engine/actions/Animate.h"

#include "engine/nodes/Sprite.h"

#include <algorithm>

namespace engine {
namespace {

// Zero loops count as one, as in update; 4 frames at 0.1 s with 2 loops last 0.8 s.
float lengthOf(const Animation* animation) {
    if (!animation) {
        return 0;
    }
    return animation->getDuration() * static_cast<float>(std::max(animation->getLoops(), 1u));
}

} // namespace

RefPtr<Animate> Animate::create(const RefPtr<Animation>& animation) {
    return makeRef<Animate>(animation);
}

Animate::Animate(const RefPtr<Animation>& animation)
    : ActionInterval(lengthOf(animation.get())), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    shown_ = kNoFrame;
    if (sprite_) {
        originalTexture_ = sprite_->getTexture();
        originalRect_ = sprite_->getTextureRect();
    }
}

void Animate::update(float t) {
    if (!sprite_ || !getTarget() || !animation_ || animation_->getFrames().empty()) {
        return;
    }
    if (getDuration() <= 0) {
        t = 1;
    }
    const auto& frames = animation_->getFrames();
    const size_t count = frames.size();
    const size_t total = count * std::max(animation_->getLoops(), 1u);
    // The last frame stays up at the very end rather than wrapping round to the first.
    size_t index = std::min(total - 1, static_cast<size_t>(t * static_cast<float>(total)));
    // With 4 frames and 2 loops total is 8, so t = 0.65 gives index 5 and frame 1.
    size_t frame = index % count;
    if (frame != shown_) {
        shown_ = frame;
        sprite_->setTexture(frames[frame].texture);
        sprite_->setTextureRect(frames[frame].rect);
    }
}

void Animate::stop() {
    // This must come before sprite_ is cleared; a second stop then finds it null and restores
    // nothing.
    if (sprite_ && getTarget() && animation_ && animation_->getRestoreOriginalFrame()) {
        sprite_->setTexture(originalTexture_);
        sprite_->setTextureRect(originalRect_);
    }
    sprite_ = nullptr;
    originalTexture_.reset();
    ActionInterval::stop();
}

} // namespace engine
