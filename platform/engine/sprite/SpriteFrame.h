#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Types.h"

namespace g2d {

class Texture2D;

// A picture cut from a texture. The rectangle is the picture's own (unrotated) size at its place on
// the texture; a rotated frame lies on the texture turned 90 degrees clockwise, covering height x
// width. The offset moves the trimmed picture from the centre of its original (untrimmed) size.
// Rectangles, offsets and sizes are in points; the *InPixels forms are the texture's own units.
class SpriteFrame : public Ref {
  public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    // The same from pixel units (atlas files).
    static SpriteFrame* createWithPixels(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                         const Vec2& offsetInPixels, const Size& originalSizeInPixels);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    Rect getRectInPixels() const;
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    Vec2 getOffsetInPixels() const;
    const Size& getOriginalSize() const { return originalSize_; }
    Size getOriginalSizeInPixels() const;

  private:
    SpriteFrame() = default;
    void init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace g2d
