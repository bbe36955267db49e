// The field between the board and the fighters: the walk from area to area, the shared pools and
// their bars, the life drain, the devil strike, and whom each fighter strikes.

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"
#include "Engine/ZR_Math.h"
#include "Engine/ZR_Module.h"
#include "Engine/ZR_Sound.h"
#include "battle/BattleField.h"
#include "battle/BattleSound.h"
#include "battle/BattleSprite.h"
#include "battle/PartyHealth.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "battle/UnitEffects.h"
#include "battle/UnitPresentation.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrame.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "ui/ZRFlurry.h"

namespace KRV {

namespace {

// Names the walk timer so that moveField can replace a waiting one and tickMoveEndField can clear
// it.
constexpr const char* kWalkEndKey = "ScenePuzzle::tickMoveEndField";
// The values of m_state that matter to the walk: it starts from the first or the third, and
// tickMoveEndField turns both into the second.
constexpr int kStateFirstArea = 0;
constexpr int kStateArrival = 14;
constexpr int kStateNextArea = 24;
constexpr int kPvpEnemySlots = 8;
constexpr int kFieldEnemySlots = 4;
constexpr int kDepthStrike = 20;
constexpr int kDepthBatEyes = 2;
constexpr int kDepthFireflies = 4;
constexpr float kBarSeconds = 0.4f;
constexpr float kFlashSeconds = 0.5f;
constexpr float kDrainHealDelay = 1.0f;
constexpr float kAimSeconds = 0.2f;
constexpr float kAimLift = 20;
// Sets only the number written on screen by showDevilAttack; the blows themselves use the shares
// that strikeShares returns.
constexpr float kStrikeNumberShare = 0.3f;
// At these two tutorial steps, setting and clearing the aim move the tutorial on; setAim tests for
// them.
constexpr int kAimTutorialStep = 10;
constexpr int kUnaimTutorialStep = 12;
constexpr float kAimBlinkSeconds = 1.0f;
constexpr float kEntranceSeconds = 0.5f;
constexpr int kGaugeDepth = 8;
constexpr int kGaugeFillDepth = 9;
constexpr int kComboTarget = 10;

g2d::Director* director() {
    return g2d::Director::getInstance();
}

// Visits at most four layers in both halves of the scrolling field. The index handed to the
// visitor is the layer's, not a running count, so the same layer in either half finds the same
// entry in m_fieldTint.
void forEachFieldPicture(std::array<std::unique_ptr<ZR_ENGINE::ZR_Frame>, 2>& halves,
                         const std::function<void(g2d::Sprite*, std::size_t)>& visit) {
    for (std::unique_ptr<ZR_ENGINE::ZR_Frame>& half : halves) {
        if (!half) continue;
        const std::vector<ZR_ENGINE::ZR_Module*>& layers = half->getParts();
        for (std::size_t i = 0; i < layers.size() && i < 4; ++i)
            if (g2d::Sprite* picture = layers[i]->getSprite()) visit(picture, i);
    }
}

// An empty slot yields the default state, so the choosers in BattleField can tell it from a
// fighter who is present but fallen or doomed.
SlotState slotStateOf(const Unit* fighter) {
    if (!fighter) return {};
    return {true, fighter->isLive, fighter->isDoomed};
}

SlotStates slotStatesOf(const ScenePuzzle::UnitSlots& slots) {
    SlotStates states;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) states[slot] = slotStateOf(slots[slot]);
    return states;
}

int slotOf(const ScenePuzzle::UnitSlots& slots, const Unit* fighter) {
    // Without this check the search for null would match the first empty slot and report it as a
    // fighter's place.
    if (!fighter) return -1;
    auto found = std::find(slots.begin(), slots.end(), fighter);
    return found == slots.end() ? -1 : static_cast<int>(found - slots.begin());
}

// Takes the answer of a slot chooser as it is: minus one or any other slot outside the array
// becomes no unit.
Unit* inSlot(const ScenePuzzle::UnitSlots& slots, int slot) {
    return slot >= 0 && slot < static_cast<int>(slots.size()) ? slots[slot] : nullptr;
}

// Narrows a 64-bit amount for damageParty. A negative amount becomes 0, so a blow cannot heal, and
// 3,000,000,000 becomes 2,147,483,647 instead of wrapping.
std::int32_t asBlow(std::int64_t amount) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(amount, 0, std::numeric_limits<std::int32_t>::max()));
}

// Shows one of the two fills, never both, yet scales both, so a switch between them shows the
// right length at once.
void showBarFills(ScenePuzzle::PoolBar& bar) {
    if (bar.normalFill) bar.normalFill->setVisible(!bar.low);
    if (bar.lowFill) bar.lowFill->setVisible(bar.low);
    for (g2d::Sprite* fill : {bar.normalFill.get(), bar.lowFill.get()})
        if (fill) fill->setScaleX(bar.fill);
}

// The bar after a blow: fills jump, the trailing fill catches up.
void setBar(ScenePuzzle::PoolBar& bar, int percent) {
    // Keeps the drawn length between empty and full: 130 percent gives 1.0 and a negative
    // percentage gives 0.
    const float share = static_cast<float>(std::clamp(percent, 0, 100)) / 100;
    bar.low = percent < PartyHealth::kLowPercent;
    bar.fill = bar.flash = bar.trail = share;
    showBarFills(bar);
    if (bar.flashFill) bar.flashFill->setScaleX(share);
    if (bar.trailFill) {
        // Blows can follow faster than the 0.4 seconds of the catch-up; the old movement is
        // stopped so that only the newest length is pursued.
        bar.trailFill->stopAllActions();
        bar.trailFill->runAction(g2d::ScaleTo::create(kBarSeconds, share, 1.0f));
    }
}

// The bar after a heal: fills jump, the flash fill glows up to them and fades.
void healBar(ScenePuzzle::PoolBar& bar, std::int64_t pool, std::int64_t maximum) {
    // The division is done in double because the pools are 64-bit. A maximum of zero would divide
    // by zero, so such a bar counts as empty, and therefore as low.
    const float share = maximum > 0 ? static_cast<float>(static_cast<double>(pool) / maximum) : 0;
    bar.low = share < PartyHealth::kLowShare;
    bar.fill = bar.flash = share;
    showBarFills(bar);
    if (!bar.flashFill) return;
    bar.flashFill->setVisible(true);
    bar.flashFill->setOpacity(255);
    // The glow grows from the length it had before, so a heal from 40 to 70 percent sweeps from
    // 0.4 to 0.7 and then fades out.
    bar.flashFill->runAction(g2d::Sequence::create(g2d::ScaleTo::create(kBarSeconds, share, 1.0f),
                                                   g2d::FadeOut::create(kBarSeconds)));
}

// Starts the node invisible and at size zero, so the wanted size has to be read before the call;
// the shadow in bringAreaFighter passes its own scale as the argument for that reason.
void growIn(g2d::Node* node, float size) {
    node->setOpacity(0);
    node->setScale(0);
    node->runAction(g2d::Spawn::create(g2d::FadeIn::create(kEntranceSeconds),
                                       g2d::ScaleTo::create(kEntranceSeconds, size)));
}

}  // namespace

// --- the walk ----------------------------------------------------------------------------------------

void ScenePuzzle::moveField() {
    m_fieldMoving = true;
    // The walk runs at its own frame interval, which stopField sets back; every walk must
    // therefore end in stopField.
    director()->setAnimationInterval(BattleField::kWalkFrameInterval);
    forEachFieldPicture(m_fieldHalf,
                        [](g2d::Sprite* picture, std::size_t) { picture->resumeSchedulerAndActions(); });
    // On the way to the first area the party is not walked off; appearUnits brings it in when the
    // walk ends.
    if (m_state != kStateFirstArea) walkPartyOut();
    const float seconds = BattleField::walkSeconds(gameMode == MODE_DEVIL, m_state == kStateFirstArea);
    // Clearing the key first means a second call restarts the wait. Interval 0 and repeat 0 with a
    // delay make the timer fire once, after the walk's full time.
    unschedule(kWalkEndKey);
    schedule([this](float) { tickMoveEndField(); }, kWalkEndKey, 0, 0, seconds);
}

// Moves the living fighters off to the left without removing them from the layer;
// UnitPresentation::appear brings them back in at the next arrival. The fallen stay where they
// are.
void ScenePuzzle::walkPartyOut() {
    const g2d::Vec2 walk(-BattleField::kPartyWalkDistance, 0);
    for (int slot = 0; slot < m_userCount; ++slot) {
        Unit* fighter = userUnit[slot];
        if (!fighter || !fighter->isLive) continue;
        fighter->runAction(g2d::MoveBy::create(BattleField::kPartyWalkSeconds, walk));
        // The icon would trail behind on the layer; the next arrival shows it again.
        if (fighter->isSkillOn && fighter->sprSkillOn) {
            // The icon's animation is stopped before the scale is reset, as it could otherwise
            // change the scale again.
            fighter->sprSkillOn->stopAllActions();
            fighter->sprSkillOn->setScale(1);
            fighter->sprSkillOn->setVisible(false);
        }
    }
}

// Ends what moveField began. The pictures are paused rather than stopped, so the next walk scrolls
// on from the same place.
void ScenePuzzle::stopField() {
    m_fieldMoving = false;
    director()->setAnimationInterval(BattleField::kFrameInterval);
    forEachFieldPicture(m_fieldHalf,
                        [](g2d::Sprite* picture, std::size_t) { picture->pauseSchedulerAndActions(); });
}

void ScenePuzzle::tickMoveEndField() {
    unschedule(kWalkEndKey);
    // The aimed monster belongs to the area just left, and appearUnits may take it out of its
    // slot, so the aim is dropped first.
    setAim(nullptr);
    stopField();
    // This path returns before anyone appears and before the arrival is counted; both happen at
    // the end of the next walk, which finds the flag cleared.
    if (m_showFriendRequest) {
        // The friend dialog takes over; its farewell walks on to the first area itself.
        bringFriendCard();
        m_showFriendRequest = false;
        friendDialog();
        return;
    }
    appearUnits();
    ++m_areaArrivals;
    if (m_state == kStateFirstArea) {
        displayCardSet();
        arriveAtFirstArea();
        setState(kStateArrival);
    } else if (m_state == kStateNextArea) {
        // A later area refills the board but brings no heal; only arriveAtFirstArea heals the
        // party.
        fillBoard();
        g2d::AudioEngine::getInstance()->pauseAllEffects();
        setState(kStateArrival);
    }
}

void ScenePuzzle::arriveAtFirstArea() {
    playBattleSound("block_start.mp3");
    if (gameMode == MODE_PVP)
        fillBothBoardsAndDrawFirstTurn();
    else
        fillBoard();
    // Comes after the boards in every mode. The amount is a share of the maximum, so it does not
    // depend on how much life is left.
    healParty(PartyHealth::shareOf(m_partyHpMax, PartyHealth::kArrivalHealShare));
}

void ScenePuzzle::fillBothBoardsAndDrawFirstTurn() {
    for (int turn = 0; turn < BOARD_COUNT; ++turn) {
        // fillBoard works on the board of the current turn, so the turn is set before each
        // filling. The loop leaves the last board selected until the first mover is drawn below.
        SetTurn(turn);
        fillBoard();
    }
    drawFirstMover(ZR_ENGINE::ZR_Math::getRandom(0, 2));
    InitBattleBlockPos();
}

// --- bringing an area in -----------------------------------------------------------------------------

void ScenePuzzle::appearUnits() {
    // A player's opponent fields up to eight fighters, an area up to four.
    const int slots = gameMode == MODE_PVP ? kPvpEnemySlots : kFieldEnemySlots;
    for (int slot = 0; slot < slots; ++slot) bringAreaFighter(slot);
    // Has to follow the loop above, since it places only the units already standing in enemyUnit,
    // and those may just have come from the reserve.
    rePositionUnits();
    for (int slot = 0; slot < m_userCount; ++slot) {
        Unit* fighter = userUnit[slot];
        if (!fighter || !fighter->isLive) continue;
        // On the layer, so the entrance and later moves run with the screen.
        if (!fighter->getParent()) addChild(fighter, Unit::BODY_DEPTH);
        UnitPresentation::appear(*fighter);
    }
    if (gameMode == MODE_WORLD_BOSS) showComboGauge();
}

void ScenePuzzle::showComboGauge() {
    // The pieces are created on the first arrival and kept; later arrivals only empty the gauge.
    if (!m_comboGauge.bar) addComboGauge();
    m_comboGauge.count = 0;
    m_comboGauge.target = kComboTarget;
    // Needs count and target set beforehand, because it works out the bar's length from both.
    setComboBar();
}

void ScenePuzzle::addComboGauge() {
    const auto addGaugePiece = [this](const char* frameName, const g2d::Vec2& at, float anchorX, int depth) {
        g2d::Sprite* piece = BattleSprite::addTo(this, frameName, depth);
        piece->setAnchorPoint(g2d::Vec2(anchorX, 0.5f));
        piece->setPosition(at);
        return piece;
    };
    m_comboGauge.frame = addGaugePiece("hp_big0.png", g2d::Vec2(37, 435), 0, kGaugeDepth);
    // The caption stands to the left of the gauge, ending where it begins.
    m_comboGauge.caption = addGaugePiece("cp_text.png", g2d::Vec2(38, 436), 1, kGaugeDepth);
    // Made hidden; cbFullComboBar shows it when the gauge fills and endFever hides it again.
    m_comboGauge.feverIcon = addGaugePiece("cp_big1_glow.png", g2d::Vec2(32, 435), 0, kGaugeDepth);
    m_comboGauge.feverIcon->setVisible(false);
    // The left anchor keeps the start of the bar in place while its scale changes, so it fills to
    // the right. It lies one level above the frame.
    m_comboGauge.bar = addGaugePiece("hp_big4.png", g2d::Vec2(44, 435), 0, kGaugeFillDepth);
    m_comboGauge.bar->setColor(g2d::Color3B(0, 150, 255));
    m_comboGauge.bar->setScaleX(0);
}

void ScenePuzzle::bringAreaFighter(int slot) {
    // The fighters of the first area and of a player's opponent already stand in enemyUnit; only
    // later areas draw on the reserve.
    if (gameMode != MODE_PVP && m_areaIndex > 0) {
        // The reserve holds the later areas one after another: area 1 begins at entry 0, area 2 at
        // ENEMIES_PER_AREA, and the slot is added to that.
        const int reserve = (m_areaIndex - 1) * ENEMIES_PER_AREA + slot;
        // The old monster must leave before its slot is overwritten, as the pointer is read from
        // that slot.
        if (Unit* leaving = enemyUnit[slot]) leaving->leaveField();
        enemyUnit[slot] = reserveUnit(reserve);
        // The unit now belongs to the slot, so the reserve lets go of it and the same monster is
        // not held in two places. The range check keeps the write inside the array.
        if (reserve >= 0 && reserve < RESERVE_COUNT) m_reserveUnit[reserve] = nullptr;
    }
    Unit* fighter = enemyUnit[slot];
    // An area may have fewer monsters than slots; the slot then stays empty.
    if (!fighter) return;
    fighter->setState(Unit::STATE_IDLE);
    if (!fighter->getParent()) addChild(fighter, Unit::BODY_DEPTH);
    // Eight opponents share the space of four monsters, so they are drawn at 0.6 of their size.
    const float size = gameMode == MODE_PVP ? 0.6f : 1.0f;
    growIn(fighter, size);
    // The shadow lies on the layer, not on the fighter, so it comes in by itself, to its own size.
    if (g2d::Sprite* shadow = fighter->sprShadow) growIn(shadow, shadow->getScaleX());
    // The enraged monsters carry their sparks, so monsters arriving while the rage lasts do too.
    if (m_modifiers.monsterRage) addSpark(fighter, slot);
}

void ScenePuzzle::rePositionUnits() {
    // Area monsters stand in two columns: slots 0 and 1 at x 226, slots 2 and 3 at x 286, the
    // second column slightly higher.
    static constexpr std::array<float, 4> kFieldX = {226, 226, 286, 286};
    static constexpr std::array<float, 4> kFieldY = {354, 276, 375, 298};
    static constexpr std::array<float, 8> kPvpOffset = {34, 79, 124, 34, 79, 124, 56, 101};
    static constexpr std::array<float, 8> kPvpY = {385, 385, 385, 286, 286, 286, 335, 335};
    // Clears places left from an earlier mode, since outside a player battle only the first four
    // slots are filled below.
    POS_PUZZLE_UNIT_ENEMY_S.fill(g2d::Vec2());
    for (int slot = 0; slot < UNIT_SLOTS; ++slot) {
        // Opponents are placed from the right edge, so they follow the screen's width: at width
        // 320, slot 0 with offset 34 stands at x 286.
        if (gameMode == MODE_PVP)
            POS_PUZZLE_UNIT_ENEMY_S[slot] = g2d::Vec2(winSize().width - kPvpOffset[slot], kPvpY[slot]);
        else if (slot < kFieldEnemySlots)
            POS_PUZZLE_UNIT_ENEMY_S[slot] = g2d::Vec2(kFieldX[slot], kFieldY[slot]);
    }
    for (int slot = 0; slot < UNIT_SLOTS; ++slot) {
        Unit* enemy = enemyUnit[slot];
        if (!enemy) continue;
        // The order of the tests matters: a world boss takes its own place even if its size is
        // HUGE_SIZE. Huge monsters and raid enemies come next, and the rest use the slot table.
        if (gameMode == MODE_WORLD_BOSS)
            enemy->setPosition(g2d::Vec2(256, 280));
        else if (enemy->size == HUGE_SIZE || gameMode == MODE_RAID)
            enemy->setPosition(g2d::Vec2(256, 325));
        else
            enemy->setPosition(POS_PUZZLE_UNIT_ENEMY_S[slot]);
    }
}

// --- field objects and lighting ----------------------------------------------------------------------

void ScenePuzzle::removeFieldObject() {
    if (m_smokeActive) removeSmoke();
    if (m_timeBombSprite) {
        m_timeBombSprite->runAction(
            g2d::Sequence::create(g2d::FadeOut::create(0.4f), g2d::RemoveSelf::create()));
        // The handle is dropped now while the layer keeps the sprite through its fade, so a new
        // bomb can be set without waiting.
        m_timeBombSprite.reset();
    }
    // Minus one stands for no bomb and is set even when no sprite was there.
    m_timeBombTurns = -1;
}

void ScenePuzzle::effectField_BatEye() {
    g2d::ParticleSystemQuad* eyes = g2d::ParticleSystemQuad::create("bateye.plist");
    if (!eyes) return;
    // Both field effects carry this name, so either can be found on the layer by it.
    eyes->setName(kFieldEffectName);
    eyes->setPosition(g2d::Vec2(winSize().width / 2, winSize().height - 45));
    addChild(eyes, kDepthBatEyes);
}

void ScenePuzzle::effectField_Firefly() {
    g2d::ParticleSystemQuad* flies = g2d::ParticleSystemQuad::createWithTotalParticles(10);
    if (!flies) return;
    flies->setName(kFieldEffectName);
    // If the frame is missing, the flies are still added with the system's default look.
    if (g2d::SpriteFrame* light = g2d::SpriteFrameCache::getInstance()->findSpriteFrame("light_1.png"))
        flies->setDisplayFrame(light);
    flies->setEmissionRate(5);
    flies->setAngle(-90);
    // All directions, together with a speed of 0 give or take 50, make the flies drift about
    // without a common heading.
    flies->setAngleVar(360);
    flies->setBlendFunc(g2d::BlendFunc::premultiplied());
    flies->setDuration(g2d::ParticleSystem::kDurationInfinity);
    flies->setStartColor(g2d::Color4F(1, 1, 0, 1));
    flies->setEndColor(g2d::Color4F(1, 1, 1, 0.28f));
    flies->setStartSize(5);
    flies->setStartSizeVar(2);
    flies->setEndSize(2);
    flies->setGravity(g2d::Vec2(10, 0));
    // The negative value pulls the flies back towards their origin and so keeps the swarm together
    // against the sideways gravity above.
    flies->setRadialAccel(-20);
    flies->setSpeed(0);
    flies->setSpeedVar(50);
    // Lives range from 0 to 4 seconds around 2. At 5 new flies a second, that average keeps about
    // 10 in the air, the total allowed at creation.
    flies->setLife(2);
    flies->setLifeVar(2);
    flies->setEndSpin(2976);
    flies->setPosition(g2d::Vec2(160, 450));
    // Spreads the flies up to 200 to either side of x 160, from -40 to 360, and between y 400 and
    // 500.
    flies->setPosVar(g2d::Vec2(200, 50));
    addChild(flies, kDepthFireflies);
}

void ScenePuzzle::enableBossStage(bool on) {
    ZR_ENGINE::ZR_Sound::GetInstance()->playBGM("boss_bgm.mp3", true);
    showBossStageLight(on);
    // The remembered tint turns white along with the pictures; otherwise the next highlightStage
    // would bring the old tint back.
    m_fieldTint.fill(g2d::Color3B::white());
    forEachFieldPicture(m_fieldHalf,
                        [](g2d::Sprite* picture, std::size_t) { picture->setColor(g2d::Color3B::white()); });
}

void ScenePuzzle::highlightStage() {
    // Restores the remembered tint of each layer instead of plain white, so a coloured field keeps
    // its mood after being darkened.
    forEachFieldPicture(m_fieldHalf, [this](g2d::Sprite* picture, std::size_t layer) {
        picture->setColor(m_fieldTint[layer]);
    });
    // The board index tells whose turn it is: the party's for board 0, otherwise the other side's.
    UnitSlots& moving = m_boardIndex == 0 ? userUnit : enemyUnit;
    for (int slot = 0; slot < m_userCount; ++slot)
        if (Unit* fighter = moving[slot]) UnitPresentation::dehighlight(*fighter);
}

// --- pools -------------------------------------------------------------------------------------------

void ScenePuzzle::healParty(std::int64_t amount) {
    // The real and the shown pool move together for a heal, and before the redraw, because the
    // text and the bar below are made from them.
    m_partyHP = m_partyHpShown = PartyHealth::healed(m_partyHP, m_partyHpMax, amount);
    refreshPoolText(false);
    healBar(m_partyBar, m_partyHP, m_partyHpMax);
}

// The same heal for the opponent's pool, with its own bar and text.
void ScenePuzzle::healParty_E(std::int64_t amount) {
    m_enemyHp = m_enemyHpShown = PartyHealth::healed(m_enemyHp, m_enemyHpMax, amount);
    refreshPoolText(true);
    healBar(m_enemyBar, m_enemyHp, m_enemyHpMax);
}

// Only brings the display up to date; the pool must already have been lowered. Until this runs,
// m_partyHpShown can lag behind m_partyHP.
void ScenePuzzle::showPartyDamage() {
    m_partyHpShown = m_partyHP;
    refreshPoolText(false);
    setHealthBar(PartyHealth::percentOf(m_partyHP, m_partyHpMax));
    if (m_sprDamageFlash) {
        m_sprDamageFlash->setVisible(true);
        // An earlier flash ended at opacity zero, so it is made solid again before the new fade.
        m_sprDamageFlash->setOpacity(255);
        m_sprDamageFlash->runAction(g2d::FadeOut::create(kFlashSeconds));
    }
}

void ScenePuzzle::showPartyDamage_E() {
    m_enemyHpShown = m_enemyHp;
    refreshPoolText(true);
    setHealthBar_E(PartyHealth::percentOf(m_enemyHp, m_enemyHpMax));
}

void ScenePuzzle::refreshPoolText(bool opponent) {
    if (opponent)
        m_enemyBar.text = PartyHealth::poolText(m_enemyHp, m_enemyHpMax, gameMode == MODE_PVP, true);
    else
        m_partyBar.text = PartyHealth::poolText(m_partyHP, m_partyHpMax, gameMode == MODE_PVP, false);
    showPoolText(opponent);
}

void ScenePuzzle::setHealthBar(int percent) {
    setBar(m_partyBar, percent);
}

void ScenePuzzle::setHealthBar_E(int percent) {
    setBar(m_enemyBar, percent);
}

// --- life drain --------------------------------------------------------------------------------------

void ScenePuzzle::drainHP(int side, int amount) {
    // Amount and side are stored in members because cbDrainHP reads them when it fires a second
    // later, not when the drain begins.
    m_drainAmount = amount;
    m_drainSide = side;
    const float top = winSize().height - 5;
    const g2d::Vec2 end = side != 0 ? g2d::Vec2(240, top) : g2d::Vec2(80, top);
    // Blood leaves the side that loses life: for a nonzero side it flies from the party's fighters
    // to the right, where the opponent's pool is healed; for side 0 it flies from the enemies to
    // the left.
    const UnitSlots& drained = side != 0 ? userUnit : enemyUnit;
    const int count = side != 0 ? m_userCount : UNIT_SLOTS;
    for (int slot = 0; slot < count && slot < UNIT_SLOTS; ++slot)
        if (Unit* fighter = drained[slot]) flyDrainParticle(fighter, end);
    runAction(g2d::Sequence::create(g2d::DelayTime::create(kDrainHealDelay),
                                    g2d::CallFunc::create([this] { cbDrainHP(0); })));
}

void ScenePuzzle::flyDrainParticle(Unit* fighter, const g2d::Vec2& end) {
    g2d::ParticleSystemQuad* blood = g2d::ParticleSystemQuad::create("blood_drain.plist");
    if (!blood) return;
    // The particle leaves the layer when it burns out or at RemoveSelf after its flight, whichever
    // comes first.
    blood->setAutoRemoveOnFinish(true);
    const g2d::Vec2 start(fighter->getPosition().x, fighter->getPosition().y + 20);
    blood->setPosition(start);
    addChild(blood, kDepthStrike);
    g2d::BezierConfig curve;
    curve.controlPoint_1 = start;
    // All three points of the curve are positions on the layer, not offsets. The middle one near
    // the top centre bends every path through the same region.
    curve.controlPoint_2 = g2d::Vec2(160, winSize().height - 10);
    curve.endPosition = end;
    // Flights take between 0.4 and 1.0 seconds, so the drops arrive scattered around the moment of
    // the heal.
    const float flight = static_cast<float>(ZR_ENGINE::ZR_Math::getRandom(4, 10)) / 10;
    blood->runAction(g2d::Sequence::create(g2d::MoveBy::create(0.1f, g2d::Vec2(0, 30)),
                                           g2d::EaseSineInOut::create(g2d::BezierTo::create(flight, curve)),
                                           g2d::RemoveSelf::create()));
}

void ScenePuzzle::cbDrainHP(float) {
    if (m_drainSide != 0)
        healParty_E(m_drainAmount);
    else
        healParty(m_drainAmount);
}

// --- devil and skull strike --------------------------------------------------------------------------

void ScenePuzzle::addDevilStrikes(float devils, float skulls) {
    m_devilStrikes += devils;
    m_skullStrikes += skulls;
}

void ScenePuzzle::showDevilAttack(float) {
    playBattleSound("sb_devil_on.mp3");
    if (m_layerFlash) {
        m_layerFlash->setColor(g2d::Color3B::white());
        m_layerFlash->setOpacity(255);
        m_layerFlash->runAction(g2d::FadeOut::create(kFlashSeconds));
    }
    // The totals are read once, before the first blow. Each share then strikes separately, so
    // damageParty runs once per blow and not once for the sum.
    for (float share :
         PartyHealth::strikeShares(static_cast<int>(m_devilStrikes), static_cast<int>(m_skullStrikes)))
        strikePartyPool(share);
    // Reset after the blows, so the next attack counts only strikes added from now on.
    m_devilStrikes = m_skullStrikes = 0;

    const float height = winSize().height;
    // The map's first glyph, '.', is the damage sign; the digits follow it in order.
    std::string shown = std::to_string(PartyHealth::shareOf(m_partyHpMax, kStrikeNumberShare));
    shown.insert(shown.begin(), '.');  // built in place: GCC 12 misreports "." + text as an overlap
    if (g2d::LabelAtlas* number = UnitEffects::numberLabel(shown)) {
        number->setScale(1.2f);
        number->setColor(g2d::Color3B(128, 128, 128));
        number->setPosition(g2d::Vec2(67, height - 150));
        addChild(number, kDepthStrike);
        number->runAction(g2d::Sequence::create(g2d::MoveBy::create(0.2f, g2d::Vec2(0, 40)),
                                                g2d::FadeOut::create(1.0f), g2d::RemoveSelf::create()));
    }
    g2d::Sprite* lightning = BattleSprite::addTo(this, "lightning_a0.png", kDepthStrike);
    // Anchored at its top, so the bolt hangs from the upper edge of the screen whatever its
    // height.
    lightning->setAnchorPoint(g2d::Vec2(0.5f, 1));
    lightning->setPosition(g2d::Vec2(67, height));
    lightning->runAction(g2d::Sequence::create(g2d::FadeOut::create(1.0f), g2d::RemoveSelf::create()));
}

// The share is taken from the maximum and not from what is left: a share of 0.25 on a maximum of
// 1000 costs 250 even when only 400 remain.
void ScenePuzzle::strikePartyPool(float share) {
    // damageParty redraws the bar and flashes itself.
    damageParty(asBlow(PartyHealth::shareOf(m_partyHpMax, share)));
}

// --- targets and aim ---------------------------------------------------------------------------------

Unit* ScenePuzzle::getTarget(const Unit* fighter) const {
    if (!fighter) return nullptr;
    // Between players the aim plays no part: either side strikes the highest standing slot of the
    // other, and any other side value gets no target.
    if (gameMode == MODE_PVP) {
        if (fighter->side == Unit::SIDE_PARTY)
            return inSlot(enemyUnit, BattleField::highestStandingSlot(slotStatesOf(enemyUnit), m_enemyCount));
        if (fighter->side == Unit::SIDE_OPPONENT)
            return inSlot(userUnit, BattleField::highestStandingSlot(slotStatesOf(userUnit), m_userCount));
        return nullptr;
    }
    if (fighter->side == Unit::SIDE_MONSTER)
        return inSlot(userUnit, BattleField::monsterTargetSlot(slotStatesOf(userUnit), m_userCount));
    // No aim, or an aim at a monster no longer in a slot, becomes -1 here, so partyTargetSlot
    // chooses from the fighter's own slot and the standing enemies.
    const int aimed = slotOf(enemyUnit, m_aimedUnit);
    return inSlot(enemyUnit, BattleField::partyTargetSlot(fighter->slot, aimed, slotStatesOf(enemyUnit)));
}

// Null takes the aim away, a monster sets or moves it. The markers only show the choice; getTarget
// reads m_aimedUnit.
void ScenePuzzle::setAim(Unit* monster) {
    if (!monster) {
        for (g2d::Sprite* aim : m_sprAim) {
            if (!aim) continue;
            aim->stopAllActions();
            aim->runAction(g2d::ScaleTo::create(kAimSeconds, 0));
        }
        // Cleared before the tutorial runs, so the tutorial step already finds no aim.
        m_aimedUnit = nullptr;
        if (m_inTutorial && m_tutorialStep == kUnaimTutorialStep) {
            ZRFlurry::EventLogParameter("TUTORIAL", "FLOW", "1-6. PUZZLE_MONSTER_UNAIM");
            // The step moves on before tutorialInGame is called, so that call works with the new
            // step and this branch is not entered for the same step again.
            ++m_tutorialStep;
            tutorialInGame();
        }
        return;
    }
    if (m_inTutorial && m_tutorialStep == kAimTutorialStep) {
        ZRFlurry::EventLogParameter("TUTORIAL", "FLOW", "1-5. PUZZLE_MONSTER_AIM");
        ++m_tutorialStep;
        tutorialInGame();
    }
    const g2d::Vec2 point(monster->getPosition().x, monster->getPosition().y + kAimLift);
    // Read while m_aimedUnit still holds the old target: with one the markers glide over to the
    // new monster, without one they grow in place.
    const bool gliding = m_aimedUnit != nullptr;
    for (g2d::Sprite* aim : m_sprAim) {
        if (!aim) continue;
        aim->stopAllActions();
        aim->setVisible(true);
        aim->setOpacity(255);
        if (gliding) {
            // A marker stopped while still growing would otherwise glide at a partial size.
            aim->setScale(1);
            aim->runAction(g2d::MoveTo::create(kAimSeconds, point));
        } else {
            aim->setPosition(point);
            aim->setScale(0);
            aim->runAction(g2d::ScaleTo::create(kAimSeconds, 1.0f));
        }
        // The blink runs beside the movement as an action of its own and lasts until the next
        // setAim stops it.
        aim->runAction(g2d::RepeatForever::create(g2d::Sequence::create(
            g2d::FadeOut::create(kAimBlinkSeconds), g2d::FadeIn::create(kAimBlinkSeconds))));
    }
    // Set last, because the choice between gliding and growing above depends on the previous
    // value.
    m_aimedUnit = monster;
}

Unit* ScenePuzzle::getLocatedUnit(const g2d::Vec2& point) const {
    // The party is searched first, so where two body boxes overlap the party's fighter is chosen.
    // The fallen are passed over, and a point on nobody gives null.
    for (int slot = 0; slot < m_userCount && slot < UNIT_SLOTS; ++slot) {
        Unit* fighter = userUnit[slot];
        if (fighter && fighter->isLive && UnitPresentation::bodyBox(*fighter).containsPoint(point))
            return fighter;
    }
    for (int slot = 0; slot < kFieldEnemySlots; ++slot) {
        Unit* monster = enemyUnit[slot];
        if (monster && monster->isLive && UnitPresentation::bodyBox(*monster).containsPoint(point))
            return monster;
    }
    return nullptr;
}

}  // namespace KRV
