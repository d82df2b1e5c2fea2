#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The design sizes of pictures whose files are drawn with more pixels (a picture the game
// shows larger somewhere than the size its code places it by). Read from a text file beside
// the pictures, one picture a line: its name as the game asks for it, then its design width
// and height in points ("ja/images/tenngai/gomi1.png 100 100"). Blank lines and lines
// starting with '#' are skipped; a line that says something else is logged and skipped.
class PictureSizes {
public:
    // The file's name among the content, looked up along the search paths.
    static constexpr const char* kFileName = "picture-sizes.txt";

    // `source` names the file in the log.
    static PictureSizes parse(std::string_view text, const std::string& source);

    struct DesignSize {
        int width = 0;
        int height = 0;
    };
    // The design size of a picture listed; nothing for one drawn at its design size.
    std::optional<DesignSize> find(const std::string& name) const;
    bool empty() const { return sizes_.empty(); }

private:
    std::unordered_map<std::string, DesignSize> sizes_;
};

} // namespace engine
