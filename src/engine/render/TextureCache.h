#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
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
    // Keeps at most keepBytes of pictures that nothing but the cache holds, dropping the ones
    // asked for longest ago first: a screen left and come back to finds its pictures loaded.
    void trimUnusedTextures(std::size_t keepBytes);
    // Pixel bytes of the pictures that nothing but the cache holds.
    std::size_t unusedBytes() const;
    // Loads every picture again, after the graphics context was lost.
    void reloadAllTextures();
    size_t size() const { return textures_.size(); }

private:
    void load(Texture& texture);

    Renderer& renderer_;
    const FileUtils& files_;
    struct Entry {
        RefPtr<Texture> texture;
        std::uint64_t lastAsked = 0;
    };
    void unload(Texture& texture);

    std::unordered_map<std::string, Entry> textures_;
    std::uint64_t asks_ = 0;
    std::unordered_set<std::string> reportedMissing_;
};

} // namespace engine
