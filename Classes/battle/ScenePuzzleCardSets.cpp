// The card-set bonuses a party brings into the battle: raised attack or health, a stronger stone
// boost, or a weaker opponent, by the list the server gives for the battle's kind of party.

#include <algorithm>

#include "battle/ScenePuzzle.h"
#include "battle/SkillRules.h"
#include "battle/Unit.h"
#include "data/model/SetEffectList.h"

namespace KRV {

namespace {

// Passed as the job, this turns off the job filter in raisePartyAttack, so all fighters present
// are raised.
constexpr int kAllJobs = 0;
// The count is raised before it is compared, so three calls of CardSet_EndTurnBoost leave the
// boost standing and the fourth takes it back.
constexpr int kBoostedWorldBossTurns = 3;

}  // namespace

// The result points into the shared SetEffectList, so the caller does not own it. Null means this
// mode has no bonuses, which CardSet_CheckEffectAll treats as nothing to apply.
const std::vector<SetEffect>* ScenePuzzle::setEffectsOf(int mode) {
    SetEffectList& sets = SetEffectList::inst();
    switch (mode) {
        case MODE_QUEST:
            return &sets.quest;
        case MODE_RAID:
            return &sets.hellgate;
        case MODE_WORLD_BOSS:
            return &sets.hellboss;
        case MODE_PVP:
            return &sets.battle;
        default:
            return nullptr;  // the devil's castle and the daily dungeon have no set effects
    }
}

// Only the bookkeeping is cleared here. Attack already raised through setATK, and party health,
// stay as they are.
void ScenePuzzle::CardSet_Init() {
    m_attackBoostOn = false;
    m_attackBoost.fill(0);
    m_stoneBoostOn = false;
    m_stoneBoost = 0;
    m_modifiers.cardSetPercent = 0;
    m_boostedTurns = 0;
}

// The fighters and the health totals must be in place first, because the percentages are taken
// from them. Several effects may be listed, and they are applied one after the other.
void ScenePuzzle::CardSet_CheckEffectAll() {
    CardSet_Init();
    const std::vector<SetEffect>* effects = setEffectsOf(gameMode);
    if (!effects) return;
    for (const SetEffect& effect : *effects) CardSet_SetEffect(effect.type, effect.parameter);
}

void ScenePuzzle::CardSet_SetEffect(int kind, int percent) {
    switch (kind) {
        case 1:
            return raisePartyAttack(percent, Unit::JOB_ARCHER, false);
        case 2:
            return raisePartyAttack(percent, Unit::JOB_THIEF, false);
        case 3:
            return raisePartyAttack(percent, kAllJobs, false);
        case 4:
            // Kind 4 raises attack just as kind 3 does, but the gain is also remembered per slot
            // so that CardSet_EndTurnBoost can take it back later.
            m_attackBoostOn = true;
            return raisePartyAttack(percent, kAllJobs, true);
        case 5:
            m_stoneBoostOn = true;
            // This is an assignment, not a sum: a second effect of this kind replaces the first,
            // unlike the attack raises, which add up.
            m_stoneBoost = percent;
            // The damage rule reads the same boost for the stones' share of a blow.
            m_modifiers.cardSetPercent = percent;
            return;
        case 6:
            raisePartyAttack(percent, kAllJobs, false);
            return raisePartyHealth(SkillRules::percentOf(m_partyHpTotal, percent));
        case 7:
            return raisePartyHealth(SkillRules::percentOf(m_partyHpTotal, percent));
        case 8:
            return raisePartyHealthByJob(percent, Unit::JOB_WARRIOR);
        case 9:
            return raisePartyHealthByJob(percent, Unit::JOB_WIZARD);
        case 11:
            return cutOpponent(percent);
        default:
            return;  // kind 10 and unknown kinds do nothing in battle
    }
}

// The raise is worked out from baseAtk but added to the current atk, so two effects do not
// compound: both take their percentage from the same base.
void ScenePuzzle::raisePartyAttack(int percent, int job, bool remember) {
    std::int64_t total = 0;
    for (int slot = 0; slot < m_userCount && slot < UNIT_SLOTS; ++slot) {
        Unit* fighter = userUnit[slot];
        if (!fighter || (job != kAllJobs && fighter->job != job)) continue;
        const std::int64_t raise = SkillRules::percentOf(fighter->baseAtk, percent);
        const int before = fighter->atk;
        fighter->setATK(SkillRules::raisedAttack(before, raise));
        // Reading atk back after setATK counts what the fighter really gained, which keeps the
        // totals right if the stored value differs from the requested one.
        const int gained = fighter->atk - before;
        // The gain is added to the slot's earlier one, so two remembered effects are later taken
        // back together.
        if (remember)
            m_attackBoost[slot] =
                SkillRules::clampedToInt(static_cast<std::int64_t>(m_attackBoost[slot]) + gained);
        total = SkillRules::saturatingAdd(total, gained);
    }
    m_attackChange = SkillRules::clampedToInt(SkillRules::saturatingAdd(m_attackChange, total));
    SetChangeAttckText(m_attackChange);
}

// Raising the maximum also fills the party up: current and shown health both jump to the new
// maximum, which cannot fall below zero.
void ScenePuzzle::raisePartyHealth(std::int64_t amount) {
    m_partyHpMax = std::max<std::int64_t>(SkillRules::saturatingAdd(m_partyHpMax, amount), 0);
    m_partyHP = m_partyHpShown = m_partyHpMax;
    healParty(0);
}

void ScenePuzzle::raisePartyHealthByJob(int percent, int job) {
    // The shares of the matching fighters are summed first, so the party's health is raised in one
    // step. With no such fighter the amount stays zero.
    std::int64_t amount = 0;
    for (int slot = 0; slot < m_userCount && slot < UNIT_SLOTS; ++slot) {
        const Unit* fighter = userUnit[slot];
        if (fighter && fighter->job == job)
            amount = SkillRules::saturatingAdd(amount, SkillRules::percentOf(fighter->maxHp, percent));
    }
    raisePartyHealth(amount);
}

// The mirror of the party raises: attack is lowered enemy by enemy, then the side's shared health.
void ScenePuzzle::cutOpponent(int percent) {
    std::int64_t total = 0;
    for (Unit* enemy : enemyUnit) {
        if (!enemy) continue;
        const std::int64_t cut = SkillRules::percentOf(enemy->baseAtk, percent);
        const int before = enemy->atk;
        enemy->setATK(SkillRules::raisedAttack(before, -cut));
        // The loss is summed as a positive number and negated below, so the displayed change goes
        // down.
        total = SkillRules::saturatingAdd(total, before - enemy->atk);
    }
    m_opponentAttackChange =
        SkillRules::clampedToInt(SkillRules::saturatingAdd(m_opponentAttackChange, -total));
    SetChangeAttckText_E(m_opponentAttackChange);
    const std::int64_t lower = SkillRules::percentOf(m_enemyHpTotal, percent);
    m_enemyHpMax = std::max<std::int64_t>(SkillRules::saturatingAdd(m_enemyHpMax, -lower), 0);
    // Current and shown health follow the lowered maximum, so the opponent starts full but with
    // less.
    m_enemyHp = m_enemyHpShown = m_enemyHpMax;
    healParty_E(0);
}

void ScenePuzzle::CardSet_EndTurnBoost() {
    if (gameMode != MODE_WORLD_BOSS) return;
    // Turns are counted even when no boost is on; the flag is tested afterwards.
    ++m_boostedTurns;
    if (!m_attackBoostOn || m_boostedTurns <= kBoostedWorldBossTurns) return;
    // Switching the flag off first makes the removal happen once; later calls return at the test
    // above.
    m_attackBoostOn = false;
    std::int64_t taken = 0;
    for (int slot = 0; slot < m_userCount && slot < UNIT_SLOTS; ++slot) {
        Unit* fighter = userUnit[slot];
        if (!fighter) continue;
        // The remembered gain is subtracted rather than a fresh percentage, so attack changes from
        // other sources stay in place.
        fighter->setATK(SkillRules::raisedAttack(fighter->atk, -m_attackBoost[slot]));
        taken = SkillRules::saturatingAdd(taken, m_attackBoost[slot]);
        m_attackBoost[slot] = 0;
    }
    m_attackChange = SkillRules::clampedToInt(SkillRules::saturatingAdd(m_attackChange, -taken));
    SetChangeAttckText(m_attackChange);
}

}  // namespace KRV
