/*
 * Parses a text of picture sizes line by line into a hash map, from which find() answers by exact
 * name.
 */
#include "engine/render/PictureSizes.h"

#include "engine/core/Log.h"

#include <sstream>

namespace engine {

namespace {

// The largest side a design size may say: far beyond any screen of the game.
constexpr int kLargestSide = 16384;

} // namespace

PictureSizes PictureSizes::parse(std::string_view text, const std::string& source) {
    PictureSizes sizes;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // getline removes only the '\n'. Without this, a blank line ending in "\r\n" would not
        // count as blank and would be logged.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // The blank test comes first, so front() is not called on an empty line. A '#' after
        // leading spaces does not start a comment.
        if (line.find_first_not_of(" \t") == std::string::npos || line.front() == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string name;
        DesignSize size;
        std::string rest;
        const bool read = static_cast<bool>(fields >> name >> size.width >> size.height);
        // A fourth field refuses the line, which also catches fractions: "a.png 100 100.5" reads
        // 100 and leaves ".5".
        if (!read || (fields >> rest) || size.width <= 0 || size.height <= 0 ||
            size.width > kLargestSide || size.height > kLargestSide) {
            logTagged(LogLevel::Warning, "texture",
                      "%s:%d: not a picture and its design size (name width height): \"%s\"",
                      source.c_str(), number, line.c_str());
            continue;
        }
        // A name listed twice keeps its last valid size.
        sizes.sizes_[name] = size;
    }
    return sizes;
}

std::optional<PictureSizes::DesignSize> PictureSizes::find(const std::string& name) const {
    auto found = sizes_.find(name);
    if (found == sizes_.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace engine
