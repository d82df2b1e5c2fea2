#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class DrawList;

enum class ImageFormat { Png, Jpeg };

// The pixels of a picture file decoded apart from its texture, so that a screen's pictures
// can be decoded ahead on another thread; what it holds is the backend's own.
class DecodedPicture {
public:
    DecodedPicture(int width, int height) : width_(width), height_(height) {}
    DecodedPicture(const DecodedPicture&) = delete;
    DecodedPicture& operator=(const DecodedPicture&) = delete;
    virtual ~DecodedPicture() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t bytes() const {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    }

private:
    int width_;
    int height_;
};

// What a backend must offer the engine: pictures, text metrics and drawing a frame.
// Draw lists are in design points; the backend maps them onto its output.
class Renderer {
public:
    struct LoadedTexture {
        std::uint32_t handle = 0;
        int width = 0;
        int height = 0;
    };

    virtual ~Renderer() = default;

    // The design area the draw lists use; the backend fits it onto its output (show-all).
    virtual void setDesignSize(Size size) = 0;

    // Loads a picture file; false when it cannot be read or decoded.
    virtual bool loadTexture(const std::string& fullPath, LoadedTexture& loaded) = 0;
    virtual void unloadTexture(std::uint32_t handle) = 0;
    // The picture stays loaded (its handle and size) but may give back its pixels: one that
    // nothing has drawn for a while. A backend that does makes them again from the file when
    // the picture is next drawn, the same pixels as at load; by default they stay.
    virtual void releasePixels(std::uint32_t /*handle*/) {}

    // Decoding ahead, for backends that can decode on any thread (decodesOnAnyThread):
    // decodePicture may be called from any thread and gives null when the file cannot be read
    // or decoded; loadDecodedTexture makes the texture of its result on the main thread, as
    // loadTexture would have from the file. A backend without it loads every picture through
    // loadTexture.
    virtual bool decodesOnAnyThread() const { return false; }
    virtual std::unique_ptr<DecodedPicture> decodePicture(const std::string& /*fullPath*/) const {
        return nullptr;
    }
    virtual bool loadDecodedTexture(const std::string& fullPath, DecodedPicture& /*picture*/,
                                    LoadedTexture& loaded) {
        return loadTexture(fullPath, loaded);
    }

    // Decoding elsewhere, for backends whose pictures are decoded by someone else while the
    // game runs (a browser, on its own threads): pictureDecoded is true once loadTexture would
    // make a picture's texture without waiting, and when it is not, asks for that picture to be
    // decoded before the others. The texture cache loads the pictures asked for ahead as they
    // become ready.
    virtual bool decodesInBackground() const { return false; }
    virtual bool pictureDecoded(const std::string& /*fullPath*/) { return true; }

    // The graphics context was made again (the old one and all it held are gone): forget the
    // drawing state kept for the old one, make again what the renderer itself kept on it
    // (shaders, rendered text, primitive drawing) and restore the default settings. Loaded
    // pictures keep their handles; the texture cache loads them again afterwards.
    virtual void restoreGraphicsState() = 0;

    // Width in design points of one line of UTF-8 text at a font size.
    virtual float measureText(std::string_view utf8, float fontSize) = 0;
    // Distance between two lines of text at a font size.
    virtual float lineHeight(float fontSize) = 0;

    // Draws a frame onto the output (a window or the headless surface).
    virtual void render(const DrawList& list) = 0;
    // Draws a frame onto an output that shows `shown`, the list drawn last: a backend that
    // keeps its last frame redraws only where the two differ. By default the whole frame.
    virtual void renderChanges(const DrawList& list, const DrawList& /*shown*/) { render(list); }

    // Gets a renderToFile of a list like this one ready, a moment before it is asked for:
    // the pictures it would read again from their files start decoding on another thread
    // and its text is rendered (a backend that keeps no separate off-screen pictures does
    // nothing). Nothing is drawn.
    virtual void prepareOffscreen(const DrawList& /*list*/) {}

    // Draws a list off screen at design size and saves the given design rectangle to a file.
    virtual bool renderToFile(const DrawList& list, const Rect& region, const std::string& path,
                              ImageFormat format) = 0;
};

} // namespace engine
