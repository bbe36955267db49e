/*
 * Draws what a battle fighter does: breathing, entrance, blows, healing, sleep and defeat, along
 * with the layout numbers for its bars and labels. step picks the work for one tick from the
 * fighter's state, and an attack or heal then walks through the fighter's phase and frameCount. A
 * blow is started once as a timed action, and its callback deals the damage and moves phase to 1;
 * later ticks wait for the picture, pass the turn and end the attack. All progress lives in the
 * Unit, so these functions keep no state of their own between calls. frameCount is read and reset
 * here but not advanced, so the waits depend on it growing between ticks.
 */
#include "battle/UnitPresentation.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "Engine/ZR_Math.h"
#include "battle/BattleSound.h"
#include "battle/BattleSprite.h"
#include "battle/JobLook.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "battle/UnitEffects.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/RaidListNodeModel.h"
#include "net/HttpRequest/HttpRequestRaid.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/effects/MotionStreak.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"

namespace KRV {

namespace {

// One breath is 8 steps of 4 ticks, so 32 ticks in all. idleScaleY folds the cycle at its middle,
// so this must stay even for the shrinking and growing halves to match.
constexpr int kBreathCycle = 8;
constexpr int kBreathTicksPerStep = 4;
constexpr float kBreathStep = 0.007f;
constexpr float kJumpHeight = 100;
constexpr float kWizardLift = 20;
constexpr float kArcherDrop = 240;

}  // namespace

// The lean follows a triangle, 0 1 2 3 4 3 2 1, so the height changes without a jump where the
// cycle wraps. With frameCount 22, cycleStart 0 and bodyScale 1, 22 / 4 gives step 5, the lean is
// 8 - 5 = 3 and the result is 0.979. The lowest point is 0.972 of the body scale. Different
// cycleStart values keep fighters from breathing in step.
float UnitPresentation::idleScaleY(int frameCount, int cycleStart, float bodyScale) {
    const int cycle = (frameCount / kBreathTicksPerStep + cycleStart) % kBreathCycle;
    const int lean = cycle < kBreathCycle / 2 ? cycle : kBreathCycle - cycle;
    return (1.0f - static_cast<float>(lean) * kBreathStep) * bodyScale;
}

// PVP comes first because there both sides are drawn small; in the other modes a monster keeps its
// full height and a party card takes its mode's scale. This must agree with the scale appear sets,
// or a card would change height on its first idle tick.
float UnitPresentation::breathingScale(int gameMode, int side) {
    if (gameMode == ScenePuzzle::MODE_PVP) return 0.6f;
    if (side != Unit::SIDE_PARTY) return 1.0f;
    return partyBodyScale(gameMode);
}

// Falls by 25 a tick from 255: frame 0 gives 255, frame 1 gives 230, frame 10 gives 5. The value
// wraps after that, so frame 11 gives 236.
int UnitPresentation::defeatOpacity(int frameCount) {
    const int value = (-25 * frameCount - 1) % 256;
    // In C++ the remainder of a negative number is negative or zero, so 256 is added to bring it
    // into the 0 to 255 range that step casts to a byte.
    return value < 0 ? value + 256 : value;
}

// The two sides are pushed in opposite directions, and forward false turns either push around.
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

// The box is in the space of the fighter's parent, the same space as getPosition. Without a parent
// or a picture of real size there is nothing to measure, so a standard box centred on the
// fighter's position is returned.
g2d::Rect UnitPresentation::bodyBox(const Unit& fighter) {
    const g2d::Vec2& foot = fighter.getPosition();
    const g2d::Sprite* body = fighter.body;
    const g2d::Node* parent = fighter.getParent();
    const g2d::Size size = body ? body->getContentSize() : g2d::Size();
    if (!parent || size.width <= 0 || size.height <= 0)
        return {foot.x - kBodyHalfWidth, foot.y - kBodyHeight / 2, kBodyHalfWidth * 2, kBodyHeight};
    // The picture as drawn, in the space of the fighter's parent: its size, scale and mirroring count.
    float left = FLT_MAX, bottom = FLT_MAX, right = -FLT_MAX, top = -FLT_MAX;
    // All four corners are needed: mirroring swaps left and right and a rotation can make any
    // corner the outermost, so two opposite corners would not be enough.
    for (const g2d::Vec2& corner : {g2d::Vec2(0, 0), g2d::Vec2(size.width, 0), g2d::Vec2(0, size.height),
                                    g2d::Vec2(size.width, size.height)}) {
        const g2d::Vec2 at = parent->convertToNodeSpace(body->convertToWorldSpace(corner));
        left = std::min(left, at.x);
        right = std::max(right, at.x);
        bottom = std::min(bottom, at.y);
        top = std::max(top, at.y);
    }
    return {left, bottom, right - left, top - bottom};
}

// Size 1 gives 1, size 2 gives 1.5 and size 3 gives 2. The bar and label offsets grow by the same
// factor.
float UnitPresentation::monsterPieceScale(int size) {
    return static_cast<float>(size) * 0.5f + 0.5f;
}

g2d::Vec2 UnitPresentation::skillIconOffset(bool worldBoss) {
    return worldBoss ? g2d::Vec2(5, 30) : g2d::Vec2(10, 50);
}

// A size 2 monster in slot 2 has scale 1.5 and reach 32, which gives (-48, 85); in slot 1 the
// reach is 27 and x is -40.5. The world boss has a fixed height instead, whatever its size.
g2d::Vec2 UnitPresentation::barOffset(int size, int slot, bool worldBoss) {
    const float scale = monsterPieceScale(size);
    if (worldBoss) return {-27 * scale, 155};
    // The big monsters of the back row would cover their neighbour's bar.
    const float reach = size == 2 && slot > 1 ? 32.0f : 27.0f;
    return {-reach * scale, 60 + (scale - 1) * 50};
}

// Uses the same cases as barOffset so that the label stays beside the bar: size 2 in slot 2 gives
// (-58.5, 88), next to a bar at (-48, 85). Change the two together.
g2d::Vec2 UnitPresentation::turnLabelOffset(int size, int slot, bool worldBoss) {
    const float scale = monsterPieceScale(size);
    if (worldBoss) return {-34 * scale, 158};
    if (size == 2 && slot > 1) return {-39 * scale, 63 + (scale - 1) * 50};
    return {-34 * scale - 1, 63 + (scale - 1) * 50};
}

float UnitPresentation::barFrameShift(int size) {
    switch (size) {
        case 2:
            return -4;
        case 3:
            return -7;
        default:
            return -1;
    }
}

// Both fills are scaled although one of them is hidden, so when the percentage crosses the low
// mark the other one already has the right width. The percentage is not clamped: 50 gives half
// width, and a value above 100 would stretch the fill past its full length.
void UnitPresentation::showHealthBar(Unit& fighter, int percent) {
    g2d::Sprite* normal = fighter.hpBar[Unit::BAR_NORMAL_FILL];
    g2d::Sprite* low = fighter.hpBar[Unit::BAR_LOW_FILL];
    if (!normal || !low) return;
    const bool isLow = percent <= kBarLowPercent;
    normal->setVisible(!isLow);
    low->setVisible(isLow);
    const float share = static_cast<float>(percent) / 100.0f;
    for (g2d::Sprite* fill : {normal, low}) {
        // A second hit may come before the last ScaleTo has finished; stopping it keeps two
        // actions from pulling the width to different values.
        fill->stopAllActions();
        fill->runAction(g2d::ScaleTo::create(kBarSeconds, share, 1.0f));
    }
}

float UnitPresentation::powerLabelScale(int gameMode) {
    return gameMode == ScenePuzzle::MODE_WORLD_BOSS ? 0.7f : 0.8f;
}

float UnitPresentation::powerPulseScale(int gameMode) {
    return gameMode == ScenePuzzle::MODE_WORLD_BOSS ? 1.4f : 1.5f;
}

// Sends the damage gathered in the shared hellGateDamage after a party skill in a raid. Returns
// null when nothing is sent: another mode, a plain attack, a monster, or no damage gathered.
HttpConnector* UnitPresentation::reportRaidDamage(const Unit& fighter, bool skillAttack) {
    if (ScenePuzzle::gameMode != ScenePuzzle::MODE_RAID || !skillAttack || fighter.side != Unit::SIDE_PARTY)
        return nullptr;
    if (ScenePuzzle::hellGateDamage <= 0) return nullptr;
    const RaidListGameModel& raid = RaidListGameModel::inst();
    // The reply has no work left for the battle; the shared handler keeps the raid's figures.
    HttpConnector* sent =
        HttpRequest::Raid::turnOver(LoginInfoModel::inst().key, raid.key, ScenePuzzle::hellGateDamage,
                                    raid.lastSeq, ScenePuzzle::getInstance());
    // Cleared once handed over, so the next skill reports its own damage and does not count this
    // one again.
    ScenePuzzle::hellGateDamage = 0;
    return sent;
}

// Called once per tick. Attack and heal have their own phase machines and return early; below them
// only idle breathing and the fade of a defeated fighter are left. A fighter whose unitId is 0 is
// skipped.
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
    // With isIdleAnimated off the vertical scale is left alone, which lets another action own it,
    // as squashPartyInRandomOrder needs.
    if (fighter.state == Unit::STATE_IDLE && fighter.isIdleAnimated) {
        fighter.setScaleY(
            idleScaleY(fighter.frameCount, fighter.idleStart, breathingScale(gameMode, fighter.side)));
        return;
    }
    if (fighter.state != Unit::STATE_DEFEATED) return;
    if (fighter.frameCount < kDefeatTicks) {
        fighter.setOpacity(static_cast<std::uint8_t>(defeatOpacity(fighter.frameCount)));
        return;
    }
    // The fade does not end exactly on 0, so it is set here. Moving on to STATE_GONE makes this
    // ending run once, since later ticks no longer find STATE_DEFEATED.
    fighter.setOpacity(0);
    fighter.hideStandingPieces();
    fighter.setState(Unit::STATE_GONE);
}

// Brings a live party card in; monsters and dead cards are left as they are. Actions still running
// on the fighter are stopped first, as they could fight the entrance over its position. Slot 0
// starts at once and each later slot waits one more kAppearStagger.
void UnitPresentation::appear(Unit& fighter) {
    if (fighter.side != Unit::SIDE_PARTY || !fighter.isLive) return;
    const g2d::Vec2 place = ScenePuzzle::POS_PUZZLE_UNIT_USER[fighter.slot % ScenePuzzle::UNIT_SLOTS];
    fighter.setScale(partyBodyScale(ScenePuzzle::gameMode));
    fighter.stopAllActions();
    appearByJob(fighter, place, kAppearStagger * static_cast<float>(fighter.slot));
}

// Tints show on the picture alone, so what rides on the fighter (its counter, its sleep) keeps its colours.
g2d::Node& UnitPresentation::tintedPart(Unit& fighter) {
    return fighter.body ? static_cast<g2d::Node&>(*fighter.body) : fighter;
}

void UnitPresentation::appearByJob(Unit& fighter, const g2d::Vec2& place, float delay) {
    Unit* self = &fighter;
    g2d::DelayTime* wait = g2d::DelayTime::create(delay);
    // The raw pointer is sound because the fighter itself runs this callback, so it goes away with
    // the fighter's actions.
    g2d::CallFunc* burst = g2d::CallFunc::create([self] { cbAppear(*self); });
    g2d::Node& picture = tintedPart(fighter);
    switch (fighter.job) {
        case Unit::JOB_WARRIOR:
            fighter.runAction(
                g2d::Sequence::create(wait, g2d::JumpTo::create(0.5f, place, kJumpHeight, 1), burst));
            break;
        case Unit::JOB_WIZARD:
            picture.setColor(g2d::Color3B(0, 0, 0));
            // The picture is a different node from the fighter and an action instance serves one
            // target, so it gets its own delay instead of sharing wait. With delay 0 the tint runs
            // from 0.2 s to 0.7 s, ending just as the fighter starts to glide down from its lifted
            // place.
            picture.runAction(g2d::Sequence::create(g2d::DelayTime::create(delay + 0.2f),
                                                    g2d::TintTo::create(0.5f, 255, 255, 255)));
            fighter.runAction(
                g2d::Sequence::create(wait, burst, g2d::DelayTime::create(0.2f),
                                      g2d::Place::create(g2d::Vec2(place.x, place.y + kWizardLift)),
                                      g2d::DelayTime::create(0.5f), g2d::MoveTo::create(0.2f, place)));
            break;
        case Unit::JOB_ARCHER:
            // Placed 240 above its spot once the wait is over, then dropped in 0.4 s; the burst
            // comes last so that it shows on landing.
            fighter.runAction(
                g2d::Sequence::create(wait, g2d::Place::create(g2d::Vec2(place.x, place.y + kArcherDrop)),
                                      g2d::MoveTo::create(0.4f, place), burst));
            break;
        default:
            picture.setColor(g2d::Color3B(0, 0, 0));
            picture.runAction(g2d::Sequence::create(g2d::DelayTime::create(delay),
                                                    g2d::TintTo::create(0.4f, 255, 255, 255)));
            fighter.runAction(g2d::Sequence::create(wait, g2d::Place::create(place), burst));
            break;
    }
}

// The burst goes on the battle layer and is skipped when there is none or when it turns out to be
// the fighter itself. The sound plays either way.
void UnitPresentation::cbAppear(Unit& fighter) {
    g2d::Node* layer = UnitEffects::battleLayer(fighter);
    if (layer && layer != &fighter)
        UnitEffects::play(fighter.fxAppear, layer, UnitEffects::appearAnimation(fighter.job),
                          fighter.getPosition(), 1.0f);
    playBattleSound(JobLook::of(fighter.job).appearSound);
}

// The two moves cancel out, so the fighter is back where it stood after 0.2 s. The red flash runs
// beside them on the picture for the same time and ends on white.
void UnitPresentation::knockback(Unit& fighter, bool forward) {
    const g2d::Vec2 push(knockbackOffset(fighter.side, forward), 0);
    fighter.runAction(
        g2d::Sequence::create(g2d::MoveBy::create(0.1f, push), g2d::MoveBy::create(0.1f, -push)));
    tintedPart(fighter).runAction(g2d::Sequence::create(g2d::TintTo::create(0.1f, 255, 0, 0),
                                                        g2d::TintTo::create(0.1f, 255, 255, 255)));
}

void UnitPresentation::dehighlight(Unit& fighter) {
    if (!fighter.isLive) return;
    fighter.isHighlighted = false;
    fighter.setColor(g2d::Color3B::white());
    if (fighter.partAura) fighter.partAura->stopSystem();
    fighter.hideAttackPower();
}

// The flag keeps a second call from adding another sleep sprite; awakeUnit finds the sprite again
// by kTagSleep.
void UnitPresentation::sleepUnit(Unit& fighter) {
    if (fighter.isAsleep) return;
    fighter.isAsleep = true;
    g2d::Sprite* dozing = BattleSprite::addTo(&fighter, "sleep00.png", 1);
    dozing->setTag(kTagSleep);
    dozing->setPosition(g2d::Vec2(0, kBodyHeight));
    BattleSprite::loop(dozing, "sleep0%d.png", 0, 7, 0.1f);
    tintedPart(fighter).runAction(g2d::TintTo::create(0.5f, 64, 64, 64));
}

// Does nothing for a fighter that is awake. The wake picture takes itself off after 1.3 s, so no
// reference to it has to be kept.
void UnitPresentation::awakeUnit(Unit& fighter) {
    if (!fighter.isAsleep) return;
    fighter.isAsleep = false;
    g2d::Sprite* wake = BattleSprite::addTo(&fighter, "wake.png", 2);
    wake->setPosition(g2d::Vec2(0, kBodyHeight));
    wake->runAction(g2d::Sequence::create(g2d::ScaleTo::create(0.2f, 1.0f, 1.2f),
                                          g2d::ScaleTo::create(0.1f, 1.0f), g2d::DelayTime::create(0.5f),
                                          g2d::FadeOut::create(0.5f), g2d::RemoveSelf::create()));
    fighter.removeChildByTag(kTagSleep);
    tintedPart(fighter).runAction(g2d::TintTo::create(0.5f, 255, 255, 255));
}

void UnitPresentation::aboutFace(Unit& fighter) {
    playBattleSound("hb_turn.mp3");
    Unit* boss = &fighter;
    fighter.runAction(g2d::Sequence::create(
        g2d::EaseIn::create(g2d::MoveBy::create(0.2f, g2d::Vec2(150, 0)), 3), g2d::CallFunc::create([boss] {
            // The flip happens at the far end of the run, between moving out and coming back.
            // Taking the absolute value instead of negating means a body that already has a
            // positive scale stays as it is.
            if (boss->body) boss->body->setScaleX(std::fabs(boss->body->getScaleX()));
        }),
        g2d::EaseOut::create(g2d::MoveBy::create(0.4f, g2d::Vec2(-150, 0)), 3)));
    fighter.isTurned = false;
}

// Icons hide for every slot, but only slots 6 and 7 leave their place: they jump to the road, wait
// for delay and jump home.
void UnitPresentation::moveOutRoad(Unit& fighter, float delay) {
    static constexpr int kFirstRoadSlot = 6;
    static constexpr float kRoadTrip = 0.4f;
    // Only an icon that is showing is hidden and brought back; otherwise Show would reveal one
    // that was meant to be off. It returns after delay + 0.4 s, the length of the whole trip: a
    // delay of 1 gives 1.4 s, two jumps of 0.2 s included.
    if (g2d::Sprite* icon = fighter.sprSkillOn; icon && icon->isVisible()) {
        icon->setVisible(false);
        icon->runAction(
            g2d::Sequence::create(g2d::DelayTime::create(delay + kRoadTrip), g2d::Show::create()));
    }
    if (fighter.slot != kFirstRoadSlot && fighter.slot != kFirstRoadSlot + 1) return;
    const g2d::Vec2 road = fighter.slot == kFirstRoadSlot ? g2d::Vec2(56, 360) : g2d::Vec2(101, 280);
    const g2d::Vec2 home = ScenePuzzle::POS_PUZZLE_UNIT_USER[fighter.slot];
    fighter.runAction(g2d::Sequence::create(g2d::JumpTo::create(0.2f, road, 50, 1),
                                            g2d::DelayTime::create(delay),
                                            g2d::JumpTo::create(0.2f, home, 50, 1)));
}

// --- blows -------------------------------------------------------------------------------------------

namespace {

constexpr float kLungeSeconds = 0.1f;
constexpr float kMonsterLunge = 10;
constexpr float kBoltSeconds = 0.3f;
constexpr float kArrowSeconds = 0.4f;
constexpr float kArrowArc = 60;
constexpr float kBulletSeconds = 0.1f;
constexpr float kGunRise = 60;
// A rise and a fall together take 0.35 s, which is also the time between two shots of a volley.
constexpr float kGunRiseSeconds = 0.05f;
constexpr float kGunFallSeconds = 0.3f;
constexpr int kPartySquashOrder = 8;
const g2d::Vec2 kStompPoint(67, 310);
constexpr float kStompHeight = 320;

bool isSkillStrike(const Unit& fighter) {
    return fighter.state == Unit::STATE_ATTACK_ALL || fighter.state == Unit::STATE_ATTACK_ONE;
}

const char* strikeSound(const Unit& fighter) {
    const StrikeStyle style = UnitEffects::strikeStyle(fighter.attackKind);
    if (fighter.state == Unit::STATE_ATTACK_ALL) return style.allSound;
    if (fighter.state == Unit::STATE_ATTACK_ONE) return style.skillSound;
    return style.plainSound;
}

Unit* firstTarget(const Unit& fighter) {
    for (Unit* target : fighter.targets)
        if (target) return target;
    return nullptr;
}

// The fighter's own timed step: the callback dies with the fighter, whatever happens to the pieces.
void runStrikeTimer(Unit& fighter, float seconds, std::function<void()> landed) {
    g2d::Action* timer =
        g2d::Sequence::create(g2d::DelayTime::create(seconds), g2d::CallFunc::create(std::move(landed)));
    // animateAttack looks for this tag in phase 0, so a running timer keeps the blow from being
    // launched again on each tick.
    timer->setTag(UnitPresentation::kTagStrike);
    fighter.runAction(timer);
}

// Shows the strike of the attacker's kind on one target; without a target nothing is drawn.
void playStrikeAt(Unit& fighter, const Unit* target) {
    if (!target) return;
    const StrikeStyle style = UnitEffects::strikeStyle(fighter.attackKind);
    UnitEffects::play(fighter.fxStrike, UnitEffects::battleLayer(fighter), style.animation,
                      target->getPosition(), style.scale);
}

// Null without a battle layer. The fighter takes its own reference besides the layer's and stores
// it in projectiles[index], overwriting what was there. The slot must therefore be empty, which is
// why launchStrike calls clearProjectiles before any launch.
g2d::Sprite* launchProjectile(Unit& fighter, int index, int sprite) {
    g2d::Node* layer = UnitEffects::battleLayer(fighter);
    if (!layer) return nullptr;
    g2d::Sprite* piece = UnitEffects::makeSprite(sprite);
    layer->addChild(piece, UnitEffects::kEffectDepth);
    piece->retain();
    piece->setPosition(fighter.getPosition());
    fighter.projectiles[index] = piece;
    return piece;
}

}  // namespace

// A skill starts in SKILL_PHASE with its cast and then goes to 0; a blow runs through 0, 1 and
// PASSED_TURN_PHASE. Phase 0 is left by the callback of the launched strike, not by this function,
// so a strike that never sets phase to 1 would hold the fighter here.
void UnitPresentation::animateAttack(Unit& fighter) {
    switch (fighter.phase) {
        case 0:
            if (!fighter.getActionByTag(kTagStrike)) launchStrike(fighter);
            tickArrow(fighter);
            return;
        case 1:
            // The next fighter may start; this one waits for its blow to finish showing.
            if (UnitEffects::isPlaying(fighter.fxStrike)) return;
            // frameCount starts again from 0 so that kEndTicks is counted from the end of the blow
            // and not from its start.
            fighter.phase = Unit::PASSED_TURN_PHASE;
            fighter.frameCount = 0;
            return;
        case Unit::PASSED_TURN_PHASE:
            if (fighter.frameCount < kEndTicks) return;
            settleAfterAttack(fighter, fighter.state != Unit::STATE_ATTACK);
            return;
        case Unit::SKILL_PHASE:
            // The cast is started on the first tick only. If its animation is missing, isPlaying
            // is false at once and the strike follows without a pause.
            if (fighter.frameCount == 0) {
                g2d::Node* layer = UnitEffects::battleLayer(fighter);
                UnitEffects::play(fighter.fxPower, layer, UnitEffects::kPowerAnimation, fighter.getPosition(),
                                  1.0f);
                UnitEffects::play(fighter.fxCast, layer, UnitEffects::kCastAnimation, fighter.getPosition(),
                                  UnitEffects::kCastScale);
            }
            if (!UnitEffects::isPlaying(fighter.fxCast)) fighter.phase = 0;
            return;
        default:
            return;
    }
}

void UnitPresentation::launchStrike(Unit& fighter) {
    fighter.clearProjectiles();
    const bool plain = fighter.state == Unit::STATE_ATTACK;
    // Only the plain attack of a monster in world boss mode is a stomp; its skills go through the
    // switch below like those of other fighters.
    if (plain && fighter.side == Unit::SIDE_MONSTER &&
        ScenePuzzle::gameMode == ScenePuzzle::MODE_WORLD_BOSS) {
        stomp(fighter);
        return;
    }
    // Kinds without a case of their own strike by lunging. Every branch must start an action
    // tagged kTagStrike on the fighter, or the next tick would launch the blow a second time.
    switch (fighter.attackKind) {
        case 2:
        case Unit::ATTACK_KIND_HEALER:
            flyBolts(fighter);
            return;
        case 3:
            flyArrows(fighter);
            return;
        case 5:
            if (fighter.state == Unit::STATE_ATTACK_ALL)
                startGunVolley(fighter);
            else
                fireBullet(fighter);
            return;
        default:
            lunge(fighter);
            return;
    }
}

// The common landing of lunge, bolts, arrows and the single bullet. Setting phase to 1 ends the
// launching part of animateAttack. The strike picture shows on the first target only, while
// calcDamage is called without a target for the whole blow.
void UnitPresentation::landStrike(Unit& fighter) {
    fighter.phase = 1;
    fighter.clearProjectiles();
    playStrikeAt(fighter, firstTarget(fighter));
    fighter.calcDamage();
    const bool plainMonsterBlow = fighter.side == Unit::SIDE_MONSTER && fighter.state == Unit::STATE_ATTACK;
    // A plain monster blow shakes the cards in the first four slots, whether or not they are its
    // targets. In world boss mode the cards are left to the stomp's own squash.
    if (plainMonsterBlow && ScenePuzzle::gameMode != ScenePuzzle::MODE_WORLD_BOSS)
        for (int slot = 0; slot < 4; ++slot)
            if (Unit* card = ScenePuzzle::userUnit[slot]) knockback(*card, true);
}

// A monster moves left and a party card right, by 10. The blow lands between the two moves, 0.1 s
// in, and the way back is part of the same tagged action.
void UnitPresentation::lunge(Unit& fighter) {
    const float lunge = fighter.side == Unit::SIDE_MONSTER ? -kMonsterLunge : kMonsterLunge;
    Unit* striker = &fighter;
    playBattleSound(strikeSound(fighter));
    g2d::Action* strike = g2d::Sequence::create(g2d::MoveBy::create(kLungeSeconds, g2d::Vec2(lunge, 0)),
                                                g2d::CallFunc::create([striker] { landStrike(*striker); }),
                                                g2d::MoveBy::create(kLungeSeconds, g2d::Vec2(-lunge, 0)));
    strike->setTag(kTagStrike);
    fighter.runAction(strike);
}

// One bolt flies to each present target, stored under that target's index. The timer lasts as long
// as the flight and runs even when no bolt could be made, so the blow still lands and the turn
// goes on. Skills also sound at launch; a plain attack is heard only on landing.
void UnitPresentation::flyBolts(Unit& fighter) {
    for (int index = 0; index < Unit::TARGET_COUNT; ++index) {
        const Unit* target = fighter.targets[index];
        if (!target) continue;
        if (g2d::Sprite* bolt = launchProjectile(fighter, index, UnitEffects::kMagicSprite))
            bolt->runAction(g2d::MoveTo::create(kBoltSeconds, target->getPosition()));
    }
    if (isSkillStrike(fighter)) playBattleSound(strikeSound(fighter));
    Unit* striker = &fighter;
    runStrikeTimer(fighter, kBoltSeconds, [striker] {
        playBattleSound("attack_wz.mp3");
        landStrike(*striker);
    });
}

// Works like flyBolts with a curved flight, and gives each arrow a trail one depth below it. The
// trail is a separate child of the layer, so tickArrow has to move it after the arrow on every
// tick.
void UnitPresentation::flyArrows(Unit& fighter) {
    g2d::Node* layer = UnitEffects::battleLayer(fighter);
    for (int index = 0; index < Unit::TARGET_COUNT; ++index) {
        const Unit* target = fighter.targets[index];
        if (!target) continue;
        g2d::Sprite* arrow = launchProjectile(fighter, index, UnitEffects::kArrowSprite);
        if (!arrow) continue;
        arrow->runAction(g2d::JumpTo::create(kArrowSeconds, target->getPosition(), kArrowArc, 1));
        if (g2d::MotionStreak* trail = UnitEffects::makeTrail(6)) {
            trail->retain();
            trail->setPosition(arrow->getPosition());
            // The layer needs no check here: launchProjectile returns null without one, and the
            // loop has then already moved on.
            layer->addChild(trail, UnitEffects::kEffectDepth - 1);
            fighter.arrowTrail[index] = trail;
        }
    }
    if (isSkillStrike(fighter)) playBattleSound(strikeSound(fighter));
    Unit* striker = &fighter;
    runStrikeTimer(fighter, kArrowSeconds, [striker] {
        playBattleSound("attack_ac.mp3");
        landStrike(*striker);
    });
}

// Runs in phase 0 of every kind of blow; slots without both a trail and an arrow are passed over.
void UnitPresentation::tickArrow(Unit& fighter) {
    for (int index = 0; index < Unit::PROJECTILE_SLOTS; ++index) {
        g2d::MotionStreak* trail = fighter.arrowTrail[index];
        const g2d::Sprite* arrow = fighter.projectiles[index];
        if (trail && arrow) trail->setPosition(arrow->getPosition());
    }
}

// Fires at the first present target only. With no target the sound and the timer still run, so the
// attack comes to its end.
void UnitPresentation::fireBullet(Unit& fighter) {
    Unit* target = firstTarget(fighter);
    if (target)
        if (g2d::Sprite* bullet = launchProjectile(fighter, 0, UnitEffects::kGunSprite))
            bullet->runAction(g2d::MoveTo::create(kBulletSeconds, target->getPosition()));
    playBattleSound(strikeSound(fighter));
    Unit* striker = &fighter;
    runStrikeTimer(fighter, kBulletSeconds, [striker] { landStrike(*striker); });
}

// --- the gun volley: one shot per present target, each its own jump of the guns -------------------------

void UnitPresentation::startGunVolley(Unit& fighter) {
    playBattleSound(UnitEffects::strikeStyle(fighter.attackKind).allSound);
    fighter.gunTarget = 0;
    // A flash left from an earlier volley is taken off the layer and released before its pointer
    // is overwritten. The new one starts fully transparent and lies one depth above the effects.
    if (g2d::Node* layer = UnitEffects::battleLayer(fighter)) {
        if (fighter.gunFlash) {
            fighter.gunFlash->removeFromParentAndCleanup(true);
            fighter.gunFlash->release();
        }
        fighter.gunFlash = g2d::LayerColor::create(g2d::Color4B(255, 0, 0, 0));
        fighter.gunFlash->retain();
        layer->addChild(fighter.gunFlash, UnitEffects::kEffectDepth + 1);
    }
    launchProjectile(fighter, 0, UnitEffects::kGunSprite);
    cbGunShot(fighter);
}

// One jump of the gun with its flash. The timer belongs to the fighter, so the volley goes on even
// without a gun or flash to show. The flash falls back to 40 and not to 0, which keeps a red tint
// on the screen between shots.
void UnitPresentation::cbGunShot(Unit& fighter) {
    if (g2d::Sprite* gun = fighter.projectiles[0])
        gun->runAction(g2d::Sequence::create(g2d::MoveBy::create(kGunRiseSeconds, g2d::Vec2(0, kGunRise)),
                                             g2d::MoveBy::create(kGunFallSeconds, g2d::Vec2(0, -kGunRise))));
    if (fighter.gunFlash)
        fighter.gunFlash->runAction(g2d::Sequence::create(g2d::FadeTo::create(kGunRiseSeconds, 120),
                                                          g2d::FadeTo::create(kGunFallSeconds, 40)));
    Unit* striker = &fighter;
    runStrikeTimer(fighter, kGunRiseSeconds + kGunFallSeconds, [striker] { cbGunShotNext(*striker); });
}

// Called at the end of each jump: skips empty targets, then fires or ends the volley. With targets
// A, none and B the gun jumps, hits A, jumps, hits B, then jumps once more before the end is
// noticed: three jumps, 1.05 s.
void UnitPresentation::cbGunShotNext(Unit& fighter) {
    while (fighter.gunTarget < Unit::TARGET_COUNT && !fighter.targets[fighter.gunTarget]) ++fighter.gunTarget;
    if (fighter.gunTarget >= Unit::TARGET_COUNT) {
        endGunVolley(fighter);
        return;
    }
    // The index moves on before the next jump, so each target is hit once. Damage is dealt per
    // target here, which is why the volley ends without landStrike.
    Unit* target = fighter.targets[fighter.gunTarget++];
    playBattleSound("all_attack_gu_fire.mp3");
    playStrikeAt(fighter, target);
    fighter.calcDamage(target);
    // The next timer starts inside the callback of the last one, so phase 0 finds a tagged action
    // on the fighter and does not relaunch the volley.
    cbGunShot(fighter);
}

void UnitPresentation::endGunVolley(Unit& fighter) {
    if (fighter.gunFlash) {
        fighter.gunFlash->stopAllActions();
        fighter.gunFlash->runAction(
            g2d::Sequence::create(g2d::FadeOut::create(0.2f), g2d::RemoveSelf::create()));
        // Gives up the fighter's reference only; the layer still holds the flash until RemoveSelf
        // takes it off after the fade. Clearing the pointer lets the next volley make a new one.
        fighter.gunFlash->release();
        fighter.gunFlash = nullptr;
    }
    fighter.clearProjectiles();
    fighter.phase = 1;
}

// --- the world boss's stomp ------------------------------------------------------------------------------

void UnitPresentation::stomp(Unit& boss) {
    const g2d::Vec2 home = boss.getPosition();
    const float width = boss.getScaleX();
    const float height = boss.getScaleY();
    Unit* striker = &boss;
    g2d::Action* strike = g2d::Sequence::createWithVector(
        {g2d::ScaleTo::create(0.1f, width * 1.2f, height * 0.8f),
         g2d::ScaleTo::create(0.1f, width * 0.8f, height * 1.2f), g2d::ScaleTo::create(0.05f, width, height),
         g2d::JumpTo::create(0.3f, kStompPoint, kStompHeight, 1),
         g2d::CallFunc::create([striker] { cbHellbossAttack(*striker); }),
         g2d::JumpTo::create(0.3f, home, kStompHeight / 2, 1)});
    strike->setTag(kTagStrike);
    boss.runAction(strike);
}

void UnitPresentation::cbHellbossAttack(Unit& boss) {
    playBattleSound("hb_bossAttack.mp3");
    if (g2d::Node* field = UnitEffects::battleLayer(boss)) {
        std::vector<g2d::FiniteTimeAction*> shake;
        // Each drop is followed by an equal rise, so the layer ends where it began after 1.2 s.
        for (float drop : {10.0f, 10.0f, 5.0f, 5.0f}) {
            shake.push_back(g2d::MoveBy::create(0.1f, g2d::Vec2(0, -drop)));
            shake.push_back(g2d::MoveBy::create(0.2f, g2d::Vec2(0, drop)));
        }
        field->runAction(g2d::Sequence::createWithVector(shake));
    }
    boss.runAction(g2d::JumpBy::create(0.2f, g2d::Vec2(0, 0), 20, 1));
    squashPartyInRandomOrder();
    if (ScenePuzzle* battle = ScenePuzzle::getInstance()) battle->hellBustBlocks();
    // The stomp bypasses landStrike, so it has to set phase and deal the damage itself.
    boss.phase = 1;
    boss.calcDamage();
}

// Deals the places 1 to 8 in random order by swapping from the end of the array downwards, then
// squashes the cards 0.1 s apart in that order. An empty or dead card is skipped but keeps its
// place, which leaves a gap in the rhythm.
void UnitPresentation::squashPartyInRandomOrder() {
    std::array<int, kPartySquashOrder> order{};
    for (int index = 0; index < kPartySquashOrder; ++index) order[index] = index + 1;
    // getRandom must leave out its upper bound here: at index 7 it is passed 8, and order[8] would
    // lie past the array.
    for (int index = kPartySquashOrder - 1; index > 0; --index)
        std::swap(order[index], order[ZR_ENGINE::ZR_Math::getRandom(0, index + 1)]);
    for (int place = 0; place < kPartySquashOrder; ++place) {
        Unit* card = ScenePuzzle::userUnit[(order[place] - 1) % ScenePuzzle::UNIT_SLOTS];
        if (!card || !card->isLive) continue;
        // Breathing sets the vertical scale on every idle tick and would overwrite the squash.
        card->isIdleAnimated = false;
        const float width = card->getScaleX();
        const float height = card->getScaleY();
        card->runAction(
            g2d::Sequence::createWithVector({g2d::DelayTime::create(0.1f * static_cast<float>(place)),
                                             g2d::ScaleTo::create(0.1f, width * 1.2f, height * 0.8f),
                                             g2d::ScaleTo::create(0.1f, width, height)}));
    }
}

// After a party skill the battle goes back to the player's turn, unless it is in one of three
// states that must not be overwritten. endAttack runs in every case and comes last, after the
// fighter's side has been used.
void UnitPresentation::settleAfterAttack(Unit& fighter, bool skillAttack) {
    reportRaidDamage(fighter, skillAttack);
    ScenePuzzle* battle = ScenePuzzle::getInstance();
    if (battle && skillAttack && fighter.side == Unit::SIDE_PARTY) {
        const int state = battle->getState();
        if (state != 3 && state != ScenePuzzle::STATE_AREA_CLEARED && state != ScenePuzzle::STATE_TREASURE)
            battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
    }
    fighter.endAttack();
}

// Runs on frameCount instead of a tagged action. The step forward starts on tick 0, the heal lands
// at kHealLandsTick, and phase 1 lasts until kHealEndsTick, counted from the start of the heal
// because frameCount is not reset in between.
void UnitPresentation::animateHeal(Unit& fighter) {
    if (fighter.phase == 0) {
        if (fighter.frameCount == 0) {
            const float step = fighter.side == Unit::SIDE_MONSTER ? -10.0f : 10.0f;
            fighter.runAction(g2d::Sequence::create(g2d::MoveBy::create(0.2f, g2d::Vec2(step, 0)),
                                                    g2d::MoveBy::create(0.2f, g2d::Vec2(-step, 0))));
        }
        if (fighter.frameCount < kHealLandsTick) return;
        // Set before the heal is applied, so the next tick cannot apply it again. Only the first
        // target slot is healed; if it is empty, the phases still run to the end.
        fighter.phase = 1;
        if (fighter.partAura) fighter.partAura->stopSystem();
        if (Unit* target = fighter.targets[0]) {
            target->restartHealParticles();
            showHealAmount(*target, fighter.applyHeal());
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

// The slash is the heal sign in the number picture, so an amount of 250 is passed as "/250" and
// drawn in green over the target.
void UnitPresentation::showHealAmount(Unit& target, std::int64_t amount) {
    std::string shown = std::to_string(amount);
    shown.insert(shown.begin(), '/');  // built in place: GCC 12 misreports "/" + text as an overlap
    UnitEffects::floatNumber(target.getParent(), shown, g2d::Color3B(0, 255, 0), target.getPosition());
}

}  // namespace KRV
