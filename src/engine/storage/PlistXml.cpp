/*
 * Turns a plist::Value tree into an XML property list and reads such text back into a tree.
 * Writing walks the tree with a stack of open containers instead of recursion. Reading is one
 * forward pass: Reader first checks the characters of the whole text, then takes one tag, comment
 * or run of text at a time and keeps the unfinished elements in a stack of frames. openElement
 * decides from the innermost frame what may start there, takeText adds characters to it, and
 * closeElement hands its value to the parent. The first broken rule ends the read with nullopt, so
 * no partial tree comes out. Escaping in the writer and decoding in the reader mirror each other
 * and must change together.
 */
#include "engine/storage/PlistXml.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

// XML accepts the declaration only at the very start, so writeDocument puts nothing before it.
constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";
constexpr std::string_view kDoctype = R"(<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" )"
                                      R"("http://www.apple.com/DTDs/PropertyList-1.0.dtd">)";
constexpr std::string_view kPlistStart = R"(<plist version="1.0">)";
constexpr std::string_view kPlistEnd = "</plist>";
// U+FEFF encoded as UTF-8. The reader skips it at the start of the text; the writer never emits
// it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kIndent = 4;

// The four characters XML counts as white space. std::isspace would also take vertical tab and
// form feed, and depends on the locale.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// True for an empty text as well; appendEscaped tests for that case itself.
bool isBlankText(std::string_view text) {
    for (const char c : text) {
        if (!isBlank(c)) {
            return false;
        }
    }
    return true;
}

// Returns a view into the caller's characters, so the result lives no longer than the text passed
// in.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// --- Writer ----------------------------------------------------------------------------------

std::string realText(double number) {
    // std::to_chars spells these values in its own way, so they get fixed words here. parseReal
    // takes them back: it strips the sign, and from_chars understands "nan" and "infinity".
    if (std::isnan(number)) {
        return "nan";
    }
    if (std::isinf(number)) {
        return number > 0 ? "+infinity" : "-infinity";
    }
    std::array<char, 64> buffer{};
    // Without a precision, to_chars gives the shortest digits that read back as the same double,
    // whatever the locale: 0.1 becomes "0.1" and 3.0 becomes "3". The element name keeps the
    // latter a real.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    if (error != std::errc{}) {
        return "0";
    }
    return std::string(buffer.data(), end);
}

// Besides &, < and >, characters that an XML reader would change (carriage returns, other
// control characters, and the first of a text made only of blanks, which some readers drop) go
// in as character references, so that every text reads back exactly as it was written.
void appendEscaped(std::string& out, std::string_view text) {
    // A text of two spaces becomes "&#32; ": one reference is enough to stop a reader from taking
    // the text for mere layout. With any other character in the text, blanks are written as they
    // are.
    const bool onlyBlanks = !text.empty() && isBlankText(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Through unsigned char, because a plain char may be signed: the bytes of a multi-byte
        // UTF-8 character would then be negative and pass the test for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if ((byte < 0x20 && c != '\t' && c != '\n') || (onlyBlanks && i == 0)) {
            // A carriage return becomes "&#13;". Written raw, it would come back as a line feed,
            // since appendCharacterData normalises line ends.
            out += "&#" + std::to_string(byte) + ";";
        } else {
            out += c;
        }
    }
}

// Lines are begun here, not ended, so the output has no trailing line feed until the next element
// starts. Level 1 gives 4 spaces, level 2 gives 8.
void startLine(std::string& out, std::size_t level) {
    out += '\n';
    out.append(level * kIndent, ' ');
}

// No blanks go between the tags and the text, because they would become part of a string or key.
// The name is not escaped, so it has to be a plain element name.
void writeTextElement(std::string& out, std::size_t level, std::string_view name,
                      std::string_view text) {
    startLine(out, level);
    out += '<';
    out += name;
    out += '>';
    appendEscaped(out, text);
    out += "</";
    out += name;
    out += '>';
}

// A container whose start tag is written and whose items are not all written yet.
struct OpenContainer {
    // Points into the tree being written, which must stay unchanged until the container is closed.
    const plist::Value* container;
    // Index of the item to write next; equal to the container's size when only the end tag is
    // left.
    std::size_t next;
};

// Writes a scalar or an empty container whole, or the start tag of any other container, which
// it then leaves open.
void writeValue(std::string& out, std::size_t level, const plist::Value& value,
                std::vector<OpenContainer>& open) {
    switch (value.kind()) {
    case plist::Value::Kind::String:
        writeTextElement(out, level, "string", value.asString());
        return;
    case plist::Value::Kind::Integer:
        writeTextElement(out, level, "integer", std::to_string(value.asInt()));
        return;
    case plist::Value::Kind::Real:
        writeTextElement(out, level, "real", realText(value.asReal()));
        return;
    case plist::Value::Kind::Boolean:
        startLine(out, level);
        out += value.asBool() ? "<true/>" : "<false/>";
        return;
    case plist::Value::Kind::Array:
    case plist::Value::Kind::Dictionary: {
        const bool isArray = value.isArray();
        startLine(out, level);
        // An empty container is finished at once and never reaches the stack, so its end tag is
        // not written by writeDocument.
        if (value.size() == 0) {
            out += isArray ? "<array/>" : "<dict/>";
            return;
        }
        out += isArray ? "<array>" : "<dict>";
        open.push_back({&value, 0});
        return;
    }
    }
}

// Depth-first walk. The size of the stack is the current depth, which gives the indentation: the
// root stands at level 1, and with the root open its items are at level 2 and its end tag is back
// at level 1.
std::string writeDocument(const plist::Value& root) {
    std::string out(kDeclaration);
    out += '\n';
    out += kDoctype;
    out += '\n';
    out += kPlistStart;
    std::vector<OpenContainer> open;
    writeValue(out, 1, root, open);
    while (!open.empty()) {
        // Items of the innermost open container are one level below it.
        const std::size_t level = open.size() + 1;
        // Refers to the value in the tree, not to the stack entry, so it stays valid when
        // writeValue pushes another container and the stack moves its storage.
        const plist::Value& container = *open.back().container;
        const std::size_t index = open.back().next;
        if (index == container.size()) {
            startLine(out, level - 1);
            out += container.isArray() ? "</array>" : "</dict>";
            open.pop_back();
            continue;
        }
        // Must come before writeValue: that call may push a nested container, and open.back()
        // would then be the new one.
        ++open.back().next;
        if (container.isArray()) {
            writeValue(out, level, container.array()[index], open);
        } else {
            // A dictionary entry takes two sibling elements, the key and then its value, both on
            // the level of the dictionary's items.
            const auto& [key, item] = container.dict()[index];
            writeTextElement(out, level, "key", key);
            writeValue(out, level, item, open);
        }
    }
    out += '\n';
    out += kPlistEnd;
    out += '\n';
    return out;
}

// --- Reader: values ------------------------------------------------------------------------

std::optional<plist::Value> parseInteger(std::string_view text) {
    text = trimBlanks(text);
    // from_chars knows '-' but not '+', so a leading plus is taken off. "+-5" keeps its plus and
    // is refused by from_chars; without the check on text[1] it would be read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it can't use without reporting an error, so the end
    // pointer has to be compared: "12a" yields 12 with the end at 'a'.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return plist::Value(number);
}

// Takes the sign off itself, since from_chars refuses a plus and realText writes "+infinity".
// Trailing characters and numbers out of range are refused, as in parseInteger.
std::optional<plist::Value> parseReal(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // No second sign after the one taken off above.
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return std::nullopt;
    }
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    // Negating at the end keeps the sign of a negative zero: "-0" is read as 0.0 and becomes -0.0.
    return plist::Value(negative ? -number : number);
}

// --- Reader: characters --------------------------------------------------------------------

// A character XML allows in a document or as a character reference. Control characters other
// than tab, line feed and carriage return are allowed as references only, since the writer
// writes them so.
bool isDocumentCharacter(std::uint32_t code, bool asReference) {
    if (code < 0x20) {
        return code == '\t' || code == '\n' || code == '\r' || (asReference && code != 0);
    }
    // Leaves out the UTF-16 surrogates D800 to DFFF, the noncharacters FFFE and FFFF, and whatever
    // lies above the last Unicode code point, 10FFFF.
    return (code < 0xD800 || code > 0xDFFF) && code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
}

// The whole document is UTF-8 of allowed characters: no overlong forms, no surrogates.
bool isDocumentText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // The lead byte gives the length and the top bits of the code. C0 and C1 could only start
        // overlong forms and F5 upwards only codes beyond Unicode, so they fall to the last
        // branch, as does a stray continuation byte.
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1FU;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0FU;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07U;
        } else {
            return false;
        }
        // Compares with what is left of the text, so a sequence cut off at the end is refused
        // before its missing bytes are read.
        if (text.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0U) != 0x80U) {
                return false;
            }
            // Each continuation byte adds six bits. For E2 82 AC the code goes from 2 to 0x82 and
            // then to 0x20AC, the euro sign.
            code = (code << 6U) | (next & 0x3FU);
        }
        // The two-byte case needs no test here, because lead bytes from C2 up already give at
        // least 0x80. E0 80 80 decodes to 0 and is caught.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        // Raw text gets the strict rule, so a control character such as 0x01 fails here, while
        // "&#1;" passes as plain characters and is judged later by characterReference.
        if (overlong || !isDocumentCharacter(code, false)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Expects a code that isDocumentCharacter has accepted; it makes no check of its own. 0xE9 falls
// in the two-byte range and gives C3 A9.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0U | (code >> 6U));
        out += static_cast<char>(0x80U | (code & 0x3FU));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0U | (code >> 12U));
        out += static_cast<char>(0x80U | ((code >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (code & 0x3FU));
    } else {
        out += static_cast<char>(0xF0U | (code >> 18U));
        out += static_cast<char>(0x80U | ((code >> 12U) & 0x3FU));
        out += static_cast<char>(0x80U | ((code >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (code & 0x3FU));
    }
}

// The character a reference stands for ("#38", "#x26"); nullopt when it is not one.
std::optional<std::uint32_t> characterReference(std::string_view name) {
    // The minimum of two characters keeps name.front() valid after the '#' is removed.
    if (name.size() < 2 || name.front() != '#') {
        return std::nullopt;
    }
    name.remove_prefix(1);
    int base = 10;
    // XML allows only the small 'x' here; with "#X26" the base stays 10 and the digit test refuses
    // the 'X'.
    if (name.front() == 'x') {
        base = 16;
        name.remove_prefix(1);
    }
    // Digits only: from_chars would also take a sign.
    for (const char c : name) {
        const bool digit = (c >= '0' && c <= '9') ||
                           (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
        if (!digit) {
            return std::nullopt;
        }
    }
    std::uint32_t code = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code, base);
    // An empty name is what "#x" leaves behind. A number too large for 32 bits is reported as an
    // error by from_chars, so it can't wrap round to a valid character.
    if (name.empty() || error != std::errc{} || end != name.data() + name.size() ||
        !isDocumentCharacter(code, true)) {
        return std::nullopt;
    }
    return code;
}

// Appends character data as XML reads it: line ends become line feeds, and (unless raw, as in
// a CDATA section) references become the characters they stand for. False on a reference that
// is not one of XML's own.
bool appendCharacterData(std::string& out, std::string_view data, bool raw) {
    for (std::size_t i = 0; i < data.size(); ++i) {
        const char c = data[i];
        // "\r\n" gives one line feed and a lone "\r" gives one too. This applies to raw CDATA text
        // as well.
        if (c == '\r') {
            out += '\n';
            if (i + 1 < data.size() && data[i + 1] == '\n') {
                ++i;
            }
            continue;
        }
        if (c != '&' || raw) {
            out += c;
            continue;
        }
        const std::size_t end = data.find(';', i);
        if (end == std::string_view::npos) {
            return false;
        }
        const std::string_view name = data.substr(i + 1, end - i - 1);
        if (name == "amp") {
            out += '&';
        } else if (name == "lt") {
            out += '<';
        } else if (name == "gt") {
            out += '>';
        } else if (name == "quot") {
            out += '"';
        } else if (name == "apos") {
            out += '\'';
        } else if (const auto code = characterReference(name)) {
            // The decoded character goes straight to the output, past the line-end rule above, so
            // "&#13;" stays a carriage return.
            appendUtf8(out, *code);
        } else {
            return false;
        }
        // Continues after the ';', so decoded text is not decoded again: "&amp;lt;" gives "&lt;"
        // and not "<".
        i = end;
    }
    return true;
}

// Bytes from 0x80 up are accepted without looking up the character. They belong to valid UTF-8,
// because isDocumentText has run before names are read.
bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool isNameCharacter(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// --- Reader: the property list -------------------------------------------------------------

enum class Element { Plist, Dict, Array, Key, String, Integer, Real, True, False };

// The match is exact and case-sensitive, so "Dict" is unknown. An unknown name makes openElement
// fail, and with it the whole read.
std::optional<Element> elementNamed(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, Element>, 9> kElements = {{
        {"plist", Element::Plist},
        {"dict", Element::Dict},
        {"array", Element::Array},
        {"key", Element::Key},
        {"string", Element::String},
        {"integer", Element::Integer},
        {"real", Element::Real},
        {"true", Element::True},
        {"false", Element::False},
    }};
    // <date> and <data> are valid in the format but never written by the game; anything else
    // is not a property list at all.
    for (const auto& [elementName, element] : kElements) {
        if (elementName == name) {
            return element;
        }
    }
    return std::nullopt;
}

bool isContainer(Element element) {
    return element == Element::Dict || element == Element::Array;
}

// An element being read: a container being filled, or a text element's text so far.
struct Frame {
    Element element;
    std::string name;
    plist::Value value;
    std::string text;
    // A dictionary's key read and waiting for its value.
    std::optional<std::string> key;
    // <plist> has read its one value.
    bool full = false;
};

// Works for one read: at_ and the flags are not reset, and the result is moved out. It keeps only
// a view, so the XML text must outlive it. The reading methods move at_ forward and return false
// or nullopt on bad input; at_ is not put back then, since a failure ends the read.
class Reader {
public:
    explicit Reader(std::string_view xml) : xml_(xml) {}

    std::optional<plist::Value> read() {
        if (xml_.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            at_ = kByteOrderMark.size();
        }
        if (!isDocumentText(xml_.substr(at_))) {
            return std::nullopt;
        }
        // The blank after "<?xml" tells the declaration from an instruction whose name merely
        // starts that way, such as "<?xml-stylesheet". That one is left to readNext.
        if (startsWith("<?xml") && at_ + 5 < xml_.size() && isBlank(xml_[at_ + 5]) &&
            !readDeclaration()) {
            return std::nullopt;
        }
        while (at_ < xml_.size()) {
            if (!readNext()) {
                return std::nullopt;
            }
        }
        // Reached at the end of the text. done_ is set when <plist> closes, so an empty text or
        // one cut off inside an element gives nullopt.
        if (!done_ || !frames_.empty()) {
            return std::nullopt;
        }
        return std::move(result_);
    }

private:
    // substr throws when at_ is beyond the end of the text, so at_ may equal the size but never
    // exceed it. A prefix longer than the rest simply doesn't match.
    bool startsWith(std::string_view prefix) const {
        return xml_.substr(at_, prefix.size()) == prefix;
    }

    // Tells whether it moved; callers use that where XML demands at least one blank, as between
    // attributes.
    bool skipBlanks() {
        const std::size_t start = at_;
        while (at_ < xml_.size() && isBlank(xml_[at_])) {
            ++at_;
        }
        return at_ > start;
    }

    std::optional<std::string_view> readName() {
        const std::size_t start = at_;
        if (at_ >= xml_.size() || !isNameStart(xml_[at_])) {
            return std::nullopt;
        }
        while (at_ < xml_.size() && isNameCharacter(xml_[at_])) {
            ++at_;
        }
        return xml_.substr(start, at_ - start);
    }

    // name = "value" (or 'value'), blanks allowed around '='; the value's references decoded.
    std::optional<std::pair<std::string_view, std::string>> readAttribute() {
        const auto name = readName();
        if (!name) {
            return std::nullopt;
        }
        skipBlanks();
        if (at_ >= xml_.size() || xml_[at_] != '=') {
            return std::nullopt;
        }
        ++at_;
        skipBlanks();
        if (at_ >= xml_.size() || (xml_[at_] != '"' && xml_[at_] != '\'')) {
            return std::nullopt;
        }
        // Looks for the same quote character that opened the value, so the other kind may stand
        // inside it.
        const std::size_t end = xml_.find(xml_[at_], at_ + 1);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view raw = xml_.substr(at_ + 1, end - at_ - 1);
        std::string value;
        // XML forbids a raw '<' in an attribute value; a '<' has to be written as a reference.
        if (raw.find('<') != std::string_view::npos || !appendCharacterData(value, raw, false)) {
            return std::nullopt;
        }
        at_ = end + 1;
        return std::make_pair(*name, std::move(value));
    }

    // <?xml version="1.x" encoding="UTF-8" standalone="yes"?>, encoding and standalone
    // optional; only UTF-8 is read.
    bool readDeclaration() {
        at_ += 5;
        // The last part seen: 1 for version, 2 for encoding, 3 for standalone. It only grows,
        // which enforces the order and refuses repeats; a version is required, as the closing "?>"
        // is accepted only above 0.
        int field = 0;
        for (;;) {
            const bool blanks = skipBlanks();
            if (startsWith("?>")) {
                at_ += 2;
                return field > 0;
            }
            if (!blanks) {
                return false;
            }
            const auto attribute = readAttribute();
            if (!attribute) {
                return false;
            }
            const auto& [name, value] = *attribute;
            if (field == 0 && name == "version") {
                // "1.0" and "1.1" pass; "1." is too short and "2.0" has the wrong start.
                field = 1;
                if (value.size() < 3 || value.substr(0, 2) != "1." ||
                    value.find_first_not_of("0123456789", 2) != std::string::npos) {
                    return false;
                }
            } else if (field == 1 && name == "encoding") {
                field = 2;
                if (!isUtf8Name(value)) {
                    return false;
                }
            } else if (field >= 1 && field <= 2 && name == "standalone") {
                field = 3;
                if (value != "yes" && value != "no") {
                    return false;
                }
            } else {
                return false;
            }
        }
    }

    static bool isUtf8Name(std::string_view name) {
        constexpr std::string_view kUtf8 = "utf-8";
        if (name.size() != kUtf8.size()) {
            return false;
        }
        for (std::size_t i = 0; i < name.size(); ++i) {
            // 32 is the distance from a capital to its small letter in ASCII, so "UTF-8" and
            // "Utf-8" both match.
            const char c =
                name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] + 32) : name[i];
            if (c != kUtf8[i]) {
                return false;
            }
        }
        return true;
    }

    // The order of tests matters only in that readStartTag comes last: markup not recognised above
    // it ends there and fails, because '!' can't start a name. Each step that succeeds moves at_
    // forward, so the loop in read() ends.
    bool readNext() {
        if (xml_[at_] != '<') {
            return readCharacterData();
        }
        if (startsWith("<!--")) {
            return readComment();
        }
        if (startsWith("<![CDATA[")) {
            return readCData();
        }
        if (startsWith("<!DOCTYPE")) {
            return readDoctype();
        }
        if (startsWith("<?")) {
            return readProcessingInstruction();
        }
        if (startsWith("</")) {
            return readEndTag();
        }
        return readStartTag();
    }

    // Comments go anywhere; their text is not part of any value.
    bool readComment() {
        // The first "--" must already be the end of the comment, since XML doesn't allow two
        // hyphens inside one. "<!-- a -- b -->" is therefore refused.
        const std::size_t end = xml_.find("--", at_ + 4);
        if (end == std::string_view::npos || end + 2 >= xml_.size() || xml_[end + 2] != '>') {
            return false;
        }
        at_ = end + 3;
        return true;
    }

    bool readCData() {
        const std::size_t start = at_ + 9;
        const std::size_t end = xml_.find("]]>", start);
        if (end == std::string_view::npos) {
            return false;
        }
        at_ = end + 3;
        return takeText(xml_.substr(start, end - start), true);
    }

    bool readCharacterData() {
        const std::size_t start = at_;
        // find gives npos when no tag follows; min turns that into the end of the text.
        const std::size_t end = std::min(xml_.find('<', at_), xml_.size());
        at_ = end;
        const std::string_view raw = xml_.substr(start, end - start);
        // XML forbids "]]>" in ordinary text; its '>' has to be escaped there, as appendEscaped
        // does.
        if (raw.find("]]>") != std::string_view::npos) {
            return false;
        }
        return takeText(raw, false);
    }

    // <!DOCTYPE name PUBLIC "..." "..."> before the root; an internal subset, which could
    // declare entities of its own, is refused.
    bool readDoctype() {
        if (!frames_.empty() || seenRoot_ || seenDoctype_) {
            return false;
        }
        seenDoctype_ = true;
        at_ += 9;
        if (!skipBlanks() || !readName()) {
            return false;
        }
        while (at_ < xml_.size()) {
            const char c = xml_[at_];
            if (c == '>') {
                ++at_;
                return true;
            }
            if (c == '[' || c == '<') {
                return false;
            }
            // Quoted parts are skipped whole, so a '>' or '[' inside them doesn't count. The
            // identifiers are neither compared nor loaded.
            if (c == '"' || c == '\'') {
                const std::size_t end = xml_.find(c, at_ + 1);
                if (end == std::string_view::npos) {
                    return false;
                }
                at_ = end + 1;
            } else {
                ++at_;
            }
        }
        return false;
    }

    // Other processing instructions than the declaration at the start, outside the root only.
    bool readProcessingInstruction() {
        if (!frames_.empty()) {
            return false;
        }
        at_ += 2;
        const auto target = readName();
        // Refuses "xml" in any mix of case, so a declaration that isn't at the very start fails
        // here.
        if (!target || isXmlName(*target)) {
            return false;
        }
        const std::size_t end = xml_.find("?>", at_);
        // The target must be followed by a blank or directly by "?>".
        if (end == std::string_view::npos || (end > at_ && !isBlank(xml_[at_]))) {
            return false;
        }
        at_ = end + 2;
        return true;
    }

    static bool isXmlName(std::string_view name) {
        return name.size() == 3 && (name[0] == 'x' || name[0] == 'X') &&
               (name[1] == 'm' || name[1] == 'M') && (name[2] == 'l' || name[2] == 'L');
    }

    bool readStartTag() {
        ++at_;
        const auto name = readName();
        if (!name) {
            return false;
        }
        // Attributes are checked for form and for repeated names, then dropped; their values don't
        // affect the result. The names are views into xml_.
        std::vector<std::string_view> attributes;
        for (;;) {
            const bool blanks = skipBlanks();
            if (startsWith("/>")) {
                at_ += 2;
                // An empty tag goes through the same two steps as a start and end tag, so
                // <string/> is an empty text, while <integer/> fails because it holds no digits.
                return openElement(*name) && closeElement();
            }
            if (startsWith(">")) {
                ++at_;
                return openElement(*name);
            }
            if (!blanks) {
                return false;
            }
            const auto attribute = readAttribute();
            if (!attribute) {
                return false;
            }
            for (const std::string_view seen : attributes) {
                if (seen == attribute->first) {
                    return false;
                }
            }
            attributes.push_back(attribute->first);
        }
    }

    bool readEndTag() {
        at_ += 2;
        const auto name = readName();
        // The end tag must name the innermost open element, which refuses crossed tags. The test
        // for no frames also guarantees closeElement a frame to take.
        if (!name || frames_.empty() || *name != frames_.back().name) {
            return false;
        }
        skipBlanks();
        if (!startsWith(">")) {
            return false;
        }
        ++at_;
        return closeElement();
    }

    // Counts dictionaries and arrays only; <plist> and text elements don't use up nesting levels.
    int openContainers() const {
        int count = 0;
        for (const Frame& frame : frames_) {
            count += isContainer(frame.element) ? 1 : 0;
        }
        return count;
    }

    // Whether an element may start where the reader is: <plist> as the one root, a value in
    // <plist>, an array or after a dictionary's key, a key where a dictionary expects one.
    bool openElement(std::string_view name) {
        const auto element = elementNamed(name);
        if (!element) {
            return false;
        }
        if (frames_.empty()) {
            if (seenRoot_ || *element != Element::Plist) {
                return false;
            }
            seenRoot_ = true;
        } else {
            const Frame& parent = frames_.back();
            const bool isValue = *element != Element::Plist && *element != Element::Key;
            bool allowed = false;
            switch (parent.element) {
            case Element::Plist:
                allowed = isValue && !parent.full;
                break;
            case Element::Array:
                allowed = isValue;
                break;
            case Element::Dict:
                // With a key waiting only a value may start, without one only another key. This is
                // what lets closeElement use parent.key unchecked.
                allowed = parent.key ? isValue : *element == Element::Key;
                break;
            default:
                // Text elements and switches hold no elements.
                break;
            }
            if (!allowed) {
                return false;
            }
            // Tested before the new frame is pushed, so exactly kMaxNesting containers may be open
            // at once. The limit bounds both the frame stack and the depth of the finished tree,
            // whose destruction is recursive.
            if (isContainer(*element) && openContainers() >= PlistXml::kMaxNesting) {
                return false;
            }
        }
        Frame frame{*element, std::string(name), plist::Value(), std::string(), std::nullopt};
        if (*element == Element::Dict) {
            frame.value = plist::Value::makeDictionary();
        } else if (*element == Element::Array) {
            frame.value = plist::Value::makeArray();
        }
        frames_.push_back(std::move(frame));
        return true;
    }

    // Text goes into the text elements; elsewhere only blanks (not in a CDATA section).
    bool takeText(std::string_view raw, bool cdata) {
        if (frames_.empty()) {
            // Outside the root the raw text is tested, so even a reference to a blank is refused
            // there. Inside a container, references are decoded before the test.
            return !cdata && isBlankText(raw);
        }
        Frame& frame = frames_.back();
        switch (frame.element) {
        case Element::Key:
        case Element::String:
        case Element::Integer:
        case Element::Real:
            // Adds to what is there, because a comment or CDATA section splits the text into
            // several runs: "a<!-- x -->b" gives "ab".
            return appendCharacterData(frame.text, raw, cdata);
        default: {
            std::string text;
            return !cdata && appendCharacterData(text, raw, false) && isBlankText(text);
        }
        }
    }

    // Ends the innermost element and hands its value to the element around it.
    bool closeElement() {
        // Moved out and popped first, so that frames_.back() below is the parent. Every element
        // but <plist> has one, as openElement admits only <plist> as the root.
        Frame frame = std::move(frames_.back());
        frames_.pop_back();
        std::optional<plist::Value> value;
        switch (frame.element) {
        case Element::Plist:
            if (!frame.full) {
                return false;
            }
            result_ = std::move(frame.value);
            done_ = true;
            return true;
        case Element::Key:
            // openElement allows a key only directly inside a dictionary, so the frame now on top
            // is that dictionary.
            frames_.back().key = std::move(frame.text);
            return true;
        case Element::Dict:
            // A key still waiting means the dictionary ended without its value, as in
            // <dict><key>a</key></dict>.
            if (frame.key) {
                return false;
            }
            value = std::move(frame.value);
            break;
        case Element::Array:
            value = std::move(frame.value);
            break;
        case Element::String:
            value = plist::Value(std::move(frame.text));
            break;
        case Element::Integer:
            value = parseInteger(frame.text);
            break;
        case Element::Real:
            value = parseReal(frame.text);
            break;
        case Element::True:
        case Element::False:
            value = plist::Value(frame.element == Element::True);
            break;
        }
        // Empty only when parseInteger or parseReal refused the text.
        if (!value) {
            return false;
        }
        Frame& parent = frames_.back();
        if (parent.element == Element::Plist) {
            parent.value = std::move(*value);
            parent.full = true;
        } else if (parent.element == Element::Array) {
            parent.value.push(std::move(*value));
        } else {
            // A repeated key replaces the earlier value and keeps its first position, so the last
            // value wins.
            parent.value.set(*parent.key, std::move(*value));
            // Without the reset openElement would expect another value and refuse the next key.
            parent.key.reset();
        }
        return true;
    }

    std::string_view xml_;
    std::size_t at_ = 0;
    std::vector<Frame> frames_;
    bool seenDoctype_ = false;
    // Stays set after <plist> closes, when frames_ is empty again, and so refuses a second root or
    // a late DOCTYPE.
    bool seenRoot_ = false;
    bool done_ = false;
    plist::Value result_;
};

} // namespace

std::string PlistXml::write(const plist::Value& value) {
    return writeDocument(value);
}

// The returned tree owns its texts, so the XML may be released afterwards. Bad input gives nullopt
// without saying where it failed.
std::optional<plist::Value> PlistXml::read(std::string_view xml) {
    return Reader(xml).read();
}

} // namespace engine
