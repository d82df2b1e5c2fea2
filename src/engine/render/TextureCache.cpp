/*
 * Hands out one shared texture per picture name and decides when its pixels, or its whole entry,
 * are given up. addImage stamps entries with the ask and frame counts, noteShown stamps the drawn
 * textures, and releaseUnshown compares the two stamps just before another picture is loaded.
 * decodeAhead and loadDecodedAhead fill the same map early, by one of two routes depending on
 * where the renderer decodes. Throughout, a reference count of 1 means that only the map holds the
 * texture, so it has to be tested before another RefPtr to it is made.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace engine {

namespace {

// Four bytes for each pixel held, not for the design size: 256 by 128 pixels give 131072. The
// casts come first so that the product is not worked out in int.
std::size_t pixelBytes(const Texture& texture) {
    return static_cast<std::size_t>(texture.pixelWidth()) *
           static_cast<std::size_t>(texture.pixelHeight()) * 4;
}

} // namespace

TextureCache::TextureCache(Renderer& renderer, const FileUtils& files)
    : renderer_(renderer), files_(files) {}

// Every loaded handle is given back here, so the renderer must outlive the cache. The decoder goes
// first because its decode function holds a reference to that renderer.
TextureCache::~TextureCache() {
    decoder_.reset();
    for (auto& [name, entry] : textures_) {
        unload(*entry.texture);
    }
}

RefPtr<Texture> TextureCache::addImage(const std::string& name) {
    ++asks_;
    auto found = textures_.find(name);
    if (found != textures_.end()) {
        found->second.lastAsked = asks_;
        // Taken up again by a screen (nothing else held it): as good as shown now.
        if (found->second.texture->referenceCount() == 1) {
            found->second.askedFrame = frame_;
        }
        return found->second.texture;
    }
    // Pixels are given back before the new picture takes its own, so that the two do not add up.
    releaseUnshown();
    auto texture = makeRef<Texture>(name, files_.fullPathForFilename(name));
    std::optional<PictureDecoder::Decoded> ahead;
    if (decoder_) {
        ahead = decoder_->take(name);
    }
    if (ahead) {
        loadDecoded(*texture, ahead->picture.get());
    } else {
        load(*texture);
    }
    // A missing picture is stored as well, so asking for it again finds the entry and does not try
    // the file a second time.
    textures_.emplace(name, Entry{texture, asks_, frame_, std::nullopt});
    return texture;
}

// With counts false the pictures are still stamped, but with the number of the last counted frame,
// so no grace period runs down meanwhile.
void TextureCache::noteShown(const DrawList& list, bool counts) {
    if (counts) {
        ++frame_;
    }
    for (const DrawCommand& command : list.commands()) {
        if (command.texture != nullptr) {
            command.texture->markShown(frame_);
        }
    }
}

void TextureCache::releaseUnshown() {
    for (auto& [name, entry] : textures_) {
        const Texture& texture = *entry.texture;
        const bool unused = texture.referenceCount() == 1;
        // Unused, one of an earlier screen's (or decoded ahead) waits for a screen come back to.
        if (texture.handle() == 0 || (unused && entry.askedFrame <= screenFrame_)) {
            continue;
        }
        // Strictly later: a picture stamped as shown in the very frame it was asked for does not
        // yet count as shown since.
        const bool shownSinceAsked = texture.shownFrame() > entry.askedFrame;
        const std::uint64_t since = shownSinceAsked ? texture.shownFrame() : entry.askedFrame;
        const std::uint64_t grace = shownSinceAsked || unused ? kUnshownFrames : 0;
        // Asked for in frame 100, in use and never shown, a picture is released from frame 101 on.
        // Shown last in frame 130, it is kept up to frame 190 and released from 191. An equal
        // releasedAt means its pixels were already given back for this same stamp; being shown
        // again moves the stamp and allows another release.
        if (frame_ - since <= grace || entry.releasedAt == since) {
            continue;
        }
        renderer_.releasePixels(texture.handle());
        entry.releasedAt = since;
    }
}

void TextureCache::decodeAhead(const std::vector<std::string>& names) {
    if (renderer_.decodesInBackground()) {
        for (const std::string& name : names) {
            // Names already loaded or already waiting are skipped, so a picture is queued once
            // however many times it is listed.
            if (name.empty() || textures_.count(name) != 0 ||
                std::any_of(decodedElsewhere_.begin(), decodedElsewhere_.end(),
                            [&name](const Waiting& waiting) { return waiting.name == name; })) {
                continue;
            }
            Waiting waiting{name, files_.fullPathForFilename(name)};
            // Asking puts its decode first.
            renderer_.pictureDecoded(waiting.fullPath);
            decodedElsewhere_.push_back(std::move(waiting));
        }
        return;
    }
    // With neither way of decoding ahead nothing is queued, and addImage loads each picture when
    // it is asked for.
    if (!renderer_.decodesOnAnyThread()) {
        return;
    }
    if (!decoder_) {
        const Renderer& renderer = renderer_;
        decoder_ = std::make_unique<PictureDecoder>(
            [&renderer](const std::string& path) { return renderer.decodePicture(path); });
    }
    for (const std::string& name : names) {
        if (!name.empty() && textures_.count(name) == 0) {
            decoder_->add(name, files_.fullPathForFilename(name));
        }
    }
}

// The budget is tested before each picture, so the last one may pass it: with 1000000 bytes and
// pictures of 524288, two are loaded. Both routes count against the same total.
void TextureCache::loadDecodedAhead(std::size_t maxBytes) {
    std::size_t bytes = 0;
    for (auto it = decodedElsewhere_.begin(); it != decodedElsewhere_.end() && bytes < maxBytes;) {
        if (textures_.count(it->name) != 0) {
            it = decodedElsewhere_.erase(it); // loaded meanwhile
            continue;
        }
        // One that is not decoded yet keeps its place, and those behind it still get their turn.
        if (!renderer_.pictureDecoded(it->fullPath)) {
            ++it;
            continue;
        }
        ++asks_;
        auto texture = makeRef<Texture>(it->name, it->fullPath);
        load(*texture);
        // A missing picture has no pixels, so it counts as one byte to keep the total moving
        // towards the budget.
        bytes += std::max<std::size_t>(pixelBytes(*texture), 1);
        textures_.emplace(it->name, Entry{texture, asks_, 0, std::nullopt});
        it = decodedElsewhere_.erase(it);
    }
    if (!decoder_) {
        return;
    }
    while (bytes < maxBytes) {
        std::optional<PictureDecoder::Decoded> ready = decoder_->takeReady();
        if (!ready) {
            break;
        }
        if (textures_.count(ready->name) != 0) {
            continue; // loaded meanwhile
        }
        ++asks_;
        releaseUnshown();
        auto texture = makeRef<Texture>(ready->name, files_.fullPathForFilename(ready->name));
        loadDecoded(*texture, ready->picture.get());
        textures_.emplace(ready->name, Entry{texture, asks_, 0, std::nullopt});
        bytes += std::max<std::size_t>(pixelBytes(*texture), 1);
    }
}

bool TextureCache::decodingAhead() const {
    return !decodedElsewhere_.empty() || (decoder_ && decoder_->busy());
}

// A null picture, or one the renderer does not accept, falls back to loading from the file.
void TextureCache::loadDecoded(Texture& texture, DecodedPicture* picture) {
    Renderer::LoadedTexture loaded;
    if (picture != nullptr && renderer_.loadDecodedTexture(texture.fullPath(), *picture, loaded)) {
        texture.assign(loaded.handle, loaded.width, loaded.height);
        applyDesignSize(texture);
        return;
    }
    load(texture);
}

void TextureCache::load(Texture& texture) {
    Renderer::LoadedTexture loaded;
    if (!texture.name().empty() && renderer_.loadTexture(texture.fullPath(), loaded)) {
        texture.assign(loaded.handle, loaded.width, loaded.height);
        applyDesignSize(texture);
        return;
    }
    texture.markMissing();
    // The set outlives the entries, so a name is logged once even if its picture is dropped and
    // asked for again.
    if (reportedMissing_.insert(texture.name()).second) {
        logTagged(LogLevel::Warning, "texture", "missing picture \"%s\" (%s)",
                  texture.name().c_str(), texture.fullPath().c_str());
    }
}

// Must follow assign, which sets the design size back to the pixel size. When the list is absent
// or cannot be read a default one is kept, so the file is not looked for with every picture.
void TextureCache::applyDesignSize(Texture& texture) {
    if (!designSizes_) {
        const std::string path = files_.fullPathForFilename(PictureSizes::kFileName);
        const std::optional<std::string> text =
            files_.isFileExist(path) ? files_.readFile(path) : std::nullopt;
        designSizes_ = text ? PictureSizes::parse(*text, path) : PictureSizes();
    }
    if (auto design = designSizes_->find(texture.name())) {
        texture.setDesignSize(design->width, design->height);
    }
}

// The texture keeps its old handle, so a caller has to drop the entry or load it again straight
// after.
void TextureCache::unload(Texture& texture) {
    if (texture.handle() != 0) {
        renderer_.unloadTexture(texture.handle());
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture->referenceCount() == 1) {
            unload(*it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeUnusedTexture(const std::string& name) {
    auto found = textures_.find(name);
    if (found != textures_.end() && found->second.texture->referenceCount() == 1) {
        unload(*found->second.texture);
        textures_.erase(found);
    }
}

// With three unused pictures of 4 MB and 8 MB to keep, the one asked for longest ago goes and the
// loop stops at exactly 8 MB. Erasing from an unordered_map leaves iterators to other elements
// valid, so the collected ones can be used one after another.
void TextureCache::trimUnusedTextures(std::size_t keepBytes) {
    std::vector<decltype(textures_)::iterator> unused;
    std::size_t bytes = 0;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.texture->referenceCount() == 1) {
            unused.push_back(it);
            bytes += pixelBytes(*it->second.texture);
        }
    }
    std::sort(unused.begin(), unused.end(),
              [](auto a, auto b) { return a->second.lastAsked < b->second.lastAsked; });
    for (auto it : unused) {
        if (bytes <= keepBytes) {
            break;
        }
        bytes -= pixelBytes(*it->second.texture);
        unload(*it->second.texture);
        textures_.erase(it);
    }
}

std::size_t TextureCache::unusedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, entry] : textures_) {
        if (entry.texture->referenceCount() == 1) {
            bytes += pixelBytes(*entry.texture);
        }
    }
    return bytes;
}

// Textures are filled in again in place, so sprites holding them need not ask anew. Clearing
// releasedAt lets the fresh pixels be given back later even if the stamp has not moved.
void TextureCache::reloadAllTextures() {
    for (auto& [name, entry] : textures_) {
        unload(*entry.texture);
        load(*entry.texture);
        entry.releasedAt.reset();
    }
}

} // namespace engine
