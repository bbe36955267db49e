// Whether a finger could tap a node on the running screen right now, and where it would land.
#pragma once

#include <functional>
#include <source_location>
#include <string>

#include "platform/engine/base/Types.h"

namespace g2d {
class Node;
}

namespace krvtest {

struct FingerReach {
    // Refused when the node is not on the running scene, it or an ancestor is hidden, its box lies
    // off the screen or outside a list or clip around it, it sits under the tab bar, touches are
    // switched off, or another handler claims and swallows the touch before the node's own.
    static FingerReach of(const g2d::Node* node);

    bool reachable() const { return why.empty(); }
    // "cannot tap <node>: <why>"; empty when reachable.
    std::string failure() const;

    std::string node;    // the node as a failure names it: class, name, text, box
    std::string why;     // empty when a finger reaches it
    g2d::Vec2 point;     // where the finger lands, in world (design) points
};

// The node as a message names it: its class, name, tag, first text and box in design points.
std::string describeNode(const g2d::Node* node);

// The landing point, or a failure of the calling test (at the caller's line) and false.
bool fingerLandsOn(const g2d::Node* node, g2d::Vec2& point,
                   std::source_location where = std::source_location::current());

// One finger of a harness, in world (design) points, and its frame loop.
struct Finger {
    std::function<void(const g2d::Vec2&)> down;
    std::function<void(const g2d::Vec2&)> move;
    std::function<void(const g2d::Vec2&)> up;
    std::function<void(int)> frames;
};

// Drags the list around the node, as a player does, until the node comes into reach; false when it
// never does (the list stops moving first). A node outside any list is left as it is.
bool dragIntoReach(const g2d::Node* node, const Finger& finger, int maxDrags = 20);

}  // namespace krvtest
