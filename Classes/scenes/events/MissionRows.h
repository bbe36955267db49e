#pragma once

#include <string>

#include "platform/engine/base/Forward.h"

class MissionNewInfoModel;

namespace KRV {

// The pieces the achievement rows of the mission screen and of an achievement's page share.
namespace MissionRows {

// The progress bar's fill, 0 to 1 (a zero target draws an empty bar).
float barFill(int count, int maxCount);
// "Level n : what it asks", the level's text on both screens.
std::string levelText(const MissionNewInfoModel& level);
// "Reward <name>".
std::string rewardText(const MissionNewInfoModel& level);
// The bar left-middle at (x, y), its fill 2 points in, and "count/max" outlined over it.
void addProgressBar(g2d::Node* row, float x, float y, const MissionNewInfoModel& level);
// Scales the label down so it is at most width wide.
void shrinkTo(g2d::LabelTTF* label, float width);

}  // namespace MissionRows

}  // namespace KRV
