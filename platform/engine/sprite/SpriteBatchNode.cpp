/*
 * Makes a node around one texture, loaded from a file or given, and lets in just the sprites that
 * use it. The addChild overloads ask accepts first and pass the child on to Node when it agrees; a
 * refused child is not attached, and the caller learns of it from the log alone.
 */
#include "platform/engine/sprite/SpriteBatchNode.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/texture/Texture2D.h"
#include "platform/engine/texture/TextureCache.h"

namespace g2d {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned int capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("SpriteBatchNode: no picture \"" + file + "\"");
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned int) {
    if (!texture) return nullptr;
    auto* batch = new SpriteBatchNode();
    if (!batch->init()) {
        delete batch;
        return nullptr;
    }
    safeAssign(batch->texture_, texture);
    batch->blendFunc_ = texture->hasPremultipliedAlpha() ? BlendFunc::premultiplied() : BlendFunc::normal();
    batch->autorelease();
    return batch;
}

SpriteBatchNode::~SpriteBatchNode() {
    if (texture_) texture_->release();
}

// A null child fails the cast and is refused like a non-sprite. Textures are compared by pointer
// at the time of adding, so a sprite needs its texture before it is added.
bool SpriteBatchNode::accepts(Node* child) const {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log("SpriteBatchNode: only sprites can be added");
        return false;
    }
    if (sprite->getTexture() != texture_) {
        log("SpriteBatchNode: a sprite of another texture was refused");
        return false;
    }
    return true;
}

void SpriteBatchNode::addChild(Node* child) {
    if (accepts(child)) Node::addChild(child);
}

void SpriteBatchNode::addChild(Node* child, int zOrder) {
    if (accepts(child)) Node::addChild(child, zOrder);
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    if (accepts(child)) Node::addChild(child, zOrder, tag);
}

}  // namespace g2d
