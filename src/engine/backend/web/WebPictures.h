#pragma once

#include <string>

namespace engine {

// The game's pictures as the browser decodes them, on its own threads, from the moment the
// content is in the page's memory (src/runtime/web/page/mirumoko-pictures.js: Mirumoko.pictures).
// A picture's size is known at once, from its file's header; its pixels once it is decoded.
class WebPictures {
public:
    enum class Upload { Done, Waiting, Failed };

    // The size in pixels of the picture the game asks for by this path; false when the content
    // has no such picture.
    static bool size(const std::string& path, int& width, int& height);
    // Puts the decoded picture into the 2D texture bound in the current WebGL context, exactly
    // as its file holds it. Waiting: not decoded yet, and it is decoded before any other.
    static Upload uploadIntoBoundTexture(const std::string& path);
    // True when uploadIntoBoundTexture would not wait; if not, the picture is decoded next.
    static bool ready(const std::string& path);
};

} // namespace engine
