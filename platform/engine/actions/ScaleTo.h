/*
 * Declares an action that scales to fixed factors, with fields left protected so that ScaleBy can
 * give them another meaning.
 */
#pragma once

#include "platform/engine/actions/ActionInterval.h"

namespace g2d {

// Scales the target to the given factors.
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    // The start scale is not known until the action runs, so there is nothing to build a reverse
    // from.
    ScaleTo* reverse() const override { return nullptr; }

  protected:
    ScaleTo() = default;

    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

}  // namespace g2d
