#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/PictureSizes.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class DecodedPicture;
class DrawList;
class FileUtils;
class PictureDecoder;
class Renderer;

// Pictures by name, loaded once. A picture that cannot be loaded is logged once and kept as
// a missing texture, which draws as a labelled box. A picture listed in the content's
// picture sizes (PictureSizes) gets its design size from there; the rest are their pixels.
//
// A picture in use that no frame shows gives its pixels back to the renderer when another
// picture is loaded, that is when memory would grow: one not shown since it was handed out
// (a sprite built hidden: a food not added yet, a help page not turned to) once a frame has
// gone by without it, one shown before (a view looked away from, a hint between blinks) once
// kUnshownFrames have. Frames in which a new screen is not drawn yet (built, the old one
// fading out) do not count. So does a picture only the cache holds that was handed out on
// the screen now running (a dialog's, closed), once kUnshownFrames have gone by without it;
// those of the screens before wait whole for a screen come back to, within
// trimUnusedTextures' budget. A picture giving its pixels back stays loaded, and the renderer
// makes the same pixels again from its file when it is next drawn.
class TextureCache {
public:
    TextureCache(Renderer& renderer, const FileUtils& files);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    RefPtr<Texture> addImage(const std::string& name);
    // Once a frame, with the frame's draw list: the pictures it draws are shown in this frame.
    void noteShown(const DrawList& list, bool counts = true);
    // A new screen is running from this frame on.
    void noteScreenStarted() { screenFrame_ = frame_; }
    static constexpr std::uint64_t kUnshownFrames = 60; // a second
    // True when a picture is loaded (in use or kept).
    bool isLoaded(const std::string& name) const { return textures_.count(name) != 0; }

    // Pictures a screen about to be built will ask for: where the renderer can, they are
    // decoded on another thread now (or, where the renderer's pictures are decoded elsewhere,
    // before the others), and their textures made a few at a time by loadDecodedAhead, so that
    // building the screen finds them loaded. A picture asked for before its turn is loaded as
    // usual (or waited for while it is being decoded).
    void decodeAhead(const std::vector<std::string>& names);
    // Makes the textures of pictures decoded ahead, about maxBytes of pixels a call (at least
    // one picture when any is ready); they are kept as unused pictures until asked for.
    void loadDecodedAhead(std::size_t maxBytes);
    // True while pictures asked for ahead are still waiting to be loaded.
    bool decodingAhead() const;
    // Drops the pictures that nothing but the cache holds.
    void removeUnusedTextures();
    // Drops one picture if nothing but the cache holds it: one a screen knows it will not show
    // again soon.
    void removeUnusedTexture(const std::string& name);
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
    // Loads a picture decoded ahead (null: it could not be, and is loaded as usual).
    void loadDecoded(Texture& texture, DecodedPicture* picture);
    // Gives back the pixels of the pictures in use that no frame shows (see above); called as
    // a picture is about to be loaded.
    void releaseUnshown();

    Renderer& renderer_;
    const FileUtils& files_;
    struct Entry {
        RefPtr<Texture> texture;
        std::uint64_t lastAsked = 0;
        // The frame it was handed out in when nothing else held it (a screen built, or come
        // back to); 0 for a picture decoded ahead and not asked for yet.
        std::uint64_t askedFrame = 0;
        // The frame it was last shown or handed out in when its pixels were given back: they
        // are back once it is shown again.
        std::optional<std::uint64_t> releasedAt;
    };
    void unload(Texture& texture);
    // Gives a loaded picture its design size, reading the list of them the first time.
    void applyDesignSize(Texture& texture);

    std::unordered_map<std::string, Entry> textures_;
    std::uint64_t asks_ = 0;
    std::uint64_t frame_ = 0;       // frames noted by noteShown
    std::uint64_t screenFrame_ = 0; // the frame the running screen started in
    std::unordered_set<std::string> reportedMissing_;
    std::unique_ptr<PictureDecoder> decoder_; // made with the first pictures decoded ahead
    // Pictures asked for ahead from a renderer that decodes them elsewhere, in the order asked.
    struct Waiting {
        std::string name;
        std::string fullPath;
    };
    std::deque<Waiting> decodedElsewhere_;
    std::optional<PictureSizes> designSizes_; // read with the first picture loaded
};

} // namespace engine
