#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// One character of a paragraph: its bytes and its code point.
struct Glyph {
    size_t begin = 0;
    size_t end = 0;
    char32_t code = 0;
};

bool isContinuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

// Splits a paragraph into characters. A malformed sequence counts as one character per byte,
// so a break never falls inside a well-formed sequence and never loses a byte.
std::vector<Glyph> decode(std::string_view text) {
    std::vector<Glyph> glyphs;
    glyphs.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        char32_t code = lead;
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
            code = lead & 0x1fu;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            code = lead & 0x0fu;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            code = lead & 0x07u;
        }
        bool wellFormed = length == 1 || i + length <= text.size();
        for (size_t k = 1; wellFormed && k < length; ++k) {
            auto byte = static_cast<unsigned char>(text[i + k]);
            wellFormed = isContinuation(byte);
            code = (code << 6) | (byte & 0x3fu);
        }
        if (!wellFormed) {
            length = 1;
            code = lead;
        }
        glyphs.push_back({i, i + length, code});
        i += length;
    }
    return glyphs;
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Japanese (and other East Asian) characters, between which a line may break anywhere.
bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115f) ||   // Hangul initial consonants
           (c >= 0x2190 && c <= 0x21ff) ||   // arrows
           (c >= 0x2460 && c <= 0x24ff) ||   // circled numbers
           (c >= 0x2500 && c <= 0x27bf) ||   // shapes, symbols (★ ♪ ♡), dingbats
           (c >= 0x2e80 && c <= 0x303f) ||   // radicals, CJK symbols and punctuation
           (c >= 0x3040 && c <= 0x30ff) ||   // hiragana, katakana
           (c >= 0x3100 && c <= 0x31ff) ||   // bopomofo, kanbun, katakana extensions
           (c >= 0x3200 && c <= 0x4dbf) ||   // enclosed letters, compatibility, extension A
           (c >= 0x4e00 && c <= 0x9fff) ||   // unified ideographs
           (c >= 0xac00 && c <= 0xd7a3) ||   // Hangul syllables
           (c >= 0xf900 && c <= 0xfaff) ||   // compatibility ideographs
           (c >= 0xfe30 && c <= 0xfe4f) ||   // compatibility forms
           (c >= 0xff00 && c <= 0xffef) ||   // full-width and half-width forms
           (c >= 0x1f000 && c <= 0x1faff) || // emoji
           (c >= 0x20000 && c <= 0x3fffd);   // ideographs beyond the basic plane
}

// Marks that must not start a line: closing brackets, punctuation, the long-vowel and wave
// marks ("にゃ～"), iteration marks and small kana.
bool isNoStart(char32_t c) {
    static constexpr std::u32string_view marks =
        U"、。，．・：；？！ー～〜」』）】〕〉》〗〙〟”’ゝゞヽヾ々"
        U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
        U"］｝｡｣､"
        U")]},.!?:;";
    return marks.find(c) != std::u32string_view::npos;
}

// Marks that must not end a line: opening brackets.
bool isNoEnd(char32_t c) {
    static constexpr std::u32string_view marks = U"「『（【〔〈《〖〘〝“‘［｛｢([{";
    return marks.find(c) != std::u32string_view::npos;
}

class ParagraphBreaker {
public:
    ParagraphBreaker(std::string_view text, float width, const TextLayout::Measure& measure,
                     std::vector<std::string>& out)
        : text_(text), glyphs_(decode(text)), width_(width), measure_(measure), out_(out) {}

    void run() {
        size_t n = glyphs_.size();
        size_t start = 0;
        while (start < n) {
            size_t end = bestBreak(start);
            if (end == 0) {
                end = forcedBreak(start);
            }
            emit(start, end);
            start = end;
            // A wrapped line starts at its first visible character.
            while (start < n && isSpace(glyphs_[start].code)) {
                ++start;
            }
        }
    }

private:
    // Whether the line may break just before glyph i (0 < i < size).
    bool breakAllowedBefore(size_t i) const {
        char32_t before = glyphs_[i - 1].code;
        char32_t after = glyphs_[i].code;
        if (isNoStart(after) || isNoEnd(before) || isSpace(after)) {
            return false;
        }
        return isSpace(before) || isWide(before) || isWide(after);
    }

    // Inside a word that has to be split, any place but next to a bracket or punctuation mark.
    bool splitAllowedBefore(size_t i) const {
        return !isNoStart(glyphs_[i].code) && !isNoEnd(glyphs_[i - 1].code);
    }

    bool isBreak(size_t i) const { return i == glyphs_.size() || breakAllowedBefore(i); }

    // The text of glyphs [from, to) without its trailing spaces.
    std::string_view slice(size_t from, size_t to) const {
        while (to > from && isSpace(glyphs_[to - 1].code)) {
            --to;
        }
        if (to == from) {
            return {};
        }
        return text_.substr(glyphs_[from].begin, glyphs_[to - 1].end - glyphs_[from].begin);
    }

    bool fits(size_t from, size_t to) const { return measure_(slice(from, to)) <= width_; }

    // The furthest allowed break whose line fits; 0 when not even the first word fits. A line
    // of nothing but the paragraph's leading spaces does not count.
    size_t bestBreak(size_t start) const {
        size_t best = 0;
        for (size_t i = start + 1; i <= glyphs_.size(); ++i) {
            if (!isBreak(i) || slice(start, i).empty()) {
                continue;
            }
            if (!fits(start, i)) {
                break;
            }
            best = i;
        }
        return best;
    }

    // The first unit (up to the first allowed break) is wider than the line: split it where
    // it fits, or put its first character alone on the line with the marks that cling to it.
    size_t forcedBreak(size_t start) const {
        size_t first = start; // the first visible character
        while (first + 1 < glyphs_.size() && isSpace(glyphs_[first].code)) {
            ++first;
        }
        size_t unitEnd = first + 1;
        while (!isBreak(unitEnd)) {
            ++unitEnd;
        }
        size_t best = 0;
        for (size_t i = first + 1; i < unitEnd && fits(start, i); ++i) {
            if (splitAllowedBefore(i)) {
                best = i;
            }
        }
        if (best != 0) {
            return best;
        }
        size_t end = first + 1;
        while (end < unitEnd && !splitAllowedBefore(end)) {
            ++end;
        }
        return end;
    }

    void emit(size_t from, size_t to) { out_.emplace_back(slice(from, to)); }

    std::string_view text_;
    std::vector<Glyph> glyphs_;
    float width_;
    const TextLayout::Measure& measure_;
    std::vector<std::string>& out_;
};

} // namespace

std::vector<std::string> TextLayout::breakLines(std::string_view text, float width,
                                                const Measure& measure) {
    std::vector<std::string> lines;
    if (text.empty()) {
        return lines;
    }
    size_t from = 0;
    while (true) {
        size_t newline = text.find('\n', from);
        std::string_view paragraph = text.substr(
            from, newline == std::string_view::npos ? text.size() - from : newline - from);
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.remove_suffix(1);
        }
        if (width <= 0 || !measure || paragraph.empty()) {
            lines.emplace_back(paragraph);
        } else {
            ParagraphBreaker(paragraph, width, measure, lines).run();
        }
        if (newline == std::string_view::npos) {
            break;
        }
        from = newline + 1;
    }
    return lines;
}

} // namespace engine
