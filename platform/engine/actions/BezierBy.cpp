/*
 * Moves a node along a cubic Bezier curve given as offsets from where it stood when the action
 * started. Starting stores that position, and each update sets the start plus the curve's offset,
 * so rounding errors do not build up from frame to frame.
 */
#include "platform/engine/actions/BezierBy.h"

#include "platform/engine/scene/Node.h"

namespace g2d {
namespace {

float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    // The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    BezierBy* action = new BezierBy();
    action->initWithDuration(duration, config);
    return autoreleased(action);
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    ActionInterval::initWithDuration(duration);
    config_ = config;
    return true;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start and not at creation, so one configuration works from any position.
    start_ = target ? target->getPosition() : Vec2();
}

void BezierBy::update(float t) {
    if (!target_) return;
    float x = bezierAt(0, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
    float y = bezierAt(0, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
    target_->setPosition(start_ + Vec2(x, y));
}

BezierBy* BezierBy::clone() const {
    return create(duration_, config_);
}

BezierBy* BezierBy::reverse() const {
    BezierConfig back;
    // The path is walked backwards from its end, so the control points swap and are measured from
    // there. End (10, 0) with controls (2, 5) and (8, 5) becomes end (-10, 0) with controls (-2,
    // 5) and (-8, 5).
    back.endPosition = -config_.endPosition;
    back.controlPoint_1 = config_.controlPoint_2 - config_.endPosition;
    back.controlPoint_2 = config_.controlPoint_1 - config_.endPosition;
    return create(duration_, back);
}

}  // namespace g2d
