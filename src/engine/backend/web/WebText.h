#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text drawn by the browser: the page's Japanese font through a 2D canvas. Widths are measured
// at one reference size and scaled, as the desktop's font does, so that the engine's own line
// breaking sees the same widths at every size.
class WebText {
public:
    // Width in points of one line at a font size.
    static float measure(std::string_view utf8, float fontSize);
    // Distance between two lines at a font size.
    static float lineHeight(float fontSize);
    // Draws one line in white at a pixel size into the bound 2D texture of the current WebGL
    // context; its size in pixels comes back. False for an empty line or when the page has no
    // 2D canvas.
    static bool renderLineIntoBoundTexture(const std::string& utf8, int pixels, int& width,
                                           int& height);
};

} // namespace engine
