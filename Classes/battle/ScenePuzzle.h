#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleModifiers.h"
#include "battle/BoardCell.h"
#include "battle/PuzzleSceneBase.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Types.h"

namespace g2d {
class LabelAtlas;
class Layer;
class LayerColor;
class Scene;
class Sprite;
}  // namespace g2d

namespace ZR_ENGINE {
class ZR_Frame;
class ZR_Sprite;
}  // namespace ZR_ENGINE

namespace KRV {

class Block;
class Unit;
struct FighterCard;
struct PvpCardEntry;

// The battle screen: the field with the fighters above and the hexagonal board below. A battle takes
// its inputs from the statics below, set by the screen that starts it; the set-up lives in
// ScenePuzzle.cpp and the loop in the sources that follow it.
class ScenePuzzle : public PuzzleSceneBase {
  public:
    // --- modes and sizes ---------------------------------------------------------------------------
    static constexpr int MODE_QUEST = 0;
    static constexpr int MODE_RAID = 1;
    static constexpr int MODE_DEVIL = 2;
    static constexpr int MODE_WORLD_BOSS = 3;
    static constexpr int MODE_PVP = 4;
    static constexpr int MODE_DAILY = 5;
    static constexpr int MODE_REWARD_ONLY = 6;

    static constexpr int MAX_AREAS = 6;
    static constexpr int ENEMIES_PER_AREA = 4;
    static constexpr int ENEMY_ID_COUNT = MAX_AREAS * ENEMIES_PER_AREA;
    static constexpr int UNIT_SLOTS = 8;
    static constexpr int RESERVE_COUNT = (MAX_AREAS - 1) * ENEMIES_PER_AREA;
    static constexpr int BOARD_COUNT = 2;
    static constexpr int RAIL_INDEX_COUNT = 120;
    static constexpr int RAIL_NORMAL_COUNT = 480;
    static constexpr int HUGE_SIZE = 3;
    static constexpr float TICK_INTERVAL = 0.02f;
    static constexpr float PVP_HP_FACTOR = 1.5f;
    static constexpr int TUTORIAL_MONSTER_ATK = 150;
    static constexpr int TUTORIAL_MONSTER_HP = 1200;
    static constexpr int TUTORIAL_MONSTER_TURN = 3;
    // Children of the stage banner that the tests and the area change look up.
    static constexpr int kBannerAreaTag = 171;
    static constexpr const char* kBannerTextName = "bannerText";

    using BoardColumns = std::array<std::array<Block*, BoardCell::kRows>, BoardCell::kColumns>;
    using Board = std::array<BoardColumns, BOARD_COUNT>;
    using UnitSlots = std::array<Unit*, UNIT_SLOTS>;

    // --- the battle's inputs and shared state (statics) ---------------------------------------------
    static int gameMode;
    static int stageID;
    static std::array<int, ENEMY_ID_COUNT> enemyCardID;
    static int totalArea;
    static std::array<int, MAX_AREAS> itemType;
    static std::array<int, MAX_AREAS> itemValue;
    static int hellStamina;
    static bool isSpecialDamage;
    static int wbSpecialDamageX;
    static bool raidFirstAttack;
    static bool isSpecialTime;
    static int wbSpecialTimeDamageX;
    static int curCombo;
    static int hellGateDamage;
    static ScenePuzzle* scenePuzzle;
    static UnitSlots userUnit;
    static UnitSlots enemyUnit;
    static std::array<g2d::Vec2, UNIT_SLOTS> POS_PUZZLE_UNIT_USER;
    static std::array<g2d::Vec2, UNIT_SLOTS> POS_PUZZLE_UNIT_ENEMY_S;
    static std::array<int, RAIL_INDEX_COUNT> railIndex;
    static std::array<int, RAIL_NORMAL_COUNT> railNromal;

    static g2d::Scene* scene();
    static ScenePuzzle* create();
    static ScenePuzzle* getInstance() { return scenePuzzle; }
    static void clearTreasure();
    // Every static back to its first value (tests).
    static void resetStatics();
    // The number of areas a battle of this mode has; kept to what enemyCardID can hold.
    static int checkedAreaCount(int gameMode, int recordCount);
    static bool isBossStage(int stageIndex) { return stageIndex % 6 == 0; }
    static std::string musicFor(int gameMode, int world);
    static int fieldFrameFor(int gameMode, int stageBackground, bool devilHard);

    ~ScenePuzzle() override;

    // --- screen life ---------------------------------------------------------------------------------
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    // --- set-up steps --------------------------------------------------------------------------------
    void initData();
    void initField(int a, int b, int tint);
    void initUnit();
    // Board geometry and generation join with the loop; the set-up only prepares the container.
    void initBoard();

    // --- the loop (defined with the state machine) ---------------------------------------------------
    void tick(float dt);
    void setState(int state);
    int getState() const { return m_state; }

    // --- party health ----------------------------------------------------------------------------------
    void damageParty(std::int32_t damage);
    void damageParty_E(std::int32_t damage);
    void onMonsterAttack(Unit* monster);

    // --- read by the fighters and the tests ----------------------------------------------------------
    const BattleModifiers& modifiers() const { return m_modifiers; }
    BattleModifiers& modifiers() { return m_modifiers; }
    int userCount() const { return m_userCount; }
    int enemyCount() const { return m_enemyCount; }
    int areaIndex() const { return m_areaIndex; }
    std::int64_t partyHP() const { return m_partyHP; }
    std::int64_t partyHpMax() const { return m_partyHpMax; }
    std::int64_t enemyHP() const { return m_enemyHp; }
    bool jobInParty(int job) const { return job >= 1 && job <= 4 && m_jobInParty[job - 1]; }
    Unit* reserveUnit(int index) const;
    const Board& board() const { return m_board; }
    bool inTutorial() const { return m_inTutorial; }
    bool isBossTurned() const { return m_wbTurned; }
    g2d::Layer* stageBanner() const { return m_stageBanner; }
    float enemyOffsetX() const { return m_enemyOffsetX; }
    bool hasBoardSheet() const { return m_sprBoard != nullptr; }

  protected:
    ScenePuzzle();

  private:
    // --- entering ----------------------------------------------------------------------------------
    void resetModeStatics();
    void loadFrameFiles();
    void prepareTutorial();
    void addPauseButton();
    void startStageBanner();
    void addBannerPlate(g2d::Layer* banner);
    void addBannerStageNumber(g2d::Layer* banner);
    std::string bannerText() const;
    void playMusic();

    // --- field ---------------------------------------------------------------------------------------
    void buildFieldCopies();
    void scrollFieldLayers(ZR_ENGINE::ZR_Frame* copy);
    void releaseField();
    void addAimSprites();

    // --- units -----------------------------------------------------------------------------------------
    void placeUserSlots();
    void placeEnemySlots();
    void buildParty();
    std::vector<FighterCard> partyCards();
    void addPartyFighter(const FighterCard& card, int slot, UnitSlots& slots, int side);
    static std::optional<FighterCard> pvpFighterCard(const PvpCardEntry& listed);
    void addOpponentFighters();
    void buildBoss(bool worldBoss);
    void buildAreaMonsters();
    Unit* buildMonster(int monsterId, int slot);
    void settlePartyHealth(std::int64_t total);
    // The screen owns every fighter it builds; the static slots only point at them.
    Unit* adoptUnit(Unit* unit);
    void chooseBossFacing();

    // --- leaving -------------------------------------------------------------------------------------
    void releaseBoard();
    void releaseUnits();

    // --- field ---------------------------------------------------------------------------------------
    ZR_ENGINE::ZR_Sprite* m_sprBoard = nullptr;
    std::unique_ptr<ZR_ENGINE::ZR_Sprite> m_ownedBoardSheet;
    g2d::Sprite* m_sprBoardBg = nullptr;
    int m_fieldFrame = 0;
    std::array<std::unique_ptr<ZR_ENGINE::ZR_Frame>, 2> m_fieldHalf;
    std::array<g2d::Color3B, 4> m_fieldTint{};
    std::array<g2d::Sprite*, 4> m_sprAim{};
    Unit* m_aimedUnit = nullptr;
    float m_enemyOffsetX = 320;
    bool m_showFriendRequest = false;
    g2d::LayerColor* m_layerFlash = nullptr;
    g2d::Layer* m_stageBanner = nullptr;

    // --- party ---------------------------------------------------------------------------------------
    int m_userCount = 4;
    int m_enemyCount = UNIT_SLOTS;
    std::array<bool, 4> m_jobInParty{};
    std::int64_t m_partyHpTotal = 0;
    std::int64_t m_partyHpMax = 0;
    std::int64_t m_partyHP = 0;
    std::int64_t m_partyHpShown = 0;

    // --- opponent ------------------------------------------------------------------------------------
    std::int64_t m_enemyHpTotal = 0;
    std::int64_t m_enemyHpMax = 0;
    std::int64_t m_enemyHp = 0;
    std::int64_t m_enemyHpShown = 0;

    // --- reserve and board ---------------------------------------------------------------------------
    std::array<Unit*, RESERVE_COUNT> m_reserveUnit{};
    std::vector<g2d::RefPtr<Unit>> m_ownedUnits;
    Board m_board{};
    int m_boardIndex = 0;
    std::vector<Block*> m_chainBlocks;

    // --- state ---------------------------------------------------------------------------------------
    int m_state = 0;
    int m_stateTick = 0;
    int m_areaIndex = 0;
    int m_areaArrivals = 0;

    // --- counters and battle-wide terms --------------------------------------------------------------
    BattleModifiers m_modifiers;
    int m_timeBombTurns = 0;

    // --- tutorial and world boss ---------------------------------------------------------------------
    bool m_inTutorial = false;
    int m_tutorialStep = 0;
    bool m_comboTutorial = false;
    bool m_tutoFeverAttack = true;
    bool m_wbTurned = false;
};

}  // namespace KRV
