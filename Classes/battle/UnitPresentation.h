#pragma once

#include <cstdint>

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Types.h"

class HttpConnector;

namespace KRV {

class Unit;

// How a fighter looks and moves on the field: its entrance, idle breathing, recoil and fall. The
// rules are plain numbers so they can be checked alone; the actions run on the fighter's node.
class UnitPresentation {
  public:
    static constexpr int kDefeatTicks = 10;
    static constexpr float kKnockbackOffset = 5;
    static constexpr float kAppearStagger = 0.5f;
    // The part of a fighter a touch can hit when its picture has no size: a box centred on its point.
    static constexpr float kBodyHalfWidth = 25;
    static constexpr float kBodyHeight = 60;

    UnitPresentation() = delete;

    // Vertical scale of the breathing body on this tick of the idle state, from its drawn scale; each
    // fighter starts its cycle at its own step so a row does not breathe in step.
    static float idleScaleY(int frameCount, int cycleStart, float bodyScale);
    // The drawn scale the breathing works on for a fighter of this side in this mode.
    static float breathingScale(int gameMode, int side);
    // The fading body's opacity on this tick of the fall: 255, 230, ... 30.
    static int defeatOpacity(int frameCount);
    // How far the recoil pushes: monsters lean right, cards left; backwards for a blow from behind.
    static float knockbackOffset(int side, bool forward);
    // Scale of a party card's body in this mode.
    static float partyBodyScale(int gameMode);
    // Where a touch finds the fighter: its picture as drawn, in its parent's space.
    static g2d::Rect bodyBox(const Unit& fighter);

    // Where a fighter's pieces stand around its foot point. Big monsters carry their bar higher.
    static float monsterPieceScale(int size);
    static g2d::Vec2 skillIconOffset(bool worldBoss);
    static g2d::Vec2 barOffset(int size, int slot, bool worldBoss);
    // A monster's turn counter sits at the left end of its bar.
    static g2d::Vec2 turnLabelOffset(int size, int slot, bool worldBoss);
    // The bar's frame is drawn a little left of its fill, more for bigger bars.
    static float barFrameShift(int size);
    // A monster's hit-point numbers sit on its bar.
    static constexpr float kHpNumberLift = 8;
    // Room each side of the hit points' slash: the numbers stay clear of the turn label at the bar's left.
    static constexpr float kHpNumberGap = 4;
    // The bar's fill runs to a new percentage over this time; at or below the low mark it turns colour.
    static constexpr float kBarSeconds = 0.4f;
    static constexpr int kBarLowPercent = 30;
    static void showHealthBar(Unit& fighter, int percent);
    // The attack-power number grows and settles as a core arrives.
    static constexpr float kPowerPulseSeconds = 0.1f;
    static float powerLabelScale(int gameMode);
    static float powerPulseScale(int gameMode);
    // A hell-gate raid: the damage of a party skill attack goes to the server when its blow ends.
    // The request sent, if any.
    static HttpConnector* reportRaidDamage(const Unit& fighter, bool skillAttack);

    // One tick of the fighter's looks and blows, run by the fighter's own step before its tick count
    // (frameCount, 0 on the first tick of a state) advances.
    static void step(Unit& fighter, int gameMode);
    // A party card steps onto its place when an area begins, in the way of its job.
    static void appear(Unit& fighter);
    // The entrance lands: the job's burst over the body and its sound.
    static void cbAppear(Unit& fighter);
    static void knockback(Unit& fighter, bool forward);
    static void dehighlight(Unit& fighter);
    // A monster dozes off (once) and wakes again (only when asleep).
    static void sleepUnit(Unit& fighter);
    static void awakeUnit(Unit& fighter);
    // A world boss shown from behind turns round.
    static void aboutFace(Unit& fighter);
    // Fever: the extra fighters in slots 6 and 7 step onto the road and back.
    static void moveOutRoad(Unit& fighter, float delay);

    static constexpr int kTagSleep = 1000;
    static constexpr int kTagStrike = 1001;
    static constexpr int kEndTicks = 10;
    static constexpr int kHealLandsTick = 5;
    static constexpr int kHealEndsTick = 25;

    // One tick of a blow: the strike goes out, lands (damage is dealt then) and the fighter settles.
    static void animateAttack(Unit& fighter);
    // One tick of a monster healing an ally.
    static void animateHeal(Unit& fighter);

    // Strike callbacks: the blow lands (phase 1, damage dealt); the volley's shots; the stomp's landing.
    static void landStrike(Unit& fighter);
    static void cbGunShot(Unit& fighter);
    static void cbGunShotNext(Unit& fighter);
    static void cbHellbossAttack(Unit& boss);
    // Keeps each arrow's trail on its arrow.
    static void tickArrow(Unit& fighter);

  private:
    static void launchStrike(Unit& fighter);
    static void lunge(Unit& fighter);
    static void flyBolts(Unit& fighter);
    static void flyArrows(Unit& fighter);
    static void fireBullet(Unit& fighter);
    static void startGunVolley(Unit& fighter);
    static void endGunVolley(Unit& fighter);
    static void stomp(Unit& boss);
    static void squashPartyInRandomOrder();
    static void settleAfterAttack(Unit& fighter, bool skillAttack);
    static void showHealAmount(Unit& target, std::int64_t amount);
    static void appearByJob(Unit& fighter, const g2d::Vec2& place, float delay);
    static g2d::Node& tintedPart(Unit& fighter);
};

}  // namespace KRV
