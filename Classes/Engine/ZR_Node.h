#pragma once

#include <cstdint>

#include "platform/engine/base/Types.h"

namespace ZR_ENGINE {

// What module, frame and animation nodes share, so screens move, scale, tint and hit-test them
// alike. The base only keeps the values; the nodes pass them on to their engine sprites.
class ZR_Node {
  public:
    ZR_Node() = default;
    virtual ~ZR_Node() = default;
    ZR_Node(const ZR_Node&) = delete;
    ZR_Node& operator=(const ZR_Node&) = delete;

    virtual void setPosition(const g2d::Point& position) { position_ = position; }
    virtual g2d::Point getPosition() const { return position_; }
    virtual void reorder(int depth) { depth_ = depth; }
    virtual void reorder() {}
    // Takes the node off the stage and destroys it; the pointer is dead afterwards.
    virtual void remove() {}

    virtual void setFlipX(bool flip) { flipX_ = flip; }
    virtual bool getFlipX() const { return flipX_; }
    virtual bool getFlipY() const { return flipY_; }
    virtual void setFlipY(bool flip) { flipY_ = flip; }

    virtual void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    virtual void setScaleX(float scale) { scaleX_ = scale; }
    virtual void setScaleY(float scale) { scaleY_ = scale; }
    virtual float getScaleX() const { return scaleX_; }
    virtual float getScaleY() const { return scaleY_; }
    virtual float getScale() const { return scaleX_; }

    virtual void setRotation(float degrees) { rotation_ = degrees; }
    virtual float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    virtual bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    virtual std::uint8_t getOpacity() const { return opacity_; }

    virtual bool getIsCollision(const g2d::Point& point) const {
        (void)point;
        return false;
    }
    virtual bool getIsCollision(const g2d::Rect& rect) const {
        (void)rect;
        return false;
    }
    virtual bool getIsCollision(const ZR_Node* other) const {
        (void)other;
        return false;
    }

    // Colour as red << 16 | green << 8 | blue; the triple forms pack it and call the integer one.
    void setColor(const g2d::Color3B& colour) { setColor(colour.r, colour.g, colour.b); }
    void setColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        setColor((static_cast<int>(red) << 16) | (static_cast<int>(green) << 8) | static_cast<int>(blue));
    }
    virtual void setColor(int packed) { colour_ = packed & 0xFFFFFF; }
    virtual int getColor() const { return colour_; }

    int getDepth() const { return depth_; }

  protected:
    static g2d::Color3B unpackColour(int packed) {
        return {static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8),
                static_cast<std::uint8_t>(packed)};
    }

    int depth_ = 0;
    bool flipX_ = false;
    bool flipY_ = false;
    bool visible_ = false;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    g2d::Point position_;
    std::uint8_t opacity_ = 255;
    int colour_ = 0;
};

}  // namespace ZR_ENGINE
