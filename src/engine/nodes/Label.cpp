#include "engine/nodes/Label.h"

#include "engine/nodes/SceneHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

// Metrics used when no host (and so no renderer) exists: a Latin character half as wide
// as the font size, any other character as wide as it.
float fallbackWidth(std::string_view text, float fontSize) {
    float width = 0;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            width += fontSize * 0.5f;
        } else if ((byte & 0xc0) != 0x80) {
            width += fontSize;
        }
    }
    return width;
}

} // namespace

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, 0, TextAlignment::Left);
}

RefPtr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize,
                            float width, TextAlignment alignment) {
    RefPtr<Label> label = makeRef<Label>();
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->dimensions_ = Size(std::max(width, 0.0f), 0);
    label->alignment_ = alignment;
    label->init();
    label->layout();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    layout();
}

void Label::setFontSize(float fontSize) {
    if (fontSize == fontSize_) {
        return;
    }
    fontSize_ = fontSize;
    layout();
}

void Label::setWidth(float width) {
    setDimensions(Size(width, dimensions_.height));
}

void Label::setDimensions(Size dimensions) {
    dimensions.width = std::max(dimensions.width, 0.0f);
    dimensions.height = std::max(dimensions.height, 0.0f);
    if (dimensions == dimensions_) {
        return;
    }
    dimensions_ = dimensions;
    layout();
}

// The content size has to be right as soon as the text changes (the game places labels by
// their corners), so the lines are rebuilt on every change of text, size or width.
void Label::layout() {
    Renderer* renderer = nullptr;
    if (SceneHost* host = SceneHost::get()) {
        renderer = &host->renderer();
    }
    float size = fontSize_;
    TextLayout::Measure measure = [renderer, size](std::string_view run) {
        return renderer ? renderer->measureText(run, size) : fallbackWidth(run, size);
    };
    lineHeight_ = renderer ? renderer->lineHeight(size) : size * 1.25f;
    lines_ = TextLayout::breakLines(text_, dimensions_.width, measure);

    float width = dimensions_.width;
    if (width <= 0) {
        for (const std::string& line : lines_) {
            width = std::max(width, measure(line));
        }
    }
    float height = dimensions_.height > 0 ? dimensions_.height
                                          : lineHeight_ * static_cast<float>(lines_.size());
    setContentSize(Size(width, height));
}

void Label::draw(DrawList& list, const AffineTransform& transform, Color4B displayed) {
    if (lines_.empty() || displayed.a == 0) {
        return;
    }
    TextRun run;
    run.lines = lines_;
    run.fontSize = fontSize_;
    run.lineHeight = lineHeight_;
    run.width = getContentSize().width;
    run.alignment = alignment_;
    run.color = displayed;
    // The run's origin is the lower-left corner of its block of lines; with a fixed height
    // the block hangs from the top of the label.
    float blockHeight = lineHeight_ * static_cast<float>(lines_.size());
    AffineTransform lift;
    lift.ty = getContentSize().height - blockHeight;
    run.transform = transform * lift;
    list.addText(std::move(run));
}

} // namespace engine
