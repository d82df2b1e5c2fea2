#include "engine/nodes/SpriteBatchNode.h"

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"

namespace engine {

RefPtr<SpriteBatchNode> SpriteBatchNode::create(const std::string& file, size_t capacity) {
    RefPtr<SpriteBatchNode> batch = makeRef<SpriteBatchNode>();
    if (Director* director = Director::get()) {
        batch->texture_ = director->textures().addImage(file);
    } else {
        // Without a director nothing can be loaded: the sheet draws as missing boxes.
        batch->texture_ = makeRef<Texture>(file, file);
        batch->texture_->markMissing();
    }
    batch->capacity_ = capacity;
    batch->init();
    return batch;
}

RefPtr<Sprite> SpriteBatchNode::createSprite(const Rect& rect) const {
    return Sprite::createWithTexture(texture_, rect);
}

} // namespace engine
