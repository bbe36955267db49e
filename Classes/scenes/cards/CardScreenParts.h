#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Types.h"
#include "ui/Forward.h"

namespace KRV {

class Card;
class GxLabelNumber;

// The small drawing pieces the card and item screens share.
namespace CardScreenParts {

// The composition stones' pictures, red, blue, green and yellow.
inline constexpr std::array<const char*, 4> kStonePictures = {
    "syntheticstone_red.png", "syntheticstone_blue.png", "syntheticstone_green.png",
    "syntheticstone_yellow.png"};

// A cached sheet frame, or an empty sprite when the sheet lacks it.
g2d::Sprite* picture(const std::string& name);
// Drawn at its own size, or narrowed to the width when wider; a null label is left alone.
void shrinkTo(g2d::LabelTTF* label, float width);
// A number in the digit pictures of the format ("num_stat_%d.png"), placed by its anchor point.
GxLabelNumber* addDigits(g2d::Node* parent, const char* format, std::int64_t value, const g2d::Point& at,
                         const g2d::Vec2& anchor, int z, float scale = 1);
// The button inside a captioned button's layer.
vu::Button* buttonOf(g2d::Layer* group);
// What a card picture covers: its own box or its widest and tallest part, scaled.
g2d::Size shownSize(const g2d::Node* picture);
// The tag of the node a handler was called with; the fallback for anything else.
int tagOf(const g2d::Ref* sender, int fallback);
// The owned card of the key; null for an empty key or a card no longer owned.
Card* ownedCard(const std::string& key);

// A screen's scrolling list, full design width, clipped so that rows beyond it hide and take no touch.
struct ClippedList {
    vu::TableView* list = nullptr;
    g2d::Node* clip = nullptr;
};
ClippedList addClippedList(g2d::Node* screen, float height, float y, float gap);

}  // namespace CardScreenParts

}  // namespace KRV
