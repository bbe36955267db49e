/*
 * Makes sprites, colour layers, labels and frame animations for the screens. Apart from the stroke
 * label, the add functions send their node through place, which anchors it by the flags, sets the
 * point and attaches it when there is a parent. A picture that cannot be created from its name is
 * replaced by createMissingPicture, and a null font by the game data's font name, so callers need
 * not handle either case.
 */
#include "ui/VuNodes.h"

#include <vector>

#include "frame/GameData.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Animation.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "ui/FormatText.h"
#include "ui/MissingPicture.h"
#include "ui/StrokeLabel.h"
#include "ui/VuLayout.h"

namespace vu {

namespace {

// A template so that each caller gets its own node type back without a cast. Null passes through
// and leaves the parent untouched.
template <typename T>
T* place(g2d::Node* parent, T* node, const g2d::Point& point, int z, int flags) {
    if (node == nullptr) return nullptr;
    setAnchorAlignment(node, flags, point);
    if (parent) parent->addChild(node, z);
    return node;
}

g2d::Sprite* orEmptySprite(g2d::Sprite* sprite) {
    return sprite ? sprite : createMissingPicture();
}

g2d::LabelTTF* boxedLabel(const std::string& text, const char* font, float size, const g2d::Color3B& colour,
                          const g2d::Size& box, g2d::TextHAlignment hAlign, g2d::TextVAlignment vAlign) {
    g2d::LabelTTF* label = g2d::LabelTTF::create(text, fontOrLanguageFont(font), size, box, hAlign, vAlign);
    if (label) label->setColor(colour);
    return label;
}

// The name is cut at kFrameNameMaxLength before the cache is asked, so an overlong name is looked
// up by its first part only.
std::string frameName(const std::string& format, int number) {
    std::string name = formatText(format, number);
    if (name.size() > kFrameNameMaxLength) name.resize(kFrameNameMaxLength);
    return name;
}

}  // namespace

// Only null asks for the game's font; an empty name is passed on as it is.
std::string fontOrLanguageFont(const char* font) {
    if (font != nullptr) return font;
    return KRV::GameData::getInstance()->getFontName();
}

g2d::LayerColor* addLayerColor(g2d::Node* parent, const g2d::Color4B& colour, const g2d::Size& size,
                               const g2d::Point& point, int z, int flags) {
    return place(parent, g2d::LayerColor::create(colour, size.width, size.height), point, z, flags);
}

g2d::Sprite* addSprite(g2d::Node* parent, const std::string& file, const g2d::Point& point, int z,
                       int flags) {
    return place(parent, orEmptySprite(g2d::Sprite::create(file)), point, z, flags);
}

// Takes a sprite the caller made: null stays null here, with no missing picture in its place.
g2d::Sprite* addSprite(g2d::Node* parent, g2d::Sprite* sprite, const g2d::Point& point, int z, int flags) {
    return place(parent, sprite, point, z, flags);
}

g2d::Sprite* addSpriteFrame(g2d::Node* parent, const std::string& frameName, const g2d::Point& point, int z,
                            int flags) {
    return place(parent, orEmptySprite(g2d::Sprite::createWithSpriteFrameName(frameName)), point, z, flags);
}

g2d::LabelTTF* addLabel(g2d::Node* parent, const std::string& text, const char* font, float size,
                        const g2d::Color3B& colour, const g2d::Point& point, int z, int flags) {
    g2d::LabelTTF* label = g2d::LabelTTF::create(text, fontOrLanguageFont(font), size);
    if (label) label->setColor(colour);
    return place(parent, label, point, z, flags);
}

// Fixes the vertical alignment to the centre of the box. The flags place the box on the point;
// hAlign places the text inside it.
g2d::LabelTTF* addLabel(g2d::Node* parent, const std::string& text, const char* font, float size,
                        const g2d::Color3B& colour, const g2d::Point& point, const g2d::Size& box,
                        g2d::TextHAlignment hAlign, int z, int flags) {
    return addLabelDimention(parent, text, font, size, colour, point, box, hAlign,
                             g2d::TextVAlignment::CENTER, z, flags);
}

g2d::LabelTTF* addLabelDimention(g2d::Node* parent, const std::string& text, const char* font, float size,
                                 const g2d::Color3B& colour, const g2d::Point& point, const g2d::Size& box,
                                 g2d::TextHAlignment hAlign, g2d::TextVAlignment vAlign, int z, int flags) {
    return place(parent, boxedLabel(text, font, size, colour, box, hAlign, vAlign), point, z, flags);
}

// StrokeLabel::create is given the parent, point, z and flags itself, so place is not called.
StrokeLabel* addLabelWithStroke(g2d::Node* parent, const std::string& text, const char* font, float size,
                                const g2d::Color3B& outlineColour, const g2d::Color3B& textColour,
                                const g2d::Point& point, int z, int flags) {
    return StrokeLabel::create(parent, text, fontOrLanguageFont(font), size, outlineColour, textColour, 1,
                               point, z, flags);
}

// Frame numbers run from first to first + count - 1: first 3 and count 4 give 3, 4, 5, 6, or 6, 5,
// 4, 3 in reverse.
g2d::Animate* createAnimateWithFrame(const std::string& format, int first, int count, float delay,
                                     bool reverse) {
    std::vector<g2d::SpriteFrame*> frames;
    g2d::SpriteFrameCache* cache = g2d::SpriteFrameCache::getInstance();
    for (int i = 0; i < count; ++i) {
        const int number = reverse ? first + count - 1 - i : first + i;
        // A frame the cache does not have is left out, so the animation gets shorter instead of
        // failing.
        if (g2d::SpriteFrame* frame = cache->spriteFrameByName(frameName(format, number)))
            frames.push_back(frame);
    }
    // Null when no frame was found or count is zero or less; the caller has to check before
    // running the result.
    if (frames.empty()) return nullptr;
    return g2d::Animate::create(g2d::Animation::createWithSpriteFrames(frames, delay));
}

}  // namespace vu
