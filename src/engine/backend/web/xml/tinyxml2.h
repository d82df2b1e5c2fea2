/*
 * Turns a block of XML text into a tree of nodes, and separately builds XML text from a run of
 * push calls. XMLDocument is the reader: Parse moves one cursor over the text while parseChildren
 * and parseElement call each other, one round per nesting level, and the finished nodes hang under
 * the document, which owns them. Callers walk the tree with FirstChild and NextSibling and find a
 * node's kind through the To functions. XMLPrinter shares nothing with the reader; its calls must
 * come in document order, with an element's attributes straight after OpenElement and a
 * CloseElement for every OpenElement.
 */
#pragma once

// The part of tinyxml2's interface the property lists use, for the browser build, where no
// packaged tinyxml2 library exists for the WebAssembly target. The desktop build links the real
// library; this reader and printer keep to the same rules for everything a property list holds:
// elements with attributes, texts with the five named entities and character references,
// CDATA sections, comments, the declaration and the doctype. Blank texts between elements are
// dropped, as tinyxml2 drops them. Anything else that is not well-formed fails the parse, and
// so do elements nested deeper than TINYXML2_MAX_ELEMENT_DEPTH, as in tinyxml2: the reader
// recurses once per level, and a crafted document of thousands of levels would otherwise run
// off the stack (in a browser, with no message, the tab dead).

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tinyxml2 {

enum Whitespace { PRESERVE_WHITESPACE, COLLAPSE_WHITESPACE };
enum XMLError {
    XML_SUCCESS = 0,
    XML_ERROR_PARSING = 1,
    XML_ERROR_EMPTY_DOCUMENT = 2,
    XML_ELEMENT_DEPTH_EXCEEDED = 3
};

// The deepest element a document may hold, the library's own limit.
static const int TINYXML2_MAX_ELEMENT_DEPTH = 100;

class XMLElement;
class XMLText;
class XMLComment;
class XMLDeclaration;
class XMLUnknown;

// Base of everything in the tree. A node owns its children, so a pointer taken from the tree is
// good only until the document is destroyed or parses again. Copying is deleted because the
// children are held by unique_ptr and linked by raw pointers.
class XMLNode {
public:
    virtual ~XMLNode() = default;
    XMLNode(const XMLNode&) = delete;
    XMLNode& operator=(const XMLNode&) = delete;

    const XMLNode* FirstChild() const {
        return children_.empty() ? nullptr : children_.front().get();
    }
    const XMLNode* NextSibling() const { return next_; }
    const char* Value() const { return value_.c_str(); }

    // Each kind overrides just its own one of these and inherits null for the rest, so a caller
    // tests the result instead of using a cast. The document itself answers null to all five.
    virtual const XMLElement* ToElement() const { return nullptr; }
    virtual const XMLText* ToText() const { return nullptr; }
    virtual const XMLComment* ToComment() const { return nullptr; }
    virtual const XMLDeclaration* ToDeclaration() const { return nullptr; }
    virtual const XMLUnknown* ToUnknown() const { return nullptr; }

protected:
    XMLNode() = default;
    friend class XMLDocument;

    // Links the previous last child to the new one before the vector takes ownership; after the
    // push, back() would already be the new child. The links stay valid when the vector grows,
    // since only the unique_ptrs move and not the nodes.
    void append(std::unique_ptr<XMLNode> child) {
        if (!children_.empty()) {
            children_.back()->next_ = child.get();
        }
        children_.push_back(std::move(child));
    }

    // The element's name, the decoded text, or the raw inside of a comment, CDATA section,
    // declaration or doctype, without its delimiters. It stays empty for the document.
    std::string value_;
    std::vector<std::unique_ptr<XMLNode>> children_;
    // Not owning: the sibling belongs to the same parent's children_. Null for the last child.
    const XMLNode* next_ = nullptr;
};

class XMLElement final : public XMLNode {
public:
    const XMLElement* ToElement() const override { return this; }
    const char* Name() const { return Value(); }
};

// A run of character data. An element can hold several in a row, because a comment, a CDATA
// section or a child element ends the run before it.
class XMLText final : public XMLNode {
public:
    const XMLText* ToText() const override { return this; }
    bool CData() const { return cdata_; }

private:
    // Friendship with XMLNode does not reach members declared here, so the reader needs its own to
    // set cdata_.
    friend class XMLDocument;
    bool cdata_ = false;
};

class XMLComment final : public XMLNode {
public:
    const XMLComment* ToComment() const override { return this; }
};

class XMLDeclaration final : public XMLNode {
public:
    const XMLDeclaration* ToDeclaration() const override { return this; }
};

// Holds a "<!...>" construct that is neither a comment nor CDATA, such as a doctype, as
// uninterpreted text.
class XMLUnknown final : public XMLNode {
public:
    const XMLUnknown* ToUnknown() const override { return this; }
};

class XMLDocument final : public XMLNode {
public:
    // With processEntities false, '&' is an ordinary character and no entity can fail the parse.
    // The whitespace mode is not read: blank runs are dropped and other texts keep their blanks in
    // either mode.
    explicit XMLDocument(bool processEntities = true, Whitespace whitespace = PRESERVE_WHITESPACE)
        : processEntities_(processEntities) {
        (void)whitespace;
    }

    // Builds a new tree and discards the former one, so one document can be used again. The input
    // needs no terminating zero and must live only for the call, since the nodes copy what they
    // keep. After any result but XML_SUCCESS the document has no children.
    XMLError Parse(const char* xml, std::size_t size) {
        children_.clear();
        text_ = std::string_view(xml, size);
        at_ = 0;
        depth_ = 0;
        tooDeep_ = false;
        // A UTF-8 byte order mark is stepped over; left in place it would be read as text at the
        // top level, which is refused.
        if (text_.size() >= 3 && text_.substr(0, 3) == "\xEF\xBB\xBF") {
            at_ = 3;
        }
        // Blank input passes parseChildren but yields no node, so the second test is what keeps it
        // from counting as a success.
        if (!parseChildren(*this, true) || children_.empty()) {
            children_.clear();
            // Exceeding the depth reaches this point as a plain false passed up through every
            // level; the flag is what tells it from malformed text.
            if (tooDeep_) {
                return XML_ELEMENT_DEPTH_EXCEEDED;
            }
            return children_.empty() && text_.find_first_not_of(" \t\r\n") == std::string_view::npos
                       ? XML_ERROR_EMPTY_DOCUMENT
                       : XML_ERROR_PARSING;
        }
        return XML_SUCCESS;
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool isNameChar(char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are parts of multi-byte UTF-8 characters. Taking them all lets names
        // hold non-ASCII letters without decoding them.
        return byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '-' || c == '.';
    }
    // Near the end of the text substr gives a shorter piece, which then compares unequal, so no
    // length check is needed first.
    bool startsWith(std::string_view prefix) const {
        return text_.substr(at_, prefix.size()) == prefix;
    }
    void skipBlanks() {
        while (at_ < text_.size() && isBlank(text_[at_])) {
            ++at_;
        }
    }
    // Takes the longest run of name characters, then refuses an empty one or one that begins with
    // a digit, '-' or '.'. The cursor is not put back on failure; callers give up the whole parse
    // then.
    bool readName(std::string& name) {
        const std::size_t start = at_;
        while (at_ < text_.size() && isNameChar(text_[at_])) {
            ++at_;
        }
        if (at_ == start || (text_[start] >= '0' && text_[start] <= '9') || text_[start] == '-' ||
            text_[start] == '.') {
            return false;
        }
        name.assign(text_.substr(start, at_ - start));
        return true;
    }

    // Writes the code point in one to four bytes, the lead byte giving the length and each later
    // byte carrying six bits. For 0x20AC: 0xE0 | 2 = E2, 0x80 | 0x02 = 82, 0x80 | 0x2C = AC. The
    // caller has already limited the code to 0x10FFFF.
    static void appendUtf8(std::string& out, unsigned long code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Decodes the entities of a text or attribute value; false on a broken one.
    bool decode(std::string_view raw, std::string& out) const {
        out.clear();
        out.reserve(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&' || !processEntities_) {
                out += raw[i];
                continue;
            }
            // The name reaches to the next ';' however far off, so a bare '&' in running text ends
            // as an unknown name or a missing ';', and both fail.
            const std::size_t end = raw.find(';', i);
            if (end == std::string_view::npos) {
                return false;
            }
            const std::string_view name = raw.substr(i + 1, end - i - 1);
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
            } else if (name.size() >= 2 && name[0] == '#') {
                // Only a small 'x' marks hexadecimal. "&#x41;" leaves the digits "41", giving 4 *
                // 16 + 1 = 65, the letter A.
                const bool hex = name[1] == 'x';
                const std::string_view digits = name.substr(hex ? 2 : 1);
                // Eight digits are at most 0xFFFFFFFF, which fits an unsigned long of 32 bits, so
                // the sum below cannot wrap round to a small value before the range check.
                if (digits.empty() || digits.size() > 8) {
                    return false;
                }
                unsigned long code = 0;
                for (const char d : digits) {
                    int value = -1;
                    if (d >= '0' && d <= '9') {
                        value = d - '0';
                    } else if (hex && d >= 'a' && d <= 'f') {
                        value = d - 'a' + 10;
                    } else if (hex && d >= 'A' && d <= 'F') {
                        value = d - 'A' + 10;
                    }
                    if (value < 0) {
                        return false;
                    }
                    code = code * (hex ? 16 : 10) + static_cast<unsigned long>(value);
                }
                if (code == 0 || code > 0x10FFFF) {
                    return false;
                }
                appendUtf8(out, code);
            } else {
                return false;
            }
            // Goes to the ';', and the loop's own step moves past it.
            i = end;
        }
        return true;
    }

    // Reads nodes into parent until its closing tag (or, for the document, the end).
    bool parseChildren(XMLNode& parent, bool atTop) {
        while (at_ < text_.size()) {
            if (startsWith("</")) {
                // The closing tag is left unread for parseElement, which knows the name it must
                // match. At the top level no element is open, so it is an error.
                return !atTop;
            }
            if (startsWith("<?")) {
                const std::size_t end = text_.find("?>", at_);
                if (end == std::string_view::npos) {
                    return false;
                }
                auto node = std::make_unique<XMLDeclaration>();
                node->value_.assign(text_.substr(at_ + 2, end - at_ - 2));
                parent.append(std::move(node));
                at_ = end + 2;
            } else if (startsWith("<!--")) {
                // The search starts behind the opening, so that the dashes of "<!-->" cannot serve
                // as the closing ones too.
                const std::size_t end = text_.find("-->", at_ + 4);
                if (end == std::string_view::npos) {
                    return false;
                }
                auto node = std::make_unique<XMLComment>();
                node->value_.assign(text_.substr(at_ + 4, end - at_ - 4));
                parent.append(std::move(node));
                at_ = end + 3;
            } else if (startsWith("<![CDATA[")) {
                const std::size_t end = text_.find("]]>", at_ + 9);
                if (end == std::string_view::npos || atTop) {
                    return false;
                }
                auto node = std::make_unique<XMLText>();
                node->cdata_ = true;
                // Copied without decode: inside CDATA "&amp;" is five plain characters. A section
                // of blanks alone is kept, unlike a blank text.
                node->value_.assign(text_.substr(at_ + 9, end - at_ - 9));
                parent.append(std::move(node));
                at_ = end + 3;
            } else if (startsWith("<!")) {
                const std::size_t end = text_.find('>', at_);
                if (end == std::string_view::npos) {
                    return false;
                }
                auto node = std::make_unique<XMLUnknown>();
                node->value_.assign(text_.substr(at_ + 2, end - at_ - 2));
                parent.append(std::move(node));
                at_ = end + 1;
            } else if (startsWith("<")) {
                if (!parseElement(parent)) {
                    return false;
                }
            } else {
                // Without another '<' find gives npos, and min turns it into the end of the text.
                const std::size_t end = std::min(text_.find('<', at_), text_.size());
                const std::string_view raw = text_.substr(at_, end - at_);
                at_ = end;
                bool blank = true;
                // Blankness is judged before entities are decoded, so a text of just "&#32;" is
                // kept as one space.
                for (const char c : raw) {
                    blank = blank && isBlank(c);
                }
                if (blank) {
                    continue;
                }
                // Text other than blanks may stand only inside an element.
                if (atTop) {
                    return false;
                }
                auto node = std::make_unique<XMLText>();
                if (!decode(raw, node->value_)) {
                    return false;
                }
                parent.append(std::move(node));
            }
        }
        // Running out of text is the normal end for the document, but inside an element it means
        // the closing tag is absent.
        return atTop;
    }

    // Counts the levels of elements open while one is read.
    class DepthGuard {
    public:
        explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
        ~DepthGuard() { --depth_; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        int& depth_;
    };

    // Reads one element from its '<' to the end of its closing tag. The element joins the parent
    // only once complete, so a failure inside it frees the whole part read so far. Attributes are
    // checked for form, but no node keeps them.
    bool parseElement(XMLNode& parent) {
        const DepthGuard level(depth_);
        // The count already includes this element: the hundredth nested level passes, the next one
        // fails.
        if (depth_ > TINYXML2_MAX_ELEMENT_DEPTH) {
            tooDeep_ = true;
            return false;
        }
        ++at_; // '<'
        auto element = std::make_unique<XMLElement>();
        if (!readName(element->value_)) {
            return false;
        }
        std::vector<std::string> attributeNames;
        for (;;) {
            // Remembers where the blanks began: an attribute must be set off by at least one, so
            // <a b="1"c="2"> fails at c.
            const std::size_t before = at_;
            skipBlanks();
            if (at_ >= text_.size()) {
                return false;
            }
            if (startsWith("/>")) {
                at_ += 2;
                parent.append(std::move(element));
                return true;
            }
            if (text_[at_] == '>') {
                ++at_;
                break;
            }
            std::string name;
            if (at_ == before || !readName(name)) {
                return false;
            }
            // An attribute name may occur once per element. The linear search is over the names of
            // this one start tag.
            for (const std::string& seen : attributeNames) {
                if (seen == name) {
                    return false;
                }
            }
            attributeNames.push_back(name);
            skipBlanks();
            if (at_ >= text_.size() || text_[at_] != '=') {
                return false;
            }
            ++at_;
            skipBlanks();
            if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) {
                return false;
            }
            const char quote = text_[at_];
            // The value ends at the same kind of quote that opened it, so the other kind may
            // appear inside.
            const std::size_t end = text_.find(quote, at_ + 1);
            if (end == std::string_view::npos) {
                return false;
            }
            std::string value;
            const std::string_view raw = text_.substr(at_ + 1, end - at_ - 1);
            // A raw '<' is not allowed in a value; it has to be written as an entity. The decoding
            // serves here to refuse broken entities.
            if (raw.find('<') != std::string_view::npos || !decode(raw, value)) {
                return false;
            }
            at_ = end + 1;
        }
        if (!parseChildren(*element, false)) {
            return false;
        }
        // parseChildren returns true for an element only with the cursor on "</", so these two
        // characters are known to be there.
        at_ += 2; // "</"
        std::string closing;
        if (!readName(closing) || closing != element->value_) {
            return false;
        }
        skipBlanks();
        if (at_ >= text_.size() || text_[at_] != '>') {
            return false;
        }
        ++at_;
        parent.append(std::move(element));
        return true;
    }

    bool processEntities_;
    // A view of the caller's buffer, read only while Parse runs.
    std::string_view text_;
    // Index of the next unread character, shared by all the reading functions. It never passes
    // text_.size(), which the substr calls rely on.
    std::size_t at_ = 0;
    int depth_ = 0;
    bool tooDeep_ = false;
};

// Writes a document as tinyxml2's printer lays it out: one element per line, four spaces of
// indent per level, a text element's closing tag on its own line.
class XMLPrinter {
public:
    // The file is not used: output collects in memory and is fetched with CStr. A starting depth
    // above 0 indents everything further and drops the line break after the outermost element.
    explicit XMLPrinter(std::FILE* file = nullptr, bool compact = false, int depth = 0)
        : compact_(compact), depth_(depth) {
        (void)file;
    }
    virtual ~XMLPrinter() = default;
    XMLPrinter(const XMLPrinter&) = delete;
    XMLPrinter& operator=(const XMLPrinter&) = delete;

    void PushDeclaration(const char* value) {
        sealStartTag();
        newLineIfNeeded();
        out_ += "<?";
        out_ += value;
        out_ += "?>";
        firstElement_ = false;
    }
    void PushUnknown(const char* value) {
        sealStartTag();
        newLineIfNeeded();
        out_ += "<!";
        out_ += value;
        out_ += ">";
        firstElement_ = false;
    }
    // Leaves the start tag without its '>', so that attributes can still be added and an element
    // that stays empty can end in "/>". The next push or nested element seals it.
    void OpenElement(const char* name, bool compactMode = false) {
        sealStartTag();
        stack_.emplace_back(name);
        if (textDepth_ < 0 && !firstElement_ && !(compact_ || compactMode)) {
            out_ += '\n';
        }
        if (!(compact_ || compactMode)) {
            indent(depth_);
        }
        out_ += '<';
        out_ += name;
        elementJustOpened_ = true;
        firstElement_ = false;
        ++depth_;
    }
    // Appends straight to the open start tag, so it must come before any text or child of the
    // element. An apostrophe needs no escape because the value stands in double quotes.
    void PushAttribute(const char* name, const char* value) {
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
        for (const char* c = value; *c != '\0'; ++c) {
            switch (*c) {
            case '&':
                out_ += "&amp;";
                break;
            case '<':
                out_ += "&lt;";
                break;
            case '>':
                out_ += "&gt;";
                break;
            case '"':
                out_ += "&quot;";
                break;
            default:
                out_ += *c;
            }
        }
        out_ += '"';
    }
    void PushText(const char* text) {
        // depth_ already counts the open element, so depth_ - 1 is its own level, the value
        // CloseElement compares with after lowering depth_. Even an empty text seals the tag,
        // giving <a></a> instead of <a/>.
        textDepth_ = depth_ - 1;
        sealStartTag();
        Write(text, std::strlen(text));
    }
    // Needs an element still open, since it takes the name from the stack's end. With no content
    // the tag becomes "/>"; after a text the closing tag follows on the same line, because a line
    // break there would become part of the text; after child elements it gets its own indented
    // line.
    void CloseElement(bool compactMode = false) {
        --depth_;
        const std::string name = stack_.back();
        stack_.pop_back();
        if (elementJustOpened_) {
            out_ += "/>";
        } else {
            if (textDepth_ < 0 && !(compact_ || compactMode)) {
                out_ += '\n';
                indent(depth_);
            }
            out_ += "</";
            out_ += name;
            out_ += '>';
        }
        // The element that held the text is closed, so line breaks resume for what follows.
        if (textDepth_ == depth_) {
            textDepth_ = -1;
        }
        if (depth_ == 0 && !(compact_ || compactMode)) {
            out_ += '\n';
        }
        elementJustOpened_ = false;
    }

    // The pointer holds until the next call that writes.
    const char* CStr() const { return out_.c_str(); }
    // Counts the terminating zero as well: "<a/>" and its line break give 6.
    int CStrSize() const { return static_cast<int>(out_.size()) + 1; }

protected:
    void Write(const char* data, std::size_t size) { out_.append(data, size); }

private:
    void sealStartTag() {
        if (elementJustOpened_) {
            elementJustOpened_ = false;
            out_ += '>';
        }
    }
    void newLineIfNeeded() {
        if (!firstElement_ && !compact_) {
            out_ += '\n';
        }
    }
    void indent(int depth) {
        out_.append(static_cast<std::size_t>(depth > 0 ? depth : 0) * 4, ' ');
    }

    bool compact_;
    int depth_;
    // Level of the element that last received text, or -1 for none. While it is set, OpenElement
    // and CloseElement add no line break in front of their tags.
    int textDepth_ = -1;
    // True while the last start tag still lacks its '>'.
    bool elementJustOpened_ = false;
    // Keeps a line break from being written ahead of the very first item.
    bool firstElement_ = true;
    std::string out_;
    std::vector<std::string> stack_;
};

} // namespace tinyxml2
