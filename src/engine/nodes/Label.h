#pragma once

#include "engine/nodes/Node.h"
#include "engine/render/DrawList.h"

#include <string>
#include <vector>

namespace engine {

// A node showing text. With a width the text wraps inside it (Japanese between any two
// characters); without one each line is as long as its text. The label is as tall as its
// lines, its colour is the text colour, and it is anchored at its centre like a sprite. The
// font name is kept for the backend, which draws every name with its Japanese-capable font.
class Label : public Node {
public:
    static RefPtr<Label> create(const std::string& text, const std::string& fontName,
                                float fontSize);
    static RefPtr<Label> create(const std::string& text, const std::string& fontName,
                                float fontSize, float width,
                                TextAlignment alignment = TextAlignment::Left);

    Label();

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName) { fontName_ = fontName; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    // The wrapping width; 0 for none.
    void setWidth(float width);
    float getWidth() const { return dimensions_.width; }
    // Width as setWidth; a height above 0 fixes the label's height, the lines starting at its
    // top, instead of following the text.
    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment alignment) { alignment_ = alignment; }
    TextAlignment getHorizontalAlignment() const { return alignment_; }

    // The text as laid out, one entry per line.
    const std::vector<std::string>& getLines() const { return lines_; }
    float getLineHeight() const { return lineHeight_; }

    void draw(DrawList& list, const AffineTransform& transform, Color4B displayed) override;

private:
    void layout();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Left;
    std::vector<std::string> lines_;
    float lineHeight_ = 0;
};

} // namespace engine
