/*
 * Runs one fighter of a battle, from its statistics and blows to the sprites and labels that show
 * it. An InitStatus overload fills the numbers first, then initData builds the pieces, which
 * depend on side, job, size and skill. An attack call stores targets and sets a state, animate
 * advances that state's look frame by frame, calcDamage lands the blow, and endAttack clears up
 * and returns a live fighter to idle. Blows on the party go to the health held by ScenePuzzle,
 * while blows on a monster lower its own hp. Most pieces hang from a shared layer rather than from
 * the fighter, so the fighter retains them and moves them itself.
 */
#include "battle/Unit.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <limits>

#include "Engine/ZR_Frame.h"
#include "Engine/ZR_Math.h"
#include "battle/BattleSprite.h"
#include "battle/DamageFormula.h"
#include "battle/JobLook.h"
#include "battle/PartyHealth.h"
#include "battle/ScenePuzzle.h"
#include "battle/UnitBody.h"
#include "battle/UnitEffects.h"
#include "battle/UnitPieces.h"
#include "battle/UnitPresentation.h"
#include "data/model/WorldBossResult.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/effects/MotionStreak.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"

namespace KRV {

namespace {

constexpr int kSkillGroupTwoFirst = 2;
constexpr int kSkillGroupTwoLast = 8;
constexpr int kSkillGroupThirteenFirst = 13;
constexpr int kSkillGroupThirteenLast = 20;
constexpr int kMinimumBarPercent = 5;

std::int32_t addSaturating(std::int32_t total, std::int32_t amount) {
    return DamageFormula::saturatingAdd(total, amount);
}

}  // namespace

g2d::Color3B Unit::jobTint(int job) {
    return JobLook::of(job).tint;
}

// Folds 2 to 8 into 2 and 13 to 20 into 13, and leaves other values alone, so 5 becomes 2 while 9
// stays 9. SkillRules::dispatchOf has cases just for the folded values of these two groups.
int Unit::normaliseSkill(int skill) {
    if (skill >= kSkillGroupTwoFirst && skill <= kSkillGroupTwoLast) return kSkillGroupTwoFirst;
    if (skill >= kSkillGroupThirteenFirst && skill <= kSkillGroupThirteenLast)
        return kSkillGroupThirteenFirst;
    return skill;
}

Unit::Unit(int unitId_, int side_, int slot_) : side(side_), slot(slot_), unitId(unitId_) {}

// Unit id 0 marks an empty place: initData sets it defeated, and animate and attachPieces return
// at once.
Unit::Unit() : Unit(0, SIDE_PARTY, 0) {}

Unit::~Unit() {
    releasePresentation();
}

// --- statistics ------------------------------------------------------------------------------------

void Unit::emptyFighter() {
    // Touches just the health and the live flag; after a null record the other statistics keep
    // their earlier values.
    hp = maxHp = 0;
    isLive = false;
}

void Unit::InitStatus(const FighterCard* owned) {
    if (!owned) {
        emptyFighter();
        return;
    }
    card = *owned;
    monsterId = 0;
    atk = baseAtk = owned->totalAtk;
    def = baseDef = owned->def;
    maxHp = hp = owned->totalHp;
    job = owned->cardClass;
    attackTurn = 0;
    multiplier = 0;
    isSuperSkill = false;
    attackKind = owned->attackKind;
    grade = owned->grade;
    skillType = normaliseSkill(owned->skill);
    // A skill type of 0 means no skill, and -1 then stands in both counters instead of a number of
    // turns. The type must be folded before this test.
    skillTurn = skillTurnMax = skillType == 0 ? -1 : owned->skillTurns;
    size = 1;
    weakJob = -1;
}

void Unit::InitStatus(const MonsterRecord* monster) {
    if (!monster) {
        emptyFighter();
        return;
    }
    monsterId = monster->monsterId;
    size = monster->size;
    atk = baseAtk = monster->atk;
    weakJob = monster->weakJob;
    attackTurn = attackTurnMax = monster->attackTurn;
    hp = maxHp = monster->hp;
    // A monster record brings no defence or skill, so both are zeroed here in case the fighter
    // held a card before.
    def = baseDef = 0;
    skillType = 0;
    job = MONSTER_JOB;
    multiplier = 0;
    attackKind = monster->attackKind;
}

void Unit::InitStatus(const BaseCardRecord* baseCard) {
    if (!baseCard) {
        emptyFighter();
        return;
    }
    // The card's id goes into monsterId, the same field a monster record fills; the owned-card
    // overload sets it to 0.
    monsterId = baseCard->cardId;
    atk = baseAtk = baseCard->atk;
    hp = maxHp = baseCard->hp;
    def = baseDef = 0;
    attackTurn = 0;
    job = baseCard->job;
    skillType = normaliseSkill(baseCard->skill);
    skillTurn = skillTurnMax = skillType == 0 ? -1 : baseCard->skillTurns;
    attackKind = baseCard->attackKind;
    size = 1;
    weakJob = -1;
}

void Unit::applyBoss(const BossRecord& boss) {
    atk = baseAtk = boss.atk;
    // The maximum is set before hp because hp is clamped against it. A negative maximum becomes 0
    // first, as std::clamp needs its lower bound not to exceed the upper one.
    maxHp = std::max<std::int64_t>(boss.maxHp, 0);
    hp = std::clamp<std::int64_t>(boss.hp, 0, maxHp);
    attackKind = boss.attackKind;
    size = boss.size;
    attackTurn = attackTurnMax = boss.turn;
    weakJob = boss.weakJob;
}

void Unit::initData() {
    isAsleep = false;
    isDoomed = false;
    state = STATE_BUILT;
    if (unitId == 0) {
        // Nothing to show: the fighter counts as beaten from the start.
        setState(STATE_DEFEATED);
        return;
    }
    isLive = true;
    // The build order matters from here on: buildBody sets the scale that buildShadows copies,
    // setHealthBar follows the making of the bar, and attachPieces comes once the labels exist.
    InitAttackFx();
    buildBody();
    buildShadows();
    buildCores();
    buildMonsterBar();
    buildHpNumbers();
    buildPowerLabel();
    powerShown = powerTarget = 0;
    multiplier = 0;
    setHealthBar(100);
    InitParticle(0, 0);
    buildDamageLabels();
    buildTurnLabel();
    attachPieces();
    // Where the fighter stands now (a monster waits off the screen until its area begins).
    placePieces(getPosition());
}

// --- state -----------------------------------------------------------------------------------------

void Unit::setState(int newState) {
    state = newState;
    // Idle returns before the frame counter is reset, so frameCount runs on and idleStart gives
    // the random start within the cycle. The other states below count their frames from 0.
    if (newState == STATE_IDLE) {
        idleStart = ZR_ENGINE::ZR_Math::getRandom(0, IDLE_CYCLE_LENGTH);
        if (side == SIDE_MONSTER && !isTurned && lblTurn) lblTurn->setVisible(true);
        return;
    }
    frameCount = 0;
    // Phases are set here, so a caller that wants another one must assign it after this call, as
    // attack and heal do with PASSED_TURN_PHASE.
    if (newState == STATE_ATTACK || newState == STATE_HEAL) phase = 0;
    if (newState == STATE_DEFEATED) {
        isLive = false;
        hp = 0;
    }
    if (newState == STATE_ATTACK_ALL || newState == STATE_ATTACK_ONE) phase = SKILL_PHASE;
}

int Unit::healthPercent(std::int64_t points, std::int64_t maximum) {
    const int percent = PartyHealth::percentOf(points, maximum);
    // While any health is left the bar shows at least 5 percent, so 1 point of 1000 still gives a
    // visible sliver. With no points the computed percentage stands.
    return points > 0 && maximum > 0 ? std::max(percent, kMinimumBarPercent) : percent;
}

void Unit::setHP(std::int64_t newHp) {
    // Holds the result between 0 and the maximum, so callers may pass a heal or a blow that goes
    // past either end. Reaching 0 changes neither state nor isLive; defeat is a separate setState
    // call.
    hp = std::clamp<std::int64_t>(newHp, 0, std::max<std::int64_t>(maxHp, 0));
    setHealthBar(healthPercent(hp, maxHp));
    // Against a world boss lblHP shows the damage dealt, which dealToMonster writes, so the health
    // must not overwrite it.
    if (ScenePuzzle::gameMode != ScenePuzzle::MODE_WORLD_BOSS) showHpNumbers();
}

void Unit::setHealthBar(int percent) {
    healthBarPercent = std::clamp(percent, 0, 100);
    UnitPresentation::showHealthBar(*this, healthBarPercent);
}

// --- blows -----------------------------------------------------------------------------------------

DamageInput Unit::damageInput(const Unit* target) const {
    DamageInput input;
    input.attackerSide = side;
    input.attackerJob = job;
    input.attack = atk;
    input.multiplier = multiplier;
    input.combo = ScenePuzzle::curCombo;
    // Without a target the defence and weak job keep the defaults of DamageInput.
    if (target) {
        input.targetDefence = target->def;
        input.targetWeakJob = target->weakJob;
    }
    input.specialDamage = ScenePuzzle::isSpecialDamage;
    input.specialDamageX = ScenePuzzle::wbSpecialDamageX;
    input.specialTimeDamageX = ScenePuzzle::wbSpecialTimeDamageX;
    // Outside a running battle there are no modifiers, and the stone, card-set, rage and soldering
    // terms stay at their defaults.
    if (const ScenePuzzle* battle = ScenePuzzle::getInstance()) {
        const BattleModifiers& terms = battle->modifiers();
        // Just SIDE_OPPONENT gets the opponent's stones; a monster's input carries the player's
        // stones, like the party's own.
        input.stones = side == SIDE_OPPONENT ? terms.opponentStones : terms.playerStones;
        input.cardSetPercent = terms.cardSetPercent;
        input.partyRage = terms.partyRageTurns > 0;
        input.monsterRage = terms.monsterRage;
        input.solderingFactor = terms.solderingFor(job);
    }
    return input;
}

std::int32_t Unit::getDamage(const Unit* target) const {
    if (!target) return 0;
    // Reads the multiplier, combo and modifiers as they stand at the call. calcDamage computes the
    // blow anew when it lands, so it can differ from the figure markDoomedTargets saw earlier.
    return DamageFormula::compute(damageInput(target));
}

void Unit::calcDamage(Unit* target) {
    if (!target) return;
    ScenePuzzle* battle = ScenePuzzle::getInstance();
    const bool againstPlayer = ScenePuzzle::gameMode == ScenePuzzle::MODE_PVP;
    std::int32_t damage = getDamage(target);
    // Guard and shield change the damage before it is shown, so the number on screen is the number
    // passed on below.
    if (againstPlayer && battle) damage = battle->guardByBattleSkills(damage);
    // The party's shield takes a monster's blow whole.
    if (side == SIDE_MONSTER && battle && battle->shieldTakesBlow()) damage = 0;
    UnitEffects::showDamage(*this, *target, damage);
    // Between players both sides have a health total in ScenePuzzle, so the target's own hp is
    // left alone and its side picks the total to lower.
    if (againstPlayer) {
        if (!battle) return;
        if (target->side == SIDE_PARTY)
            battle->damageParty(damage);
        else
            battle->damageParty_E(damage);
        battle->cbChangeBattleSkillStat_AfterTurn(damage);
        return;
    }
    if (target->side == SIDE_PARTY) {
        if (battle) battle->damageParty(damage);
        return;
    }
    dealToMonster(target, damage);
}

void Unit::dealToMonster(Unit* target, std::int32_t damage) {
    UnitPresentation::knockback(*target, true);
    // setHP stops at 0, but the totals below take the whole blow: 250 damage on a monster with 100
    // points leaves 0 and still adds 250.
    target->setHP(target->hp - damage);
    UnitPresentation::awakeUnit(*target);
    // This total grows in every game mode, ahead of the world boss check; the steps after that
    // check are for the boss alone.
    ScenePuzzle::hellGateDamage = addSaturating(ScenePuzzle::hellGateDamage, damage);
    if (ScenePuzzle::gameMode != ScenePuzzle::MODE_WORLD_BOSS) return;
    target->wbDamage = addSaturating(target->wbDamage, damage);
    WorldBossResult::inst().addDamage(damage);
    if (ScenePuzzle* battle = ScenePuzzle::getInstance()) battle->showWorldBossLog();
    // The boss's number counts the blows of this pass down from zero.
    if (target->lblHP) target->lblHP->setNumber(-static_cast<std::int64_t>(target->wbDamage));
}

void Unit::calcDamage() {
    // Unused places in the target list are null, and the single-target overload skips them.
    for (Unit* target : targets) calcDamage(target);
}

// Flags targets that the coming blow should beat, before it lands. Damage equal to the remaining
// health counts, so 300 against 300 marks the target. The estimate comes straight from getDamage,
// without the guard or shield that calcDamage applies. A flag stays set until initData clears it.
void Unit::markDoomedTargets() {
    for (Unit* target : targets) {
        if (!target || target->isDoomed) continue;
        if (target->hp <= getDamage(target)) target->isDoomed = true;
    }
}

void Unit::attack(const Targets& newTargets) {
    // Comes before the live check, so the core schedule stops even for a beaten fighter.
    stopScheduleCore();
    if (!isLive) return;
    monsterAttackDue = false;
    if (side != SIDE_MONSTER && sprGlowShadow) sprGlowShadow->setVisible(false);
    if (side == SIDE_MONSTER) {
        // Sleep returns before the countdown, so a sleeping monster's turn counter stands still.
        if (isAsleep) return;
        --attackTurn;
        showAttackTurn();
        // With turns left the monster just passes: a counter of 3 drops to 2, the stored targets
        // stay as they are, and the phase is set after setState, which would reset it to 0.
        if (attackTurn > 0) {
            setState(STATE_ATTACK);
            phase = PASSED_TURN_PHASE;
            return;
        }
        const bool worldBoss = ScenePuzzle::gameMode == ScenePuzzle::MODE_WORLD_BOSS;
        // Each strike of a world boss facing front shortens its next wait by one turn, down to 1:
        // a maximum of 3 becomes 2, and endAttack then reloads the counter with 2.
        if (worldBoss && attackTurnMax > 1 && !isTurned) --attackTurnMax;
        if (lblTurn) lblTurn->setColor(g2d::Color3B::white());
        if (isTurned) {
            // A boss shown from behind turns round instead of striking.
            UnitPresentation::aboutFace(*this);
            // Turning round starts no attack state, so the counter is reloaded here rather than
            // left to endAttack.
            attackTurn = attackTurnMax;
            showAttackTurn();
            if (lblTurn) lblTurn->setVisible(true);
            return;
        }
        if (lblTurn) lblTurn->setVisible(false);
        // Set before the battle is told, so the flag already holds while onMonsterAttack runs.
        monsterAttackDue = true;
        if (ScenePuzzle* battle = ScenePuzzle::getInstance()) battle->onMonsterAttack(this);
    }
    targets = newTargets;
    setState(STATE_ATTACK);
    markDoomedTargets();
}

void Unit::attack(Unit* target) {
    attack(Targets{target, nullptr, nullptr, nullptr});
}

void Unit::startSkillAttack(int skillState, int normalFactor, int superFactor) {
    setState(skillState);
    // The factor must be in place before the targets are marked, because getDamage reads it.
    // isSuperSkill picks between the two factors: 2 or 3 for attackAll, 5 or 8 for attackOne.
    multiplier = isSuperSkill ? superFactor : normalFactor;
    markDoomedTargets();
}

void Unit::attackAll(const Targets& newTargets) {
    if (!isLive) return;
    targets = newTargets;
    startSkillAttack(STATE_ATTACK_ALL, 2, 3);
}

std::int32_t Unit::attackOne(Unit* target) {
    if (!isLive) return 0;
    targets = Targets{target, nullptr, nullptr, nullptr};
    startSkillAttack(STATE_ATTACK_ONE, 5, 8);
    // Returns the estimate made with the skill's factor already set; a null target gives 0.
    return getDamage(target);
}

void Unit::heal(Unit* target) {
    if (!isLive || !target || !target->isLive) return;
    // A heal spends the same turn counter as an attack. At 2 the call drops it to 1 and the turn
    // passes; at 1 it reaches 0 and the heal starts.
    --attackTurn;
    showAttackTurn();
    if (attackTurn < 1) {
        targets = Targets{target, nullptr, nullptr, nullptr};
        setState(STATE_HEAL);
        return;
    }
    setState(STATE_ATTACK);
    phase = PASSED_TURN_PHASE;
}

std::int64_t Unit::applyHeal() {
    Unit* target = targets[0];
    if (!target || !target->isLive) return 0;
    // The share is part of the target's maximum, not of its missing health. setHP caps what is
    // gained, but the full share is returned, even for a target near its maximum.
    const std::int64_t share =
        static_cast<std::int64_t>(static_cast<float>(target->maxHp) * MONSTER_HEAL_SHARE);
    target->setHP(target->hp + share);
    return share;
}

void Unit::endAttack() {
    // A plain attack does not set the multiplier itself, so a skill's factor left here would carry
    // over into the next blow.
    multiplier = 0;
    powerShown = powerTarget = 0;
    if (lblPower) lblPower->setVisible(false);
    // Reloads just a spent counter. After a passed turn the remaining count stays, so a monster at
    // 1 of 3 keeps 1, while one at 0 goes back to 3.
    if (side == SIDE_MONSTER && attackTurn <= 0) {
        attackTurn = attackTurnMax;
        refreshAttackTurn();
    }
    targets = Targets{};
    // A fighter beaten in the meantime must keep its defeated state, so just a live one goes back
    // to idle.
    if (isLive) setState(STATE_IDLE);
}

// --- skill and power -------------------------------------------------------------------------------

void Unit::showAttackPower() {
    if (!isLive || side == SIDE_MONSTER) return;
    // A negative target hides the label and restarts the count from 0; a target of 0 just leaves
    // the label as it is.
    if (powerTarget < 0) {
        powerShown = 0;
        if (lblPower) lblPower->setVisible(false);
        return;
    }
    if (powerShown >= powerTarget) {
        if (powerTarget >= 1) showPowerNumber(powerTarget);
        return;
    }
    const int gap = powerTarget - powerShown;
    // Counts up by the largest step that cannot overshoot, one step per frame. From 0 to 1234 it
    // adds 1000 once, 100 twice, 10 three times and 1 four times, ten frames in all.
    powerShown += gap > 999 ? 1000 : gap > 99 ? 100 : gap > 9 ? 10 : 1;
    showPowerNumber(powerShown);
}

void Unit::showPowerNumber(int value) {
    if (!lblPower) return;
    // Joins the layer when first shown, so a field without power on it carries no labels.
    if (!lblPower->getParent()) {
        // The fighter's own parent node comes before the battle layer; with neither there is
        // nowhere to show the number and the call ends.
        g2d::Node* layer = parentNode ? parentNode : UnitEffects::battleLayer(*this);
        if (!layer) return;
        layer->addChild(lblPower, UnitEffects::kEffectDepth);
    }
    lblPower->setString(std::to_string(value));
    lblPower->setVisible(true);
}

void Unit::hideAttackPower() {
    // With the target at 0, showAttackPower will not bring the label back on later frames.
    powerTarget = 0;
    if (lblPower) lblPower->setVisible(false);
}

void Unit::animate() {
    if (unitId == 0) return;
    // The look of the current phase first: it counts on the frame number before it moves on.
    UnitPresentation::step(*this, ScenePuzzle::gameMode);
    ++frameCount;
    if (side != SIDE_MONSTER) showAttackPower();
}

// --- presentation pieces ---------------------------------------------------------------------------

using unitpieces::dropPiece;
using unitpieces::keptSprite;

void Unit::InitAttackFx() {
    // The holders of an earlier build are dropped first, so initData can run again on the same
    // fighter.
    dropPiece(fxCast);
    dropPiece(fxPower);
    dropPiece(fxStrike);
    fxCast = UnitEffects::keptEffectHolder(UnitEffects::kCastAnimation);
    fxPower = UnitEffects::keptEffectHolder(UnitEffects::kPowerAnimation);
    const StrikeStyle style = UnitEffects::strikeStyle(attackKind);
    fxStrike = UnitEffects::keptEffectHolder(style.animation);
    // A monster strikes from the right, so its blow is drawn the other way round.
    if (side == SIDE_MONSTER) fxStrike->setScaleX(-1);
    initSkillFx();
}

void Unit::initSkillFx() {
    dropPiece(fxSkill);
    for (g2d::Sprite*& part : fxSkillParts) dropPiece(part);
    for (g2d::Sprite*& still : fxSkillStills) dropPiece(still);
    // Comes after the drops, so a fighter rebuilt as a monster keeps no skill effects from before.
    if (side == SIDE_MONSTER) return;
    const SkillLook look = UnitEffects::skillLook(attackKind, skillType);
    // A negative animation number means the skill has no main effect, and fxSkill stays empty.
    if (look.animation >= 0) fxSkill = UnitEffects::keptEffectHolder(look.animation);
    // Both lengths bound the loop: parts beyond the fixed places are left out, and places beyond
    // the look stay empty. The stills below follow the same rule.
    for (std::size_t index = 0; index < look.parts.size() && index < fxSkillParts.size(); ++index)
        fxSkillParts[index] = UnitEffects::keptEffectHolder(look.parts[index]);
    for (std::size_t index = 0; index < look.stills.size() && index < fxSkillStills.size(); ++index) {
        const SkillLook::Still& still = look.stills[index];
        g2d::Sprite* sprite = UnitEffects::makeSprite(still.sprite);
        // The still waits without a parent, so this reference is what keeps it alive until it is
        // dropped or the fighter goes.
        sprite->retain();
        sprite->setVisible(false);
        sprite->setPosition(still.at);
        sprite->setRotation(still.rotation);
        fxSkillStills[index] = sprite;
    }
}

void Unit::addPower() {
    UnitEffects::play(fxPower, UnitEffects::battleLayer(*this), UnitEffects::kPowerAnimation, getPosition(),
                      1.0f);
    if (!lblPower) return;
    const int mode = ScenePuzzle::gameMode;
    // Ends a pulse still running, so quick repeats do not pull the scale two ways. The new pulse
    // closes on the label's fixed scale, not on whatever scale it had when cut off.
    lblPower->stopAllActions();
    lblPower->runAction(g2d::Sequence::create(
        g2d::ScaleTo::create(UnitPresentation::kPowerPulseSeconds, UnitPresentation::powerPulseScale(mode)),
        g2d::ScaleTo::create(UnitPresentation::kPowerPulseSeconds, UnitPresentation::powerLabelScale(mode))));
}

void Unit::InitParticle(int, int) {
    dropPiece(partHeal);
    dropPiece(partAura);
    // One seed per slot keeps replays equal while the fighters' sparkles still differ.
    const auto seed = static_cast<std::uint32_t>(side * 16 + slot + 1);
    // Both wait off the tree until first used, so an idle field runs no particle updates.
    partHeal = UnitEffects::makeHealParticles(seed);
    partHeal->retain();
    partHeal->setPosition(g2d::Vec2(0, 3));
    partAura = UnitEffects::makeAura(job, seed);
    partAura->retain();
    partAura->setPosition(g2d::Vec2(0, 25));
    isHighlighted = false;
}

void Unit::restartParticles(g2d::ParticleSystemQuad* particles, int depth) {
    if (!particles) return;
    // The first use hangs the system under the fighter; later calls find its parent set and just
    // restart it.
    if (!particles->getParent()) addChild(particles, depth);
    particles->resetSystem();
}

void Unit::restartHealParticles() {
    restartParticles(partHeal, 1);
}

void Unit::highlight() {
    // The flag makes repeated calls harmless: without it each one would restart the aura from
    // nothing.
    if (!isLive || isHighlighted) return;
    isHighlighted = true;
    setColor(g2d::Color3B::white());
    if (!partAura) return;
    partAura->setRadialAccel(-250);
    partAura->setDuration(g2d::ParticleSystem::kDurationInfinity);
    // Depth -1 puts the aura behind the body, which is added at the default depth.
    restartParticles(partAura, -1);
}

void Unit::dehighlight() {
    UnitPresentation::dehighlight(*this);
}

void Unit::clearProjectiles() {
    for (g2d::Sprite*& piece : projectiles) dropPiece(piece);
    // A trail stays until its tail has faded, then leaves by itself.
    for (g2d::MotionStreak*& trail : arrowTrail) {
        if (!trail) continue;
        if (trail->getParent())
            trail->runAction(g2d::Sequence::create(g2d::DelayTime::create(trail->getFadeTime()),
                                                   g2d::RemoveSelf::create()));
        // Gives up the fighter's reference while the parent still holds the fading trail, so the
        // place in arrowTrail is free for the next shot at once. A trail without a parent has no
        // fade to wait for.
        trail->release();
        trail = nullptr;
    }
}

// The one list of pieces the fighter retains, used both to release them and to take them off the
// field. A new retained member must be added here, or it is never released; listing one twice
// would release it twice. Null places are skipped.
void Unit::forEachPiece(const std::function<void(g2d::Node*)>& visit) const {
    auto each = [&visit](g2d::Node* piece) {
        if (piece) visit(piece);
    };
    for (g2d::Sprite* piece : projectiles) each(piece);
    for (g2d::MotionStreak* trail : arrowTrail) each(trail);
    for (g2d::Node* piece : std::initializer_list<g2d::Node*>{
             gunFlash, fxCast, fxPower, fxStrike, fxSkill, partHeal, partAura, body, sprShadow, sprGlowShadow,
             sprSkillOn, fxAppear, lblHP, lblMaxHP, sprHpDivide, lblPower, lblTurn})
        each(piece);
    for (g2d::Sprite* part : fxSkillParts) each(part);
    for (g2d::Sprite* still : fxSkillStills) each(still);
    for (g2d::Sprite* piece : hpBar) each(piece);
    for (g2d::LabelAtlas* label : lblDamage) each(label);
    for (const auto& column : sprPowerCore)
        for (g2d::Sprite* core : column) each(core);
    for (const auto& column : streak)
        for (g2d::MotionStreak* trail : column) each(trail);
}

// Only lets go: a parent being torn down may be what destroys this fighter, so pieces still shown
// stay with their parent and leave when their own actions end.
void Unit::releasePresentation() {
    // The pointers are not cleared, so nothing may use the pieces after this call; the destructor
    // is the place for it.
    forEachPiece([](g2d::Node* piece) { piece->release(); });
}

void Unit::leaveField() {
    stopScheduleCore();
    stopAllActions();
    forEachPiece([this](g2d::Node* piece) {
        // Pieces under the fighter itself leave with it, so just those on other parents are
        // removed. This ends the parent's hold, while the fighter's own reference lasts until
        // releasePresentation.
        if (piece->getParent() && piece->getParent() != this) piece->removeFromParentAndCleanup(true);
    });
    // Must come last: the parent may hold the last reference to the fighter, and removing it could
    // destroy the object while the loop above still needs its members.
    if (getParent()) removeFromParentAndCleanup(true);
}

// --- standing pieces ---------------------------------------------------------------------------------

namespace {

constexpr int kShadowDepth = Unit::SHADOW_DEPTH;
constexpr int kBarDepth = Unit::COUNTER_DEPTH;
constexpr float kPowerLabelY = 40;
constexpr float kOpponentScale = 0.6f;
const g2d::Vec2 kMonsterStart(640, 960);

g2d::Sprite* keptPiece(const std::string& frameName, bool visible) {
    g2d::Sprite* piece = keptSprite(frameName);
    piece->setVisible(visible);
    return piece;
}

GxLabelNumber* keptNumber(const char* format, bool allowMinus) {
    GxLabelNumber* number = GxLabelNumber::createWithSpriteFrameNameFormat(format, 0, allowMinus, false, 1);
    // The number may come back null, so users of lblHP and lblMaxHP check before touching them.
    if (number) number->retain();
    return number;
}

g2d::LabelAtlas* keptNumberLabel() {
    g2d::LabelAtlas* label = UnitEffects::numberLabel("0");
    if (!label) return nullptr;
    label->retain();
    label->setVisible(false);
    return label;
}

void placeAt(g2d::Node* piece, const g2d::Vec2& at) {
    if (piece) piece->setPosition(at);
}

}  // namespace

void Unit::buildBody() {
    dropPiece(body);
    const int mode = ScenePuzzle::gameMode;
    body = makeBody();
    body->retain();
    addChild(body);
    // Tints and fades of the fighter show on its picture.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    if (side == SIDE_PARTY) {
        setScale(UnitPresentation::partyBodyScale(mode));
        return;
    }
    if (side == SIDE_OPPONENT) {
        setScale(kOpponentScale);
        // Mirrors just the picture. The fighter's own scale stays positive, and buildShadows
        // copies that scale, so the shadows are not flipped.
        body->setScaleX(-1);
        return;
    }
    if (mode == ScenePuzzle::MODE_WORLD_BOSS && isTurned) body->setScaleX(-1);
    // This goes through Unit::setPosition and so places pieces before the bar and labels of this
    // build exist, which is why initData attaches and places again at its end.
    setPosition(kMonsterStart);
}

void Unit::buildShadows() {
    dropPiece(sprShadow);
    dropPiece(sprGlowShadow);
    dropPiece(sprSkillOn);
    dropPiece(fxAppear);
    if (side == SIDE_MONSTER) {
        sprShadow = keptPiece("shadow_monster.png", true);
        sprShadow->setScale(UnitPresentation::monsterPieceScale(size));
        // Monsters get no glow, skill icon or appear effect, so those members stay null and code
        // shared by all sides has to allow for that.
        return;
    }
    sprGlowShadow = keptPiece(JobLook::shadowFrame(job, "glow"), false);
    sprShadow = keptPiece(JobLook::shadowFrame(job, JobLook::ordinaryShadowKind(grade)), true);
    // Shadows hang from the layer and do not inherit the fighter's scale, so it is copied, and
    // buildBody must have run first.
    for (g2d::Sprite* shadow : {sprGlowShadow, sprShadow}) shadow->setScale(getScaleX());
    fxAppear = UnitEffects::keptEffectHolder(UnitEffects::appearAnimation(job));
    sprSkillOn = keptPiece("skillon.png", false);
    // Replaces the count set by InitStatus: between players the counter is parked, otherwise it
    // starts at the full wait.
    skillTurn = ScenePuzzle::gameMode == ScenePuzzle::MODE_PVP ? SKILL_TURN_PARKED : skillTurnMax;
}

void Unit::buildMonsterBar() {
    for (g2d::Sprite*& piece : hpBar) dropPiece(piece);
    if (side != SIDE_MONSTER) return;
    const std::string format = UnitEffects::barFrameFormat(size);
    for (std::size_t index = 0; index < hpBar.size(); ++index) {
        hpBar[index] = keptPiece(vu::formatText(format, {static_cast<long long>(index)}), true);
        // Fills shrink towards the bar's left end.
        hpBar[index]->setAnchorPoint(g2d::Vec2(0, 0.5f));
    }
}

void Unit::buildHpNumbers() {
    dropPiece(lblHP);
    dropPiece(lblMaxHP);
    dropPiece(sprHpDivide);
    if (side != SIDE_MONSTER) return;
    // A world boss has a single number that may go below zero; other monsters show current and
    // maximum health with a divider between them.
    if (ScenePuzzle::gameMode == ScenePuzzle::MODE_WORLD_BOSS) {
        lblHP = keptNumber("num_stat_%d.png", true);
        if (lblHP) lblHP->setScale(0.7f);
    } else {
        lblMaxHP = keptNumber("num_mini_%d.png", false);
        sprHpDivide = keptPiece("num_mini_divide.png", true);
        lblHP = keptNumber("num_mini_%d.png", false);
    }
    if (lblMaxHP) lblMaxHP->setNumber(maxHp);
    // The boss's number starts at 0 because it shows damage taken: after 500 points dealToMonster
    // sets it to -500.
    if (lblHP) lblHP->setNumber(ScenePuzzle::gameMode == ScenePuzzle::MODE_WORLD_BOSS ? 0 : hp);
}

void Unit::showHpNumbers() {
    if (lblHP) lblHP->setNumber(hp);
}

void Unit::buildPowerLabel() {
    dropPiece(lblPower);
    lblPower = keptNumberLabel();
    if (!lblPower) return;
    lblPower->setScale(UnitPresentation::powerLabelScale(ScenePuzzle::gameMode));
    lblPower->setColor(jobTint(job));
    lblPower->setAnchorPoint(g2d::Vec2(0.5f, 0.5f));
    // Under a parent node the label gets a fixed place, centred on that node's width; without one,
    // placePieces makes it follow the fighter.
    if (parentNode) lblPower->setPosition(g2d::Vec2(parentNode->getContentSize().width / 2, kPowerLabelY));
}

void Unit::buildDamageLabels() {
    for (g2d::LabelAtlas*& label : lblDamage) {
        dropPiece(label);
        label = keptNumberLabel();
        if (label) label->setAnchorPoint(g2d::Vec2(0.5f, 0.5f));
    }
}

g2d::Node* Unit::pieceLayer() const {
    return parentNode ? parentNode : UnitEffects::battleLayer(*this);
}

using unitpieces::attachTo;

void Unit::attachPieces() {
    // setPosition can run before the body is built, and then there is nothing to attach yet.
    if (unitId == 0 || !body) return;
    g2d::Node* layer = pieceLayer();
    // The pieces are placed in the layer's coordinates, so hanging them under the fighter would
    // add its position a second time.
    if (!layer || layer == this) return;
    attachTo(layer, sprGlowShadow, kShadowDepth);
    attachTo(layer, sprShadow, kShadowDepth);
    attachTo(layer, sprSkillOn, kBarDepth);
    for (g2d::Sprite* piece : hpBar) attachTo(layer, piece, kBarDepth);
    attachTo(layer, lblMaxHP, kBarDepth);
    attachTo(layer, sprHpDivide, kBarDepth);
    attachTo(layer, lblHP, kBarDepth);
    if (side == SIDE_MONSTER) attachTo(layer, lblTurn, kBarDepth);
    for (const auto& column : sprPowerCore)
        for (g2d::Sprite* core : column) attachTo(layer, core, CORE_DEPTH);
    for (const auto& column : streak)
        for (g2d::MotionStreak* trail : column) attachTo(layer, trail, CORE_DEPTH);
}

void Unit::placePieces(const g2d::Vec2& point) {
    const bool worldBoss = ScenePuzzle::gameMode == ScenePuzzle::MODE_WORLD_BOSS;
    placeAt(sprShadow, point);
    placeAt(sprGlowShadow, point);
    placeAt(sprSkillOn, point + UnitPresentation::skillIconOffset(worldBoss));
    placeAt(fxPower, point);
    // A label under a parent node keeps the fixed spot from buildPowerLabel.
    if (!parentNode) placeAt(lblPower, point);
    if (side != SIDE_MONSTER) return;
    placeAt(lblTurn, point + UnitPresentation::turnLabelOffset(size, slot, worldBoss));
    const g2d::Vec2 bar = point + UnitPresentation::barOffset(size, slot, worldBoss);
    for (g2d::Sprite* piece : hpBar) placeAt(piece, bar);
    // The frame is placed with the fills first and then shifted sideways by an amount that depends
    // on the monster's size.
    placeAt(hpBar[BAR_FRAME], g2d::Vec2(bar.x + UnitPresentation::barFrameShift(size), bar.y));
    const g2d::Vec2 numbers(point.x, bar.y + UnitPresentation::kHpNumberLift);
    if (worldBoss) {
        placeAt(lblHP, numbers);
        return;
    }
    const float gap = UnitPresentation::kHpNumberGap;
    placeAt(sprHpDivide, numbers);
    placeAt(lblHP, g2d::Vec2(numbers.x - gap, numbers.y));
    placeAt(lblMaxHP, g2d::Vec2(numbers.x + gap, numbers.y));
    // The current health ends at its point and the maximum begins at its own, so longer numbers
    // grow away from the divider instead of over it.
    if (lblHP) lblHP->setAnchorPoint(g2d::Vec2(1, 0.5f));
    if (lblMaxHP) lblMaxHP->setAnchorPoint(g2d::Vec2(0, 0.5f));
}

void Unit::hideStandingPieces() {
    // Hides the pieces without detaching them; they keep their parents and can be shown again by
    // setting them visible.
    for (g2d::Node* piece : std::initializer_list<g2d::Node*>{sprShadow, sprGlowShadow, sprSkillOn, lblHP,
                                                              lblMaxHP, sprHpDivide, lblPower, lblTurn})
        if (piece) piece->setVisible(false);
    for (g2d::Sprite* piece : hpBar)
        if (piece) piece->setVisible(false);
}

void Unit::setPosition(const g2d::Vec2& point) {
    // Moves the fighter's own node first, then the pieces on the layer. Calling the base version
    // directly would leave the shadow, bar and labels behind, because they are not the fighter's
    // children.
    g2d::Node::setPosition(point);
    attachPieces();
    placePieces(point);
}

}  // namespace KRV
