/*
 * Builds the battle screen for the mode in gameMode, keeps its party and enemy health pools, and
 * takes everything down again on exit. The stage, enemy ids and force budget arrive in static
 * members that outlive a battle, while blocks, fighters and field frames belong to the layer.
 * scene() only creates the layer; the building happens in onEnter, which runs initData, initField,
 * initBoard and initUnit in that order because each may need what an earlier one set, such as the
 * area count or the enemy offset. The tick is scheduled last, over a finished screen. onExit stops
 * it before the release methods free what it works on, and the destructor runs three of those
 * releases again.
 */
#include "battle/ScenePuzzle.h"

#include <algorithm>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Animation.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"
#include "Engine/ZR_Math.h"
#include "Engine/ZR_Module.h"
#include "Engine/ZR_Sound.h"
#include "Engine/ZR_Sprite.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/PuzzleDataSource.h"
#include "battle/Unit.h"
#include "data/model/WorldBossResult.h"
#include "frame/GameData.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/menu/Menu.h"
#include "platform/engine/menu/MenuItemSprite.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/engine/texture/Texture2D.h"
#include "scenes/battle/SceneBossRaid.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/SceneDevilCastle.h"
#include "scenes/events/SceneHellGate.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

// --- statics -----------------------------------------------------------------------------------------

int ScenePuzzle::gameMode = 0;
int ScenePuzzle::stageID = 0;
// Holds ENEMIES_PER_AREA ids for each area, read as area * ENEMIES_PER_AREA + slot. An id of 0
// leaves the slot empty. In the boss modes buildBoss writes the boss's id into entry 0.
std::array<int, ScenePuzzle::ENEMY_ID_COUNT> ScenePuzzle::enemyCardID{};
int ScenePuzzle::totalArea = 0;
std::array<int, ScenePuzzle::MAX_AREAS> ScenePuzzle::itemType{};
std::array<int, ScenePuzzle::MAX_AREAS> ScenePuzzle::itemValue{};
int ScenePuzzle::hellStamina = 0;
bool ScenePuzzle::isSpecialDamage = false;
int ScenePuzzle::wbSpecialDamageX = 1;
bool ScenePuzzle::raidFirstAttack = false;
bool ScenePuzzle::isSpecialTime = false;
int ScenePuzzle::wbSpecialTimeDamageX = 1;
int ScenePuzzle::curCombo = -1;
int ScenePuzzle::hellGateDamage = 0;
// Set by scene(). A leaving layer clears it only while it still points at that layer, so an old
// screen that goes late does not wipe the pointer of a newer one.
ScenePuzzle* ScenePuzzle::scenePuzzle = nullptr;
// These slots do not own their fighters: m_ownedUnits holds the references, and releaseUnits
// empties the slots that point at its own units.
ScenePuzzle::UnitSlots ScenePuzzle::userUnit{};
ScenePuzzle::UnitSlots ScenePuzzle::enemyUnit{};
std::array<g2d::Vec2, ScenePuzzle::UNIT_SLOTS> ScenePuzzle::POS_PUZZLE_UNIT_USER{};
// Outside MODE_PVP these points include m_enemyOffsetX, so they lie beyond the right edge and not
// at the resting places.
std::array<g2d::Vec2, ScenePuzzle::UNIT_SLOTS> ScenePuzzle::POS_PUZZLE_UNIT_ENEMY_S{};
std::array<int, ScenePuzzle::RAIL_INDEX_COUNT> ScenePuzzle::railIndex{};
std::array<int, ScenePuzzle::RAIL_NORMAL_COUNT> ScenePuzzle::railNromal{};
GenerationStage ScenePuzzle::generationStage{};

namespace {

// The same key must go to schedule and unschedule, or stopTick would leave the tick running on
// freed blocks and units.
constexpr const char* kTickKey = "ScenePuzzle::tick";
constexpr const char* kBoardSheet = "board.sdt";
// Higher depths are drawn over lower ones: aim marks 9, flash 10, board background 12, banner 17,
// combo 29, top bar 30, pause button 31. A new layer has to fit into this order.
constexpr int kDepthBoardBg = 12;
constexpr int kDepthFlash = 10;
constexpr int kDepthBanner = 17;
constexpr int kDepthBoardTop = 30;
constexpr int kDepthPause = 31;
constexpr int kDepthCombo = 29;
constexpr int kDepthAim = 9;
constexpr int kFieldSheet = 2;
constexpr int kWorldBossTurnedChance = 29;  // out of 0..99
constexpr int kPvpStreakShown = 8;

constexpr std::array<const char*, 12> kFrameFiles = {
    "particle.plist", "puzzle.plist", "block.plist", "block2.plist", "block3.plist",   "effect.plist",
    "number.plist",   "reward.plist", "unit.plist",  "devil.plist",  "hellboss.plist", "battle_new.plist"};

using Points = std::array<g2d::Vec2, ScenePuzzle::UNIT_SLOTS>;

// The four-slot modes set m_userCount to 4, so buildParty does not reach the entries from index 4
// on.
const Points kUserQuest = {g2d::Vec2(34, 375),  g2d::Vec2(100, 354), g2d::Vec2(34, 298), g2d::Vec2(100, 276),
                           g2d::Vec2(200, 375), g2d::Vec2(),         g2d::Vec2(),        g2d::Vec2()};
const Points kUserRaid = {g2d::Vec2(34, 385), g2d::Vec2(90, 385),  g2d::Vec2(146, 385), g2d::Vec2(34, 286),
                          g2d::Vec2(90, 286), g2d::Vec2(146, 286), g2d::Vec2(62, 335),  g2d::Vec2(118, 335)};
// Serves both sides: placeEnemySlots mirrors these points across the screen for the opponents.
const Points kUserPvp = {g2d::Vec2(34, 385), g2d::Vec2(79, 385),  g2d::Vec2(124, 385), g2d::Vec2(34, 286),
                         g2d::Vec2(79, 286), g2d::Vec2(124, 286), g2d::Vec2(56, 335),  g2d::Vec2(101, 335)};
const Points kUserWorldBoss = {g2d::Vec2(34, 365), g2d::Vec2(79, 365), g2d::Vec2(124, 365),
                               g2d::Vec2(34, 275), g2d::Vec2(79, 275), g2d::Vec2(124, 275),
                               g2d::Vec2(56, 320), g2d::Vec2(101, 320)};
// Resting points on the screen; placeEnemySlots adds the enemy offset to x before any monster is
// placed.
const std::array<g2d::Vec2, 4> kEnemyField = {g2d::Vec2(226, 354), g2d::Vec2(226, 276), g2d::Vec2(286, 375),
                                              g2d::Vec2(286, 298)};
// Monsters of an area are built in this slot order.
constexpr std::array<int, 4> kMonsterBuildOrder = {2, 0, 3, 1};
// Resting point of a boss before the enemy offset is added. Monsters of HUGE_SIZE use it too, in
// place of the point of their slot.
constexpr float kBossX = 256;
constexpr float kBossY = 276;
constexpr float kEntranceShift = 200;

g2d::UserDefault* settings() {
    return g2d::UserDefault::getInstance();
}

// These modes field four party slots and take their cards from questPartyCard; the other modes get
// all UNIT_SLOTS.
bool isFourSlotMode(int mode) {
    return mode == ScenePuzzle::MODE_QUEST || mode == ScenePuzzle::MODE_DEVIL ||
           mode == ScenePuzzle::MODE_DAILY;
}

}  // namespace

g2d::Size ScenePuzzle::winSize() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE;
}

void ScenePuzzle::clearTreasure() {
    itemType.fill(0);
    itemValue.fill(0);
}

// Returns the statics defined above to their starting values, so a new static needs a line here as
// well. The fighter slots and scenePuzzle are only set to null; nothing is deleted, because the
// units belong to the layer that adopted them.
void ScenePuzzle::resetStatics() {
    gameMode = 0;
    stageID = 0;
    enemyCardID.fill(0);
    totalArea = 0;
    clearTreasure();
    hellStamina = 0;
    isSpecialDamage = false;
    wbSpecialDamageX = 1;
    raidFirstAttack = false;
    isSpecialTime = false;
    wbSpecialTimeDamageX = 1;
    curCombo = -1;
    hellGateDamage = 0;
    scenePuzzle = nullptr;
    userUnit.fill(nullptr);
    enemyUnit.fill(nullptr);
    POS_PUZZLE_UNIT_USER.fill(g2d::Vec2());
    POS_PUZZLE_UNIT_ENEMY_S.fill(g2d::Vec2());
    railIndex.fill(0);
    railNromal.fill(0);
    generationStage = GenerationStage{};
}

// Single-fight modes ignore the record count. For the rest the clamp keeps buildAreaMonsters
// inside enemyCardID: a count of 0 becomes 1, so there is at least one area, and a count of 9
// becomes 6.
int ScenePuzzle::checkedAreaCount(int mode, int recordCount) {
    if (mode == MODE_RAID || mode == MODE_WORLD_BOSS || mode == MODE_PVP) return 1;
    // The count comes from the server; enemyCardID and the treasure slots hold six areas.
    const int checked = std::clamp(recordCount, 1, MAX_AREAS);
    if (checked != recordCount) ZRLog::log("ScenePuzzle: area count %d kept to %d", recordCount, checked);
    return checked;
}

// An unknown mode gives an empty name, which playMusic takes as a request to start nothing. The
// world number matters only in MODE_QUEST.
std::string ScenePuzzle::musicFor(int mode, int world) {
    switch (mode) {
        case MODE_QUEST:
            return world == 1 ? "bgm_land2.mp3" : "battle_bgm.mp3";
        case MODE_RAID:
            return "boss_bgm.mp3";
        case MODE_DEVIL:
        case MODE_DAILY:
            return "devil_bgm.mp3";
        case MODE_WORLD_BOSS:
            return "hb_bgm.mp3";
        case MODE_PVP:
            return "battle_bgm2.mp3";
        default:
            return "";
    }
}

// Gives the frame number used on the field sheet. Quest backgrounds count from 0 and their frames
// from 1, so background 3 uses frame 4. An unknown mode falls back to frame 0.
int ScenePuzzle::fieldFrameFor(int mode, int stageBackground, bool devilHard) {
    switch (mode) {
        case MODE_QUEST:
            return stageBackground + 1;
        case MODE_RAID:
        case MODE_DAILY:
            return 17;
        case MODE_DEVIL:
            return devilHard ? 22 : 21;
        case MODE_WORLD_BOSS:
            return 26;
        case MODE_PVP:
            return 33;
        default:
            return 0;
    }
}

// --- construction ------------------------------------------------------------------------------------

g2d::Scene* ScenePuzzle::scene() {
    // When the layer cannot be created the caller still gets a scene, only an empty one, and
    // scenePuzzle keeps its former value.
    g2d::Scene* scene = g2d::Scene::create();
    ScenePuzzle* layer = create();
    if (!layer) return scene;
    scenePuzzle = layer;
    scene->addChild(layer);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(layer);
    return scene;
}

// Returns null when init fails, after deleting the half-made layer. On success the caller gets an
// autoreleased layer and must retain it to keep it; scene() does so through addChild.
ScenePuzzle* ScenePuzzle::create() {
    auto* layer = new ScenePuzzle();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return g2d::autoreleased(layer);
}

ScenePuzzle::ScenePuzzle() = default;

// Covers a layer destroyed without passing through onExit. After a normal exit the releases run a
// second time and find null pointers and empty lists, so each of them must stay repeatable.
ScenePuzzle::~ScenePuzzle() {
    releaseBoard();
    releaseUnits();
    releaseField();
    if (scenePuzzle == this) scenePuzzle = nullptr;
}

bool ScenePuzzle::init() {
    return PuzzleSceneBase::init();
}

// --- entering ----------------------------------------------------------------------------------------

void ScenePuzzle::onEnter() {
    PuzzleDataSource& data = PuzzleDataSource::current();
    // Runs before the units are built and the counters start, since it settles the damage
    // multipliers for the mode from statics that may still hold the last battle's values.
    resetModeStatics();
    // The cast assigns only the WorldBossBattleCounters base part of this object, which puts its
    // counters back to their defaults and leaves the other members alone.
    static_cast<WorldBossBattleCounters&>(*this) = WorldBossBattleCounters{};
    m_showFriendRequest = gameMode == MODE_QUEST && data.questFriendRequest();
    if (gameMode == MODE_DEVIL) {
        SceneDevilCastle::inDevil = true;
        const int treasure = data.devilTreasureKind();
        // Kinds 1 to 3 count as a treasure box; 0 or any other number does not.
        SceneDevilCastle::isTreasureBox = treasure >= 1 && treasure <= 3;
    }
    WorldBossResult::inst().startBattle();
    m_tutoFeverAttack = settings()->getBoolForKey("isTutoFeverAttack", true);
    m_modifiers = BattleModifiers{};
    m_modifiers.playerStones = data.stones(false);
    m_modifiers.opponentStones = data.stones(true);
    m_timeBombTurns = -1;
    // onExit resumes the director when this is false, so it has to start as true for each battle.
    m_running = true;
    initDialogNewBlock();
    // The frame lists are loaded ahead of the first sprite this method creates.
    loadFrameFiles();
    // Must come before initUnit, because buildMonster reads m_inTutorial to decide whether to
    // override a monster's stats.
    prepareTutorial();

    PuzzleSceneBase::onEnter();
    // scene() has already done this once; repeating it makes this layer current even if another
    // one took over between creation and entry.
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    setTouchEnabled(true);
    setKeypadEnabled(true);

    m_ownedBoardSheet = ZR_ENGINE::ZR_Sprite::loadSprite(kBoardSheet);
    // A plain view of the sheet that m_ownedBoardSheet owns. It is valid until onExit resets the
    // owner, and is set to null there.
    m_sprBoard = m_ownedBoardSheet.get();
    m_sprBoardBg = BattleSprite::create("board_bg.png");
    m_sprBoardBg->setAnchorPoint(g2d::Vec2(0.5f, 0));
    m_sprBoardBg->setPosition(g2d::Vec2(winSize().width / 2, 0));
    addChild(m_sprBoardBg, kDepthBoardBg);

    // Needed before initUnit: partyCards sizes its lists by m_userCount, and both party loops stop
    // at it.
    m_userCount = isFourSlotMode(gameMode) ? 4 : UNIT_SLOTS;
    m_enemyCount = UNIT_SLOTS;
    addPauseButton();
    // Sets totalArea, which buildAreaMonsters uses as its loop limit, so it has to precede
    // initUnit.
    initData();
    // Sets m_enemyOffsetX, which initUnit adds to the enemy positions. The three arguments are
    // ignored.
    initField(0, 0, 0);
    initBoard();
    // Textures created while the units load take 16 bits a pixel instead of 32 in this mode, which
    // halves their memory.
    if (gameMode == MODE_DEVIL)
        g2d::Texture2D::setDefaultAlphaPixelFormat(g2d::Texture2D::PixelFormat::RGBA4444);
    initUnit();
    loadFeverUnit();
    // Full colour comes back only when the low-image setting is off; with it on, the 16-bit format
    // stays the default.
    if (gameMode == MODE_DEVIL && !GameData::getInstance()->getLowImage())
        g2d::Texture2D::setDefaultAlphaPixelFormat(g2d::Texture2D::PixelFormat::RGBA8888);

    m_areaArrivals = 0;
    setState(0);
    // Scheduled after the board and units exist, so the first tick does not meet an unbuilt
    // screen.
    schedule([this](float dt) { tick(dt); }, kTickKey, TICK_INTERVAL);
    m_tickScheduled = true;
    startStageBanner();
    playMusic();
}

// World boss battles return early and so keep the isSpecialDamage and wbSpecialDamageX that were
// set before entry. Other modes clear both, or a bonus from an earlier boss battle would carry
// over.
void ScenePuzzle::resetModeStatics() {
    // The stored damage survives only when the next battle is a quest.
    if (gameMode != MODE_QUEST) hellGateDamage = 0;
    if (gameMode == MODE_WORLD_BOSS) {
        isSpecialTime = PuzzleDataSource::current().worldBossSpecialTime();
        wbSpecialTimeDamageX = isSpecialTime ? 2 : 1;
        return;
    }
    isSpecialDamage = false;
    wbSpecialTimeDamageX = 1;
    wbSpecialDamageX = 1;
    isSpecialTime = false;
}

void ScenePuzzle::loadFrameFiles() {
    g2d::SpriteFrameCache* cache = g2d::SpriteFrameCache::getInstance();
    for (const char* file : kFrameFiles) cache->addSpriteFramesWithFile(file);
}

// The main tutorial wins over the combo tutorial: a nonzero saved index turns m_comboTutorial off
// for this battle. The combo setting is only read here, so it can still apply to a later battle.
// Step 1 starts either tutorial, and step 0 means neither runs.
void ScenePuzzle::prepareTutorial() {
    m_inTutorial = SceneTuto::saveIndexTutorial != 0;
    m_comboTutorial = settings()->getBoolForKey("combo_tuto", true);
    if (m_inTutorial) {
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tutorial.plist");
        m_tutorialStep = 1;
        m_comboTutorial = false;
        ZRFlurry::EventLogParameter("TUTORIAL", "FLOW", "1-2. START_PUZZLE");
        return;
    }
    m_tutorialStep = m_comboTutorial ? 1 : 0;
}

void ScenePuzzle::addPauseButton() {
    g2d::MenuItemSprite* pause =
        g2d::MenuItemSprite::create(BattleSprite::create("pause.png"), nullptr, nullptr,
                                    [this](g2d::Ref* sender) { cbPauseButtonPushed(sender); });
    const g2d::Size win = winSize();
    // The button sits at the top centre, five points to the left, in MODE_PVP, and in the top
    // right corner otherwise.
    if (gameMode == MODE_PVP) {
        pause->setAnchorPoint(g2d::Vec2(0.5f, 1));
        pause->setPosition(g2d::Vec2(win.width / 2 - 5, win.height));
    } else {
        pause->setAnchorPoint(g2d::Vec2(1, 1));
        pause->setPosition(g2d::Vec2(win.width, win.height));
    }
    g2d::Menu* menu = g2d::Menu::createWithItem(pause);
    // With the menu at the origin, the button's position can be given directly in this layer's
    // coordinates.
    menu->setPosition(g2d::Vec2());
    menu->setTouchPriority(PAUSE_TOUCH_PRIORITY);
    addChild(menu, kDepthPause, TAG_PAUSE_BUTTON);
}

// --- initData ----------------------------------------------------------------------------------------

void ScenePuzzle::initData() {
    // Boss stages exist only in MODE_QUEST, and the flag changes which area records are counted.
    // The combo picture and its number are created once, hidden, and carry tags so that later code
    // can find and show them.
    PuzzleDataSource& data = PuzzleDataSource::current();
    m_state = 0;
    m_areaIndex = 0;
    const bool bossStage = gameMode == MODE_QUEST && isBossStage(GameData::getInstance()->getStageIndex());
    totalArea = checkedAreaCount(gameMode, data.areaRecordCount(gameMode, bossStage));
    m_stateTick = 0;
    curCombo = -1;
    g2d::Sprite* combo = BattleSprite::create("lb_combo.png");
    combo->setPosition(g2d::Vec2(160, 200));
    combo->setVisible(false);
    addChild(combo, kDepthCombo, TAG_COMBO);
    // The atlas may fail to load, in which case the battle goes on without a combo number; code
    // that looks it up by tag must accept null.
    if (g2d::LabelAtlas* number = g2d::LabelAtlas::create("0", "number_3.png", 28, 42, '0')) {
        number->setAnchorPoint(g2d::Vec2(0, 0.5f));
        number->setPosition(g2d::Vec2(200, 200));
        number->setVisible(false);
        addChild(number, kDepthCombo, TAG_COMBO_NUMBER);
    }
    settings()->setIntegerForKey("level", data.playerLevel());
    InitCheckBattleSkill_OneTime();
}

// --- initField ---------------------------------------------------------------------------------------

void ScenePuzzle::initField(int, int, int) {
    PuzzleDataSource& data = PuzzleDataSource::current();
    m_fieldFrame = fieldFrameFor(gameMode, data.stageBackground(stageID), data.devilHard());
    // One screen width of 320, so enemies wait off to the right: the first field slot, at x 226,
    // starts at 546.
    m_enemyOffsetX = 320;
    // Has to come before buildFieldCopies, because scrollFieldLayers colours each layer from this
    // array.
    m_fieldTint.fill(g2d::Color3B::white());
    buildFieldCopies();
    const g2d::Size win = winSize();
    // Starts fully transparent, so it shows nothing until its colour or opacity is changed.
    m_layerFlash = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), 320, win.height);
    addChild(m_layerFlash, kDepthFlash);
    g2d::Sprite* top = BattleSprite::create("board_top_box.png");
    top->setName(kTopBarName);
    top->setAnchorPoint(g2d::Vec2(0.5f, 1));
    // The bar is fixed at a height of 568, not at the window's height, so a shorter window does
    // not move it.
    top->setPosition(g2d::Vec2(win.width / 2, 568));
    addChild(top, kDepthBoardTop);
    addFieldPresentation();
}

// Makes two copies of the field, one on the screen and one directly to its right. Both scroll left
// by one width and jump back together, so the second fills the gap the first leaves. Old copies
// are released first, which lets the method run again. Without the sheet both stay null.
void ScenePuzzle::buildFieldCopies() {
    releaseField();
    ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(kFieldSheet);
    if (!sheet) {
        ZRLog::log("ScenePuzzle: no field sheet, the field stays empty");
        return;
    }
    const g2d::Size win = winSize();
    // At a height of 568 this gives 448. At 480 it gives 360 plus a third of 88, about 389, so a
    // short window does not push the field down by the full difference.
    const float y = win.height - 120 + (568 - win.height) / 3;
    // Windows up to 480 high keep the picture's own scale; at 568 the factor is about 1.18 + 0.1 =
    // 1.28.
    const float stretch = win.height > 480 ? win.height / 480 + 0.1f : 1.0f;
    ZR_ENGINE::ZR_Engine::setCurrentParent(this);
    for (std::size_t copy = 0; copy < m_fieldHalf.size(); ++copy) {
        m_fieldHalf[copy].reset(sheet->createFrame(m_fieldFrame));
        // A frame that cannot be made ends the loop, so either copy may be null and users of
        // m_fieldHalf must check.
        if (!m_fieldHalf[copy]) return;
        // On a window 320 wide the centres are at 160 and 480, exactly one scroll length apart.
        m_fieldHalf[copy]->setPosition(g2d::Vec2(copy == 0 ? win.width / 2 : win.width * 1.5f, y));
        m_fieldHalf[copy]->setScaleY(stretch);
        scrollFieldLayers(m_fieldHalf[copy].get());
    }
}

void ScenePuzzle::scrollFieldLayers(ZR_ENGINE::ZR_Frame* copy) {
    // Back layer slowest: 4 s, 2 s, 1 s and 1 s for one screen width.
    static constexpr std::array<float, 4> kScrollSeconds = {4.0f, 2.0f, 1.0f, 1.0f};
    const std::vector<ZR_ENGINE::ZR_Module*>& layers = copy->getParts();
    // Bounded by both lists: a field with fewer than four layers is fine, and layers past the
    // fourth get neither a scroll nor a tint.
    for (std::size_t i = 0; i < layers.size() && i < kScrollSeconds.size(); ++i) {
        // The four layers get 2 to 5, in the order of the parts and below the aim marks at 9.
        layers[i]->reorder(static_cast<int>(i) + 2);
        g2d::Sprite* picture = layers[i]->getSprite();
        if (!picture) continue;
        picture->setName(kFieldLayerName);
        picture->setColor(m_fieldTint[i]);
        // The slide of -320 is undone by a move of +320 that takes no time, so each round ends
        // where it began and the layer does not drift over a long battle.
        picture->runAction(g2d::RepeatForever::create(
            g2d::Sequence::create(g2d::MoveBy::create(kScrollSeconds[i], g2d::Vec2(-320, 0)),
                                  g2d::MoveBy::create(0, g2d::Vec2(320, 0)))));
    }
}

void ScenePuzzle::releaseField() {
    forgetFieldGround();
    // A frame takes its module sprites off the layer as it goes.
    for (std::unique_ptr<ZR_ENGINE::ZR_Frame>& copy : m_fieldHalf) copy.reset();
}

void ScenePuzzle::addAimSprites() {
    for (std::size_t i = 0; i < m_sprAim.size(); ++i) {
        g2d::Sprite* aim = BattleSprite::create("targeting_a.png");
        // The anchor lies two picture heights above the top edge, so the mark hangs away from its
        // position. Turning it in steps of 90 degrees then spreads the marks around the target at
        // equal distance.
        aim->setAnchorPoint(g2d::Vec2(0.5f, 3));
        aim->setRotation(90.0f * static_cast<float>(i));
        aim->runAction(g2d::RepeatForever::create(
            g2d::Sequence::create(g2d::FadeOut::create(1.0f), g2d::FadeIn::create(1.0f))));
        // The marks blink from the start, but stay hidden until something is aimed at.
        aim->setVisible(false);
        addChild(aim, kDepthAim);
        m_sprAim[i] = aim;
    }
    m_aimedUnit = nullptr;
}

// --- initBoard ---------------------------------------------------------------------------------------

void ScenePuzzle::initBoard() {
    // Deletes blocks left from an earlier board first; overwriting their pointers would leak them.
    releaseBoard();
    m_boardIndex = 0;
    m_firstFill = {true, true};
    m_chainMarks = ChainRules::Marks{};
    m_lastSelected = nullptr;
    m_rageFill = 0;
    initBlockParticle();
    initFxBlock();
    initBlockData();
    resetSpecialBlockData();
    resetRageBlockData();
}

// --- initUnit ----------------------------------------------------------------------------------------

void ScenePuzzle::initUnit() {
    // buildBoss reads m_wbTurned, so the facing has to be settled before any unit is built.
    chooseBossFacing();
    releaseUnits();
    // addPartyFighter only ever raises these flags, so they must be lowered here or classes from
    // an earlier party would remain.
    m_jobInParty.fill(false);
    // Both slot tables must be filled before fighters are built, since their starting positions
    // are computed from them.
    placeUserSlots();
    placeEnemySlots();
    addAimSprites();
    buildParty();
    if (gameMode == MODE_WORLD_BOSS || gameMode == MODE_RAID)
        buildBoss(gameMode == MODE_WORLD_BOSS);
    else if (gameMode == MODE_PVP)
        addOpponentFighters();
    else
        buildAreaMonsters();
    addPoolBars();
    if (m_showFriendRequest) addFriendCard();
}

// The first world boss battle on a device shows the boss unturned and stores that it has happened.
// Later battles roll for it. Other modes leave the flag false.
void ScenePuzzle::chooseBossFacing() {
    m_wbTurned = false;
    if (gameMode != MODE_WORLD_BOSS) return;
    if (settings()->getBoolForKey("firstHellBoss", true)) {
        settings()->setBoolForKey("firstHellBoss", false);
        return;
    }
    // The comparison includes 29, so the rolls 0 to 29, 30 out of 100, turn the boss.
    m_wbTurned = ZR_ENGINE::ZR_Math::getRandom(0, 100) <= kWorldBossTurnedChance;
}

void ScenePuzzle::placeUserSlots() {
    switch (gameMode) {
        case MODE_RAID:
            POS_PUZZLE_UNIT_USER = kUserRaid;
            break;
        case MODE_PVP:
            POS_PUZZLE_UNIT_USER = kUserPvp;
            break;
        case MODE_WORLD_BOSS:
            POS_PUZZLE_UNIT_USER = kUserWorldBoss;
            break;
        default:
            POS_PUZZLE_UNIT_USER = kUserQuest;
            break;
    }
}

void ScenePuzzle::placeEnemySlots() {
    POS_PUZZLE_UNIT_ENEMY_S.fill(g2d::Vec2());
    if (gameMode == MODE_PVP) {
        const float w = winSize().width;
        // Mirrors the player's points: on a width of 320, x 34 becomes 286 and y stays the same.
        for (int i = 0; i < UNIT_SLOTS; ++i)
            POS_PUZZLE_UNIT_ENEMY_S[i] = g2d::Vec2(w - kUserPvp[i].x, kUserPvp[i].y);
        return;
    }
    // Only the first four slots get a point here; the rest keep the zero set by the fill above.
    for (std::size_t i = 0; i < kEnemyField.size(); ++i)
        POS_PUZZLE_UNIT_ENEMY_S[i] = g2d::Vec2(kEnemyField[i].x + m_enemyOffsetX, kEnemyField[i].y);
}

// Returns exactly m_userCount cards, indexed by slot, where a cardId of 0 marks an empty slot. In
// the raid and world boss modes it also spends hellStamina, so calling it twice for one battle
// would charge the party twice.
std::vector<FighterCard> ScenePuzzle::partyCards() {
    PuzzleDataSource& data = PuzzleDataSource::current();
    std::vector<FighterCard> cards(m_userCount);
    std::vector<bool> present(m_userCount, false);
    const bool bossStage = gameMode == MODE_QUEST && isBossStage(GameData::getInstance()->getStageIndex());
    for (int slot = 0; slot < m_userCount; ++slot) {
        std::optional<FighterCard> card;
        // On a boss stage one slot belongs to the friend's card. The test comes first because
        // MODE_QUEST would otherwise match the four-slot branch below.
        if (gameMode == MODE_QUEST && bossStage && slot == SceneBossRaid::inxFriendUnit)
            card = data.bossStageFriendCard();
        else if (gameMode == MODE_RAID || gameMode == MODE_WORLD_BOSS)
            card = data.hellgatePartyCard(slot);
        else if (isFourSlotMode(gameMode))
            card = data.questPartyCard(slot);
        if (!card || card->cardId == 0) continue;
        // Slots are paid for in order, and a card that is too dear is skipped without ending the
        // loop. With a budget of 10 and costs 4, 7 and 5, the first enters and leaves 6, the
        // second stays out, and the third enters and leaves 1. The budget is not refilled here.
        if (gameMode == MODE_RAID || gameMode == MODE_WORLD_BOSS) {
            // The force budget lets a card in only while its cost still fits.
            if (card->force > hellStamina) continue;
            hellStamina -= card->force;
        }
        cards[slot] = *card;
        present[slot] = true;
    }
    for (int slot = 0; slot < m_userCount; ++slot)
        if (!present[slot]) cards[slot].cardId = 0;
    return cards;
}

// Fills userUnit from the listed PvP cards or from partyCards, and adds up the members' maxHp into
// one pool. The sum is 64-bit, so several large values do not overflow it. An empty slot adds
// nothing.
void ScenePuzzle::buildParty() {
    std::int64_t total = 0;
    if (gameMode == MODE_PVP) {
        const std::vector<PvpCardEntry> listed = PuzzleDataSource::current().pvpParty(false);
        // The list may be shorter than the party, so both limits are needed.
        for (int slot = 0; slot < m_userCount && slot < static_cast<int>(listed.size()); ++slot) {
            std::optional<FighterCard> card = pvpFighterCard(listed[slot]);
            if (!card) continue;
            addPartyFighter(*card, slot, userUnit, Unit::SIDE_PARTY);
            // Reads the unit that addPartyFighter has just stored in this slot, so the two lines
            // cannot change places.
            total += userUnit[slot]->maxHp;
        }
    } else {
        const std::vector<FighterCard> cards = partyCards();
        for (int slot = 0; slot < m_userCount; ++slot) {
            if (cards[slot].cardId == 0) continue;
            addPartyFighter(cards[slot], slot, userUnit, Unit::SIDE_PARTY);
            total += userUnit[slot]->maxHp;
        }
    }
    settlePartyHealth(total);
}

// Gives no card only for an id of 0. When the base record is missing the fighter still takes part
// with its listed attack and health, while class, skill, skill turns and attack kind keep their
// defaults.
std::optional<FighterCard> ScenePuzzle::pvpFighterCard(const PvpCardEntry& listed) {
    if (listed.cardId == 0) return std::nullopt;
    std::optional<BaseCardRecord> base = PuzzleDataSource::current().baseCardAtLevelOne(listed.cardId);
    FighterCard card;
    card.cardId = listed.cardId;
    card.totalAtk = listed.atk;
    // The scaled health is cut to a whole number, not rounded.
    card.totalHp = static_cast<std::int64_t>(static_cast<float>(listed.hp) * PVP_HP_FACTOR);
    if (base) {
        card.cardClass = base->job;
        card.skill = base->skill;
        card.skillTurns = base->skillTurns;
        card.attackKind = base->attackKind;
    }
    return card;
}

// Builds one fighter for either side and stores it in the slots passed in. The slot number must be
// valid for both that array and the position table of the side. The status is set before initData,
// the same order the boss and monster builders keep.
void ScenePuzzle::addPartyFighter(const FighterCard& card, int slot, UnitSlots& slots, int side) {
    Unit* fighter = adoptUnit(new Unit(card.cardId, side, slot));
    fighter->InitStatus(&card);
    fighter->initData();
    fighter->setState(Unit::STATE_IDLE);
    const g2d::Vec2& point =
        side == Unit::SIDE_PARTY ? POS_PUZZLE_UNIT_USER[slot] : POS_PUZZLE_UNIT_ENEMY_S[slot];
    // Placed off to the side; the entrance walks it in.
    const float shift = side == Unit::SIDE_PARTY ? -kEntranceShift : kEntranceShift;
    // A quest fighter for slot 0 starts at 34 - 200 = -166, and a PvP opponent across from it, on
    // a width of 320, at 286 + 200 = 486.
    fighter->setPosition(g2d::Vec2(point.x + shift, point.y));
    slots[slot] = fighter;
    // Classes 1 to 4 map to flags 0 to 3. The range check keeps a card with another class from
    // writing outside the array.
    if (card.cardClass >= 1 && card.cardClass <= 4) m_jobInParty[card.cardClass - 1] = true;
}

// Starts the party at full health, then, in the castle, replaces the current value with what was
// carried from the floor before. The maximum stays at the full total, so the carried damage still
// shows as missing health.
void ScenePuzzle::settlePartyHealth(std::int64_t total) {
    m_partyHpTotal = m_partyHpMax = m_partyHP = m_partyHpShown = total;
    if (gameMode != MODE_DEVIL) return;
    if (PuzzleDataSource::current().devilFloor() <= 1) {
        // The first floor stores the full total as the value to carry. curPartyHP is an int, so a
        // larger 64-bit total is capped before the cast.
        SceneDevilCastle::curPartyHP = static_cast<int>(std::min<std::int64_t>(total, INT32_MAX));
        return;
    }
    // The carried value is limited to what this party can hold: 5000 carried into a party with a
    // total of 4200 becomes 4200, and a negative value becomes 0.
    m_partyHP = m_partyHpShown = std::clamp<std::int64_t>(SceneDevilCastle::curPartyHP, 0, total);
}

// The opponents' counterpart of buildParty: same card conversion, but the units go to enemyUnit
// and their health into the enemy pool that damageParty_E draws from.
void ScenePuzzle::addOpponentFighters() {
    const std::vector<PvpCardEntry> listed = PuzzleDataSource::current().pvpParty(true);
    std::int64_t total = 0;
    for (int slot = 0; slot < m_enemyCount && slot < static_cast<int>(listed.size()); ++slot) {
        std::optional<FighterCard> card = pvpFighterCard(listed[slot]);
        if (!card) continue;
        addPartyFighter(*card, slot, enemyUnit, Unit::SIDE_OPPONENT);
        total += enemyUnit[slot]->maxHp;
    }
    m_enemyHpTotal = m_enemyHpMax = m_enemyHp = m_enemyHpShown = total;
}

// Places a single boss in enemy slot 0. When the data source has no boss, or one with id 0, the
// method returns early and the slot stays empty.
void ScenePuzzle::buildBoss(bool worldBoss) {
    PuzzleDataSource& data = PuzzleDataSource::current();
    std::optional<BossRecord> boss = worldBoss ? data.worldBoss() : data.raidBoss();
    if (!boss || boss->monsterId == 0) return;
    enemyCardID[0] = boss->monsterId;
    std::optional<MonsterRecord> record = data.monster(boss->monsterId);
    Unit* fighter = adoptUnit(new Unit(boss->monsterId, Unit::SIDE_MONSTER, 0));
    // A boss missing from the monster table still gets a minimal record under its own id, so
    // InitStatus has something to work from before applyBoss puts the boss's values on top.
    MonsterRecord base = record.value_or(MonsterRecord{boss->monsterId, 1, 0, -1, 0, 0, 0});
    fighter->InitStatus(&base);
    fighter->applyBoss(*boss);
    // Set before initData, so the facing is known by the time the unit sets itself up.
    fighter->isTurned = worldBoss && m_wbTurned;
    fighter->initData();
    fighter->setHP(fighter->hp);
    fighter->setState(Unit::STATE_IDLE);
    fighter->setPosition(g2d::Vec2(m_enemyOffsetX + kBossX, kBossY));
    enemyUnit[0] = fighter;
}

// Returns null for an empty slot and for an id without a record, so the caller must test the
// result. The unit is neither positioned nor given a state here, because that depends on its area.
Unit* ScenePuzzle::buildMonster(int monsterId, int slot) {
    if (monsterId == 0) return nullptr;
    std::optional<MonsterRecord> record = PuzzleDataSource::current().monster(monsterId);
    if (!record) {
        ZRLog::log("ScenePuzzle: no monster %d, its slot stays empty", monsterId);
        return nullptr;
    }
    Unit* fighter = adoptUnit(new Unit(monsterId, Unit::SIDE_MONSTER, slot));
    fighter->InitStatus(&*record);
    if (m_inTutorial) {
        // Both the working and the base value of each stat are replaced, so a later return to the
        // base value keeps the tutorial's number.
        fighter->atk = fighter->baseAtk = TUTORIAL_MONSTER_ATK;
        fighter->hp = fighter->maxHp = TUTORIAL_MONSTER_HP;
        fighter->attackTurn = fighter->attackTurnMax = TUTORIAL_MONSTER_TURN;
    }
    fighter->initData();
    return fighter;
}

// Creates the monsters of all areas at once. The first area's go straight into enemyUnit; those of
// later areas wait in m_reserveUnit without a position.
void ScenePuzzle::buildAreaMonsters() {
    for (int area = 0; area < totalArea; ++area) {
        for (int slot : kMonsterBuildOrder) {
            Unit* monster = buildMonster(enemyCardID[area * ENEMIES_PER_AREA + slot], slot);
            if (!monster) continue;
            if (area > 0) {
                monster->setState(Unit::STATE_RESERVE);
                // The first area is not in the reserve, hence area - 1: slot 3 of area index 2 is
                // stored at ENEMIES_PER_AREA + 3.
                m_reserveUnit[(area - 1) * ENEMIES_PER_AREA + slot] = monster;
                continue;
            }
            monster->setState(Unit::STATE_IDLE);
            const bool huge = monster->size == HUGE_SIZE;
            monster->setPosition(huge ? g2d::Vec2(m_enemyOffsetX + kBossX, kBossY)
                                      : POS_PUZZLE_UNIT_ENEMY_S[slot]);
            enemyUnit[slot] = monster;
        }
    }
}

// Null means either an index outside the reserve or a slot with no monster, so callers can walk
// past the last area without a check of their own.
Unit* ScenePuzzle::reserveUnit(int index) const {
    return index >= 0 && index < RESERVE_COUNT ? m_reserveUnit[index] : nullptr;
}

// --- banner and music --------------------------------------------------------------------------------

void ScenePuzzle::startStageBanner() {
    m_stageBanner = g2d::Layer::create();
    addBannerPlate(m_stageBanner);
    // World boss and PvP battles leave the counter out; a raid, which also has a single area,
    // shows 1/1.
    if (gameMode != MODE_WORLD_BOSS && gameMode != MODE_PVP) addBannerAreaCounter(m_stageBanner, 1);
    // With half a second each for sliding in and out, the banner takes 5 seconds in the castle and
    // 2.5 elsewhere.
    slideBanner(m_stageBanner, gameMode == MODE_DEVIL ? 4.0f : 1.5f);
}

void ScenePuzzle::startAreaBanner() {
    m_stageBanner = g2d::Layer::create();
    if (gameMode == MODE_DEVIL || gameMode == MODE_DAILY)
        addAreaBannerPlate(m_stageBanner);
    else
        addBannerStageNumber(m_stageBanner);
    // m_areaIndex counts from 0 and the counter from 1.
    addBannerAreaCounter(m_stageBanner, m_areaIndex + 1);
    slideBanner(m_stageBanner, 1.5f);
}

void ScenePuzzle::addBannerAreaCounter(g2d::Layer* banner, int area) {
    const std::string counter = vu::formatText("%d/%d", {static_cast<long long>(area), totalArea});
    // The glyph strip starts at the slash, which comes directly before 0 in ASCII, so one strip
    // serves both the digits and the separator.
    if (g2d::LabelAtlas* areas = g2d::LabelAtlas::create(counter, "number_8.png", 20, 24, '/')) {
        areas->setAnchorPoint(g2d::Vec2(0.5f, 1));
        areas->setPosition(g2d::Vec2(0, -15));
        banner->addChild(areas, 1, kBannerAreaTag);
    }
}

// In from the left to its resting point, a stay, and out to the right.
void ScenePuzzle::slideBanner(g2d::Layer* banner, float stay) {
    const g2d::Size win = winSize();
    const g2d::Vec2 rest(win.width / 2, win.height - 100);
    // On a width of 320 the banner moves from -160 to 160 and, after the stay, on to 480.
    banner->setPosition(g2d::Vec2(rest.x - win.width, rest.y));
    banner->runAction(
        g2d::Sequence::create(g2d::MoveTo::create(0.5f, rest), g2d::DelayTime::create(stay),
                              g2d::MoveTo::create(0.5f, g2d::Vec2(rest.x + win.width, rest.y))));
    addChild(banner, kDepthBanner);
}

// A later area's plate stands at once: the castle's text beside its plate, the dungeon's on it.
void ScenePuzzle::addAreaBannerPlate(g2d::Layer* banner) {
    g2d::Sprite* plate = BattleSprite::addTo(banner, "devil_stage.png", 0);
    plate->setPosition(g2d::Vec2(0, 20));
    const g2d::Vec2 centre = vu::contentCentre(plate);
    if (gameMode == MODE_DEVIL && PuzzleDataSource::current().devilHard())
        BattleSprite::addTo(plate, "devil_stage_over.png", 1)->setPosition(centre);
    g2d::LabelTTF* text = g2d::LabelTTF::create(bannerText(), GameData::getInstance()->getFontName(), 20);
    if (!text) return;
    text->setName(kBannerTextName);
    if (gameMode == MODE_DEVIL) {
        text->setPosition(g2d::Vec2(0, 20));
        banner->addChild(text, 1);
    } else {
        text->setPosition(centre);
        plate->addChild(text, 1);
    }
}

// Quest and raid get a stage number. Other modes get a plate that pops up, with the text as its
// child so that both scale together. The warning sign is added for the hard castle and the world
// boss.
void ScenePuzzle::addBannerPlate(g2d::Layer* banner) {
    if (gameMode == MODE_QUEST || gameMode == MODE_RAID) {
        addBannerStageNumber(banner);
        return;
    }
    g2d::Sprite* plate = BattleSprite::create("devil_stage.png");
    plate->setPosition(g2d::Vec2(0, 20));
    plate->setScale(0);
    // The half-second wait matches the slide in slideBanner, so the plate grows once the banner
    // has reached its place. It overshoots to 1.2 before settling at 1.
    plate->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.5f), g2d::ScaleTo::create(0.2f, 1.2f),
                                           g2d::ScaleTo::create(0.2f, 1.0f)));
    banner->addChild(plate, 0);
    const std::string font = GameData::getInstance()->getFontName();
    g2d::LabelTTF* text = g2d::LabelTTF::create(bannerText(), font, 20);
    if (text) {
        text->setPosition(vu::contentCentre(plate));
        text->setName(kBannerTextName);
        plate->addChild(text, 1);
    }
    const bool warning =
        (gameMode == MODE_DEVIL && PuzzleDataSource::current().devilHard()) || gameMode == MODE_WORLD_BOSS;
    if (!warning) return;
    BattleSprite::addTo(plate, "devil_stage_over.png", 1)->setPosition(vu::contentCentre(plate));
    g2d::Sprite* sign = BattleSprite::addTo(banner, "devil_warning.png", 1);
    sign->setPosition(g2d::Vec2(0, 20 - 60));
    sign->runAction(g2d::Sequence::create(g2d::DelayTime::create(1.5f),
                                          g2d::ScaleTo::create(0.2f, 1.0f, 1.2f),
                                          g2d::ScaleTo::create(0.2f, 1.0f)));
}

std::string ScenePuzzle::bannerText() const {
    PuzzleDataSource& data = PuzzleDataSource::current();
    switch (gameMode) {
        case MODE_DEVIL:
            return vu::formatText(vu::text("DEVIL", "FLOOR"), data.devilFloor());
        case MODE_WORLD_BOSS:
            return data.worldBossName();
        case MODE_PVP: {
            // A streak of 3 shows 4 and a streak of 7 shows 8; from 8 upward the text shows 1.
            const int streak = data.pvpWinningStreak();
            return vu::formatText(vu::text("BATTLE", "CHALLENGE"), streak < kPvpStreakShown ? streak + 1 : 1);
        }
        case MODE_DAILY: {
            static constexpr std::array<const char*, 3> kLevels = {"EASY", "NORMAL", "EXPERT"};
            const int level = data.dailyDifficulty();
            // Levels 1 to 3 pick EASY, NORMAL and EXPERT; any other number, 0 included, reads
            // CHAOS, so the array is not indexed out of range.
            const char* key = level >= 1 && level <= 3 ? kLevels[level - 1] : "CHAOS";
            // The dungeon list titles itself with the same text, so it is joined here, not filled.
            return vu::text("DAILY_DUNGEON", "DAILY_DUNGEON") + " " + vu::text("DAILY_DUNGEON", key);
        }
        default:
            return "";
    }
}

void ScenePuzzle::addBannerStageNumber(g2d::Layer* banner) {
    g2d::Sprite* caption = BattleSprite::addTo(banner, "lb_ingame_stage.png", 0);
    // The caption ends at x 30 and the number begins at 40, so the gap stays the same whatever the
    // number's width.
    caption->setAnchorPoint(g2d::Vec2(1, 0.5f));
    caption->setPosition(g2d::Vec2(30, 5));
    // Stages are shown in runs of six: stage 13 shows 1, while stage 12 has remainder 0 and shows
    // 6. The raid's selected stage counts from 0, so it gets 1 added.
    const int stage =
        gameMode == MODE_RAID ? SceneHellGate::selectedStage + 1 : (stageID % 6 == 0 ? 6 : stageID % 6);
    if (g2d::LabelAtlas* number =
            g2d::LabelAtlas::create(std::to_string(stage), "number_7.png", 23, 32, '0')) {
        number->setAnchorPoint(g2d::Vec2(0, 0.5f));
        number->setPosition(g2d::Vec2(40, 5));
        banner->addChild(number, 0);
    }
}

void ScenePuzzle::playMusic() {
    const std::string music = musicFor(gameMode, PuzzleDataSource::current().questWorld());
    if (!music.empty()) ZR_ENGINE::ZR_Sound::GetInstance()->playBGM(music, true);
}

// --- leaving -----------------------------------------------------------------------------------------

void ScenePuzzle::onExit() {
    if (scenePuzzle == this) scenePuzzle = nullptr;
    // Must precede the releases below, because the tick works on the blocks and units they free.
    stopTick();
    // Leaving while paused must not leave the whole game frozen.
    if (!m_running) g2d::Director::getInstance()->resume();
    m_running = true;
    // Leaving during a walk must not leave the game at the walk's frame rate.
    if (isFieldMoving()) stopField();
    releaseBoard();
    releaseUnits();
    releaseField();
    releasePresentation();
    // The sheet is removed while it is still owned; after the reset the plain pointer m_sprBoard
    // would dangle, so it is cleared as well.
    if (m_ownedBoardSheet) m_ownedBoardSheet->remove();
    m_ownedBoardSheet.reset();
    m_sprBoard = nullptr;
    PuzzleSceneBase::onExit();
}

void ScenePuzzle::stopTick() {
    unschedule(kTickKey);
    m_tickScheduled = false;
}

// The board's columns own their blocks through plain pointers. Each is set to null after the
// delete, so a second call from initBoard or the destructor does nothing to them.
void ScenePuzzle::releaseBoard() {
    // Both boards go: the opponent's board would otherwise outlive the screen.
    for (BoardColumns& columns : m_board)
        for (auto& column : columns)
            for (Block*& block : column) {
                delete block;
                block = nullptr;
            }
    // Nothing may keep pointing at the blocks that went.
    m_chainBlocks.clear();
    m_skillBlocks.clear();
    m_lastSelected = nullptr;
}

// A new unit has a count of 1, the list raises it to 2 and the release brings it back to 1.
// Releasing before the list holds the unit would destroy it.
Unit* ScenePuzzle::adoptUnit(Unit* unit) {
    m_ownedUnits.emplace_back(unit);
    unit->release();  // the list's reference is the one that counts
    return unit;
}

// Clears the shared slots while m_ownedUnits is still filled, since that list is what tells this
// layer's units from another's. Emptying the list first would leave dangling pointers in userUnit
// and enemyUnit.
void ScenePuzzle::releaseUnits() {
    auto owned = [this](const Unit* unit) {
        return std::any_of(m_ownedUnits.begin(), m_ownedUnits.end(),
                           [unit](const g2d::RefPtr<Unit>& mine) { return mine.get() == unit; });
    };
    // Another battle screen may already have filled the shared slots; only ours are cleared.
    for (UnitSlots* slots : {&userUnit, &enemyUnit})
        for (Unit*& fighter : *slots)
            if (fighter && owned(fighter)) fighter = nullptr;
    m_reserveUnit.fill(nullptr);
    for (g2d::RefPtr<Unit>& unit : m_ownedUnits) {
        // Timers and actions are stopped explicitly, because a unit that something else still
        // retains would outlive the list and keep running.
        unit->unscheduleAllSelectors();
        unit->stopAllActions();
    }
    m_ownedUnits.clear();
}

// --- party health ------------------------------------------------------------------------------------

void ScenePuzzle::damageParty(std::int32_t damage) {
    // A negative amount counts as 0, so it cannot heal, and health stops at 0: 700 damage to 500
    // leaves 0. The display is updated after the new value is stored.
    m_partyHP = std::max<std::int64_t>(m_partyHP - std::max(damage, 0), 0);
    showPartyDamage();
}

void ScenePuzzle::damageParty_E(std::int32_t damage) {
    // Applies the same limits to the shared enemy pool, which addOpponentFighters fills in PvP;
    // the health of single fighters is not touched here.
    m_enemyHp = std::max<std::int64_t>(m_enemyHp - std::max(damage, 0), 0);
    showPartyDamage_E();
}

void ScenePuzzle::onMonsterAttack(Unit*) {}

}  // namespace KRV
