#pragma once

#include <SDL_ttf.h>

#include <future>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The one TrueType face every label is drawn with: a face with Japanese glyphs found through
// fontconfig (the game asks for "Arial"; on the desktop that name maps here). Metrics are
// taken at a large reference size and scaled, so the width of a text grows linearly with the
// font size and does not depend on how large the output is drawn.
//
// The face is opened when the first text is measured or drawn. Finding it through fontconfig
// (reading its configuration and caches) is most of what the first frame of a first start
// would wait for, so a start begins it ahead on a thread of its own (lookUpAhead) while the
// saved game opens; the first text takes the answer. fontconfig is let go once the file is
// known, and nothing else in the program asks it anything.
class SdlFont {
public:
    // The file of a face with Japanese coverage, best match for "Arial:lang=ja" first; empty
    // when fontconfig knows none.
    static std::string findJapaneseFontFile();

    // The face fontconfig finds, looked up at first use.
    SdlFont() = default;
    // A file in the writable folder that remembers the face found, so that later starts open it
    // without asking fontconfig; a remembered face that is gone is looked up again. Set before
    // the first text.
    void rememberIn(std::string file) { rememberFile_ = std::move(file); }
    // A lookup begun ahead of the font that takes it: the face a remembering file names, or
    // else fontconfig's answer being found on a thread of its own.
    struct LookUp {
        std::string rememberFile;
        std::string remembered;           // empty: none remembered, or its file is gone
        std::future<std::string> finding; // valid when nothing usable was remembered
    };
    // Begins the lookup the first text would make, now: reads the remembering file, and when
    // it names no face that is there, starts fontconfig on a thread. The first text then waits
    // only for what is left of it, and finds the same face it would have found itself.
    static LookUp lookUpAhead(std::string rememberFile);
    // Takes a lookup begun ahead (and its remembering file) instead of looking up at the first
    // text. Before the first text.
    void take(LookUp lookUp);
    // A given face file (empty: no face).
    explicit SdlFont(std::string path);
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;
    ~SdlFont();

    bool isValid() { return reference() != nullptr; }
    const std::string& path() {
        reference();
        return path_;
    }

    // Width of one line in design points at a font size.
    float measure(std::string_view utf8, float fontSize);
    // Distance between two lines at a font size.
    float lineHeight(float fontSize);

    // The face at a whole pixel size (opened once per size); null when the file cannot be read.
    TTF_Font* atPixelSize(int pixels);
    // One line in white with its coverage in the alpha channel; null for an empty line.
    SDL_Surface* renderLine(const std::string& utf8, int pixels);

private:
    static constexpr int kReferenceSize = 100;

    // The face at the reference size, the file looked up and opened on the first call.
    TTF_Font* reference();
    // The face at a whole pixel size, opened once per size.
    TTF_Font* openAt(int pixels);

    // The remembered face, if its file is still there; empty otherwise.
    std::string rememberedFile() const;
    static std::string rememberedIn(const std::string& rememberFile);
    // Writes the face looked up to the remembering file.
    void remember() const;

    std::string path_;
    std::string rememberFile_;
    bool lookUp_ = true;
    bool opened_ = false;
    bool started_ = false;
    TTF_Font* reference_ = nullptr;
    std::map<int, TTF_Font*> sizes_;
    // A lookup begun ahead; the first text takes its answer. Its thread is waited for when the
    // face goes unused.
    LookUp ahead_;
};

} // namespace engine
