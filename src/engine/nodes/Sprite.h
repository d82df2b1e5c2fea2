#pragma once

#include "engine/nodes/Node.h"
#include "engine/render/Texture.h"

#include <string>

namespace engine {

// A picture, a rectangle of a picture (an atlas region), or a flat box without a picture.
// Anchored at its centre by default.
class Sprite : public Node {
public:
    // The whole picture file, resolved through the search paths.
    static RefPtr<Sprite> create(const std::string& file);
    // A region of the picture file, in pixels from its top-left corner.
    static RefPtr<Sprite> create(const std::string& file, const Rect& rect);
    static RefPtr<Sprite> createWithTexture(const RefPtr<Texture>& texture);
    static RefPtr<Sprite> createWithTexture(const RefPtr<Texture>& texture, const Rect& rect);
    // A flat box of the node's colour.
    static RefPtr<Sprite> createBox(Size size);

    Sprite();

    bool initWithTexture(const RefPtr<Texture>& texture, const Rect& rect);
    const RefPtr<Texture>& getTexture() const { return texture_; }
    void setTexture(const RefPtr<Texture>& texture) { texture_ = texture; }
    // The region shown; the content size follows it.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void draw(DrawList& list, const AffineTransform& transform, Color4B displayed) override;

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
};

} // namespace engine
