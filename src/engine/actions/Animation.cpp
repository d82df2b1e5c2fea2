/*
 * Builds a frame animation from its frames, delay and loop count; the restore flag keeps its
 * default of false.
 */
#include "engine/actions/Animation.h"

namespace engine {

RefPtr<Animation> Animation::create(std::vector<SpriteFrame> frames, float delayPerUnit,
                                    unsigned loops) {
    RefPtr<Animation> animation = makeRef<Animation>();
    animation->frames_ = std::move(frames);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

} // namespace engine
