/*
 * Draws outlined text by stacking copies of one label: the text on top, and shifted copies in the
 * outline colour below it. Both create functions go through initWithText, which makes the text
 * first, because its size sets the sprite's size and the centre that the outline offsets start
 * from. Later text changes must reach all the copies through setString.
 */
#include "ui/StrokeLabel.h"

#include "platform/engine/label/LabelTTF.h"
#include "ui/VuLayout.h"

namespace vu {

namespace {
constexpr int kTextDepth = 1;
constexpr int kOutlineDepth = 0;
constexpr int kCentred = kAlignHCenter | kAlignMiddle;
}  // namespace

StrokeLabel* StrokeLabel::create(const std::string& text, const std::string& font, float size,
                                 const g2d::Color3B& outlineColour, const g2d::Color3B& textColour,
                                 int width) {
    auto* label = new StrokeLabel();
    if (!label->initWithText(text, font, size, outlineColour, textColour, width)) {
        delete label;
        return nullptr;
    }
    return g2d::autoreleased(label);
}

StrokeLabel* StrokeLabel::create(g2d::Node* parent, const std::string& text, const std::string& font,
                                 float size, const g2d::Color3B& outlineColour,
                                 const g2d::Color3B& textColour, int width, const g2d::Point& point, int z,
                                 int flags) {
    // With a null parent the label comes back autoreleased and unattached, so the caller has to
    // add or retain it before the pool drains.
    StrokeLabel* label = create(text, font, size, outlineColour, textColour, width);
    if (label == nullptr) return nullptr;
    setAnchorAlignment(label, flags, point);
    if (parent) parent->addChild(label, z);
    return label;
}

bool StrokeLabel::initWithText(const std::string& text, const std::string& font, float size,
                               const g2d::Color3B& outlineColour, const g2d::Color3B& textColour, int width) {
    if (!g2d::Sprite::init()) return false;
    textLabel_ = addCopy(text, font, size, textColour, {}, kTextDepth);
    // The text label is required, whereas an outline copy that cannot be made is merely left out.
    if (textLabel_ == nullptr) return false;
    setContentSize(textLabel_->getContentSize());
    const g2d::Point centre = contentCentre(this);
    textLabel_->setPosition(centre);
    for (const g2d::Vec2& offset : outlineOffsets(width)) {
        g2d::LabelTTF* copy = addCopy(text, font, size, outlineColour, centre + offset, kOutlineDepth);
        if (copy) outlineLabels_.push_back(copy);
    }
    return true;
}

// The four straight neighbours at the full width, then the diagonals of every smaller step.
std::vector<g2d::Vec2> StrokeLabel::outlineOffsets(int width) {
    // A width of 3 gives four straight offsets of 3 plus diagonals of 1 and 2 in four directions,
    // twelve copies in all. Diagonals stop one step short because a full one would reach about 1.4
    // times the width. A width of 1 gives only the four straight copies, so the label count grows
    // by four per unit of width.
    const auto w = static_cast<float>(width);
    std::vector<g2d::Vec2> offsets = {{-w, 0}, {w, 0}, {0, w}, {0, -w}};
    const g2d::Vec2 diagonals[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const g2d::Vec2& direction : diagonals) {
        for (int t = 1; t < width; ++t) offsets.push_back(direction * static_cast<float>(t));
    }
    return offsets;
}

g2d::LabelTTF* StrokeLabel::addCopy(const std::string& text, const std::string& font, float size,
                                    const g2d::Color3B& colour, const g2d::Point& point, int z) {
    g2d::LabelTTF* label = g2d::LabelTTF::create(text, font, size);
    if (label == nullptr) return nullptr;
    label->setColor(colour);
    setAnchorAlignment(label, kCentred, point);
    addChild(label, z);
    return label;
}

// Changing the string on getTextLabel() directly would leave the old words showing in the outline.
void StrokeLabel::setString(const std::string& text) {
    if (textLabel_) textLabel_->setString(text);
    for (g2d::LabelTTF* copy : outlineLabels_) copy->setString(text);
}

}  // namespace vu
