#pragma once

#include <map>

#include "platform/engine/base/Types.h"

namespace g2d {

class Node;

// A flat stand-in for looking at a node from an angle. Turning around the vertical axis (an
// orbit's z angle) narrows the node to cos(angle) of its width, mirrored past 90 degrees; tilting
// (an orbit's x angle) flattens it to cos(tilt) of its height.
//
// The node's unturned scale is remembered while it is turned, so that a second turn starting where
// the first left off (a card flip in two halves, through a zero width) still knows the real size.
// A scale set by anyone else in between becomes the new unturned scale.
class Camera2D {
  public:
    static float flipFactor(float zAngleDegrees);
    static float tiltFactor(float xAngleDegrees);

    // Shows the node turned by the two angles.
    static void turnNode(Node* node, float zAngleDegrees, float xAngleDegrees);
    // The scale the node has when not turned.
    static Vec2 unturnedScaleOf(const Node* node);
    static void forget(const Node* node);
    // Forgets every node (tests).
    static void reset();

  private:
    struct Turn {
        Vec2 unturned;
        Vec2 applied;
    };
    static std::map<const Node*, Turn>& turns();
};

}  // namespace g2d
