#pragma once

#include <string>

#include "platform/engine/scene/Node.h"

namespace g2d {

class SpriteFrame;
class Texture2D;

// A picture node: a rectangle of a texture drawn over the node's box. The content size is the
// frame's original (untrimmed) size; the trimmed picture sits at getOffsetPosition() inside it.
class Sprite : public Node {
  public:
    // A sprite with no picture (a grouping node that can still be tinted and faded).
    static Sprite* create();
    // Null (with a log line) when the picture cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the sprite-frame cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }

    // The picture's rectangle on the texture, in points; the untrimmed size becomes the content size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Bottom-left corner of the drawn picture in the node's own space.
    const Vec2& getOffsetPosition() const { return offsetPosition_; }
    // Where the picture is drawn, in the node's own space.
    Rect getQuadRect() const { return Rect(offsetPosition_, rect_.size); }

    virtual void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    void setDisplayFrameWithName(const std::string& name);
    // The frame last shown (null for a sprite made from a texture rectangle).
    SpriteFrame* getDisplayFrame() const { return frame_; }
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    // Whether the renderer multiplies the tint by the opacity (premultiplied textures).
    bool isOpacityModifyRGB() const;

  protected:
    Sprite();
    void updateOffsetPosition();
    void applyDefaultBlend();

    Texture2D* texture_ = nullptr;
    SpriteFrame* frame_ = nullptr;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 unflippedOffset_;
    Vec2 offsetPosition_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blendFunc_;
};

}  // namespace g2d
