#pragma once

#include <string>

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/label/TextAlignment.h"

namespace vu {

class StrokeLabel;

// One-call node builders: each creates the node, places it with setAnchorAlignment(flags, point),
// adds it to the parent at depth z and returns it. A null font means the language font. A missing
// picture gives an empty sprite, so callers always get a node back.

g2d::LayerColor* addLayerColor(g2d::Node* parent, const g2d::Color4B& colour, const g2d::Size& size,
                               const g2d::Point& point, int z, int flags);

g2d::Sprite* addSprite(g2d::Node* parent, const std::string& file, const g2d::Point& point, int z, int flags);
g2d::Sprite* addSprite(g2d::Node* parent, g2d::Sprite* sprite, const g2d::Point& point, int z, int flags);
g2d::Sprite* addSpriteFrame(g2d::Node* parent, const std::string& frameName, const g2d::Point& point, int z,
                            int flags);

g2d::LabelTTF* addLabel(g2d::Node* parent, const std::string& text, const char* font, float size,
                        const g2d::Color3B& colour, const g2d::Point& point, int z, int flags);
// Wrapped in a fixed box, vertically centred in it.
g2d::LabelTTF* addLabel(g2d::Node* parent, const std::string& text, const char* font, float size,
                        const g2d::Color3B& colour, const g2d::Point& point, const g2d::Size& box,
                        g2d::TextHAlignment hAlign, int z, int flags);
g2d::LabelTTF* addLabelDimention(g2d::Node* parent, const std::string& text, const char* font, float size,
                                 const g2d::Color3B& colour, const g2d::Point& point, const g2d::Size& box,
                                 g2d::TextHAlignment hAlign, g2d::TextVAlignment vAlign, int z, int flags);
// Outline width 1.
StrokeLabel* addLabelWithStroke(g2d::Node* parent, const std::string& text, const char* font, float size,
                                const g2d::Color3B& outlineColour, const g2d::Color3B& textColour,
                                const g2d::Point& point, int z, int flags);

// Longest sprite-frame name createAnimateWithFrame builds.
constexpr std::size_t kFrameNameMaxLength = 255;

// An animate action over cached sprite frames named by the game's own format (one %d) filled with
// first .. first + count - 1, backwards when reverse is set; frames missing from the cache are
// skipped. Null when no frame is found.
g2d::Animate* createAnimateWithFrame(const std::string& format, int first, int count, float delay,
                                     bool reverse);

// The font a helper uses: the given one, or the language font for null.
std::string fontOrLanguageFont(const char* font);

}  // namespace vu
