/*
 * Ties a node to one engine sprite, the point where values handed down by frames and animations
 * reach the engine. Setters update the sprite at once, whether or not it is on the stage; the
 * first setPosition with a current parent puts it there, and the destructor takes it off again.
 */
#include "Engine/ZR_Module.h"

#include "Engine/ZR_Engine.h"
#include "platform/engine/sprite/Sprite.h"

namespace ZR_ENGINE {

ZR_Module::ZR_Module(g2d::Sprite* sprite, int depth, std::uint8_t extraBits)
    : sprite_(sprite), extraBits_(extraBits) {
    // Assigned in the body because depth_ belongs to the base class and cannot stand in this
    // initializer list.
    depth_ = depth;
}

ZR_Module::~ZR_Module() {
    // A module that was never placed has no parent to leave. sprite_ still holds its own reference
    // during this call.
    if (sprite_ && sprite_->getParent()) sprite_->removeFromParentAndCleanup(true);
}

void ZR_Module::remove() {
    delete this;
}

void ZR_Module::setAnchorPoint(const g2d::Point& anchor) {
    sprite_->setAnchorPoint(anchor);
}

g2d::Point ZR_Module::getAnchorPoint() const {
    return sprite_->getAnchorPoint();
}

void ZR_Module::setBlendFunc(const g2d::BlendFunc& blend) {
    sprite_->setBlendFunc(blend);
}

void ZR_Module::setPosition(const g2d::Point& position) {
    ZR_Node::setPosition(position);
    // Placed before attaching, so the sprite joins its parent already at the right point.
    sprite_->setPosition(position);
    attachOnFirstPosition();
}

// Without a current parent the module stays off the stage and tries again on the next position.
void ZR_Module::attachOnFirstPosition() {
    // Attaching happens once: a later change of the current parent does not move the sprite, and
    // nothing resets the flag.
    if (attached_) return;
    g2d::Node* parent = ZR_Engine::getCurrentParent();
    if (parent == nullptr) return;
    parent->addChild(sprite_.get(), depth_);
    attached_ = true;
}

void ZR_Module::reorder(int depth) {
    ZR_Node::reorder(depth);
    // Before attaching there is no parent whose children could be reordered.
    if (g2d::Node* parent = sprite_->getParent()) parent->reorderChild(sprite_.get(), depth);
}

void ZR_Module::setFlipX(bool flip) {
    // Separate from the mirroring of ZR_Frame, which negates the scale instead of calling this.
    sprite_->setFlipX(flip);
}

void ZR_Module::setFlipY(bool flip) {
    sprite_->setFlipY(flip);
}

void ZR_Module::setScale(float scale) {
    ZR_Node::setScale(scale);
    sprite_->setScale(scale);
}

void ZR_Module::setScaleX(float scale) {
    ZR_Node::setScaleX(scale);
    sprite_->setScaleX(scale);
}

void ZR_Module::setScaleY(float scale) {
    ZR_Node::setScaleY(scale);
    sprite_->setScaleY(scale);
}

void ZR_Module::setRotation(float degrees) {
    ZR_Node::setRotation(degrees);
    sprite_->setRotation(degrees);
}

void ZR_Module::setVisible(bool visible) {
    ZR_Node::setVisible(visible);
    sprite_->setVisible(visible);
}

void ZR_Module::setOpacity(std::uint8_t opacity) {
    ZR_Node::setOpacity(opacity);
    sprite_->setOpacity(opacity);
}

void ZR_Module::setColor(int packed) {
    ZR_Node::setColor(packed);
    sprite_->setColor(unpackColour(packed));
}

g2d::Rect ZR_Module::spriteBox() const {
    return sprite_->boundingBox();
}

bool ZR_Module::getIsCollision(const g2d::Point& point) const {
    return spriteBox().containsPoint(point);
}

bool ZR_Module::getIsCollision(const g2d::Rect& rect) const {
    return spriteBox().intersectsRect(rect);
}

bool ZR_Module::getIsCollision(const ZR_Node* other) const {
    // Hands this sprite's box to the other node's own rect test, so a frame or animation answers
    // with its parts.
    return other != nullptr && other->getIsCollision(spriteBox());
}

}  // namespace ZR_ENGINE
