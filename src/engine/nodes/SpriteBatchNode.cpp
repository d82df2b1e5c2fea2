#include "engine/nodes/SpriteBatchNode.h"

#include "engine/nodes/SceneHost.h"
#include "engine/render/TextureCache.h"

namespace engine {

RefPtr<SpriteBatchNode> SpriteBatchNode::create(const std::string& file, size_t capacity) {
    RefPtr<SpriteBatchNode> batch = makeRef<SpriteBatchNode>();
    if (SceneHost* host = SceneHost::get()) {
        batch->texture_ = host->textures().addImage(file);
    } else {
        // Without a host nothing can be loaded: the sheet draws as missing boxes.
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
