#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "battle/BoardCell.h"
#include "battle/DamageFormula.h"
#include "battle/FighterRecords.h"
#include "platform/engine/base/Forward.h"
#include "platform/engine/scene/Node.h"

namespace ZR_ENGINE {
class ZR_Frame;
}  // namespace ZR_ENGINE

namespace KRV {

class GxLabelNumber;
struct BodyPicture;

// One fighter on the field: a party card, a monster (raid and world bosses included) or one of the
// opponent's cards. It holds the battle statistics and the turn and skill counters and works out and
// deals its blows; the battle screen decides who attacks whom. Hit points are 64-bit for every
// fighter because a world boss's run far past 2^31.
class Unit : public g2d::Node {
  public:
    // --- sides, states, jobs ------------------------------------------------------------------
    static constexpr int SIDE_PARTY = 0;
    static constexpr int SIDE_MONSTER = 1;
    static constexpr int SIDE_OPPONENT = 2;

    static constexpr int STATE_BUILT = 0;
    static constexpr int STATE_IDLE = 1;
    static constexpr int STATE_RESERVE = 2;
    static constexpr int STATE_ATTACK = 3;
    static constexpr int STATE_DEFEATED = 4;
    static constexpr int STATE_GONE = 5;
    static constexpr int STATE_ATTACK_ALL = 6;
    static constexpr int STATE_ATTACK_ONE = 7;
    static constexpr int STATE_HEAL = 8;

    static constexpr int JOB_WARRIOR = 1;
    static constexpr int JOB_WIZARD = 2;
    static constexpr int JOB_ARCHER = 3;
    static constexpr int JOB_THIEF = 4;
    static constexpr int MONSTER_JOB = JOB_THIEF;

    static constexpr int ATTACK_KIND_HEALER = 8;
    static constexpr int TARGET_COUNT = 4;
    static constexpr int SKILL_TURN_PARKED = 10000;
    static constexpr int PASSED_TURN_PHASE = 3;
    static constexpr int SKILL_PHASE = 4;
    static constexpr int IDLE_CYCLE_LENGTH = 8;
    static constexpr float MONSTER_HEAL_SHARE = 0.3f;

    using Targets = std::array<Unit*, TARGET_COUNT>;

    // The job's number tint; red for anything else.
    static g2d::Color3B jobTint(int job);
    // Skills 2 to 8 act as 2, 13 to 20 as 13; others stand as they are.
    static int normaliseSkill(int skill);

    Unit(int unitId, int side, int slot);
    Unit();
    ~Unit() override;

    // --- statistics -----------------------------------------------------------------------------
    // A null card empties the fighter (no hit points, not alive).
    void InitStatus(const FighterCard* card);
    // Monsters from their master record (side 1), cards from the base card at level 1 (sides 0 and
    // 2); a missing record empties the fighter.
    void InitStatus(const MonsterRecord* monster);
    void InitStatus(const BaseCardRecord* baseCard);
    // A raid or world boss: built as a monster, then given the server's figures.
    void applyBoss(const BossRecord& boss);
    void initData();

    // --- state ----------------------------------------------------------------------------------
    void setState(int newState);
    int getState() const { return state; }
    bool getIsLive() const { return isLive; }
    void setATK(int attack) { atk = attack; }
    void setHP(std::int64_t newHp);
    void setHealthBar(int percent);
    // The bar's percentage for some hit points: never 0 while the fighter still stands.
    static int healthPercent(std::int64_t hp, std::int64_t maxHp);

    // --- blows ----------------------------------------------------------------------------------
    DamageInput damageInput(const Unit* target) const;
    std::int32_t getDamage(const Unit* target) const;
    void calcDamage(Unit* target);
    void calcDamage();
    void attack(const Targets& newTargets);
    void attack(Unit* target);
    void attackAll(const Targets& newTargets);
    std::int32_t attackOne(Unit* target);
    void heal(Unit* target);
    // The heal lands: a share of the target's maximum (the share, whatever the cap leaves of it).
    std::int64_t applyHeal();
    // The strike is over: back to idle, counters refilled.
    void endAttack();

    // --- skill and power ------------------------------------------------------------------------
    void skillTurnCount(int delta);
    void skillOnOff(bool on);
    void showAttackPower();
    void hideAttackPower();
    // The power flash over the fighter as a core arrives.
    void addPower();
    // One tick of the fighter's own work.
    void animate();

    // --- node overrides ---------------------------------------------------------------------------
    void setPosition(const g2d::Vec2& point) override;
    void setVisible(bool) override {}

    // --- power cores ------------------------------------------------------------------------------
    // A card keeps one core per board cell, so a broken block sends the core of its own cell; each
    // core drags a trail that a per-frame schedule keeps on it while cores are flying.
    static constexpr int CORE_COLUMNS = BoardCell::kColumns;
    static constexpr int CORE_ROWS = BoardCell::kRows;
    static constexpr int CORE_DEPTH = 21;
    void goScheduleCore();
    void stopScheduleCore();
    void tickCore(float);
    // Null for a cell outside the board or a fighter without cores (monsters).
    g2d::Sprite* coreFor(int column, int row) const;
    g2d::MotionStreak* streakFor(int column, int row) const;
    std::array<std::array<g2d::Sprite*, CORE_ROWS>, CORE_COLUMNS> sprPowerCore{};
    std::array<std::array<g2d::MotionStreak*, CORE_ROWS>, CORE_COLUMNS> streak{};

    // --- fields -----------------------------------------------------------------------------------
    int side = SIDE_PARTY;
    int slot = 0;
    int state = STATE_BUILT;
    int phase = 0;
    int frameCount = 0;
    int attackTurn = 0;
    int attackTurnMax = 0;
    int unitId = 0;
    int size = 1;
    int monsterId = 0;
    Targets targets{};
    std::int32_t wbDamage = 0;
    int weakJob = -1;
    int atk = 0;
    int baseAtk = 0;
    int def = 0;
    int baseDef = 0;
    std::int64_t hp = 0;
    std::int64_t maxHp = 0;
    int chainCount = 0;
    int multiplier = 0;
    int powerShown = 0;
    int powerTarget = 0;
    int attackKind = 0;
    int skillType = 0;
    int skillTurn = -1;
    int skillTurnMax = -1;
    bool isTurned = false;
    bool isHighlighted = false;
    bool isLive = true;
    bool isDoomed = false;
    bool isAsleep = false;
    int job = 0;
    bool isIdleAnimated = true;
    bool isCoreScheduled = false;
    bool isSuperSkill = false;
    int gunTarget = 0;
    bool isSkillOn = false;
    int grade = 0;
    int idleStart = 0;
    int healthBarPercent = 100;
    bool monsterAttackDue = false;  // the turn counter ran out on this attack
    FighterCard card;

    // --- presentation pieces ------------------------------------------------------------------------
    // Built by initData and played by UnitPresentation; the fighter holds a reference to each.
    // Depths on the battle layer: the fighter's node (its body) stands over the field's layers (2 to
    // 5) and its shadow, under its bar and counters.
    static constexpr int SHADOW_DEPTH = 6;
    static constexpr int BODY_DEPTH = 7;
    static constexpr int COUNTER_DEPTH = 8;
    static constexpr int PROJECTILE_SLOTS = TARGET_COUNT;
    static constexpr int DAMAGE_LABELS = 8;
    static constexpr int BAR_PIECES = 4;
    static constexpr int BAR_FRAME = 0;
    static constexpr int BAR_NORMAL_FILL = 2;
    static constexpr int BAR_LOW_FILL = 3;
    void InitAttackFx();
    void InitParticle(int, int);
    void highlight();
    void dehighlight();
    void restartHealParticles();
    // The fallen fighter's shadow, bar and numbers leave the field with it.
    void hideStandingPieces();
    // The fighter is taken off the field for good: its pieces leave the layer with it.
    void leaveField();
    // Drops the flying pieces of the last strike.
    void clearProjectiles();
    g2d::Sprite* fxCast = nullptr;
    g2d::Sprite* fxPower = nullptr;
    g2d::Sprite* fxStrike = nullptr;
    g2d::Sprite* fxSkill = nullptr;
    std::array<g2d::Sprite*, 4> fxSkillParts{};
    std::array<g2d::Sprite*, 5> fxSkillStills{};
    g2d::ParticleSystemQuad* partHeal = nullptr;
    g2d::ParticleSystemQuad* partAura = nullptr;
    std::array<g2d::Sprite*, PROJECTILE_SLOTS> projectiles{};
    std::array<g2d::MotionStreak*, PROJECTILE_SLOTS> arrowTrail{};
    g2d::Node* gunFlash = nullptr;
    // Where the loose pieces go instead of the battle layer (none: the battle layer).
    g2d::Node* parentNode = nullptr;
    // The picture rides on the fighter's node, so its moves, tints and fades show on it.
    g2d::Sprite* body = nullptr;
    // The sheet frame whose parts make up the body; none for a picture of its own.
    std::unique_ptr<ZR_ENGINE::ZR_Frame> bodyFrame;
    g2d::Sprite* sprShadow = nullptr;
    g2d::Sprite* sprGlowShadow = nullptr;
    g2d::Sprite* sprSkillOn = nullptr;
    g2d::Sprite* fxAppear = nullptr;
    std::array<g2d::Sprite*, BAR_PIECES> hpBar{};
    GxLabelNumber* lblHP = nullptr;
    GxLabelNumber* lblMaxHP = nullptr;
    g2d::Sprite* sprHpDivide = nullptr;
    g2d::LabelAtlas* lblPower = nullptr;
    std::array<g2d::LabelAtlas*, DAMAGE_LABELS> lblDamage{};
    // Monsters: turns to their next blow; cards with a skill: turns until it is ready.
    g2d::LabelTTF* lblTurn = nullptr;
    static constexpr int TAG_SKILL_TURN_ICON = 100;

  private:
    void showPowerNumber(int value);
    void buildBody();
    // The fighter's picture, from its sheet frame when it has one (kept in bodyFrame).
    g2d::Sprite* makeBody();
    g2d::Sprite* sheetBody(const BodyPicture& picture);
    void buildShadows();
    void buildCores();
    void buildMonsterBar();
    void buildHpNumbers();
    void buildPowerLabel();
    void buildDamageLabels();
    // The layer the loose pieces belong to; they join it once it is known.
    g2d::Node* pieceLayer() const;
    void attachPieces();
    void placePieces(const g2d::Vec2& point);
    void showHpNumbers();
    void releasePresentation();
    // Every piece the fighter keeps a reference to.
    void forEachPiece(const std::function<void(g2d::Node*)>& visit) const;
    void buildTurnLabel();
    void showAttackTurn();
    void refreshAttackTurn();
    void placeTurnLabel(const g2d::Vec2& point);
    void initSkillFx();
    void restartParticles(g2d::ParticleSystemQuad* particles, int depth);
    void emptyFighter();
    void markDoomedTargets();
    void startSkillAttack(int skillState, int normalFactor, int superFactor);
    void tickMonsterTurn();
    void dealToMonster(Unit* target, std::int32_t damage);
};

}  // namespace KRV
