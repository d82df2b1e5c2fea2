#include "engine/backend/web/WebText.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

namespace {

constexpr float kReferenceSize = 100;
// Widths measured at the reference size, by text: a label measures its text again at every
// change of size or width, and its line breaking measures the same words again and again. The
// page's font does not change while it lives; the store starts afresh when it is full.
constexpr std::size_t kMostKnownWidths = 4096;

std::unordered_map<std::string, double>& knownWidths() {
    static std::unordered_map<std::string, double> widths;
    return widths;
}

// The canvas and its font live on the page (src/runtime/web/page/mirumoko-page.js: Mirumoko.text).
EM_JS(double, mirumoko_measure_text, (const char* text, int length, double size),
      { return Mirumoko.text.measure(UTF8ToString(text, length), size); });

EM_JS(double, mirumoko_line_height, (double size), { return Mirumoko.text.lineHeight(size); });

// Draws the line and uploads it into the texture bound to TEXTURE_2D; returns width and height
// packed as width * 65536 + height, or 0.
EM_JS(int, mirumoko_render_line, (const char* text, int length, int pixels),
      { return Mirumoko.text.uploadLine(GLctx, UTF8ToString(text, length), pixels); });

} // namespace

namespace engine {

float WebText::measure(std::string_view utf8, float fontSize) {
    if (utf8.empty()) {
        return 0;
    }
    std::unordered_map<std::string, double>& widths = knownWidths();
    std::string text(utf8);
    auto known = widths.find(text);
    if (known == widths.end()) {
        if (widths.size() >= kMostKnownWidths) {
            widths.clear();
        }
        const double width =
            mirumoko_measure_text(utf8.data(), static_cast<int>(utf8.size()), kReferenceSize);
        known = widths.emplace(std::move(text), width).first;
    }
    return static_cast<float>(known->second) * fontSize / kReferenceSize;
}

float WebText::lineHeight(float fontSize) {
    static const double referenceHeight = mirumoko_line_height(kReferenceSize);
    return static_cast<float>(referenceHeight) * fontSize / kReferenceSize;
}

bool WebText::renderLineIntoBoundTexture(const std::string& utf8, int pixels, int& width,
                                         int& height) {
    if (utf8.empty()) {
        return false;
    }
    const int packed = mirumoko_render_line(utf8.data(), static_cast<int>(utf8.size()),
                                            std::clamp(pixels, 1, 1000));
    if (packed <= 0) {
        return false;
    }
    width = packed / 65536;
    height = packed % 65536;
    return width > 0 && height > 0;
}

} // namespace engine
