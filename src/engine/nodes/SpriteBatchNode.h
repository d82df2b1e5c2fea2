#pragma once

#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"

#include <string>

namespace engine {

// A parent for many sprites cut from one picture (a sheet). Its children draw as usual; the
// renderer joins consecutive quads of one texture into a single batch.
class SpriteBatchNode : public Node {
public:
    static constexpr size_t kDefaultCapacity = 29;

    // The picture file, resolved through the search paths; capacity is the expected number of
    // sprites, a hint only.
    static RefPtr<SpriteBatchNode> create(const std::string& file,
                                          size_t capacity = kDefaultCapacity);

    const RefPtr<Texture>& getTexture() const { return texture_; }
    size_t getCapacity() const { return capacity_; }
    // A sprite of a region of the sheet (in pixels from its top-left corner), not yet added.
    RefPtr<Sprite> createSprite(const Rect& rect) const;

private:
    RefPtr<Texture> texture_;
    size_t capacity_ = kDefaultCapacity;
};

} // namespace engine
