/*
 * Draws an integer with a fixed pool of sprites made once at init: kMaxDigits for the digits plus
 * one for each allowed sign. setNumber and setAnchorPoint lead to layout, which hides the pool,
 * splits the value into digits, measures the row and then places sprites from the right edge
 * leftwards. A sprite is not tied to one digit or sign: it gets its frame when it is placed, from
 * frames looked up once by name.
 */
#include "ui/GxLabelNumber.h"

#include <algorithm>

#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "ui/FormatText.h"

namespace KRV {

namespace {

const g2d::Vec2 kTopRight(1, 1);

float widthOf(const g2d::SpriteFrame* frame) {
    return frame ? frame->getOriginalSize().width : 0;
}
float heightOf(const g2d::SpriteFrame* frame) {
    return frame ? frame->getOriginalSize().height : 0;
}

g2d::SpriteFrame* frameNamed(const std::string& name) {
    return g2d::SpriteFrameCache::getInstance()->spriteFrameByName(name);
}

}  // namespace

GxLabelNumber* GxLabelNumber::createWithSpriteFrameNameFormat(const std::string& format, float letterSpace,
                                                              bool allowMinus, bool allowPlus,
                                                              int minDigits) {
    auto* label = new GxLabelNumber();
    if (!label->initWithFormat(format, letterSpace, allowMinus, allowPlus, minDigits)) {
        delete label;
        return nullptr;
    }
    return g2d::autoreleased(label);
}

bool GxLabelNumber::initWithFormat(const std::string& rawFormat, float letterSpace, bool allowMinus,
                                   bool allowPlus, int minDigits) {
    if (!g2d::Layer::init()) return false;
    g2d::Layer::setAnchorPoint(g2d::Vec2(0, 0));
    const std::string format = rawFormat.substr(0, kMaxFormatLength);
    letterSpace_ = letterSpace;
    allowMinus_ = allowMinus;
    allowPlus_ = allowPlus;
    minDigits_ = std::clamp(minDigits, 0, kMaxDigits);
    for (int digit = 0; digit < 10; ++digit) digitFrames_[digit] = frameNamed(vu::formatText(format, digit));
    for (int i = 0; i < kMaxDigits; ++i) addSprite(digitFrames_[0]);
    if (allowMinus_) {
        minusFrame_ = signFrame(format, "minus");
        addSprite(minusFrame_);
    }
    if (allowPlus_) {
        plusFrame_ = signFrame(format, "plus");
        addSprite(plusFrame_);
    }
    return true;
}

// Swaps a plain "%d" for "%s", turning "num_%d.png" into "num_%s.png", because formatText refuses
// a text argument for %d.
g2d::SpriteFrame* GxLabelNumber::signFrame(const std::string& format, const char* sign) const {
    std::string signFormat = format;
    const std::size_t at = signFormat.find("%d");
    if (at != std::string::npos) signFormat.replace(at, 2, "%s");
    return frameNamed(vu::formatText(signFormat, sign));
}

void GxLabelNumber::addSprite(g2d::SpriteFrame* frame) {
    // A missing frame still gets a sprite, so the pool keeps the size that layout indexes into.
    g2d::Sprite* sprite = frame ? g2d::Sprite::createWithSpriteFrame(frame) : g2d::Sprite::create();
    sprite->setVisible(false);
    sprite->setAnchorPoint(kTopRight);
    addChild(sprite);
    digitSprites_.push_back(sprite);
}

void GxLabelNumber::setNumber(std::int64_t number) {
    number_ = number;
    layout();
}

void GxLabelNumber::setAnchorPoint(const g2d::Vec2& anchor) {
    labelAnchor_ = anchor;
    g2d::Layer::setAnchorPoint(g2d::Vec2(0, 0));
    // Even 0 needs one digit sprite in layout, so while the pool is empty the anchor is just
    // stored.
    if (!digitSprites_.empty()) layout();
}

void GxLabelNumber::setColor(const g2d::Color3B& colour) {
    g2d::Layer::setColor(colour);
    for (g2d::Sprite* sprite : digitSprites_) sprite->setColor(colour);
}

// Lowest digit first; at least minDigits, at most kMaxDigits.
std::vector<int> GxLabelNumber::digitsToShow(std::uint64_t value) const {
    std::vector<int> digits;
    // The body runs before the test, so 0 still yields one digit. 42 with minDigits_ at 4 gives 2,
    // 4, 0, 0.
    do {
        digits.push_back(static_cast<int>(value % 10));
        value /= 10;
    } while ((value != 0 || static_cast<int>(digits.size()) < minDigits_) &&
             static_cast<int>(digits.size()) < kMaxDigits);
    return digits;
}

g2d::SpriteFrame* GxLabelNumber::signToShow() const {
    if (number_ < 0 && allowMinus_) return minusFrame_;
    if (number_ > 0 && allowPlus_) return plusFrame_;
    return nullptr;
}

void GxLabelNumber::layout() {
    // The magnitude in unsigned arithmetic, so the most negative value has one too.
    const std::uint64_t magnitude =
        number_ >= 0 ? static_cast<std::uint64_t>(number_) : 0 - static_cast<std::uint64_t>(number_);
    // A negative number without allowMinus_ is shown as 0, not as its magnitude.
    const std::uint64_t shown = (number_ >= 0 || allowMinus_) ? magnitude : 0;
    for (g2d::Sprite* sprite : digitSprites_) sprite->setVisible(false);

    const std::vector<int> digits = digitsToShow(shown);
    float width = 0;
    float height = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The space goes between digits: three digits 10 wide with a space of 2 make 34. A sign 8
        // wide then adds 8 + 2, for 44.
        width += widthOf(digitFrames_[digits[i]]) + (i > 0 ? letterSpace_ : 0);
        height = std::max(height, heightOf(digitFrames_[digits[i]]));
    }
    g2d::SpriteFrame* sign = signToShow();
    const bool hasSign = number_ < 0 ? allowMinus_ : (number_ > 0 && allowPlus_);
    if (hasSign) width += widthOf(sign) + letterSpace_;
    width = std::max(width, 0.0f);
    height = std::max(height, 0.0f);
    setContentSize(g2d::Size(width, height));

    // The top right corner of the next sprite, relative to the label's position. With width 34 and
    // anchor 0.5 it starts at x = 17, then steps by 12 to 5 and -7, so the last digit ends at -17.
    g2d::Point corner(width - width * labelAnchor_.x, height - height * labelAnchor_.y);
    auto place = [&](g2d::Sprite* sprite, g2d::SpriteFrame* frame) {
        if (frame) sprite->setDisplayFrame(frame);
        sprite->setPosition(corner);
        sprite->setVisible(true);
        corner.x -= widthOf(frame) + letterSpace_;
    };
    for (std::size_t i = 0; i < digits.size(); ++i) place(digitSprites_[i], digitFrames_[digits[i]]);
    // The first sprite after the digits serves as the sign. hasSign means that at least one sign
    // sprite was added, so the index is valid even with all 13 digits shown.
    if (hasSign) place(digitSprites_[digits.size()], sign);
}

}  // namespace KRV
