#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

#include <string>
#include <vector>

namespace engine {

// One picture of a frame animation: a region of a texture.
struct SpriteFrame {
    RefPtr<Texture> texture;
    Rect rect;
};

// A sequence of frames shown one after the other, `delayPerUnit` seconds each.
class Animation : public Ref {
public:
    static RefPtr<Animation> create(std::vector<SpriteFrame> frames, float delayPerUnit,
                                    unsigned loops = 1);

    const std::vector<SpriteFrame>& getFrames() const { return frames_; }
    void addFrame(SpriteFrame frame) { frames_.push_back(std::move(frame)); }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // Whether the sprite shows its own picture again when the animation ends.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    // Length of one pass through the frames.
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

private:
    std::vector<SpriteFrame> frames_;
    float delayPerUnit_ = 0.1f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace engine
