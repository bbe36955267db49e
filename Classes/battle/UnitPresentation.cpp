#include "battle/UnitPresentation.h"

#include <cmath>

#include "Engine/ZR_Sound.h"
#include "battle/BattleSprite.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"

namespace KRV {

namespace {

constexpr int kBreathCycle = 8;
constexpr int kBreathTicksPerStep = 4;
constexpr float kBreathStep = 0.007f;
constexpr float kJumpHeight = 100;
constexpr float kWizardLift = 20;
constexpr float kArcherDrop = 240;

}  // namespace

float UnitPresentation::idleScaleY(int frameCount, float depth) {
    const int cycle = (frameCount / kBreathTicksPerStep) % kBreathCycle;
    const int lean = cycle < kBreathCycle / 2 ? cycle : kBreathCycle - cycle;
    return 1.0f - static_cast<float>(lean) * kBreathStep * depth;
}

float UnitPresentation::breathingDepth(int gameMode, int side) {
    if (gameMode == ScenePuzzle::MODE_PVP) return 0.6f;
    if (side != Unit::SIDE_PARTY) return 1.0f;
    if (gameMode == ScenePuzzle::MODE_RAID) return 0.8f;
    if (gameMode == ScenePuzzle::MODE_WORLD_BOSS) return 0.7f;
    return 1.0f;
}

int UnitPresentation::defeatOpacity(int frameCount) {
    const int value = (-25 * frameCount - 1) % 256;
    return value < 0 ? value + 256 : value;
}

float UnitPresentation::knockbackOffset(int side, bool forward) {
    const float offset = side == Unit::SIDE_MONSTER ? kKnockbackOffset : -kKnockbackOffset;
    return forward ? offset : -offset;
}

float UnitPresentation::partyBodyScale(int gameMode) {
    switch (gameMode) {
        case ScenePuzzle::MODE_RAID:
            return 0.8f;
        case ScenePuzzle::MODE_PVP:
            return 0.6f;
        case ScenePuzzle::MODE_WORLD_BOSS:
            return 0.7f;
        default:
            return 1.0f;
    }
}

g2d::Rect UnitPresentation::bodyBox(const Unit& fighter) {
    const g2d::Vec2& foot = fighter.getPosition();
    return {foot.x - kBodyHalfWidth, foot.y, kBodyHalfWidth * 2, kBodyHeight};
}

void UnitPresentation::step(Unit& fighter, int gameMode) {
    if (fighter.unitId == 0) return;
    switch (fighter.state) {
        case Unit::STATE_ATTACK:
        case Unit::STATE_ATTACK_ALL:
        case Unit::STATE_ATTACK_ONE:
            animateAttack(fighter);
            return;
        case Unit::STATE_HEAL:
            animateHeal(fighter);
            return;
        default:
            break;
    }
    if (fighter.state == Unit::STATE_IDLE && fighter.isIdleAnimated) {
        fighter.setScaleY(idleScaleY(fighter.frameCount, breathingDepth(gameMode, fighter.side)));
        return;
    }
    if (fighter.state != Unit::STATE_DEFEATED) return;
    if (fighter.frameCount < kDefeatTicks) {
        fighter.setOpacity(static_cast<std::uint8_t>(defeatOpacity(fighter.frameCount)));
        return;
    }
    fighter.setOpacity(0);
    fighter.setState(Unit::STATE_GONE);
}

void UnitPresentation::appear(Unit& fighter) {
    if (fighter.side != Unit::SIDE_PARTY || !fighter.isLive) return;
    const g2d::Vec2 place = ScenePuzzle::POS_PUZZLE_UNIT_USER[fighter.slot % ScenePuzzle::UNIT_SLOTS];
    fighter.setScale(partyBodyScale(ScenePuzzle::gameMode));
    fighter.stopAllActions();
    appearByJob(fighter, place, kAppearStagger * static_cast<float>(fighter.slot));
}

void UnitPresentation::appearByJob(Unit& fighter, const g2d::Vec2& place, float delay) {
    g2d::DelayTime* wait = g2d::DelayTime::create(delay);
    switch (fighter.job) {
        case Unit::JOB_WARRIOR:
            fighter.runAction(g2d::Sequence::create(wait, g2d::JumpTo::create(0.5f, place, kJumpHeight, 1)));
            break;
        case Unit::JOB_WIZARD:
            fighter.setColor(g2d::Color3B(0, 0, 0));
            fighter.runAction(g2d::Sequence::create(
                wait, g2d::DelayTime::create(0.2f),
                g2d::Place::create(g2d::Vec2(place.x, place.y + kWizardLift)),
                g2d::TintTo::create(0.5f, 255, 255, 255), g2d::MoveTo::create(0.2f, place)));
            break;
        case Unit::JOB_ARCHER:
            fighter.runAction(
                g2d::Sequence::create(wait, g2d::Place::create(g2d::Vec2(place.x, place.y + kArcherDrop)),
                                      g2d::MoveTo::create(0.4f, place)));
            break;
        default:
            fighter.setColor(g2d::Color3B(0, 0, 0));
            fighter.runAction(g2d::Sequence::create(wait, g2d::Place::create(place),
                                                    g2d::TintTo::create(0.4f, 255, 255, 255)));
            break;
    }
}

void UnitPresentation::knockback(Unit& fighter, bool forward) {
    const g2d::Vec2 push(knockbackOffset(fighter.side, forward), 0);
    fighter.runAction(
        g2d::Sequence::create(g2d::MoveBy::create(0.1f, push), g2d::MoveBy::create(0.1f, -push)));
    fighter.runAction(g2d::Sequence::create(g2d::TintTo::create(0.1f, 255, 0, 0),
                                            g2d::TintTo::create(0.1f, 255, 255, 255)));
}

void UnitPresentation::dehighlight(Unit& fighter) {
    if (!fighter.isLive) return;
    fighter.isHighlighted = false;
    fighter.setColor(g2d::Color3B::white());
    fighter.hideAttackPower();
}

void UnitPresentation::sleepUnit(Unit& fighter) {
    if (fighter.isAsleep) return;
    fighter.isAsleep = true;
    g2d::Sprite* dozing = BattleSprite::addTo(&fighter, "sleep00.png", 1);
    dozing->setTag(kTagSleep);
    dozing->setPosition(g2d::Vec2(0, kBodyHeight));
    if (g2d::Animate* frames = BattleSprite::animation("sleep0%d.png", 0, 7, 0.1f))
        dozing->runAction(g2d::RepeatForever::create(frames));
    fighter.runAction(g2d::TintTo::create(0.5f, 64, 64, 64));
}

void UnitPresentation::awakeUnit(Unit& fighter) {
    if (!fighter.isAsleep) return;
    fighter.isAsleep = false;
    g2d::Sprite* wake = BattleSprite::addTo(&fighter, "wake.png", 2);
    wake->setPosition(g2d::Vec2(0, kBodyHeight));
    wake->runAction(g2d::Sequence::create(g2d::ScaleTo::create(0.2f, 1.0f, 1.2f),
                                          g2d::ScaleTo::create(0.1f, 1.0f), g2d::DelayTime::create(0.5f),
                                          g2d::FadeOut::create(0.5f), g2d::RemoveSelf::create()));
    fighter.removeChildByTag(kTagSleep);
    fighter.runAction(g2d::TintTo::create(0.5f, 255, 255, 255));
}

void UnitPresentation::aboutFace(Unit& fighter) {
    ZR_ENGINE::ZR_Sound::GetInstance()->playEffect("hb_turn.mp3", false);
    Unit* boss = &fighter;
    fighter.runAction(g2d::Sequence::create(
        g2d::EaseIn::create(g2d::MoveBy::create(0.2f, g2d::Vec2(150, 0)), 3),
        g2d::CallFunc::create([boss] { boss->setScaleX(std::fabs(boss->getScaleX())); }),
        g2d::EaseOut::create(g2d::MoveBy::create(0.4f, g2d::Vec2(-150, 0)), 3)));
    fighter.isTurned = false;
}

void UnitPresentation::moveOutRoad(Unit& fighter, float delay) {
    static constexpr int kFirstRoadSlot = 6;
    if (fighter.slot != kFirstRoadSlot && fighter.slot != kFirstRoadSlot + 1) return;
    const g2d::Vec2 road = fighter.slot == kFirstRoadSlot ? g2d::Vec2(56, 360) : g2d::Vec2(101, 280);
    const g2d::Vec2 home = ScenePuzzle::POS_PUZZLE_UNIT_USER[fighter.slot];
    fighter.runAction(g2d::Sequence::create(g2d::JumpTo::create(0.2f, road, 50, 1),
                                            g2d::DelayTime::create(delay),
                                            g2d::JumpTo::create(0.2f, home, 50, 1)));
}

// --- blows -------------------------------------------------------------------------------------------

void UnitPresentation::animateAttack(Unit& fighter) {
    switch (fighter.phase) {
        case 0:
            if (!fighter.getActionByTag(kTagStrike)) launchStrike(fighter);
            return;
        case 1: {
            const bool plainMonsterBlow =
                fighter.side == Unit::SIDE_MONSTER && fighter.state == Unit::STATE_ATTACK;
            if (plainMonsterBlow && ScenePuzzle::gameMode != ScenePuzzle::MODE_WORLD_BOSS)
                for (int slot = 0; slot < 4; ++slot)
                    if (Unit* card = ScenePuzzle::userUnit[slot]) knockback(*card, true);
            fighter.phase = Unit::PASSED_TURN_PHASE;
            fighter.frameCount = 0;
            return;
        }
        case Unit::PASSED_TURN_PHASE:
            if (fighter.frameCount < kEndTicks) return;
            settleAfterAttack(fighter, fighter.state != Unit::STATE_ATTACK);
            return;
        case Unit::SKILL_PHASE:
            // The cast flash has no length of its own here: the strike follows at once.
            fighter.phase = 0;
            return;
        default:
            return;
    }
}

void UnitPresentation::launchStrike(Unit& fighter) {
    const float lunge = fighter.side == Unit::SIDE_MONSTER ? -10.0f : 10.0f;
    Unit* striker = &fighter;
    g2d::Action* strike = g2d::Sequence::create(g2d::MoveBy::create(0.1f, g2d::Vec2(lunge, 0)),
                                                g2d::CallFunc::create([striker] {
                                                    striker->phase = 1;
                                                    striker->calcDamage();
                                                }),
                                                g2d::MoveBy::create(0.1f, g2d::Vec2(-lunge, 0)));
    strike->setTag(kTagStrike);
    fighter.runAction(strike);
}

void UnitPresentation::settleAfterAttack(Unit& fighter, bool skillAttack) {
    ScenePuzzle* battle = ScenePuzzle::getInstance();
    if (battle && skillAttack && fighter.side == Unit::SIDE_PARTY) {
        const int state = battle->getState();
        if (state != 3 && state != ScenePuzzle::STATE_AREA_CLEARED && state != ScenePuzzle::STATE_TREASURE)
            battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    }
    fighter.endAttack();
}

void UnitPresentation::animateHeal(Unit& fighter) {
    if (fighter.phase == 0) {
        if (fighter.frameCount == 0) {
            const float step = fighter.side == Unit::SIDE_MONSTER ? -10.0f : 10.0f;
            fighter.runAction(g2d::Sequence::create(g2d::MoveBy::create(0.2f, g2d::Vec2(step, 0)),
                                                    g2d::MoveBy::create(0.2f, g2d::Vec2(-step, 0))));
        }
        if (fighter.frameCount < kHealLandsTick) return;
        fighter.phase = 1;
        if (Unit* target = fighter.targets[0]) {
            const std::int64_t before = target->hp;
            fighter.applyHeal();
            showHealAmount(*target, target->hp - before);
        }
        return;
    }
    if (fighter.phase == 1) {
        if (fighter.frameCount < kHealEndsTick) return;
        fighter.phase = Unit::PASSED_TURN_PHASE;
        fighter.frameCount = 0;
        return;
    }
    if (fighter.frameCount >= kEndTicks) fighter.endAttack();
}

void UnitPresentation::showHealAmount(Unit& target, std::int64_t amount) {
    g2d::Node* layer = target.getParent();
    if (!layer) return;
    g2d::LabelAtlas* number =
        g2d::LabelAtlas::create("/" + std::to_string(amount), "number_1.png", 28, 42, '-');
    if (!number) return;
    number->setColor(g2d::Color3B(0, 255, 0));
    number->setPosition(g2d::Vec2(target.getPosition().x, target.getPosition().y + 30));
    layer->addChild(number, 100);
    number->runAction(g2d::Sequence::create(
        g2d::Spawn::create(g2d::MoveBy::create(1.0f, g2d::Vec2(0, 20)), g2d::FadeOut::create(1.0f)),
        g2d::RemoveSelf::create()));
}

}  // namespace KRV
