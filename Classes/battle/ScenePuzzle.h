#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleModifiers.h"
#include "battle/BlockGenerator.h"
#include "battle/BoardCell.h"
#include "battle/ChainRules.h"
#include "battle/FighterRecords.h"
#include "battle/OpponentAI.h"
#include "battle/PuzzleDataSource.h"
#include "battle/PuzzleSceneBase.h"
#include "battle/Unit.h"
#include "data/model/RaidListModel.h"
#include "net/HttpRequest/WorldBossBattleCounters.h"
#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/Forward.h"
#include "ui/GxLabelNumber.h"

class SetEffect;

namespace ZR_ENGINE {
class ZR_Animation;
class ZR_Frame;
class ZR_Sprite;
}  // namespace ZR_ENGINE

class HttpConnector;

namespace KRV {

class Block;
struct FighterCard;
struct PvpCardEntry;

// The battle screen: the field with the fighters above and the hexagonal board below. A battle takes
// its inputs from the statics below, set by the screen that starts it; the set-up lives in
// ScenePuzzle.cpp and the loop in the sources that follow it.
// Sections and their sources:
//   set-up and leaving                 ScenePuzzle.cpp
//   loop and states                    ScenePuzzleLoop.cpp, ScenePuzzleTurns.cpp
//   board and generation               ScenePuzzleBoard.cpp
//   touch and chains                   ScenePuzzleTouch.cpp
//   clearing, gravity                  ScenePuzzleClear.cpp, ScenePuzzleGravity.cpp
//   field, pools, HUD                  ScenePuzzleField.cpp, ScenePuzzleHud.cpp
//   clear effects                      ScenePuzzleClearEffects.cpp
//   obstacles and special blocks       ScenePuzzleGimmicks.cpp
//   board effects, smoke and the craft ScenePuzzleBoardEffects.cpp
//   tools and the no-move board        ScenePuzzleTools.cpp
//   exits and server calls             ScenePuzzleExits.cpp
//   battle dialogs                     ScenePuzzleDialogs.cpp
//   fever and rage                     ScenePuzzleFever.cpp
//   unit skills                        ScenePuzzleSkills.cpp
//   skill blocks                       ScenePuzzleSkillBlocks.cpp
//   card sets                          ScenePuzzleCardSets.cpp
//   in-battle tutorial                 ScenePuzzleTutorial.cpp
//   player against player: the opening and the end   ScenePuzzleTurns.cpp
//   the opponent's moves               ScenePuzzleAI.cpp (the search and scores in OpponentAI)
//   battle skills, battle items        ScenePuzzleBattleSkills.cpp, ScenePuzzleBattleItems.cpp
// The world-boss turn counters live on the battle so the turn replies can fold into the live fight.
class ScenePuzzle : public PuzzleSceneBase, public WorldBossBattleCounters {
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
    // The frame laid over the top of the screen, its pool bars and scores.
    static constexpr const char* kTopBarName = "boardTopBox";
    // Each layer of the scrolling field backdrop.
    static constexpr const char* kFieldLayerName = "fieldLayer";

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
    // The screen's size in points, as the battle lays itself out.
    static g2d::Size winSize();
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

    // --- loop, board, touch ---------------------------------------------------------------------------
    // The state machine (ScenePuzzleLoop.cpp).
    static constexpr int STATE_AREA_LOCKS = 1;
    static constexpr int STATE_BOSS_MEETING = 2;
    static constexpr int STATE_BOSS_CLEAR = 3;
    static constexpr int STATE_NEW_MONSTER = 4;
    static constexpr int STATE_PLAYER_TURN = 5;
    static constexpr int STATE_HAMMER = 7;
    static constexpr int STATE_BRUSH = 8;
    static constexpr int STATE_SHIFT = 9;
    static constexpr int STATE_AFTER_CLEAR = 12;
    static constexpr int STATE_ARRIVAL = 14;
    static constexpr int STATE_ATTACK = 15;
    static constexpr int STATE_TURN_END = 16;
    static constexpr int STATE_TURN_OVER_REPLY = 17;
    static constexpr int STATE_ENEMY_TURN = 21;
    static constexpr int STATE_AREA_CLEARED = 22;
    static constexpr int STATE_TREASURE = 23;
    static constexpr int STATE_WALK = 24;
    static constexpr int STATE_COMBO_TUTORIAL = 25;
    static constexpr int STATE_FEVER = 27;
    static constexpr int STATE_VICTORY = 29;
    static constexpr int STATE_DEFEAT = 30;
    static constexpr int STATE_PARTY_WIPED = 31;
    static constexpr int STATE_OPPONENT_TURN = 39;
    static constexpr int TAG_COMBO = 290;
    static constexpr int TAG_COMBO_NUMBER = 291;
    enum class Outcome { None, Victory, Defeat };

    void tick(float dt);
    void timerPerformed();
    void setState(int state);
    int getState() const { return m_state; }
    int stateTick() const { return m_stateTick; }
    bool getEnableBoard() const;
    void setIsEnableBoard(bool enable);
    // 1 while the fight in the area goes on; 0 once the area is over or the party beaten.
    int resultAction();
    // 1 when a board effect was started, 0 when the attack phase started.
    int checkPreEffect();
    Outcome outcome() const { return m_outcome; }
    bool isTickScheduled() const { return m_tickScheduled; }
    // False while the battle is paused.
    bool isRunning() const { return m_running; }
    // The pause button's menu on the battle layer.
    static constexpr int TAG_PAUSE_BUTTON = 31;
    static constexpr int PAUSE_TOUCH_PRIORITY = -128;
    void setCheckBattleSkill(bool running) { m_isCheckBattleSkill = running; }

    // Board geometry and block generation (ScenePuzzleBoard.cpp).
    static GenerationStage generationStage;
    void initBlockData();
    void createBlock(int kind, int column, int row, bool advanced);
    void fillBoard();
    void resetSpecialBlockData();
    void resetRageBlockData();
    Block* createSpecialBlock(int column, int row, int kind);
    void makeSpecialBlock(int kind, int count, std::int64_t cells, bool withEffect);
    Block* changeBlock(bool isStatus, int code, int count, int level, std::int64_t cells, Unit* unit,
                       bool withEffect);
    Block* getLocatedBlock(const g2d::Vec2& point) const;
    bool getIsNeighborBlock(const Block* a, const Block* b) const;
    std::vector<Block*> getNeighborBlock(const Block* block) const;
    const BlockGenerator& generator() const { return m_generator; }
    int railNumber() const { return m_railNumber; }
    int boardIndex() const { return m_boardIndex; }
    void setRageFill(int fill) { m_rageFill = fill; }

    // Touch and chains (ScenePuzzleTouch.cpp). The engine's callbacks only record the touch (design
    // points); the tick works on it.
    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;
    void ccTouchesMoved(const std::vector<g2d::Touch*>& touches) override;
    void ccTouchesEnded(const std::vector<g2d::Touch*>& touches) override;
    void recordTouchBegan(const g2d::Vec2& point);
    void recordTouchMoved(const g2d::Vec2& point);
    void recordTouchEnded(const g2d::Vec2& point);
    void touchBeganPerformed();
    void touchMovedPerformed();
    void touchEndedPerformed();
    void initTouch();
    void selectBlock(Block* block);
    bool chainBlock(Block* block);
    void cancelChain();
    bool isInChain(const Block* block) const;
    bool isSelectableBlock(const Block* block) const;
    bool getIsChainBlock(const Block* block) const;
    bool checkExistChain() const;
    void highlightPossibleBlockAsChain();
    void dehighlightPossibleBlockAsChain();
    void setPoints(const std::vector<Block*>& chain);
    void resetPoints();
    int getAngle(const Block* a, const Block* b) const;
    void swapBlock(Block* a, Block* b);
    bool isTracing() const { return m_isTracing; }
    ChainRules::Marks chainMarks() const { return m_chainMarks; }
    int blackHoleLeft() const { return m_blackHoleLeft; }
    // The dropped treasure waiting for its tap; none otherwise.
    g2d::Sprite* treasureSprite() const { return m_treasureSprite.get(); }

  private:
    // Per-state work of the tick.
    void runStateHandler();
    void enterStateEffects(int state);
    bool stateCounts() const;
    void handleAreaLocks();
    void handleAfterClear();
    void handleArrival();
    void showReadySkillIcons();
    // The boss meeting of the area reached, if it has one; true once its dialog is open.
    bool meetQuestBoss();
    bool meetCastleBoss();
    void noticeHealMonster();
    // The last enemy standing in slots 3 down to 0, or none.
    Unit* lastFieldEnemy() const;
    // The boss-clear dialog of a boss area's end; true once it is open.
    bool clearAreaBoss();
    void handleAttackPhase(UnitSlots& side, int slots, bool opponent);
    void endPlayerAttackPhase();
    void endOpponentAttackPhase();
    void handleTurnEnd();
    void handleEnemyTurn();
    void startEnemyAction();
    void handleAreaCleared();
    void runPartyOff();
    void handleTreasure();
    void handleVictory();
    void handleDefeat();
    void handlePvpEnd(bool won);
    void zeroWorldBossDamage(bool showZero);
    void countDownFighterSkills(UnitSlots& side, int slots);
    void showWipeLayer();
    void stopTick();
    // Board helpers.
    Block*& cellOf(int column, int row) { return m_board[m_boardIndex][column][row]; }
    Block* cellOf(int column, int row) const { return m_board[m_boardIndex][column][row]; }
    int pieceForKind(int kind);
    int typeForPiece(int code);
    Block* plainOrGimmick(int type, int column, int row, bool advanced);
    void chooseRefillRail();
    void fillEmptyCells();
    void tintNewBlock(Block* block);
    Block* changeListedBlocks(bool isStatus, int code, int count, int level, std::int64_t cells, Unit* unit,
                              bool withEffect);
    Block* changeRandomBlocks(bool isStatus, int code, int count, int level, Unit* unit);
    void layStatusOn(Block* block, int status, int level, Unit* unit, bool withEffect);
    // Touch helpers.
    bool tutorialAllowsStart(const Block* block);
    bool tutorialAllowsBlock(const Block* block) const;
    void touchFighter(const g2d::Vec2& point);
    void shortenChainTo(Block* block);
    void updateChainCounts();
    void tintBoard(std::uint8_t shade);
    void drawChainLine(const std::vector<Block*>& chain);
    void placeBlackHoleTargets(const std::vector<Block*>& chain);

    // Steps the later parts of the battle fill (ScenePuzzlePending.cpp).
    // A raid's or world boss's turn is counted on the server when the party's attacks end.
    void sendTurnOver();

    BlockGenerator m_generator;
    int m_railNumber = 0;
    int m_drawPosition = 0;
    int m_rageFill = 0;
    int m_refillDepth = 0;
    std::array<bool, BOARD_COUNT> m_firstFill{true, true};
    int m_gimmickOn = 0;
    int m_gimmickCount = 0;
    int m_gimmickCountdown = 0;
    bool m_isCheckBattleSkill = false;
    bool m_tickScheduled = false;
    bool m_toolTurn = false;
    bool m_smokePending = false;
    bool m_smokeActive = false;
    bool m_shieldHit = false;
    bool m_isBackAttack = false;
    bool m_specialTimeReady = false;
    bool m_opponentTurn = false;
    int m_firstMover = 0;
    int m_turnCount = 0;
    bool m_battleSkillShield = false;
    bool m_battleSkillDamageDown = false;
    int m_damageDownPercent = 0;
    // A side's turn begins: the turn is set and the first mover's turns are counted. False when the
    // side was already in its turn (back from a skill or an attack).
    bool beginSideTurn(int turn);
    bool m_healNoticeShown = false;
    bool m_running = true;  // false while the pause menu holds the battle
    Outcome m_outcome = Outcome::None;
    g2d::Vec2 m_touchBeganPoint, m_touchMovedPoint, m_touchEndedPoint;
    bool m_touchBegan = false;
    bool m_touchMoved = false;
    bool m_touchEnded = false;
    bool m_isTracing = false;
    ChainRules::Marks m_chainMarks;
    Block* m_lastSelected = nullptr;
    bool m_blackHoleMode = false;
    int m_blackHoleLeft = 0;
    int m_blackHoleTotal = 0;
    int m_treasureNumber = 0;
    g2d::RefPtr<g2d::Sprite> m_treasureSprite;

  public:
    // --- party health ----------------------------------------------------------------------------------
    void damageParty(std::int32_t damage);
    void damageParty_E(std::int32_t damage);
    void onMonsterAttack(Unit* monster);
    // While the party's shield is up it takes a monster's blow whole (and drops after the enemy turn).
    bool shieldTakesBlow();
    bool isShieldUp() const { return m_shieldUp; }
    void raiseShield() { m_shieldUp = true; }
    // The world boss's stomp smashes blocks of the board.
    void hellBustBlocks();
    // The server counted a raid's or world boss's turn.
    void ncbTurnOver(const std::string& error, const Json::Value& data);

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
    // The world boss's chain gauge: chains cleared since the last fever against the target.
    struct ComboGauge {
        int count = 0;
        int target = 0;
        g2d::RefPtr<g2d::Sprite> frame;
        g2d::RefPtr<g2d::Sprite> caption;
        g2d::RefPtr<g2d::Sprite> feverIcon;  // the glow, hidden until the gauge is full
        g2d::RefPtr<g2d::Sprite> bar;
    };
    const ComboGauge& comboGauge() const { return m_comboGauge; }
    // Every clear fills the world boss's chain gauge by one.
    void countClearOnGauge();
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
    // The banner of a later area: its plate, the area reached of all, and its own stay.
    void startAreaBanner();
    void addAreaBannerPlate(g2d::Layer* banner);
    void addBannerAreaCounter(g2d::Layer* banner, int area);
    void slideBanner(g2d::Layer* banner, float stay);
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
    int m_timeBombTurns = -1;  // -1: no time bomb on the field

    // --- tutorial and world boss ---------------------------------------------------------------------
    bool m_inTutorial = false;
    int m_tutorialStep = 0;
    int m_pendingTutorialStep = 0;  // the step the treasure tip returns to
    bool m_comboTutorial = false;
    bool m_tutoFeverAttack = true;
    bool m_wbTurned = false;
    ComboGauge m_comboGauge;

    // --- clearing, gravity, presentation, field -------------------------------------------------------
  public:
    // A pool's bar as shown: the fills as fractions of the bar, the number and the nodes showing them.
    struct PoolBar {
        float fill = 1;   // the normal and the low fill
        float trail = 1;  // where the trailing fill is heading
        float flash = 1;  // where the flash fill is heading
        bool low = false;
        std::string text;
        g2d::RefPtr<g2d::Sprite> normalFill;
        g2d::RefPtr<g2d::Sprite> lowFill;
        g2d::RefPtr<g2d::Sprite> trailFill;
        g2d::RefPtr<g2d::Sprite> flashFill;
    };

    // Clearing (ScenePuzzleClear.cpp).
    void clearSelectedBlock();
    void removeBlock(Block* block, bool flag);
    void popBubble(Block* block);
    void createAdvancedBlock(int type);
    // Puts a block into its own cell of the board in play; a block already there is destroyed.
    void putBlock(Block* block);
    std::vector<Block*>& chainBlocks() { return m_chainBlocks; }
    const std::vector<Block*>& skillBlocks() const { return m_skillBlocks; }
    int pendingAdvanced() const { return m_pendingAdvanced; }
    int turnBlocks() const { return m_turnBlocks; }
    bool isSecondPass() const { return m_secondPass; }

    // Gravity and the floor (ScenePuzzleGravity.cpp).
    int getBlankRow(int column) const;
    int getRowFloor(int column) const;
    // Lets every loose block fall to the lowest empty cell of its column.
    void closeBoardGaps();
    void findBlockFloorDown();
    void removeBlockFloorDown(Block* block);
    int holyWaterLevel() const { return m_holyWaterLevel; }
    int bloodWaterPending() const { return m_bloodWaterPending; }
    bool shieldPending() const { return m_shieldPending; }

    // Field, pools and targeting (ScenePuzzleField.cpp).
    void moveField();
    void stopField();
    void tickMoveEndField();
    void appearUnits();
    void rePositionUnits();
    int animateField() { return 1; }
    void removeFieldObject();
    void effectField_BatEye();
    void effectField_Firefly();
    void enableBossStage(bool on);
    void highlightStage();
    void dehighlightStage() {}
    void highlightUnit() {}
    void showFaceCut(Unit*) {}
    void hideFaceCut(Unit*) {}
    void hideAllFaceCut() {}
    void healParty(std::int64_t amount);
    void healParty_E(std::int64_t amount);
    // The bar and flash that follow a blow to a pool.
    void showPartyDamage();
    void showPartyDamage_E();
    void setHealthBar(int percent);
    void setHealthBar_E(int percent);
    void drainHP(int side, int amount);
    void cbDrainHP(float delay);
    void showDevilAttack(float delay);
    void addDevilStrikes(float devils, float skulls);
    Unit* getTarget(const Unit* fighter) const;
    void setAim(Unit* monster);
    Unit* getLocatedUnit(const g2d::Vec2& point) const;
    Unit* aimedUnit() const { return m_aimedUnit; }
    std::int64_t partyHpShown() const { return m_partyHpShown; }
    std::int64_t enemyHpMax() const { return m_enemyHpMax; }
    const PoolBar& partyBar() const { return m_partyBar; }
    const PoolBar& enemyBar() const { return m_enemyBar; }
    bool isFieldMoving() const { return m_fieldMoving; }

  private:
    Block* blockAt(const BoardCell& cell) const;
    void dropShortChain();
    // The chain is let go: its blocks unchained, the listed fighters' chain power cleared, the path
    // display redrawn.
    void releaseChain(UnitSlots& fighters, int slots);
    bool tutorialLetsClearGoOn();
    void showComboCount();
    void clearChainBlock(Block* block);
    void popNeighbourBubbles(Block* block);
    void finishClearPass();
    void swallowBlackHoleChain();
    void cbBlackHoleClear();
    void refuseBlackHoleChain();
    void chargeSoldering(Block* block);
    void burnPowerUpFire(Block* block);
    void wakeDebuff(Block* block);
    void showIgnored(Block* block);
    void playBreakEffect(Block* block, const char* firstFrame, const char* format, int lastFrame,
                         float delay);
    void showComboBonusCaption(Block* block);
    int movingSideScore(int type) const;
    UnitSlots& movingSide();
    void walkPartyOut();
    void bringAreaFighter(int slot);
    void arriveAtFirstArea();
    void fillBothBoardsAndDrawFirstTurn();
    void refreshPoolText(bool opponent);
    void flyDrainParticle(Unit* fighter, const g2d::Vec2& end);
    void strikePartyPool(float share);
    void showComboGauge();
    void addComboGauge();

    std::vector<Block*> m_skillBlocks;
    bool m_secondPass = false;
    int m_pendingAdvanced = 0;
    int m_turnBlocks = 0;
    int m_holyWaterLevel = 0;
    int m_bloodWaterPending = 0;
    bool m_shieldPending = false;
    bool m_shieldUp = false;
    int m_drainAmount = 0;
    int m_drainSide = 0;
    float m_devilStrikes = 0;
    float m_skullStrikes = 0;
    g2d::RefPtr<g2d::Sprite> m_timeBombSprite;
    g2d::RefPtr<g2d::Sprite> m_sprDamageFlash;
    PoolBar m_partyBar;
    PoolBar m_enemyBar;
    bool m_fieldMoving = false;

    // --- clear effects ---
  public:
    // A cell that doubles the chain's count for its fighter, with the frame that marks it; the frame's
    // child of tag 10 lights while a chain runs over the cell.
    struct DoubleDamageCell {
        int column = 0;
        int row = 0;
        g2d::RefPtr<g2d::Sprite> frame;
    };
    static constexpr int TAG_DOUBLE_DAMAGE_MARKER = 10;
    // Names of the passing effect nodes, for whoever looks for them on the battle layer.
    static constexpr const char* kBreakBurstName = "breakBurst";
    static constexpr const char* kPowerCoreName = "powerCore";
    static constexpr const char* kCoreTrailName = "coreTrail";
    static constexpr const char* kDoubleDamageTextName = "doubleDamageText";
    static constexpr const char* kDamagePreviewName = "damagePreview";

    // The burst of light where a block breaks; colour -1 takes the block's own.
    void showBreakParticle(Block* block, int colour);
    // A broken colour block sends a power core to every fighter of its colour on the moving side.
    void breakBlockParticle(Block* block);
    // A core has reached the fighter: its power against its target is worked out and shown.
    void showPower(g2d::Node* node, Unit* fighter);
    void gainPower(g2d::Node* node, g2d::Node* target);
    // The "x2" caption of a clear while the party rages; the world boss's multiplier caption.
    void showRageDamage();
    void showSpecialDamage();
    std::vector<DoubleDamageCell>& doubleDamageCells() { return m_doubleDamageCells; }
    bool isDoubleDamageCell(int column, int row) const;

    // Effect sprites kept per board cell (index column * 5 + row), built once with the board and
    // hidden until a chain, a skill or a black hole uses them.
    static constexpr int kEffectCells = BoardCell::kColumns * BoardCell::kRows;
    static constexpr int kChainLinePieces = 4;  // end, 60-degree bend, 120-degree bend, straight
    static constexpr int kTargetMarks = 10;
    static constexpr int TAG_TARGET_INNER = 1;
    void initBlockParticle();
    void initFxBlock();
    // The spinning particle under a block taken into the chain; one per cell.
    void showBlockParticle(Block* block);
    void hideBlockParticle(Block* block);
    g2d::Sprite* blockParticle(int column, int row) const;
    g2d::Sprite* swordSlash(int column, int row, bool right) const;
    g2d::Sprite* chainLinePiece(int column, int row, int piece) const;
    g2d::Sprite* arrowFx(int column, int row) const;
    g2d::Sprite* targetMark(int index) const;
    // Callbacks that effect sequences run.
    void cardGlowFadeInOut(g2d::Node* node, g2d::Node* target);
    // One puff of dust at a running fever card's sprite.
    void cbMakeDust(g2d::Node* node, g2d::Node* feverCard);
    void cbBattleSound(g2d::Node* node);
    void soundSmoke();
    void soundTimeBombAttack();
    void soundHollyAttack();
    void soundBloodHeal();

  private:
    using CellSprites = std::array<g2d::RefPtr<g2d::Sprite>, kEffectCells>;
    // -1 for a place outside the seven columns and five rows.
    static int effectCell(int column, int row);
    static g2d::Sprite* cellSprite(const CellSprites& sprites, int column, int row);
    g2d::Sprite* addCellSprite(const std::string& frameName, int column, int row, int depth);
    void hideDoubleDamageMarkers();
    void showDoubleDamageText(Block* block);
    void showPowerOfChainedFighters();
    void showDamagePreview();
    void flyPowerCore(Block* block, Unit* fighter);
    void popDamageCaption(const char* frameName);
    // Takes a block off every list and the board and destroys it, without any effect.
    void destroyBlock(Block* block);
    std::uint32_t nextEffectSeed() { return ++m_effectDraws; }

    std::vector<DoubleDamageCell> m_doubleDamageCells;
    std::uint32_t m_effectDraws = 0;
    CellSprites m_sprBlockParticle;
    CellSprites m_sprSwordLeft;
    CellSprites m_sprSwordRight;
    std::array<std::array<g2d::RefPtr<g2d::Sprite>, kChainLinePieces>, kEffectCells> m_sprChainLine;
    CellSprites m_sprArrowFx;
    std::array<g2d::RefPtr<g2d::Sprite>, kTargetMarks> m_sprTarget;

    // --- set-up and field presentation ---
  public:
    // Effects a quest field can carry, chosen by the field's "bg" value.
    static constexpr int FIELD_EFFECT_NONE = 0;
    static constexpr int FIELD_EFFECT_FIREFLY = 1;
    static constexpr int FIELD_EFFECT_BAT_EYE = 2;
    // Names of the children the screen looks up again.
    static constexpr const char* kFieldEffectName = "fieldEffect";
    static constexpr const char* kCardSetTitleName = "cardSetTitle";
    static constexpr const char* kCardSetBarName = "cardSetBar";

    static int fieldEffectFor(int gameMode, int background);
    // The camera tilt, in degrees, that lays the field's front layer flat as a ground.
    static float groundTiltDegrees();
    // Shows the names of the card sets in force when the party first reaches the field.
    void displayCardSet();
    // The friend dialog's farewell hides the friend's pictures on the field.
    void hideFriendCard();
    g2d::LabelAtlas* poolLabel(bool opponent) const {
        return opponent ? m_enemyPoolLabel.get() : m_partyPoolLabel.get();
    }
    g2d::Sprite* damageFlash() const { return m_sprDamageFlash.get(); }
    g2d::Node* friendCard() const { return m_friendCard.get(); }
    g2d::Sprite* friendCardShadow() const { return m_friendCardShadow.get(); }
    g2d::LabelAtlas* areaNumberLabel() const { return m_areaNumberLabel.get(); }

    // A side's name and attack change under its bar in a player-against-player battle: the buff icon,
    // the number and the sign show only while the side's attack is raised.
    struct SideCaption {
        g2d::RefPtr<g2d::LabelTTF> nickname;
        g2d::RefPtr<g2d::Sprite> buffIcon;
        g2d::RefPtr<GxLabelNumber> attackNumber;
        g2d::RefPtr<g2d::Sprite> attackSign;
    };
    static constexpr int kPvpAttackShownAtStart = 300;
    void SetChangeAttckText(int value);
    void SetChangeAttckText_E(int value);
    const SideCaption& sideCaption(bool opponent) const { return opponent ? m_enemyCaption : m_partyCaption; }

    // The world boss's running damage and cleared blocks of this battle.
    void showWorldBossLog();
    g2d::LabelAtlas* worldBossDamageLabel() const { return m_wbDamageLabel.get(); }
    g2d::LabelAtlas* worldBossBlockLabel() const { return m_wbBlockLabel.get(); }

    // The lighting over a boss stage; enableBossStage switches it.
    void showBossStageLight(bool on);
    ZR_ENGINE::ZR_Animation* bossStageAnimation() const { return m_bossStageAnimation.get(); }

    // Parks the board of the side that does not move first off the screen, beside its resting place.
    static constexpr float kParkedBoardShift = 350;
    void InitBattleBlockPos();
    // Whose turn it is (0 the player, 1 the opponent); it is also the board in play.
    int GetTurn() const { return m_boardIndex; }
    void SetTurn(int turn);
    // Turns of the side that moved first: 0 at the coin toss, 1 from that side's first turn.
    int GetTurnCount() const { return m_turnCount; }
    int firstMover() const { return m_firstMover; }
    void drawFirstMover(int first);
    // At a change of turn the board of the side that ends slides off and the other one comes back;
    // the banner naming the side whose turn begins follows.
    void MoveBattleBlockPos();
    void displayWhoTurn(float);
    // A hit in this battle after the turn's shield and damage-down skills; the drain of the turn's
    // skills follows every hit.
    std::int32_t guardByBattleSkills(std::int32_t damage) const;
    void cbChangeBattleSkillStat_AfterTurn(std::int32_t damage);
    static constexpr const char* kWhoTurnBannerName = "whoTurn";

    // Takes the pictures built from sheets off the screen before it goes.
    void releasePresentation();

  private:
    struct PoolBarArt;
    void addFieldPresentation();
    void startFieldEffect();
    void layFieldGround();
    void forgetFieldGround();
    void addDamageFlash();
    void addPoolBars();
    void addPoolBar(PoolBar& bar, const PoolBarArt& art);
    g2d::LabelAtlas* addPoolLabel(const g2d::Vec2& at, const g2d::Vec2& anchor);
    void addAreaCounter(float barY);
    void showPoolText(bool opponent);
    void showAreaNumber();
    void addFriendCard();
    void bringFriendCard();
    void releaseFriendCard();
    void addSideCaption(SideCaption& caption, const std::string& name, float barY, bool opponent);
    void showAttackChange(SideCaption& caption, int value, bool opponent);
    void addWorldBossCounters(float barY);
    g2d::LabelAtlas* addCounter(const char* caption, const g2d::Vec2& at);
    bool buildBossStageLight();
    void tickBossStageLight();
    void addCardSetCaption(const std::string& text, const g2d::Vec2& at, float maxWidth, float delay,
                           const char* name, bool title);

    g2d::RefPtr<g2d::LabelAtlas> m_partyPoolLabel;
    g2d::RefPtr<g2d::LabelAtlas> m_enemyPoolLabel;
    g2d::RefPtr<g2d::LabelAtlas> m_areaNumberLabel;
    g2d::RefPtr<g2d::Node> m_friendCard;
    g2d::RefPtr<g2d::Sprite> m_friendCardShadow;
    // Declared after its holder, so the frame goes first and takes its sprites off the node.
    std::unique_ptr<ZR_ENGINE::ZR_Frame> m_friendCardFrame;
    SideCaption m_partyCaption;
    SideCaption m_enemyCaption;
    g2d::RefPtr<g2d::LabelAtlas> m_wbDamageLabel;
    g2d::RefPtr<g2d::LabelAtlas> m_wbBlockLabel;
    std::unique_ptr<ZR_ENGINE::ZR_Animation> m_bossStageAnimation;

    // --- obstacles, board effects and tools ---
  public:
    // A cell marked by a pipe, with its sprite.
    struct PipeCell {
        int column = 0;
        int row = 0;
        g2d::RefPtr<g2d::Sprite> sprite;
    };
    static constexpr int kCraftSlots = 3;
    static constexpr int kDeadBoardsBeforePlainRefill = 3;
    static constexpr int STATE_CRAFT = 28;
    static constexpr int STATE_SMOKE_MESSAGE = 33;
    // Names of the passing nodes the tests and the tour look for.
    static constexpr const char* kBoardMessageName = "boardMessage";
    static constexpr const char* kBoardMessageBandName = "boardMessageBand";
    static constexpr const char* kToolMarkerName = "toolMarker";
    static constexpr const char* kBrushStrokeName = "brushStroke";
    static constexpr const char* kPreEffectName = "preEffect";

    // Gimmick placement (ScenePuzzleGimmicks.cpp).
    void createPipe(int count, std::int64_t cells);
    void createDoubleDamageBlock(int count, std::int64_t cells);
    const std::vector<PipeCell>& pipeCells() const { return m_pipeCells; }
    const std::vector<BoardCell>& igniteCells() const { return m_igniteCells; }
    Block* skullSite() const { return m_skullSite; }
    void boneChangeSkullBlock();
    void canonFireBlock(Block* cannon);
    void rotateCannon(Block* cannon);
    // Board effects and the craft (ScenePuzzleBoardEffects.cpp).
    // A time bomb set by a fighter's skill: it goes off after two turns for ten times the fighter's attack.
    void armTimeBomb(const Unit* fighter);
    int timeBombTurns() const { return m_timeBombTurns; }
    std::int64_t timeBombDamage() const { return m_timeBombDamage; }
    g2d::Sprite* timeBombSprite() const { return m_timeBombSprite.get(); }
    g2d::Sprite* shieldMarker(int slot) const;
    bool isSmokeActive() const { return m_smokeActive; }
    bool isSmokePending() const { return m_smokePending; }
    bool toolTurn() const { return m_toolTurn; }
    int craftKind(int slot) const;
    Unit* craftUnit() const { return m_craftUnit.get(); }
    void activeCraft();
    void cbShieldOn();
    void cbTimeBombDamage();
    void cbBlastHollyWater();
    void cbBlastBloodWater();
    void cbSmokeEffect();
    void cbRemoveSmokeMessage();
    // Tools and the no-move board (ScenePuzzleTools.cpp).
    Block* toolBlock() const { return m_toolBlock; }
    const std::vector<Block*>& toolTargets() const { return m_toolTargets; }
    int deadBoardsInARow() const { return m_deadBoards; }
    void cbNomoreMoves(float);
    void cbNomoreMovesBlockRemove(g2d::Node* node, Block* block);
    void dialogReSuffle();
    void cbReSuffle(g2d::Ref* sender);

  private:
    // Gimmicks: at area start, after every clear, at the turn's end and after the enemy turn.
    bool checkLockBlock();
    void lockBlock();
    void closeDoorBlock();
    void closeDoorBlock(Block* block);
    void ivyBlock();
    void canonFireBlock();
    void boneBlock();
    void hollyCountDown();
    void shieldCountDown();
    bool devilCountDown();
    void activePipe();
    void blinkEyeBlocks();
    void resetSolderingBlock();
    void setIgnite();
    std::vector<Block*> growthCandidates(int status) const;
    void layGimmick(const GimmickRecord& gimmick);
    GimmickRecord enemyGimmick(const Unit* enemy) const;
    void cbCloseDoorBlock(Block* block);
    void activeDevilBlock(Block* block);
    bool countDownBlocks(int type);
    void flipPipeBlock(int column, int row);
    g2d::Sprite* addCellMarker(const char* frameName, int column, int row);
    // Board effects: the pre-effect chain, smoke and the craft.
    bool countDownTimeBomb();
    void playPreEffect(int kind);
    void removeSmoke();
    void removeSmokeBlock(Block* block);
    bool isCraftReady() const;
    bool regCraftBlock(int type);
    void craft();
    g2d::Sprite* dropBoardEffect(const char* frameName, int depth, float wait);
    void showShieldEffect();
    void showTimeBombAttack();
    void showHollyAttack();
    void showBloodHeal();
    void showSmoke();
    void strikeLiveEnemies(const std::function<std::int64_t(const Unit&)>& damageOf);
    void afterBlastEffect();
    void dropShieldMarkers();
    void showBoardMessage(const std::string& key, float textY, const std::function<void()>& done);
    // Tools and the no-move board.
    void handleNoMoveBoard();
    bool selectShift(Block* block);
    bool selectHammer(Block* block);
    bool selectPaint(Block* block);
    void selectFromHammer(Block* block);
    void selectFromPaint(Block* block);
    void selectFromShift(Block* block);
    void markToolTargets(Block* tool, int greyFrom, bool colourOnly);
    void addToolMarker(std::vector<g2d::RefPtr<g2d::Sprite>>& markers, const g2d::Vec2& from,
                       const g2d::Vec2& to);
    void dropToolMarkers(std::vector<g2d::RefPtr<g2d::Sprite>>& markers);
    void putDownTool();
    void smashColour(Block* target);
    void paintFrom(Block* target);
    void dropBlockOffBoard(Block* block);
    void refillDeadBoard();
    void layPlainColours();
    // A destroyed block leaves every list of the obstacles and tools.
    void forgetGimmickBlock(const Block* block);

    std::vector<PipeCell> m_pipeCells;
    std::vector<BoardCell> m_igniteCells;
    Block* m_skullSite = nullptr;
    std::array<g2d::RefPtr<g2d::Sprite>, UNIT_SLOTS> m_shieldMarkers{};
    std::int64_t m_timeBombDamage = 0;
    g2d::RefPtr<g2d::Sprite> m_smokeSprite;
    std::array<int, kCraftSlots> m_craftKinds{};
    std::array<g2d::RefPtr<g2d::Sprite>, kCraftSlots> m_craftSprites{};
    bool m_craftActive = false;
    g2d::RefPtr<Unit> m_craftUnit;  // also owned with the other fighters, which stops it with them
    Block* m_toolBlock = nullptr;
    std::vector<Block*> m_toolTargets;
    std::vector<g2d::RefPtr<g2d::Sprite>> m_targetMarkers;
    std::vector<g2d::RefPtr<g2d::Sprite>> m_moveMarkers;
    int m_deadBoards = 0;
    // Blocks of a dead board on their way off the screen; each goes when its fall ends.
    std::vector<std::unique_ptr<Block>> m_leavingBlocks;

    // --- exits and server calls ---
  public:
    static constexpr int STATE_SPECIAL_TIME = 32;
    // The red layer of a wiped party and of the defeat.
    static constexpr int TAG_WIPE = 200;
    static constexpr const char* kDefeatLabelName = "defeatLabel";
    static constexpr const char* kPassingCaptionName = "passingCaption";
    static constexpr const char* kDamageBannerName = "damageBanner";
    static constexpr const char* kOverkillBannerName = "overkillBanner";

    // A wiped party may continue: a quest from five gems, the castle from its continue price.
    static bool canContinue(int gameMode, int gems, int castlePrice);
    // One step of a counting rank: the lowest differing digit moves one towards the target.
    static int calcCounting(int from, int to);
    // The clear or fail request of the mode, or the result screen where none is sent.
    void sendBattleEnd(bool won);
    void cbQuit(g2d::Ref* sender);
    void cbGiveup();
    void cbGiveup(g2d::Ref* sender);
    void cbHealthZero();
    void cbRevive(g2d::Ref* sender);
    void ncbRevive(const std::string& error, const Json::Value& data);
    void ncbClearStage(const std::string& error, const Json::Value& data);
    void ncbFailStage(const std::string& error, const Json::Value& data);
    void ncbClearDevil(const std::string& error, const Json::Value& data);
    void cbRetryEnd(g2d::Ref* sender);
    void cbQuitEnd(g2d::Ref* sender);
    void dialogSpecialTime();
    void cbSpecialTime(g2d::Ref* sender);
    void ncbSpecialTime(const std::string& error, const Json::Value& data);
    void cbDialogSpecialTimeCancel(g2d::Ref* sender);
    void showTurnOver();
    void showDamageLog();
    void nextDamageLog();
    void showDamageLog_OverKill();
    void rankCountLoop();
    const std::vector<RaidDamageInfoModel>& damageLog() const { return m_damageLog; }
    bool hasEndRequest() const { return static_cast<bool>(m_endRequest); }

  private:
    void sendClear();
    void sendFail(bool gaveUp);
    // Sends the call and keeps a copy of it (path, body, receivers) for a RETRY.
    void sendEndRequest(const std::function<HttpConnector*()>& send);
    void leaveToResult();
    void offerEndRetry();
    void prepareNextDevilFloor();
    void showRevive();
    // A caption that fades in over a dark strip, stays two seconds and goes.
    void showPassingCaption(const std::string& words);
    g2d::LayerColor* wipeLayer();
    void killBoss();
    void showNextDamageBanner();
    void showRankPanels();

    // Sends the call that ends the battle again, with the very body the refused one had.
    std::function<void()> m_endRequest;
    std::vector<RaidDamageInfoModel> m_damageLog;
    bool m_damageLogShown = false;
    int m_shownDamageRank = 0;
    int m_shownBlockRank = 0;
    std::array<g2d::RefPtr<g2d::Sprite>, 2> m_rankPanels{};
    std::array<g2d::RefPtr<GxLabelNumber>, 2> m_rankLabels{};

    // --- battle dialogs ---
  public:
    static constexpr const char* kPauseLayerName = "pauseLayer";
    static constexpr const char* kDialogRootName = "dialogRoot";
    static constexpr const char* kBossCardName = "bossCard";
    static constexpr const char* kBossNameName = "bossName";
    static constexpr const char* kBossLineName = "bossLine";
    static constexpr const char* kNewMonsterName = "newMonster";
    static constexpr const char* kNewMonsterNameName = "newMonsterName";
    static constexpr const char* kNewMonsterGoldName = "newMonsterGold";

    // The settings key of a new-block notice; none for a kind without one.
    static const char* newBlockNoticeFlag(bool isStatus, int code, int level);
    // Every new-block notice's settings key.
    static std::vector<std::string> newBlockNoticeKeys();
    // The one-time notices' flags, loaded from the settings store at the battle's entry.
    void initDialogNewBlock();
    void dialogNewBlock(bool isStatus, int code, int level);
    // The pause button and the pause menu's continue button.
    void cbPauseButtonPushed(g2d::Ref* sender);
    void cbQuitDialog(g2d::Ref* sender);
    void meetBossDialog(int monsterId);
    void cbCloseBossDialog(g2d::Ref* sender);
    void clearBossDialog(Unit* boss);
    void cbCloseClearBossDialog(g2d::Ref* sender);
    bool checkNewMonster();
    bool checkNewMonster(int id) const;
    void meetNewMonster(int id);
    void cbMeetNewMonster(g2d::Ref* sender);
    void friendDialog();
    void cbGoodByeFriend(g2d::Ref* sender);
    void cbGoodByeFriend();
    void cbInvite(g2d::Ref* sender);
    void ncbInvite(const std::string& error, const Json::Value& data);
    void cbBackAttackPopup();
    void cbHellBossTurnDownPopup(float dt);
    const std::vector<int>& newMonsters() const { return m_newMonsters; }
    g2d::Node* dialogRoot() const { return m_dialogRoot.get(); }
    bool friendPoint() const { return m_friendPoint; }

  private:
    void showNewBlockNotice(bool isStatus, int code, int level);
    void addPauseMenuButton(g2d::Node* layer, const g2d::Vec2& at, const char* icon,
                            const std::string& caption, g2d::SEL_MenuHandler handler);
    void closePauseMenu();
    vu::Button* fullScreenButton(g2d::SEL_MenuHandler handler, std::uint8_t dimming);
    g2d::Node* openDialogRoot(g2d::SEL_MenuHandler handler, bool dimmed);
    void closeDialogRoot();
    void addBossCard(g2d::Node* root, int monsterId, const std::string& line, bool castleScript);
    void showOneTimeNotice(const char* flag, const char* key);

    std::map<std::string, bool> m_noticeFlags;
    bool m_newMonsterNoticeShown = false;
    std::vector<int> m_newMonsters;
    g2d::RefPtr<g2d::Node> m_newMonsterCard;  // a vu::Button
    g2d::RefPtr<g2d::Node> m_dialogRoot;
    g2d::RefPtr<g2d::Node> m_pauseLayer;
    bool m_friendPoint = false;

    // --- fever and rage ---
  public:
    static constexpr std::size_t kFeverCardLimit = 20;
    static constexpr const char* kFeverCardName = "feverCard";
    static constexpr const char* kRageBackgroundName = "rageBackground";
    static constexpr const char* kRageNumberName = "rageNumber";

    // A card of the player's that runs across the screen in a fever and strikes the boss once.
    struct FeverCard {
        g2d::RefPtr<g2d::Node> body;
        std::unique_ptr<ZR_ENGINE::ZR_Frame> frame;
        std::int32_t damage = 0;
        g2d::RefPtr<g2d::LabelAtlas> label;
    };
    static float comboBarScale(int count, int target);
    // How long a fever with this many cards lasts.
    static float feverSeconds(int cards);
    // A fever card's blow with the special attack and special time applied.
    static std::int32_t feverHitDamage(std::int32_t cardDamage);
    void loadFeverUnit();
    void setComboBar();
    void cbFullComboBar();
    void feverAttack();
    void cbFeverHit(int index);
    void cbCloseFeverPopup(g2d::Ref* sender);
    void endFever(float dt);
    void startRage();
    void endRage();
    // The turn's end counts the party's rage down (not after a tool's turn).
    void countDownRage();
    void startEnemyRage(const g2d::Vec2& point);
    void endEnemyRage();
    const std::vector<FeverCard>& feverCards() const { return m_feverCards; }
    g2d::Sprite* rageBackground() const { return m_rageBackground.get(); }

  private:
    void runFeverCard(int index);
    void showFeverTip();
    void addSpark(Unit* fighter, int slot);
    void removeSpark(Unit* fighter);

    std::vector<FeverCard> m_feverCards;
    g2d::RefPtr<g2d::Sprite> m_rageBackground;
    g2d::RefPtr<g2d::Sprite> m_rageFire;
    g2d::RefPtr<GxLabelNumber> m_rageNumber;

    // --- unit skills ---
  public:
    static constexpr int STATE_SKILL_DIALOG = 34;
    static constexpr const char* kSkillDialogName = "skillDialog";
    static constexpr const char* kSkillTitleName = "skillTitle";
    static constexpr const char* kSkillTimeBombName = "skillTimeBomb";

    // The skill dialog of a party fighter tapped in the player's turn.
    void skillDialog(Unit* fighter);
    void cbUseSkill(g2d::Ref* sender);
    void cbCloseSkillDialog(g2d::Ref* sender = nullptr);
    // Spends the fighter's skill and runs it by its kind.
    void useSkill(Unit* fighter);
    // False where the fighter's skill would change nothing now.
    bool isSkillUseful(const Unit* fighter) const;
    g2d::Node* skillDialogRoot() const { return m_skillDialogRoot.get(); }
    // The skill routines; each works on the board in play.
    void useSkill_Heal(Unit* fighter);
    void useSkill_Suffle(Unit* fighter);
    void useSkill_Sort(Unit* fighter);
    void useSkill_ColorChange(Unit* fighter);
    void useSkill_MakeSkillBlock(Unit* fighter);
    void useSkill_MakeSuperSkillBlock(Unit* fighter);
    void useSkill_MakeHammerBlock(Unit* fighter);
    void useSkill_MakePaintBlock(Unit* fighter);
    void useSkill_RemoveIvy(Unit* fighter);
    void useSkill_RemoveSkull(Unit* fighter);
    void useSkill_Attack(Unit* fighter);
    void useSkill_Attack_One(Unit* fighter);
    void useSkill_Sleep_One(Unit* fighter);
    void useSkill_ChainAttack(Unit* fighter);
    void useSkill_TimeBomb(Unit* fighter);

  private:
    void addSkillDialogPanel(g2d::Node* root, Unit* fighter);
    void addSkillDialogTexts(g2d::Sprite* panel, const Unit* fighter);
    void addSkillButton(g2d::Sprite* panel, Unit* fighter);
    // The pieces of type 3 or lower (colours and empty places), column by column.
    std::vector<Block*> piecesUpToColour(bool statusFree) const;
    // Lays the listed pieces into the cells that hold pieces of type 3 or lower, in board order.
    void layPieces(std::vector<Block*> pieces);
    void shuffleBoard(bool sorted);
    Block* takeRandom(std::vector<Block*>& candidates);
    void makeBlocksOnCandidates(int specialKind, int times);

    g2d::RefPtr<g2d::Node> m_skillDialogRoot;

    // --- skill blocks ---
  public:
    // Sets off the skill blocks of the cleared chain, then credits the chain's blocks to the fighters.
    void useSkillBlocks();
    void useSkillBlock_Ambush(Block* block);
    void useSkillBlock_Heal(Block* block);
    void useSkillBlock_Smash(Block* block);
    void useSkillBlock_Bow(Block* block);
    void useSkillBlock_Ignite(Block* block);
    // The potion's heal of a side, with its stones.
    std::int64_t potionHeal(bool advanced, bool opponent) const;
    void cbUseSkillBlock_Heal(std::int64_t amount, bool opponent);

  private:
    void joinChain(Block* block);
    void slashLine(const std::vector<BoardCell>& line, bool lineB, const Block* sword);
    void creditChainBlocks();

    // --- card sets ---
  public:
    // The set effects the battle's kind of party brings; none for the castle and the daily dungeon.
    static const std::vector<SetEffect>* setEffectsOf(int mode);
    void CardSet_Init();
    void CardSet_SetEffect(int kind, int percent);
    void CardSet_CheckEffectAll();
    // The world boss takes the turn-limited attack boost back after the party's third turn.
    void CardSet_EndTurnBoost();
    bool attackBoostOn() const { return m_attackBoostOn; }
    const std::array<int, UNIT_SLOTS>& attackBoost() const { return m_attackBoost; }
    bool stoneBoostOn() const { return m_stoneBoostOn; }
    int stoneBoost() const { return m_stoneBoost; }
    int attackChange() const { return m_attackChange; }
    int opponentAttackChange() const { return m_opponentAttackChange; }

  private:
    void raisePartyAttack(int percent, int job, bool remember);
    void raisePartyHealth(std::int64_t amount);
    void raisePartyHealthByJob(int percent, int job);
    void cutOpponent(int percent);

    bool m_attackBoostOn = false;
    std::array<int, UNIT_SLOTS> m_attackBoost{};
    bool m_stoneBoostOn = false;
    int m_stoneBoost = 0;
    int m_attackChange = 0;
    int m_opponentAttackChange = 0;
    int m_boostedTurns = 0;

    // --- in-battle tutorial ---
  public:
    static constexpr int kTutorialLastStep = 16;
    static constexpr int kTreasureTipStep = 100;
    static constexpr int kTutorialSavedIndex = 4;
    static constexpr int kComboTutorialPages = 3;
    static constexpr const char* kTutorialBoxName = "tutorialBox";
    static constexpr const char* kTutorialCaptionName = "tutorialCaption";
    static constexpr const char* kTutorialHandName = "tutorialHand";
    static constexpr const char* kTutorialArrowName = "tutorialArrow";
    static constexpr const char* kTutorialBarName = "tutorialBar";
    static constexpr const char* kComboPageName = "comboPage";
    static constexpr const char* kComboShadeName = "comboShade";

    // Draws the current step, or ends the tutorial after its last step; it never changes the step.
    void tutorialInGame(g2d::Ref* sender = nullptr);
    void cbNextTutorial(g2d::Ref* sender);
    // The combo tutorial's page (the tutorial step counts its pages) while it holds state 25.
    void tutorialCombo(g2d::Ref* sender = nullptr);
    void cbNextTutorialCombo(g2d::Ref* sender);
    // The first treasure of the tutorial shows a tip until it is tapped.
    void showTreasureTip();
    void dismissTreasureTip();
    int tutorialStep() const { return m_tutorialStep; }
    void setTutorialStep(int step) { m_tutorialStep = step; }
    int pendingTutorialStep() const { return m_pendingTutorialStep; }
    bool comboTutorialOn() const { return m_comboTutorial; }
    g2d::Layer* tutorialLayer() const { return m_tutorialLayer.get(); }

  private:
    void endTutorial();
    g2d::Layer* freshTutorialLayer();
    void addTutorialBox(g2d::Layer* layer, bool withHandler);
    void addTutorialArrow(g2d::Layer* layer);
    void addTutorialHand(g2d::Layer* layer);
    void addProgressBar(g2d::Layer* layer, bool horizontal);
    g2d::Vec2 tutorialCellPoint(int column, int row) const;

    g2d::RefPtr<g2d::Layer> m_tutorialLayer;

    // --- player against player: the opening and the end ---
  public:
    static constexpr int STATE_PVP_WON = 35;
    static constexpr int STATE_PVP_LOST = 36;
    static constexpr int STATE_OPPONENT_ATTACK = 37;
    static constexpr int STATE_OPPONENT_TURN_END = 38;
    static constexpr int STATE_RULE_DIALOG = 40;
    static constexpr int STATE_COIN = 41;
    static constexpr int STATE_BATTLE_ITEMS = 42;
    static constexpr const char* kFirstNewBattleKey = "FirstNewBattle";
    static constexpr const char* kWinText = "이겼다. 또 이겼다";
    static constexpr const char* kWinFont = "nanumgothicbold.ttf";
    static constexpr const char* kCoinName = "initiativeCoin";
    static constexpr const char* kCoinEmblemName = "initiativeEmblem";
    static constexpr const char* kCoinCaptionName = "initiativeCaption";
    static constexpr const char* kEndCaptionName = "pvpEndCaption";

    void cbFirstNewBattle(g2d::Ref* sender);
    void displayInitiative();
    void cbDisplayInitiative();
    void cbDisplayInitiativeSound();
    void tickDisplayInitiativeEnd(float dt);
    // After each attack phase: 1 while both sides live, else 0 (the end has begun).
    int resultAction_Battle();
    void cbBattle_Win(g2d::Ref* sender);
    void cbBattle_Defeat(g2d::Ref* sender);

  private:
    void askRuleOnce();
    void showPvpEndCaption(int state, const std::string& words, const std::string& font);

    bool m_ruleAsked = false;
    bool m_initiativeShown = false;

    // --- the opponent's moves ---
  public:
    // A chain is traced one block every fifth tick.
    static constexpr int kAITickSpacing = 5;
    // Above this many specials on its board the opponent goes by the total score, else by the base.
    static constexpr int kAIFewSpecials = 3;
    static bool AIJobAttackSort(const tagAIJOBATTACK& a, const tagAIJOBATTACK& b);
    static bool AI_isAIBlock(const Block* block);
    // The opponent's board as the AI reads it.
    OpponentAI::Situation AI_Situation() const;
    void AI_Init();
    void AI_Think();
    void AI_MakeStartBlockList();
    void AI_GetJobTotalAttack();
    void AI_SortJobTotalAttack();
    void AI_GetSelectStartBlockCondition();
    void AI_SelectStartBlock();
    bool isAIActive() const { return m_aiActive; }
    // The best candidate by base score, then by total score (empty when there is none).
    const std::vector<std::vector<Block*>>& aiChains() const { return m_aiChains; }
    std::size_t aiCandidateCount() const { return m_aiCandidates; }
    const std::vector<tagAICHAINPOINT>& aiPoints() const { return m_aiPoints; }
    int aiSelected() const { return m_aiSelected; }
    int aiSpecials() const { return m_aiSpecials; }
    const std::array<tagAIJOBATTACK, 4>& aiJobTotals() const { return m_aiJobTotals; }

  private:
    void AI_Pass();

    bool m_aiActive = false;
    std::vector<std::vector<Block*>> m_aiChains;
    std::vector<tagAICHAINPOINT> m_aiPoints;
    int m_aiSelected = -1;
    std::size_t m_aiCandidates = 0;
    int m_aiTick = 0;
    int m_aiStep = 0;
    int m_aiSpecials = 0;
    std::array<tagAIJOBATTACK, 4> m_aiJobTotals{};

    // --- battle skills ---
  public:
    static constexpr int kSideCards = UNIT_SLOTS;
    static constexpr const char* kSkillBannerName = "battleSkillBanner";
    static constexpr const char* kSkillPopupName = "battleSkillPopup";
    // A cut pops its amount with the minus sign.
    static constexpr const char* kSkillPopupNumberName = "battleSkillAmount";
    static constexpr const char* kShieldEffectName = "battleSkillShield";
    static constexpr const char* kDamageDownEffectName = "battleSkillDamageDown";
    // The skill record of a 1-based index; the accessors read 0 below 1 or past the list.
    int GetBattleSkill_Type(int index) const;
    int GetBattleSkill_APType(int index) const;
    int GetBattleSkill_Turn(int index) const;
    int GetBattleSkill_Condition(int index) const;
    int GetBattleSkill_Para(int index) const;
    int GetBattleSkill_OVER(int index) const;
    int GetBattleSkill_LOOP(int index) const;
    void InitCheckBattleSkill_OneTime();
    void InitCheckBattleSkill();
    void InitAfterBattleSkill();
    // The skill check of a turn start (both kinds of turn).
    void CheckBattleSkillsAtTurnStart();
    float StartCheckBattleSkill(int kind, float delay);
    bool CheckBattleSkillCondition(int index) const;
    bool CheckBattleSkillTurnCount(int index) const;
    void showBattleSkillInfo(g2d::Node* layer, int side, int card, float delay);
    void cbChangeBattleSkillStat_BeforeTurn(g2d::Node* node, int side, int card);
    void cbBattleSkill_StartCheckBattleSkill(float delay);
    void cbBattleSkill_EndCheckBattleSkill(float dt);
    void RemoveBattleSkill_OVER();
    void DrawBattleSkill_Shield(int side);
    void DrawBattleSkill_DamageDown(int side);
    // The skill index a card of a side (0 the player, 1 the opponent) carries; 0 none.
    int battleSkillOf(int side, int card) const;
    void setBattleSkillOf(int side, int card, int index);
    bool isCheckBattleSkill() const { return m_isCheckBattleSkill; }
    bool drainActive() const { return m_drainActive; }
    int drainPercent() const { return m_drainPercent; }
    bool battleSkillShield() const { return m_battleSkillShield; }
    bool battleSkillDamageDown() const { return m_battleSkillDamageDown; }
    int damageDownPercent() const { return m_damageDownPercent; }
    // Each banner of the last check with the delay it waited for.
    const std::vector<float>& battleSkillDelays() const { return m_battleSkillDelays; }

  private:
    struct SkillChange {
        std::int64_t attack = 0;  // the summed change of attack, signed
        std::int64_t health = 0;  // the raise, heal or cut of health, unsigned
        int sign = 0;             // 1 raise (red), 2 heal (green), 3 cut (blue)
        bool opponent = false;    // whose side the popup stands on
    };
    std::vector<SkillChange> applyBattleSkill(int type, int para, int owner, int card);
    SkillChange changeSideAttack(int side, int percent, int job);
    SkillChange raiseSideHealth(int side, std::int64_t amount);
    SkillChange healSide(int side, std::int64_t amount);
    void makeSkillBlocks(int type, int count, bool advanced);
    // The colour and rainbow blocks free of any status: the most one skill can turn into skill blocks.
    int changeableBlockCount() const;
    void recolourSkillBlocks();
    void showSkillPopup(const SkillChange& change, float offsetY);
    void addAttackChange(int side, std::int64_t change);
    std::int64_t& sideHp(int side);
    std::int64_t& sideHpMax(int side);
    std::int64_t sideHpBase(int side) const;
    UnitSlots& sideUnits(int side);
    const BattleSkillRecord* battleSkillRecord(int index) const;
    int battleSkillField(int index, int BattleSkillRecord::*field) const;
    void drawSkillEffect(int side, const char* frame, const char* name,
                         std::array<g2d::RefPtr<g2d::Sprite>, kSideCards>& kept);
    int sideOfTurn() const { return GetTurn(); }
    void clearEffectSprites(bool forget);

    std::array<std::vector<PvpCardEntry>, 2> m_pvpCards;
    std::vector<BattleSkillRecord> m_battleSkills;
    bool m_drainActive = false;
    int m_drainPercent = 0;
    std::array<std::array<g2d::RefPtr<g2d::Sprite>, kSideCards>, 2> m_shieldSprites{};
    std::array<std::array<g2d::RefPtr<g2d::Sprite>, kSideCards>, 2> m_damageDownSprites{};
    std::vector<float> m_battleSkillDelays;

    // --- battle items ---
  public:
    static constexpr const char* kItemStripName = "battleItemStrip";
    static constexpr const char* kItemIconName = "battleItemIcon";
    static constexpr const char* kItemPopupName = "battleItemPopup";
    static constexpr int kItemAttack = 1;
    static constexpr int kItemHealth = 5;
    static constexpr int kItemSkillBlock = 9;
    // How long the item strip stays with n items.
    static float battleItemSeconds(int count);
    void displayBattleItem();
    void tickDisplayBattleItemEnd(float dt);
    void cbBattleItem_SkillMake();
    void cbBattleItem_SkillMake(float dt);
    int itemSkillBlock() const { return m_itemSkillBlock; }

  private:
    void applyBattleItem(int item, const g2d::Vec2& at, float wait);
    // The "value" of the item on sale at this place; empty (logged) when the list is shorter.
    std::optional<int> itemOnSale(std::size_t place) const;

    int m_itemSkillBlock = 0;
};

}  // namespace KRV
