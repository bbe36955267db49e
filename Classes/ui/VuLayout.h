#pragma once

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Types.h"

namespace vu {

// Placement flags of the construction helpers. One vertical and one horizontal choice may be
// combined; kAlignCenter overrides both.
enum AlignFlag : int {
    kAlignCenter = 0x01,
    kAlignTop = 0x02,
    kAlignMiddle = 0x04,
    kAlignBottom = 0x08,
    kAlignLeft = 0x10,
    kAlignHCenter = 0x20,
    kAlignRight = 0x40,
};

// Points on a node's scaled box for getPos.
enum PosKind : int {
    kPosCenter = 0,
    kPosTopLeft = 1,
    kPosBottomLeft = 2,
    kPosLeft = 3,
    kPosTop = 4,
    kPosBottom = 5,
    kPosTopRight = 6,
    kPosRight = 7,
    kPosBottomRight = 8,
};

// The anchor the flags stand for: per axis the first set bit wins (top, middle, bottom; left,
// centre, right); an axis without a bit stays at 0.5.
g2d::Vec2 anchorForFlags(int flags);

// Anchors the node by the flags and puts that anchor on the point.
void setAnchorAlignment(g2d::Node* node, int flags, const g2d::Point& point);
// Corner placement for helper-built groups: anchor (0, 0), the point shifted by the content size.
void setAlignment(g2d::Node* node, int flags, const g2d::Point& point);

// A point of the node's scaled box in its parent's coordinates.
g2d::Point getPos(const g2d::Node* node, int kind);
// The node's scaled box in its parent's coordinates.
g2d::Rect getRect(const g2d::Node* node);
// The middle of the node's own (unscaled) box: where a child stands centred on it.
g2d::Point contentCentre(const g2d::Node* node);

// A node wider than maxWidth is squeezed horizontally to it; a narrower one is left as it is.
void squeezeToWidth(g2d::Node* node, float maxWidth);
// Scales a node evenly so that it fills the box's width or height, whichever it meets first.
void scaleToFit(g2d::Node* node, const g2d::Size& box);

}  // namespace vu
