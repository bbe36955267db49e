/*
 * Fakes a 3D turn by scaling a node by the cosines of its angles. A registry keyed by node
 * address, which holds no reference to the node, keeps the unturned scale beside the one last
 * applied.
 */
#include "platform/engine/effects/Camera2D.h"

#include <cmath>

#include "platform/engine/scene/Node.h"

namespace g2d {

namespace {
float cosDegrees(float degrees) {
    float value = static_cast<float>(std::cos(static_cast<double>(degrees) * 3.14159265358979323846 / 180.0));
    // Right angles give exact zeros rather than 6e-17.
    return std::fabs(value) < 1e-6f ? 0.0f : value;
}
}  // namespace

std::map<const Node*, Camera2D::Turn>& Camera2D::turns() {
    static std::map<const Node*, Turn> registry;
    return registry;
}

float Camera2D::flipFactor(float zAngleDegrees) {
    return cosDegrees(zAngleDegrees);
}

float Camera2D::tiltFactor(float xAngleDegrees) {
    return cosDegrees(xAngleDegrees);
}

Vec2 Camera2D::unturnedScaleOf(const Node* node) {
    Vec2 current(node->getScaleX(), node->getScaleY());
    auto it = turns().find(node);
    // The remembered scale counts only while the node still has exactly the scale applied here.
    return it != turns().end() && it->second.applied == current ? it->second.unturned : current;
}

void Camera2D::turnNode(Node* node, float zAngleDegrees, float xAngleDegrees) {
    if (!node) return;
    // Starting from the unturned scale keeps turns from compounding: scale 2 becomes 1 at 60
    // degrees, 0 at 90 and -1 at 120.
    Vec2 base = unturnedScaleOf(node);
    float fx = flipFactor(zAngleDegrees), fy = tiltFactor(xAngleDegrees);
    Vec2 scale(base.x * fx, base.y * fy);
    node->setScaleX(scale.x);
    node->setScaleY(scale.y);
    if (fx == 1 && fy == 1)
        turns().erase(node);
    else
        turns()[node] = {base, scale};
}

void Camera2D::forget(const Node* node) {
    turns().erase(node);
}

void Camera2D::reset() {
    turns().clear();
}

}  // namespace g2d
