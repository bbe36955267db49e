#pragma once

#include <cstdint>

#include "Engine/ZR_Node.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/sprite/Sprite.h"

namespace ZR_ENGINE {

// One module of a sheet: an engine sprite cut from a sheet image. The sprite joins the stage the
// first time the module is positioned, under the engine object's current parent node.
class ZR_Module : public ZR_Node {
  public:
    // Takes a reference to the sprite.
    ZR_Module(g2d::Sprite* sprite, int depth, std::uint8_t extraBits);
    // Detaches the sprite (stopping its actions).
    ~ZR_Module() override;

    virtual void setAnchorPoint(const g2d::Point& anchor);
    virtual g2d::Point getAnchorPoint() const;
    virtual void setBlendFunc(const g2d::BlendFunc& blend);

    void setPosition(const g2d::Point& position) override;
    void reorder(int depth) override;
    void remove() override;
    void setFlipX(bool flip) override;
    void setFlipY(bool flip) override;
    void setScale(float scale) override;
    void setScaleX(float scale) override;
    void setScaleY(float scale) override;
    void setRotation(float degrees) override;
    void setVisible(bool visible) override;
    void setOpacity(std::uint8_t opacity) override;
    using ZR_Node::setColor;
    void setColor(int packed) override;
    bool getIsCollision(const g2d::Point& point) const override;
    bool getIsCollision(const g2d::Rect& rect) const override;
    bool getIsCollision(const ZR_Node* other) const override;

    g2d::Sprite* getSprite() const { return sprite_.get(); }
    bool isAttached() const { return attached_; }
    std::uint8_t getExtraBits() const { return extraBits_; }

  private:
    void attachOnFirstPosition();
    g2d::Rect spriteBox() const;

    g2d::RefPtr<g2d::Sprite> sprite_;
    bool attached_ = false;
    std::uint8_t extraBits_ = 0;  // kept from the sheet, not used
};

}  // namespace ZR_ENGINE
