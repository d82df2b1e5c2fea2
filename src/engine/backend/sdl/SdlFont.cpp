/*
 * Finds a font file with Japanese glyphs, opens it through SDL_ttf at the pixel sizes asked for,
 * and measures and renders lines of UTF-8 text with it. Nothing is opened until a call needs the
 * face: reference() then settles the path, starts SDL_ttf and opens the reference size. The path
 * is either given to the constructor or comes from a remembering file or fontconfig. A lookup
 * begun with lookUpAhead() counts only if take() receives it before that first use. Sizes once
 * opened stay in sizes_ until the destructor.
 */
#include "engine/backend/sdl/SdlFont.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Judges by the last extension alone, in any case: "Sans.TTF" passes, "fixed.pcf.gz" gives "gz"
// and does not.
bool isTrueTypeFile(const std::string& file) {
    auto dot = file.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string ext = file.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == "ttf" || ext == "otf" || ext == "ttc";
}

// A face that holds hiragana, katakana and the common kanji the game's texts use.
bool coversJapanese(FcPattern* font) {
    // Points into the pattern, which keeps ownership, so it is not destroyed here.
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) {
        return false;
    }
    for (FcChar32 c : {0x3042u, 0x30abu, 0x732bu, 0x4e21u}) { // あ カ 猫 両
        if (!FcCharSetHasChar(chars, c)) {
            return false;
        }
    }
    return true;
}

// Remembers the face in file. Only a hint for the next start, so it is not flushed to disk:
// a file lost or left empty by a power cut only means one more lookup.
void writeHint(const std::string& file, const std::string& face) {
    int error = 0;
    std::optional<std::string> temporary = AtomicFile::writeTemporary(file, face + "\n", error,
                                                                      /*sync=*/false);
    if (!temporary) {
        return; // logged
    }
    // The rename puts the finished text in place in one step; when it fails, the temporary file
    // must be removed here or it would stay behind.
    if (int failed = AtomicFile::renameOver(*temporary, file); failed != 0) {
        AtomicFile::remove(*temporary);
        logTagged(LogLevel::Warning, "font", "cannot remember the face in %s: %s", file.c_str(),
                  std::strerror(failed));
    }
}

} // namespace

std::string SdlFont::findJapaneseFontFile() {
    // fontconfig is started and let go around each lookup: two at once (a lookup begun ahead
    // and another font's) would let go of what the other still uses.
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> lock(oneAtATime);
    if (!FcInit()) {
        return {};
    }
    std::string found;
    // The second, broader request is tried only when the first yields no usable file.
    for (const char* request : {"Arial:lang=ja", "sans-serif:lang=ja"}) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // The set comes sorted best match first, so the first file that passes both checks is the
        // closest one.
        FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        if (set) {
            for (int i = 0; i < set->nfont && found.empty(); ++i) {
                FcChar8* file = nullptr;
                if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) {
                    continue;
                }
                // Copied, because the string belongs to the font set destroyed below.
                std::string path = reinterpret_cast<const char*>(file);
                if (isTrueTypeFile(path) && coversJapanese(set->fonts[i])) {
                    found = path;
                }
            }
            FcFontSetDestroy(set);
        }
        FcPatternDestroy(pattern);
        if (!found.empty()) {
            break;
        }
    }
    // Nothing else asks fontconfig anything: its configuration and caches are let go.
    FcFini();
    return found;
}

SdlFont::SdlFont(std::string path) : path_(std::move(path)), lookUp_(false) {}

SdlFont::~SdlFont() {
    // A lookup still running on its own thread is let finish before the rest is torn down.
    if (ahead_.finding.valid()) {
        ahead_.finding.wait();
    }
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [size, font] : sizes_) {
        TTF_CloseFont(font);
    }
    sizes_.clear();
    if (started_) {
        TTF_Quit();
    }
}

TTF_Font* SdlFont::reference() {
    if (opened_) {
        return reference_;
    }
    // Set before anything can fail, so a failed lookup or open is not repeated, nor logged again,
    // at each text.
    opened_ = true;
    if (lookUp_) {
        // A lookup under way is waited for here, and its result remembered. A face already read
        // from the remembering file is used as it is, without writing it back. With neither, the
        // file is read now and fontconfig asked only if it names no usable face.
        if (ahead_.finding.valid()) {
            path_ = ahead_.finding.get();
            remember();
        } else if (!ahead_.remembered.empty()) {
            path_ = std::move(ahead_.remembered);
        } else {
            path_ = rememberedFile();
            if (path_.empty()) {
                path_ = findJapaneseFontFile();
                remember();
            }
        }
        if (path_.empty()) {
            logTagged(LogLevel::Error, "font", "no font with Japanese glyphs found (fontconfig)");
        }
    }
    if (TTF_Init() != 0) {
        logTagged(LogLevel::Error, "font", "cannot start the font library: %s", TTF_GetError());
        return nullptr;
    }
    started_ = true;
    reference_ = openAt(kReferenceSize);
    return reference_;
}

SdlFont::LookUp SdlFont::lookUpAhead(std::string rememberFile) {
    LookUp lookUp;
    lookUp.rememberFile = std::move(rememberFile);
    lookUp.remembered = rememberedIn(lookUp.rememberFile);
    if (!lookUp.remembered.empty()) {
        return lookUp;
    }
    // Only fontconfig on that thread: the remembering file is written by the first text, on
    // the game's thread, in the order of its other writes.
    try {
        // If no thread can be started, finding stays invalid and remembered empty, which makes
        // reference() do the lookup itself.
        lookUp.finding = std::async(std::launch::async, [] { return findJapaneseFontFile(); });
    } catch (const std::system_error& failure) {
        logTagged(LogLevel::Warning, "font", "the face is looked up at the first text: %s",
                  failure.what());
    }
    return lookUp;
}

void SdlFont::take(LookUp lookUp) {
    // A path given to the constructor wins, and once the face is opened a lookup comes too late to
    // change it.
    if (!lookUp_ || opened_) {
        return;
    }
    if (ahead_.finding.valid()) {
        ahead_.finding.wait();
    }
    // Copied before the move below empties lookUp; remember() needs it later.
    rememberFile_ = lookUp.rememberFile;
    ahead_ = std::move(lookUp);
}

void SdlFont::remember() const {
    if (!path_.empty() && !rememberFile_.empty()) {
        writeHint(rememberFile_, path_);
    }
}

std::string SdlFont::rememberedFile() const {
    return rememberedIn(rememberFile_);
}

std::string SdlFont::rememberedIn(const std::string& rememberFile) {
    if (rememberFile.empty()) {
        return {};
    }
    std::optional<std::string> text = AtomicFile::read(rememberFile);
    if (!text) {
        return {};
    }
    // Takes the first line, or the whole text when it has no newline.
    std::string file = text->substr(0, text->find('\n'));
    std::error_code failure;
    // A face uninstalled or moved since it was remembered counts as none, which leads to a new
    // lookup.
    if (!isTrueTypeFile(file) || !std::filesystem::is_regular_file(file, failure)) {
        return {};
    }
    return file;
}

TTF_Font* SdlFont::atPixelSize(int pixels) {
    if (!reference()) {
        return nullptr;
    }
    return openAt(pixels);
}

TTF_Font* SdlFont::openAt(int pixels) {
    // The clamped size is the key too: 0 opens size 1, and 1500 shares the font of 1000.
    pixels = std::clamp(pixels, 1, 1000);
    auto found = sizes_.find(pixels);
    if (found != sizes_.end()) {
        return found->second;
    }
    TTF_Font* font = path_.empty() ? nullptr : TTF_OpenFont(path_.c_str(), pixels);
    if (!font) {
        // Logged only while no size is open; once one is, a failure at another size returns null
        // silently. Failures are not cached, so the next call tries again.
        if (sizes_.empty()) {
            logTagged(LogLevel::Error, "font", "cannot open the font \"%s\": %s", path_.c_str(),
                      TTF_GetError());
        }
        return nullptr;
    }
    // Unhinted outlines keep widths proportional to the size, so measuring and drawing agree.
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
    sizes_.emplace(pixels, font);
    return font;
}

float SdlFont::measure(std::string_view utf8, float fontSize) {
    if (utf8.empty()) {
        return 0;
    }
    if (!reference()) {
        return 0;
    }
    std::string text(utf8);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(reference_, text.c_str(), &width, &height) != 0) {
        return 0;
    }
    // Widths are taken at the reference size and scaled, so they grow evenly with fontSize: with a
    // reference of 100, a text 250 wide measures 50 at size 20.
    return static_cast<float>(width) * fontSize / kReferenceSize;
}

float SdlFont::lineHeight(float fontSize) {
    if (!reference()) {
        // Without a face, lines still get a height, so a layout does not collapse: size 20 gives
        // 25.
        return fontSize * 1.25f;
    }
    return static_cast<float>(TTF_FontLineSkip(reference_)) * fontSize / kReferenceSize;
}

// Returns a new surface the caller must free, or null for empty text, a missing face or a failed
// rendering.
SDL_Surface* SdlFont::renderLine(const std::string& utf8, int pixels) {
    if (utf8.empty()) {
        return nullptr;
    }
    TTF_Font* font = atPixelSize(pixels);
    if (!font) {
        return nullptr;
    }
    // White, because multiplying it by a colour gives exactly that colour, so the text can be
    // tinted when drawn.
    return TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
}

} // namespace engine
