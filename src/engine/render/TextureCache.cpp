#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileUtils.h"

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [name, texture] : textures_) {
        if (texture->handle() != 0) {
            renderer_.unloadTexture(texture->handle());
        }
    }
}

RefPtr<Texture> TextureCache::addImage(const std::string& name) {
    auto found = textures_.find(name);
    if (found != textures_.end()) {
        return found->second;
    }
    auto texture = makeRef<Texture>(name, files_.fullPathForFilename(name));
    load(*texture);
    textures_.emplace(name, texture);
    return texture;
}

void TextureCache::load(Texture& texture) {
    Renderer::LoadedTexture loaded;
    if (!texture.name().empty() && renderer_.loadTexture(texture.fullPath(), loaded)) {
        texture.assign(loaded.handle, loaded.width, loaded.height);
        return;
    }
    texture.markMissing();
    if (reportedMissing_.insert(texture.name()).second) {
        logTagged(LogLevel::Warning, "texture", "missing picture \"%s\" (%s)",
                  texture.name().c_str(), texture.fullPath().c_str());
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) {
            if (it->second->handle() != 0) {
                renderer_.unloadTexture(it->second->handle());
            }
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::reloadAllTextures() {
    for (auto& [name, texture] : textures_) {
        if (texture->handle() != 0) {
            renderer_.unloadTexture(texture->handle());
        }
        load(*texture);
    }
}

} // namespace engine
