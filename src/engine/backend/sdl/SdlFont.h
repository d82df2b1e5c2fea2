#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>

namespace engine {

// The one TrueType face every label is drawn with: a face with Japanese glyphs found through
// fontconfig (the game asks for "Arial"; on the desktop that name maps here). Metrics are
// taken at a large reference size and scaled, so the width of a text grows linearly with the
// font size and does not depend on how large the output is drawn.
class SdlFont {
public:
    // The file of a face with Japanese coverage, best match for "Arial:lang=ja" first; empty
    // when fontconfig knows none.
    static std::string findJapaneseFontFile();

    explicit SdlFont(std::string path);
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;
    ~SdlFont();

    bool isValid() const { return reference_ != nullptr; }
    const std::string& path() const { return path_; }

    // Width of one line in design points at a font size.
    float measure(std::string_view utf8, float fontSize);
    // Distance between two lines at a font size.
    float lineHeight(float fontSize) const;

    // The face at a whole pixel size (opened once per size); null when the file cannot be read.
    TTF_Font* atPixelSize(int pixels);
    // One line in white with its coverage in the alpha channel; null for an empty line.
    SDL_Surface* renderLine(const std::string& utf8, int pixels);

private:
    static constexpr int kReferenceSize = 100;

    std::string path_;
    TTF_Font* reference_ = nullptr;
    std::map<int, TTF_Font*> sizes_;
};

} // namespace engine
