#include "engine/storage/PropertyList.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <tinyxml2.h>

namespace engine {
namespace {

constexpr std::string_view kTag = "PropertyList";

constexpr const char* kDeclaration = R"(xml version="1.0" encoding="UTF-8")";
constexpr const char* kDoctype = R"(DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" )"
                                 R"("http://www.apple.com/DTDs/PropertyList-1.0.dtd")";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// tinyxml2's printer for the structure, with our own escaping of texts: besides &, < and >,
// characters that an XML reader would change (carriage returns, other control characters, and a
// text made only of blanks, which readers drop) go in as character references so that every
// text reads back exactly as it was written.
class PlistPrinter : public tinyxml2::XMLPrinter {
public:
    PlistPrinter() : tinyxml2::XMLPrinter(nullptr, false, 0) {}

    void pushTextElement(const char* name, std::string_view text) {
        OpenElement(name, false);
        PushText(""); // ends the start tag and keeps the closing tag on the same line
        writeEscaped(text);
        CloseElement(false);
    }

    void pushEmptyElement(const char* name) {
        OpenElement(name, false);
        CloseElement(false);
    }

    void pushValue(const plist::Value& value) {
        switch (value.kind()) {
        case plist::Value::Kind::String:
            pushTextElement("string", value.asString());
            break;
        case plist::Value::Kind::Integer:
            pushTextElement("integer", std::to_string(value.asInt()));
            break;
        case plist::Value::Kind::Real:
            pushTextElement("real", realText(value.asReal()));
            break;
        case plist::Value::Kind::Boolean:
            pushEmptyElement(value.asBool() ? "true" : "false");
            break;
        case plist::Value::Kind::Array:
            OpenElement("array", false);
            for (const auto& item : value.array()) {
                pushValue(item);
            }
            CloseElement(false);
            break;
        case plist::Value::Kind::Dictionary:
            OpenElement("dict", false);
            for (const auto& [key, item] : value.dict()) {
                pushTextElement("key", key);
                pushValue(item);
            }
            CloseElement(false);
            break;
        }
    }

private:
    static std::string realText(double number) {
        if (std::isnan(number)) {
            return "nan";
        }
        if (std::isinf(number)) {
            return number > 0 ? "+infinity" : "-infinity";
        }
        char buffer[64];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
        if (error != std::errc{}) {
            return "0";
        }
        return std::string(buffer, end);
    }

    void writeEscaped(std::string_view text) {
        const bool onlyBlanks = !text.empty() && trimBlanks(text).empty();
        std::string out;
        out.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            const auto byte = static_cast<unsigned char>(c);
            if (c == '&') {
                out += "&amp;";
            } else if (c == '<') {
                out += "&lt;";
            } else if (c == '>') {
                out += "&gt;";
            } else if ((byte < 0x20 && c != '\t' && c != '\n') || (onlyBlanks && i == 0)) {
                out += "&#" + std::to_string(byte) + ";";
            } else {
                out += c;
            }
        }
        Write(out.data(), out.size());
    }
};

bool isComment(const tinyxml2::XMLNode& node) {
    return node.ToComment() != nullptr;
}

bool isBlankText(const tinyxml2::XMLNode& node) {
    const tinyxml2::XMLText* text = node.ToText();
    return text != nullptr && !text->CData() && trimBlanks(text->Value()).empty();
}

// The text content of an element; nullopt when it holds anything but text and comments.
std::optional<std::string> textContent(const tinyxml2::XMLElement& element) {
    std::string text;
    for (const tinyxml2::XMLNode* child = element.FirstChild(); child != nullptr;
         child = child->NextSibling()) {
        if (const tinyxml2::XMLText* part = child->ToText()) {
            text += part->Value();
        } else if (!isComment(*child)) {
            return std::nullopt;
        }
    }
    return text;
}

std::optional<plist::Value> parseInteger(std::string_view text) {
    text = trimBlanks(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return plist::Value(number);
}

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
    return plist::Value(negative ? -number : number);
}

std::optional<plist::Value> parseElement(const tinyxml2::XMLElement& element, int depth);

// Child elements of a container; nullopt when there is stray text or markup between them.
std::optional<std::vector<const tinyxml2::XMLElement*>>
childElements(const tinyxml2::XMLElement& element) {
    std::vector<const tinyxml2::XMLElement*> children;
    for (const tinyxml2::XMLNode* child = element.FirstChild(); child != nullptr;
         child = child->NextSibling()) {
        if (const tinyxml2::XMLElement* item = child->ToElement()) {
            children.push_back(item);
        } else if (!isComment(*child) && !isBlankText(*child)) {
            return std::nullopt;
        }
    }
    return children;
}

std::optional<plist::Value> parseArray(const tinyxml2::XMLElement& element, int depth) {
    const auto children = childElements(element);
    if (!children) {
        return std::nullopt;
    }
    plist::Value::Array items;
    items.reserve(children->size());
    for (const tinyxml2::XMLElement* child : *children) {
        auto item = parseElement(*child, depth);
        if (!item) {
            return std::nullopt;
        }
        items.push_back(std::move(*item));
    }
    return plist::Value(std::move(items));
}

std::optional<plist::Value> parseDictionary(const tinyxml2::XMLElement& element, int depth) {
    const auto children = childElements(element);
    if (!children || children->size() % 2 != 0) {
        return std::nullopt;
    }
    plist::Value dictionary = plist::Value::makeDictionary();
    for (std::size_t i = 0; i < children->size(); i += 2) {
        const tinyxml2::XMLElement& keyElement = *(*children)[i];
        if (std::string_view(keyElement.Name()) != "key") {
            return std::nullopt;
        }
        auto key = textContent(keyElement);
        auto item = parseElement(*(*children)[i + 1], depth);
        if (!key || !item) {
            return std::nullopt;
        }
        dictionary.set(*key, std::move(*item));
    }
    return dictionary;
}

// depth counts the containers around the element.
std::optional<plist::Value> parseElement(const tinyxml2::XMLElement& element, int depth) {
    const std::string_view name = element.Name();
    if ((name == "dict" || name == "array") && depth >= PropertyList::kMaxNesting) {
        return std::nullopt;
    }
    if (name == "dict") {
        return parseDictionary(element, depth + 1);
    }
    if (name == "array") {
        return parseArray(element, depth + 1);
    }
    if (name == "true" || name == "false") {
        const auto children = childElements(element);
        if (!children || !children->empty()) {
            return std::nullopt;
        }
        return plist::Value(name == "true");
    }
    if (name == "string" || name == "integer" || name == "real") {
        auto text = textContent(element);
        if (!text) {
            return std::nullopt;
        }
        if (name == "string") {
            return plist::Value(std::move(*text));
        }
        return name == "integer" ? parseInteger(*text) : parseReal(*text);
    }
    // <date> and <data> are valid in the format but never written by the game; anything
    // else is not a property list at all.
    return std::nullopt;
}

} // namespace

std::string PropertyList::serialize(const plist::Value& value) {
    PlistPrinter printer;
    printer.PushDeclaration(kDeclaration);
    printer.PushUnknown(kDoctype);
    printer.OpenElement("plist", false);
    printer.PushAttribute("version", "1.0");
    printer.pushValue(value);
    printer.CloseElement(false);
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

std::optional<plist::Value> PropertyList::parse(std::string_view xml) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        return std::nullopt;
    }
    // Exactly one root element, <plist>, holding exactly one value; nothing but the declaration,
    // the doctype, comments and blanks around it.
    const tinyxml2::XMLElement* root = nullptr;
    for (const tinyxml2::XMLNode* node = document.FirstChild(); node != nullptr;
         node = node->NextSibling()) {
        if (const tinyxml2::XMLElement* element = node->ToElement()) {
            if (root != nullptr) {
                return std::nullopt;
            }
            root = element;
        } else if (node->ToDeclaration() == nullptr && node->ToUnknown() == nullptr &&
                   !isComment(*node) && !isBlankText(*node)) {
            return std::nullopt;
        }
    }
    if (root == nullptr || std::string_view(root->Name()) != "plist") {
        return std::nullopt;
    }
    const auto children = childElements(*root);
    if (!children || children->size() != 1) {
        return std::nullopt;
    }
    return parseElement(*children->front(), 0);
}

std::optional<plist::Value> PropertyList::readFile(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        logTagged(LogLevel::Error, kTag, "%s is not a file", path.c_str());
        return std::nullopt;
    }
    const auto content = AtomicFile::read(path);
    if (!content) {
        // Not a broken file, only one we cannot read now: leave it where it is.
        logTagged(LogLevel::Error, kTag, "cannot read %s", path.c_str());
        return std::nullopt;
    }
    auto value = parse(*content);
    if (!value) {
        logTagged(LogLevel::Warning, kTag, "%s is not a readable property list", path.c_str());
        AtomicFile::moveAside(path);
        return std::nullopt;
    }
    return value;
}

bool PropertyList::writeFile(const std::string& path, const plist::Value& value) {
    return AtomicFile::write(path, serialize(value));
}

} // namespace engine
