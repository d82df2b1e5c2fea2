#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-8 to UTF-16 for handing texts to Java intact (Japanese, characters beyond the basic
// plane, embedded zeros). Malformed bytes become U+FFFD instead of cutting the text short.
std::u16string utf8ToUtf16(std::string_view utf8);

// The way back, for texts that come from Java; unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace platform
