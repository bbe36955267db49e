#pragma once

#include <string>

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Types.h"
#include "ui/Forward.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"

namespace KRV {

// The pieces the shop, summon and random-box lists build their rows with: the row, its texts and
// pictures, and the placements and colours they share.
namespace EconomyRows {

constexpr float kRowWidth = 320;
constexpr float kPriceRowHeight = 45;
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kRightMiddle = vu::kAlignRight | vu::kAlignMiddle;
constexpr int kCentred = vu::kAlignHCenter | vu::kAlignMiddle;
using vu::kWhite;
using vu::kYellow;
constexpr g2d::Color3B kSilver(192, 192, 192);
constexpr g2d::Color3B kGrey(166, 166, 166);

// An empty row as wide as the list.
vu::TableNode* newRow(float height);
// Squeezes a node wider than width to it; the factor it took (1 when it fitted).
float squeezeTo(g2d::Node* node, float width);
g2d::LabelTTF* addText(g2d::Node* parent, const std::string& text, float size, const g2d::Color3B& colour,
                       const g2d::Point& at, int flags, int z = 1);
g2d::Sprite* addFrame(g2d::Node* parent, const std::string& name, const g2d::Point& at,
                      int flags = vu::kAlignCenter, int z = 0);

}  // namespace EconomyRows

}  // namespace KRV
