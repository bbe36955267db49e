/*
 * Cuts a sprite frame into a 3x3 grid and computes where each piece lands at the node's current
 * size. The factories all end in createWithSpriteFrame, which stores the frame and insets and then
 * sets the initial size. Any later change of size or insets recomputes all nine slices, so the
 * stored slices match the current state. Source rectangles count down from the picture's top and
 * targets count up from the node's bottom, so rows are flipped during layout.
 */
#include "platform/engine/sprite/Scale9Sprite.h"

#include <algorithm>

#include "platform/engine/base/Log.h"
#include "platform/engine/sprite/SpriteFrame.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/texture/Texture2D.h"
#include "platform/engine/texture/TextureCache.h"

namespace g2d {

namespace {

// Three spans along one axis: the fixed ends shrink together when the total is too small for them.
std::array<float, 3> stretchSpans(float first, float last, float total) {
    float ends = first + last;
    // Ends of 10 and 30 in a total of 100 stay as they are and leave 60 for the middle. In a total
    // of 20 they are halved to 5 and 15, with a middle of 0. The second test avoids dividing by
    // zero.
    float shrink = (ends > total && ends > 0) ? total / ends : 1.0f;
    return {first * shrink, std::max(0.0f, total - ends * shrink), last * shrink};
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return create(file, Rect(), Rect());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Scale9Sprite: no picture \"" + file + "\"");
        return nullptr;
    }
    Size size = texture->getContentSize();
    // A rectangle without a positive width and height stands for the whole picture.
    Rect area = rect.size.width > 0 && rect.size.height > 0 ? rect : Rect(0, 0, size.width, size.height);
    return createWithSpriteFrame(SpriteFrame::create(texture, area), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    // Also covers a frame name that the cache lookup answers with null.
    if (!frame) return nullptr;
    auto* sprite = new Scale9Sprite();
    // A failed sprite is not autoreleased yet, so it is deleted directly.
    if (!sprite->initWithFrame(frame, capInsets)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(name), capInsets);
}

bool Scale9Sprite::initWithFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!Node::init()) return false;
    // The frame and insets must be set before setContentSize below, because the layout it triggers
    // reads both and does nothing without a frame.
    safeAssign(frame_, frame);
    capInsets_ = capInsets;
    // Picks the blending that matches how the texture stores its alpha; setBlendFunc can override
    // it later.
    blendFunc_ =
        frame->getTexture()->hasPremultipliedAlpha() ? BlendFunc::premultiplied() : BlendFunc::normal();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(frame->getRect().size);
    return true;
}

Scale9Sprite::~Scale9Sprite() {
    // Gives up the reference the sprite holds on its frame.
    if (frame_) frame_->release();
}

Texture2D* Scale9Sprite::getTexture() const {
    return frame_ ? frame_->getTexture() : nullptr;
}

Size Scale9Sprite::getOriginalSize() const {
    return frame_ ? frame_->getRect().size : Size();
}

void Scale9Sprite::setContentSize(const Size& size) {
    // Negative sizes become 0 so that no slice gets a negative span.
    Node::setContentSize(Size(std::max(0.0f, size.width), std::max(0.0f, size.height)));
    layoutSlices();
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    layoutSlices();
}

Rect Scale9Sprite::effectiveInsets() const {
    Size picture = getOriginalSize();
    // The default needs both the size and the origin unset: a 90x60 picture then gets insets of
    // 30, 20, 30, 20. A zero size with a non-zero origin is used as given.
    if (capInsets_.size.width <= 0 && capInsets_.size.height <= 0 && capInsets_.origin == Vec2())
        return Rect(picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3);
    // Insets reaching outside the picture are pulled back inside it.
    float x = std::clamp(capInsets_.origin.x, 0.0f, picture.width);
    float y = std::clamp(capInsets_.origin.y, 0.0f, picture.height);
    // The size is limited to the room left after the clamped origin, so the right and bottom
    // margins cannot go negative: in a picture 30 wide, x = 20 and width 25 give width 10.
    return Rect(x, y, std::clamp(capInsets_.size.width, 0.0f, picture.width - x),
                std::clamp(capInsets_.size.height, 0.0f, picture.height - y));
}

void Scale9Sprite::layoutSlices() {
    if (!frame_) return;
    Size picture = getOriginalSize();
    Rect insets = effectiveInsets();
    // The insets describe the centre piece; the margins around it become the fixed ends.
    float left = insets.origin.x, right = picture.width - insets.getMaxX();
    float top = insets.origin.y, bottom = picture.height - insets.getMaxY();
    std::array<float, 3> sourceX = {left, insets.size.width, right};
    std::array<float, 3> sourceYFromTop = {top, insets.size.height, bottom};
    std::array<float, 3> targetX = stretchSpans(left, right, contentSize_.width);
    // Bottom comes before top because node space grows upwards, unlike the source spans above.
    std::array<float, 3> targetYFromBottom = stretchSpans(bottom, top, contentSize_.height);
    float sourceLeft[3] = {0, left, left + insets.size.width};
    float sourceTop[3] = {0, top, top + insets.size.height};
    // Each start is the sum of the spans before it: margins of 10 in a width of 100 give spans 10,
    // 80, 10 and starts 0, 10, 90.
    float targetLeft[3] = {0, targetX[0], targetX[0] + targetX[1]};
    float targetBottom[3] = {0, targetYFromBottom[0], targetYFromBottom[0] + targetYFromBottom[1]};
    for (int row = 0; row < 3; ++row) {
        int sourceRow = 2 - row;  // the bottom row of the node is the last row of the picture
        for (int col = 0; col < 3; ++col) {
            // Row 0 is the node's bottom row, which gives the order that getSlices promises.
            Slice& slice = slices_[row * 3 + col];
            slice.source =
                Rect(sourceLeft[col], sourceTop[sourceRow], sourceX[col], sourceYFromTop[sourceRow]);
            slice.target = Rect(targetLeft[col], targetBottom[row], targetX[col], targetYFromBottom[row]);
        }
    }
}

}  // namespace g2d
