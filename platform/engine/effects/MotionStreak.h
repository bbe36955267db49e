#pragma once

#include <deque>
#include <string>

#include "platform/engine/scene/Node.h"

namespace g2d {

class SpriteFrame;
class Texture2D;

// A fading trail behind a moving node. Every frame it looks at its own position: when that has
// moved more than the minimum segment from the newest point, a point is added; points older than
// the fade time are dropped. The points are in the streak's parent space (the renderer draws them
// without the streak's own transform), newest last.
class MotionStreak : public Node {
  public:
    struct Point {
        Vec2 position;
        float age = 0;
    };

    // Null (with a log line) when the picture is missing or a size is not positive.
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& imagePath);
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                Texture2D* texture);
    ~MotionStreak() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Forgets every point.
    void reset() { points_.clear(); }
    void tintWithColor(const Color3B& color) { setColor(color); }

    const std::deque<Point>& getPoints() const { return points_; }
    // Opacity factor of a point: 1 when new, falling to 0 at the fade time.
    float fadeOf(const Point& point) const { return point.age >= fade_ ? 0 : 1 - point.age / fade_; }
    float getFadeTime() const { return fade_; }
    float getMinSegment() const { return minSeg_; }
    float getStroke() const { return stroke_; }
    void setStroke(float stroke) { stroke_ = stroke; }
    Texture2D* getTexture() const { return texture_; }
    // One picture of an atlas is the trail's picture: the frame's texture, cut to its rectangle.
    void setDisplayFrame(SpriteFrame* frame);
    // The picture's rectangle on the texture, in pixels; empty for the whole texture.
    const Rect& getPictureRectInPixels() const { return pictureRect_; }
    bool isPictureRotated() const { return pictureRotated_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    size_t getMaxPoints() const { return maxPoints_; }

  private:
    MotionStreak() = default;
    bool initWith(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);

    float fade_ = 0;
    float minSeg_ = 0;
    float stroke_ = 0;
    size_t maxPoints_ = 0;
    Texture2D* texture_ = nullptr;
    Rect pictureRect_;
    bool pictureRotated_ = false;
    BlendFunc blendFunc_ = BlendFunc::normal();
    std::deque<Point> points_;
};

}  // namespace g2d
