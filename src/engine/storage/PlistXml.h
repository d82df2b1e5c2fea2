#pragma once

#include "engine/storage/PlistValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The XML form of a property list (version 1.0), read and written by our own code in every
// build, so that the desktop and the browser agree on every byte.
//
// The writer lays a document out one element a line, four spaces of indent a level, a text
// element on one line and an empty container as <array/> or <dict/>; texts are escaped so that
// every XML reader gives them back unchanged.
//
// The reader takes well-formed XML in UTF-8 only: a byte-order mark, the XML declaration, a
// doctype without an internal subset, comments, processing instructions outside the root, the
// five named entities, character references and CDATA sections; anything else (a broken tag,
// an unknown entity, bytes that are not UTF-8, markup that does not close) is refused. On top of
// the XML it takes only a property list: one <plist> holding one value, dictionaries of
// <key>/value pairs, texts, integers, reals and switches, containers nested at most
// kMaxNesting deep. It keeps its own stack of the open elements, never the call stack, so no
// input can run it off the stack.
class PlistXml {
public:
    // The most containers (arrays and dictionaries) one inside another that a document may hold;
    // the game's deepest file has three.
    static constexpr int kMaxNesting = 64;

    // The whole document: XML declaration, doctype, <plist version="1.0"> and the value.
    static std::string write(const plist::Value& value);

    // The value of a well-formed property list; nullopt for anything else.
    static std::optional<plist::Value> read(std::string_view xml);
};

} // namespace engine
