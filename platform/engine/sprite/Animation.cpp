/*
 * Builds and copies lists of sprite frames with their relative delays. A frame's time on screen is
 * its delay units times the shared seconds per unit, so changing the unit rescales the whole
 * animation. The factories return autoreleased objects, which a caller must retain to keep.
 */
#include "platform/engine/sprite/Animation.h"

#include <algorithm>

#include "platform/engine/base/Log.h"
#include "platform/engine/texture/Texture2D.h"
#include "platform/engine/texture/TextureCache.h"

namespace g2d {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    Animation* animation = create();
    // Each frame gets the default of one delay unit; null entries are logged and skipped, so the
    // result can hold fewer frames than the input.
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (!frame) {
        log("Animation: a missing frame was left out");
        return;
    }
    // A negative delay is stored as 0, which keeps the total from shrinking and frame starts in
    // ascending order.
    frames_.push_back({RefPtr<SpriteFrame>(frame), delayUnits > 0 ? delayUnits : 0});
}

void Animation::addSpriteFrameWithFileName(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Animation: no picture \"" + file + "\"");
        return;
    }
    Size size = texture->getContentSize();
    addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, size.width, size.height)));
}

// Delays 1, 2 and 1 total 4 units; at 0.1 seconds per unit one pass lasts 0.4 seconds. An empty
// animation gives 0.
float Animation::getTotalDelayUnits() const {
    float total = 0;
    for (const Frame& frame : frames_) total += frame.delayUnits;
    return total;
}

Animation* Animation::clone() const {
    Animation* copy = create();
    // Copies the list but shares the sprite frames, which the copied RefPtrs keep alive.
    copy->frames_ = frames_;
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

Animation* Animation::reversed() const {
    Animation* copy = clone();
    // Works on the copy, so this animation keeps its order. Each delay moves along with its frame.
    std::reverse(copy->frames_.begin(), copy->frames_.end());
    return copy;
}

}  // namespace g2d
