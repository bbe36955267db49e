#pragma once

#include <array>
#include <string>

#include "platform/engine/scene/Node.h"

namespace g2d {

class SpriteFrame;
class Texture2D;

// A nine-slice picture: the corners keep their size, the edges stretch along one axis and the
// centre along both, to fill the preferred size.
class Scale9Sprite : public Node {
  public:
    struct Slice {
        Rect source;  // on the frame's picture, in points from its top-left corner, like texture rects
        Rect target;  // in the node's own space
    };

    // Cap insets of zero size mean the centre third of the picture.
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());
    ~Scale9Sprite() override;

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }
    Size getOriginalSize() const;

    SpriteFrame* getSpriteFrame() const { return frame_; }
    Texture2D* getTexture() const;
    // The nine pieces, left to right, bottom to top; empty pieces have zero size.
    const std::array<Slice, 9>& getSlices() const { return slices_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

  private:
    Scale9Sprite() = default;
    bool initWithFrame(SpriteFrame* frame, const Rect& capInsets);
    Rect effectiveInsets() const;
    void layoutSlices();

    SpriteFrame* frame_ = nullptr;
    Rect capInsets_;
    BlendFunc blendFunc_;
    std::array<Slice, 9> slices_{};
};

}  // namespace g2d
