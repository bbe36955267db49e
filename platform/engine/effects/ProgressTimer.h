#pragma once

#include "platform/engine/scene/Node.h"

namespace g2d {

class Sprite;

// Shows part of a sprite by a percentage. A bar grows from its midpoint along the axes whose
// bar-change rate is 1: midpoint (0, y) with rate (1, 0) fills from the left, midpoint (x, 1) with
// rate (0, 1) from the top. A radial timer sweeps clockwise from twelve o'clock.
class ProgressTimer : public Node {
  public:
    enum class Type { Radial, Bar };

    // Null without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseProgress(bool reverse) { reverse_ = reverse; }
    bool isReverseProgress() const { return reverse_; }

    Sprite* getSprite() const { return sprite_; }
    void setSprite(Sprite* sprite);

    // Bar: the shown part as fractions of the sprite's box (origin bottom-left).
    Rect getVisibleFraction() const;
    // The same in the timer's own space, in points.
    Rect getVisibleRect() const;
    // The same on the sprite's texture, in points from the texture rectangle's top-left.
    Rect getVisibleTextureRect() const;
    // Radial: the swept angle in degrees, clockwise from twelve o'clock.
    float getSweepDegrees() const { return 360.0f * percentage_ / 100.0f; }

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

  private:
    ProgressTimer() = default;

    Sprite* sprite_ = nullptr;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace g2d
