#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <algorithm>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {

class Texture;

enum class TextAlignment { Left, Center, Right };

// A laid-out text: its lines, already wrapped, placed by a transform from label space
// (origin at the label's lower-left corner, y up) to design points.
struct TextRun {
    std::vector<std::string> lines;
    float fontSize = 12;
    float lineHeight = 14;
    float width = 0; // the box the lines are aligned in
    TextAlignment alignment = TextAlignment::Left;
    Color4B color;
    AffineTransform transform;

    bool operator==(const TextRun&) const = default;
};

// One thing to draw. Quads carry their corners in design points (lower-left, lower-right,
// upper-right, upper-left) and, when textured, the source rectangle in the picture's design
// units (origin at the picture's top-left; see pictureRegion and pixelRegion). A clip pushes or
// pops a scissor rectangle.
struct DrawCommand {
    enum class Kind { Quad, Text, PushClip, PopClip };

    Kind kind = Kind::Quad;
    const Texture* texture = nullptr; // null: a flat or gradient quad
    Rect source;
    Vec2 corners[4];
    Color4B colors[4];
    int textIndex = -1; // into DrawList::texts
    Rect clip;          // for PushClip, in design points

    // Same picture (by identity), same place and colours: the same pixels on screen.
    bool operator==(const DrawCommand&) const = default;
};

// The part of a picture of the given size that a textured quad shows, stretched over its
// corners: the quad's source rectangle (the whole picture when it has none) cut to the
// picture. A sprite asked to fill a box larger than its picture so shows the whole picture at
// the box's size. A negative width or height mirrors the region and stays negative; a source
// wholly outside the picture leaves an empty region (nothing is drawn).
inline Rect pictureRegion(const DrawCommand& quad, Size picture) {
    const Rect& source = quad.source;
    if (source.size.width == 0 && source.size.height == 0) {
        return {0, 0, picture.width, picture.height};
    }
    const float x0 = std::clamp(std::min(source.minX(), source.maxX()), 0.0f, picture.width);
    const float x1 = std::clamp(std::max(source.minX(), source.maxX()), 0.0f, picture.width);
    const float y0 = std::clamp(std::min(source.minY(), source.maxY()), 0.0f, picture.height);
    const float y1 = std::clamp(std::max(source.minY(), source.maxY()), 0.0f, picture.height);
    Rect region(x0, y0, x1 - x0, y1 - y0);
    if (source.size.width < 0) {
        region.origin.x = x1;
        region.size.width = x0 - x1;
    }
    if (source.size.height < 0) {
        region.origin.y = y1;
        region.size.height = y0 - y1;
    }
    return region;
}

// The region of a textured quad in the pixels a renderer holds of its picture: pictureRegion
// in the picture's design units, mapped onto its pixels. A picture drawn with more pixels
// than its design size so shows whole, and sharper, in every place it is put.
inline Rect pixelRegion(const DrawCommand& quad, Size design, Size pixels) {
    if (design.width <= 0 || design.height <= 0) {
        design = pixels;
    }
    const Rect region = pictureRegion(quad, design);
    const float x = pixels.width / design.width;
    const float y = pixels.height / design.height;
    return {region.origin.x * x, region.origin.y * y, region.size.width * x,
            region.size.height * y};
}

// What one frame draws, in painter's order. Built by the node tree, consumed by a renderer.
class DrawList {
public:
    void clear() {
        commands_.clear();
        texts_.clear();
    }
    void addQuad(const DrawCommand& quad) { commands_.push_back(quad); }
    void addText(TextRun run) {
        DrawCommand command;
        command.kind = DrawCommand::Kind::Text;
        command.textIndex = static_cast<int>(texts_.size());
        texts_.push_back(std::move(run));
        commands_.push_back(command);
    }
    void pushClip(const Rect& rect) {
        DrawCommand command;
        command.kind = DrawCommand::Kind::PushClip;
        command.clip = rect;
        commands_.push_back(command);
    }
    void popClip() {
        DrawCommand command;
        command.kind = DrawCommand::Kind::PopClip;
        commands_.push_back(command);
    }

    // Two lists that would put the same pixels on the screen.
    bool operator==(const DrawList&) const = default;

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<TextRun>& texts() const { return texts_; }
    const TextRun& text(const DrawCommand& command) const {
        return texts_[static_cast<size_t>(command.textIndex)];
    }

private:
    std::vector<DrawCommand> commands_;
    std::vector<TextRun> texts_;
};

// The enumerators' names, as test failures and logs print them.
std::ostream& operator<<(std::ostream& out, TextAlignment value);
std::ostream& operator<<(std::ostream& out, DrawCommand::Kind value);

} // namespace engine
