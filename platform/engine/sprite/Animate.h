#pragma once

#include <vector>

#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/sprite/Animation.h"

namespace g2d {

class Sprite;

// Shows an animation's frames on a sprite over the animation's duration times its loops. With
// "restore original frame" set, the sprite gets back the frame it had when the action stops.
class Animate : public ActionInterval {
  public:
    // Null for a missing animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return animation_.get(); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    Animate* reverse() const override;

  private:
    Animate() = default;
    bool initWithAnimation(Animation* animation);
    size_t frameIndexAt(float fraction) const;

    RefPtr<Animation> animation_;
    std::vector<float> frameStarts_;  // fraction of one pass at which each frame begins
    RefPtr<SpriteFrame> originalFrame_;
    Sprite* sprite_ = nullptr;
    size_t shownFrame_ = static_cast<size_t>(-1);
};

}  // namespace g2d
