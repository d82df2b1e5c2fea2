#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class FileUtils;
class Renderer;

// Pictures by name, loaded once. A picture that cannot be loaded is logged once and kept as
// a missing texture, which draws as a labelled box.
class TextureCache {
public:
    TextureCache(Renderer& renderer, const FileUtils& files) : renderer_(renderer), files_(files) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    RefPtr<Texture> addImage(const std::string& name);
    // Drops the pictures that nothing but the cache holds.
    void removeUnusedTextures();
    // Loads every picture again, after the graphics context was lost.
    void reloadAllTextures();
    size_t size() const { return textures_.size(); }

private:
    void load(Texture& texture);

    Renderer& renderer_;
    const FileUtils& files_;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_set<std::string> reportedMissing_;
};

} // namespace engine
