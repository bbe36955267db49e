#pragma once

#include "platform/engine/base/Forward.h"

namespace KRV {

class BaseCard;

namespace CardSummary {

// The featured card's sheet of the reward tables, right of its picture from x: the frame box, the
// name, the class marks, the level-one attack and health, the skill and the battle skill, and the
// splitter along the row's bottom.
void addCardSheet(g2d::Node* row, const BaseCard& card, float x);

}  // namespace CardSummary

}  // namespace KRV
