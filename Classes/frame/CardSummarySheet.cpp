/*
 * Lays out a card's summary as children of the given row, from the name at height 168 down to the
 * splitter at 0. Icons sit at x, and values end at a shared right edge 135 further on. The texts
 * and class pictures come from CardSummaryTexts, the attack and health from GameData.
 */
#include "frame/CardSummarySheet.h"

#include <cstdint>

#include "data/BaseCard.h"
#include "frame/CardSummaryTexts.h"
#include "frame/GameData.h"
#include "platform/engine/label/LabelTTF.h"
#include "ui/GxLabelNumber.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV::CardSummary {

namespace {

constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kRightMiddle = vu::kAlignRight | vu::kAlignMiddle;
// Distance from an icon's centre to the right edge of its value: with x at 100, values end at 235.
constexpr float kValueShift = 135;
const g2d::Color3B kCardNameColour(240, 167, 0);
const g2d::Color3B kSkillColour(102, 205, 170);

void addStat(g2d::Node* row, const char* icon, std::int64_t value, float x, float y) {
    vu::addSpriteFrame(row, icon, g2d::Point(x, y), 1, vu::kAlignCenter);
    GxLabelNumber* number =
        GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", -2, false, false, 1);
    // Anchored at its right edge, the number grows to the left, so longer values still line up.
    number->setAnchorPoint(g2d::Vec2(1, 0.5f));
    number->setNumber(value);
    number->setColor(vu::kYellow);
    number->setPosition(g2d::Point(x + kValueShift, y));
    row->addChild(number, 1);
}

// Shrinks but never enlarges: a node 260 wide fitted to 130 gets scale 0.5, in height as well. The
// node needs its final text first, since the width is measured here.
void fitWidth(g2d::Node* node, float width) {
    const float shown = node->getContentSize().width;
    if (shown > width && shown > 0) node->setScale(width / shown);
}

}  // namespace

void addCardSheet(g2d::Node* row, const BaseCard& card, float x) {
    vu::addSpriteFrame(row, "hellgate_uibox.png", g2d::Point(x - 7, 7), 0, vu::kAlignLeft | vu::kAlignBottom);
    vu::addLabel(row, card.name, nullptr, 12, kCardNameColour, g2d::Point(x, 168), 1, kLeftMiddle);
    // A class outside 1 to 4 has no marks; the rest of the sheet is still drawn.
    if (const ClassMarks* marks = classMarks(card.cardClass)) {
        vu::addSpriteFrame(row, marks->caption, g2d::Point(x, 141), 1, kLeftMiddle);
        vu::addSpriteFrame(row, marks->mark, g2d::Point(x + 120, 141), 1, kLeftMiddle);
    }
    GameData* data = GameData::getInstance();
    addStat(row, "att_mi.png", data->getCardATK(card.atkRow, 1), x, 117);
    addStat(row, "hp_mi.png", data->getCardHP(card.hpRow, 1), x, 93);
    vu::addSpriteFrame(row, "skill_mi.png", g2d::Point(x, 69), 1, vu::kAlignCenter);
    // The colour tests the skill for 0 just as skillText does, so "nothing" is white and a real
    // skill is coloured.
    vu::addLabel(row, skillText(card), nullptr, 12, card.skill == 0 ? vu::kWhite : kSkillColour,
                 g2d::Point(x + kValueShift, 55), 1, kRightMiddle);
    vu::addSpriteFrame(row, "battle_skill_mi.png", g2d::Point(x, 31), 1, vu::kAlignCenter);
    g2d::LabelTTF* battleSkill = vu::addLabel(row, battleSkillText(card), nullptr, 12, vu::kYellow,
                                              g2d::Point(x + kValueShift, 17), 1, kRightMiddle);
    fitWidth(battleSkill, 130);
    vu::addSpriteFrame(row, "spliter.png", g2d::Point(x, 0), 1, vu::kAlignHCenter | vu::kAlignBottom);
}

}  // namespace KRV::CardSummary
