/*
 * Makes a group of modules behave as one node. Each setter records the value through ZR_Node and
 * then passes it to the parts, which carry it to their sprites. Mirroring is done through the sign
 * of the parts' scale, so the flip flags and the scale setters have to agree on that sign.
 */
#include "Engine/ZR_Frame.h"

#include <algorithm>

#include "Engine/ZR_Module.h"

namespace ZR_ENGINE {

ZR_Frame::ZR_Frame(std::vector<ZR_Module*> parts, std::vector<g2d::Rect> boxes)
    : parts_(std::move(parts)), boxes_(std::move(boxes)) {}

ZR_Frame::~ZR_Frame() {
    // The frame owns its parts and ends them through remove, which for a ZR_Module deletes it.
    for (ZR_Module* part : parts_) part->remove();
}

void ZR_Frame::remove() {
    delete this;
}

void ZR_Frame::setBlendFunc(const g2d::BlendFunc& blend) {
    for (ZR_Module* part : parts_) part->setBlendFunc(blend);
}

// Every part goes to the same point; their anchors lay the frame out.
void ZR_Frame::setPosition(const g2d::Point& position) {
    ZR_Node::setPosition(position);
    for (ZR_Module* part : parts_) part->setPosition(position);
}

void ZR_Frame::reorder(int depth) {
    ZR_Node::reorder(depth);
    for (ZR_Module* part : parts_) part->reorder(depth);
}

void ZR_Frame::setFlipX(bool flip) {
    // The flip works by negating, so a repeated call with the same value must stop here or it
    // would undo the mirroring.
    if (flip == flipX_) return;
    // The parts share one position, so turning each about its anchor mirrors the whole layout, not
    // just the single pictures.
    for (ZR_Module* part : parts_) part->setScaleX(-part->getScaleX());
    flipX_ = flip;
}

void ZR_Frame::setFlipY(bool flip) {
    if (flip == flipY_) return;
    for (ZR_Module* part : parts_) part->setScaleY(-part->getScaleY());
    flipY_ = flip;
}

void ZR_Frame::setScale(float scale) {
    ZR_Node::setScale(scale);
    for (ZR_Module* part : parts_) {
        // Keeps a flip across scaling: a mirrored frame set to 2 gives its parts -2, and
        // unflipping later negates that to 2.
        part->setScaleX(signedScale(scale, flipX_));
        part->setScaleY(signedScale(scale, flipY_));
    }
}

void ZR_Frame::setScaleX(float scale) {
    ZR_Node::setScaleX(scale);
    for (ZR_Module* part : parts_) part->setScaleX(signedScale(scale, flipX_));
}

void ZR_Frame::setScaleY(float scale) {
    ZR_Node::setScaleY(scale);
    for (ZR_Module* part : parts_) part->setScaleY(signedScale(scale, flipY_));
}

void ZR_Frame::setRotation(float degrees) {
    ZR_Node::setRotation(degrees);
    for (ZR_Module* part : parts_) part->setRotation(degrees);
}

void ZR_Frame::setVisible(bool visible) {
    ZR_Node::setVisible(visible);
    for (ZR_Module* part : parts_) part->setVisible(visible);
}

void ZR_Frame::setOpacity(std::uint8_t opacity) {
    ZR_Node::setOpacity(opacity);
    for (ZR_Module* part : parts_) part->setOpacity(opacity);
}

void ZR_Frame::setColor(int packed) {
    ZR_Node::setColor(packed);
    for (ZR_Module* part : parts_) part->setColor(packed);
}

bool ZR_Frame::getIsCollision(const g2d::Point& point) const {
    // One part hit is enough; a frame without parts is never hit.
    return std::any_of(parts_.begin(), parts_.end(),
                       [&](const ZR_Module* part) { return part->getIsCollision(point); });
}

bool ZR_Frame::getIsCollision(const g2d::Rect& rect) const {
    return std::any_of(parts_.begin(), parts_.end(),
                       [&](const ZR_Module* part) { return part->getIsCollision(rect); });
}

bool ZR_Frame::getIsCollision(const ZR_Node* other) const {
    return std::any_of(parts_.begin(), parts_.end(),
                       [&](const ZR_Module* part) { return part->getIsCollision(other); });
}

}  // namespace ZR_ENGINE
