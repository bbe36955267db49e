/*
 * Turns the numbers of one achievement level into the texts and the progress bar of its row. The
 * texts are localised formats filled from the level, and the bar's fill and its caption both come
 * from count and maxCount.
 */
#include "scenes/events/MissionRows.h"

#include <algorithm>
#include <string>

#include "data/model/MissionListModel.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/events/SceneHellGateItemBox.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV::MissionRows {

namespace {
constexpr float kFillInset = 2;
constexpr float kCountSize = 9;
}  // namespace

// 3 of 4 gives 0.75, and 7 of 5 is held at 1. The early return keeps a zero target out of the
// division.
float barFill(int count, int maxCount) {
    if (maxCount <= 0) return 0;
    return std::clamp(static_cast<float>(count) / static_cast<float>(maxCount), 0.0f, 1.0f);
}

// The level's number is part of the text key, so number 12 reads ACHIEVEMENT_INFO12, and each
// number in use needs its own text.
std::string levelText(const MissionNewInfoModel& level) {
    const std::string info = vu::text("ACHIEVEMENT", "ACHIEVEMENT_INFO" + std::to_string(level.number));
    return vu::formatText(vu::text("MEDAL", "ENVELOPE_LEVEL"), level.lv) + " : " +
           vu::formatText(info, level.maxCount);
}

std::string rewardText(const MissionNewInfoModel& level) {
    std::string text = vu::text("MISSION", "MISSION_REWARD") + " ";
    SceneHellGateItemBox::GetRewardName(text, level.reward_type, level.reward_num);
    return text;
}

void addProgressBar(g2d::Node* row, float x, float y, const MissionNewInfoModel& level) {
    g2d::Sprite* bar = vu::addSpriteFrame(row, "quest_expbar_bg.png", g2d::Point(x, y), 1,
                                          vu::kAlignLeft | vu::kAlignMiddle);
    const float fill = barFill(level.count, level.maxCount);
    // With no progress the fill sprite is not created at all, and only the background and the
    // caption show.
    if (level.count > 0 && fill > 0) {
        g2d::Sprite* part =
            vu::addSpriteFrame(row, level.clear ? "quest_expbar_2.png" : "quest_expbar_1.png",
                               g2d::Point(x + kFillInset, y), 2, vu::kAlignLeft | vu::kAlignMiddle);
        // The part is anchored at its left edge, so scaling it in x moves only its right end.
        part->setScaleX(fill);
    }
    // The caption shows the raw count, so 7 of 5 reads "7/5" over a full bar.
    vu::addLabelWithStroke(row, vu::formatText("%d/%d", level.count, level.maxCount), nullptr, kCountSize,
                           vu::kOrange, vu::kBlack, g2d::Point(bar->getContentSize().width / 2 + x, y), 3,
                           vu::kAlignCenter);
}

void shrinkTo(g2d::LabelTTF* label, float width) {
    if (label == nullptr) return;
    const float shown = label->getContentSize().width;
    // A label 160 wide with a limit of 120 is scaled to 0.75.
    if (shown > width && shown > 0) label->setScale(width / shown);
}

}  // namespace KRV::MissionRows
