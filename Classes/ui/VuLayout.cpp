/*
 * Places and scales nodes by flags and box points. There are two ways to align: setAnchorAlignment
 * changes the anchor and uses the point as given, while setAlignment fixes the anchor at (0, 0),
 * or at the middle for kAlignCenter, and moves the point instead. getPos and getRect count the
 * node's scale in; contentCentre and the shift in setAlignment do not.
 */
#include "ui/VuLayout.h"

#include <algorithm>

#include "platform/engine/scene/Node.h"

namespace vu {

namespace {

float verticalAnchor(int flags) {
    if (flags & kAlignTop) return 1.0f;
    if (flags & kAlignMiddle) return 0.5f;
    if (flags & kAlignBottom) return 0.0f;
    return 0.5f;
}

float horizontalAnchor(int flags) {
    if (flags & kAlignLeft) return 0.0f;
    if (flags & kAlignHCenter) return 0.5f;
    if (flags & kAlignRight) return 1.0f;
    return 0.5f;
}

// Fractions of the box for each point kind of getPos.
g2d::Vec2 fractionsForKind(int kind) {
    switch (kind) {
        case kPosTopLeft:
            return {0.0f, 1.0f};
        case kPosBottomLeft:
            return {0.0f, 0.0f};
        case kPosLeft:
            return {0.0f, 0.5f};
        case kPosTop:
            return {0.5f, 1.0f};
        case kPosBottom:
            return {0.5f, 0.0f};
        case kPosTopRight:
            return {1.0f, 1.0f};
        case kPosRight:
            return {1.0f, 0.5f};
        case kPosBottomRight:
            return {1.0f, 0.0f};
        default:
            return {0.5f, 0.5f};
    }
}

g2d::Size scaledSize(const g2d::Node* node) {
    const g2d::Size& size = node->getContentSize();
    return {size.width * node->getScaleX(), size.height * node->getScaleY()};
}

}  // namespace

g2d::Vec2 anchorForFlags(int flags) {
    if (flags & kAlignCenter) return {0.5f, 0.5f};
    return {horizontalAnchor(flags), verticalAnchor(flags)};
}

void setAnchorAlignment(g2d::Node* node, int flags, const g2d::Point& point) {
    if (node == nullptr) return;
    node->setAnchorPoint(anchorForFlags(flags));
    node->setPosition(point);
}

// A 100 by 40 group with kAlignTop and kAlignRight at (300, 200) gets the position (200, 160). An
// axis without a bit is not shifted, so it acts like bottom or left here, whereas anchorForFlags
// would centre it.
void setAlignment(g2d::Node* node, int flags, const g2d::Point& point) {
    if (node == nullptr) return;
    if (flags & kAlignCenter) {
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(point);
        return;
    }
    const g2d::Size& size = node->getContentSize();
    g2d::Point shifted = point;
    if (flags & kAlignTop) {
        shifted.y -= size.height;
    } else if (flags & kAlignMiddle) {
        shifted.y -= size.height / 2;
    }
    // Left is tested first so that it wins over the other two, as in horizontalAnchor.
    if (!(flags & kAlignLeft)) {
        if (flags & kAlignHCenter) {
            shifted.x -= size.width / 2;
        } else if (flags & kAlignRight) {
            shifted.x -= size.width;
        }
    }
    node->setAnchorPoint({0.0f, 0.0f});
    node->setPosition(shifted);
}

g2d::Point contentCentre(const g2d::Node* node) {
    if (node == nullptr) return {};
    const g2d::Size& size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

// Steps from the anchor to the wanted point in scaled units: a 100 by 40 box at (200, 100) with
// anchor (0.5, 0.5) has its top right at (250, 120). Rotation is not counted.
g2d::Point getPos(const g2d::Node* node, int kind) {
    if (node == nullptr) return {};
    const g2d::Size size = scaledSize(node);
    const g2d::Vec2 anchor = node->getAnchorPoint();
    const g2d::Vec2 fraction = fractionsForKind(kind);
    return node->getPosition() + g2d::Vec2(fraction.x * size.width - anchor.x * size.width,
                                           fraction.y * size.height - anchor.y * size.height);
}

g2d::Rect getRect(const g2d::Node* node) {
    if (node == nullptr) return {};
    return {getPos(node, kPosBottomLeft), scaledSize(node)};
}

void squeezeToWidth(g2d::Node* node, float maxWidth) {
    if (node == nullptr) return;
    const float width = node->getContentSize().width;
    // The ratio uses the unscaled width and replaces an earlier horizontal scale, so repeating the
    // call changes nothing: 200 wide with a limit of 150 gives 0.75.
    if (width > maxWidth) node->setScaleX(maxWidth / width);
}

void scaleToFit(g2d::Node* node, const g2d::Size& box) {
    if (node == nullptr) return;
    const g2d::Size size = node->getContentSize();
    // An empty size is left alone, as the ratios below would divide by zero. Small nodes are
    // enlarged: 50 by 20 in a 100 by 100 box gets min(2, 5) = 2.
    if (size.width <= 0 || size.height <= 0) return;
    node->setScale(std::min(box.width / size.width, box.height / size.height));
}

}  // namespace vu
