/*
 * Declares a node that has no sprite of its own and reaches the stage only through its modules, so
 * a setter added to ZR_Node needs an override here to have an effect on them.
 */
#pragma once

#include <vector>

#include "Engine/ZR_Node.h"

namespace ZR_ENGINE {

class ZR_Module;

// One frame of a sheet: its module nodes, placed together by their anchors, and its collision boxes.
class ZR_Frame : public ZR_Node {
  public:
    // Owns the modules.
    ZR_Frame(std::vector<ZR_Module*> parts, std::vector<g2d::Rect> boxes);
    ~ZR_Frame() override;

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

    const std::vector<ZR_Module*>& getParts() const { return parts_; }
    const std::vector<g2d::Rect>& getBoxes() const { return boxes_; }

  private:
    // The node keeps the plain scale while the parts get the signed one: 0.5 becomes -0.5 when
    // mirrored.
    float signedScale(float scale, bool mirrored) const { return mirrored ? -scale : scale; }

    // Owned; the pointers from getParts are valid only as long as the frame. The entries must not
    // be null, as they are used unchecked.
    std::vector<ZR_Module*> parts_;
    std::vector<g2d::Rect> boxes_;
};

}  // namespace ZR_ENGINE
