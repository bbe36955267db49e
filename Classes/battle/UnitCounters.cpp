// A fighter's counters on the field: a monster's turns to its next blow, a card's turns until its
// skill is ready, and the icon of a ready skill.
#include <string>

#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "battle/UnitPieces.h"
#include "battle/UnitPresentation.h"
#include "frame/GameData.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"

namespace KRV {

namespace {

constexpr float kTurnFontSize = 20;
constexpr float kTurnScale = 0.8f;
constexpr int kLastTurn = 1;
// A counter above this stays hidden, which covers a parked skill at SKILL_TURN_PARKED (10000).
constexpr int kMostTurnsShown = 100;
const g2d::Color3B kLastTurnColour(255, 0, 0);
// A card's counter stands over its body, the counter's icon just left of the number.
const g2d::Vec2 kSkillTurnOnBody(8, UnitPresentation::kBodyHeight + 4);
constexpr float kSkillTurnIconGap = 2;

// The extra retain keeps the label alive while it has no parent, so its holder has to give that
// reference up; buildTurnLabel does so through dropPiece. Opacity cascades so that the icon hung
// on a card's label fades with the number.
g2d::LabelTTF* keptTurnLabel() {
    g2d::LabelTTF* label = g2d::LabelTTF::create("", GameData::getInstance()->getFontName(), kTurnFontSize);
    if (!label) return nullptr;
    label->retain();
    label->setScale(kTurnScale);
    label->setCascadeOpacityEnabled(true);
    return label;
}

}  // namespace

// Drops the previous label first, so it can run again for the same fighter. A monster's label is
// left without a parent here, while a card's becomes a child of the fighter's node and moves with
// it. A card with skillType 0 gets no label, so the other methods here test lblTurn before using
// it.
void Unit::buildTurnLabel() {
    unitpieces::dropPiece(lblTurn);
    if (side == SIDE_MONSTER) {
        lblTurn = keptTurnLabel();
        if (!lblTurn) return;
        lblTurn->setVisible(false);  // shows once the monster stands on the field
        refreshAttackTurn();
        return;
    }
    if (skillType == 0) return;
    lblTurn = keptTurnLabel();
    if (!lblTurn) return;
    lblTurn->setVisible(false);
    lblTurn->setPosition(kSkillTurnOnBody);
    addChild(lblTurn, 1);
    g2d::Sprite* icon = BattleSprite::addTo(lblTurn, "skillturn.png", 0);
    icon->setTag(TAG_SKILL_TURN_ICON);
    icon->setAnchorPoint(g2d::Vec2(1, 0.5f));
    icon->setPosition(g2d::Vec2(-kSkillTurnIconGap, lblTurn->getContentSize().height / 2));
}

// Sets number and colour at once without animation, and is the place that turns a red label white
// again.
void Unit::refreshAttackTurn() {
    if (!lblTurn || side != SIDE_MONSTER) return;
    lblTurn->setString(std::to_string(attackTurn));
    lblTurn->setColor(attackTurn == kLastTurn ? kLastTurnColour : g2d::Color3B::white());
}

// Above the last turn just the text changes; the colour stays as refreshAttackTurn left it.
void Unit::showAttackTurn() {
    if (!lblTurn || side != SIDE_MONSTER) return;
    lblTurn->setString(std::to_string(attackTurn));
    if (attackTurn != kLastTurn) return;
    // The last turn grows and turns red before it settles.
    lblTurn->stopAllActions();
    lblTurn->runAction(g2d::Sequence::create(
        g2d::Spawn::create(
            g2d::ScaleTo::create(0.2f, 1.2f),
            g2d::TintTo::create(0.2f, kLastTurnColour.r, kLastTurnColour.g, kLastTurnColour.b)),
        g2d::ScaleTo::create(0.2f, kTurnScale)));
}

// The count moves even for fighters without a label. From 3, a delta of -1 shows 2, while -3 gives
// 0 and hides the label.
void Unit::skillTurnCount(int delta) {
    skillTurn += delta;
    if (!lblTurn || side == SIDE_MONSTER) return;
    lblTurn->stopAllActions();
    if (skillTurn < 1 || skillTurn > kMostTurnsShown) {
        lblTurn->setVisible(false);
        return;
    }
    lblTurn->setString(std::to_string(skillTurn));
    // The actions stopped above may have left the label in mid-jump, enlarged or half faded, so
    // each property is reset before the new run.
    lblTurn->setPosition(kSkillTurnOnBody);
    lblTurn->setScale(1);
    lblTurn->setOpacity(255);
    lblTurn->setVisible(true);
    lblTurn->runAction(g2d::Sequence::create(
        g2d::Spawn::create(g2d::ScaleTo::create(0.2f, 1.2f), g2d::JumpBy::create(0.2f, g2d::Vec2(), 10, 1)),
        g2d::ScaleTo::create(0.2f, 1.0f), g2d::DelayTime::create(1.0f), g2d::FadeOut::create(1.0f)));
}

void Unit::skillOnOff(bool on) {
    if (on) {
        if (side != SIDE_PARTY) return;
        isSkillOn = true;
        if (!sprSkillOn || sprSkillOn->isVisible()) return;
        sprSkillOn->setVisible(true);
        sprSkillOn->setScale(1);
        g2d::Sprite* icon = sprSkillOn;
        // A RepeatForever has no end and cannot be a step of a Sequence, so the callback starts
        // the pulse after the hop.
        sprSkillOn->runAction(g2d::Sequence::create(
            g2d::JumpBy::create(0.4f, g2d::Vec2(), 15, 1), g2d::CallFunc::create([icon] {
                icon->runAction(g2d::RepeatForever::create(g2d::Sequence::create(
                    g2d::ScaleTo::create(0.2f, 1.5f), g2d::ScaleTo::create(0.2f, 1.0f))));
            })));
        return;
    }
    // Parking applies to any side, unlike switching on.
    skillTurn = SKILL_TURN_PARKED;
    isSkillOn = false;
    if (!sprSkillOn) return;
    sprSkillOn->stopAllActions();
    sprSkillOn->setScale(1);
    sprSkillOn->setVisible(false);
}

}  // namespace KRV
