// The board effects that wait between a clear and the attack phase (shield, time bomb, holy water,
// blood holy water, smoke), the smoke lifting after the enemy turn, and the craft of three pieces.

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "battle/BattleSound.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/GimmickRules.h"
#include "battle/PuzzleDataSource.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "battle/UnitPresentation.h"
#include "frame/GameData.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"

namespace KRV {

namespace {

constexpr int kDepthBoardEffect = 22;
constexpr int kDepthSmoke = 7;
constexpr int kDepthMessage = 100;
constexpr int kDepthMessageBand = 99;
constexpr int kDepthCraftPiece = 22;
constexpr int kDepthShieldMarker = 5;
constexpr float kEffectX = 67;
// Effects start 50 above the top edge and fall by this much, so they rest 150 below it: at a
// height of 480 they go from 530 to 330.
constexpr float kEffectDrop = 200;
constexpr float kMessageFontSize = 14;
constexpr float kMessageBandHeight = 28;
// With the text at y 360 the band is placed at 344 and, being 28 high, reaches 372.
constexpr float kMessageBandBelowText = 16;
constexpr float kSmokeMessageY = 360;
// Also the highest counter tag, so a larger value needs more pictures in kCounters, or the armed
// bomb shows no counter at first.
constexpr int kTimeBombTurns = 2;
constexpr int kTimeBombFactor = 10;
constexpr int kCraftHeal = 30;
constexpr int kCraftMultiplier = 3;
constexpr int kCraftBaseCard = 1;
// The pieces reach the meeting point after 1.0 + 0.4 + 1.0 + 0.5 = 2.9 seconds and then fade for
// 0.5, so the helper appears while they are fading out.
constexpr float kCraftDelay = 3.0f;
constexpr const char* kCraftKey = "ScenePuzzle::activeCraft";
const g2d::Vec2 kCraftMeeting(160, 350);

void addFrames(std::vector<g2d::FiniteTimeAction*>& steps, const char* format, int first, int last,
               float delay) {
    // Missing frames are left out instead of adding a null step, so the callbacks later in the
    // sequence still run and the effect chain does not stall.
    if (g2d::Animate* frames = BattleSprite::animation(format, first, last, delay)) steps.push_back(frames);
}

}  // namespace

// --- the time bomb ---------------------------------------------------------------------------------------

void ScenePuzzle::armTimeBomb(const Unit* fighter) {
    // Only one bomb exists at a time: arming again replaces the old one and restarts its countdown
    // and damage.
    if (m_timeBombSprite) m_timeBombSprite->removeFromParentAndCleanup(true);
    g2d::Sprite* bomb = BattleSprite::addTo(this, "timerbomb.png", kDepthBoardEffect);
    bomb->setPosition(g2d::Vec2(256, 293));
    static constexpr std::array<const char*, 3> kCounters = {"timerbomb02.png", "timerbomb01.png",
                                                             "timerbomb00.png"};
    for (int tag = 0; tag < static_cast<int>(kCounters.size()); ++tag) {
        g2d::Sprite* counter = BattleSprite::addTo(bomb, kCounters[tag], 1);
        counter->setPosition(vu::contentCentre(bomb));
        counter->setTag(tag);
        // A counter's tag is the number of turns left, which is why the one tagged 2 is visible
        // first.
        counter->setVisible(tag == kTimeBombTurns);
    }
    m_timeBombSprite = bomb;
    m_timeBombTurns = kTimeBombTurns;
    // Damage is fixed when the bomb is armed, so later changes to the fighter's attack do not
    // count. An attack of 250 gives 2500; the cast comes before the product so that it is computed
    // in 64 bits. Without a fighter the bomb deals 0.
    m_timeBombDamage = fighter ? static_cast<std::int64_t>(fighter->atk) * kTimeBombFactor : 0;
}

// Returns true only for the call that brings the counter to 0. From 2 the first call shows counter
// 1; the second hides all counters and returns true, and playPreEffect then picks the blast. A
// negative value means no bomb is armed.
bool ScenePuzzle::countDownTimeBomb() {
    // Once a turn: the effects that follow in the same chain call this again.
    if (m_timeBombTurns < 0 || (m_state != STATE_AFTER_CLEAR && m_state != 20)) return false;
    --m_timeBombTurns;
    if (m_timeBombSprite)
        for (int tag = 0; tag <= kTimeBombTurns; ++tag)
            if (g2d::Node* counter = m_timeBombSprite->getChildByTag(tag))
                counter->setVisible(tag == m_timeBombTurns && tag != 0);
    return m_timeBombTurns == 0;
}

void ScenePuzzle::showTimeBombAttack() {
    // The damage does not depend on the picture: without a sprite it is dealt at once, so the turn
    // goes on either way.
    g2d::RefPtr<g2d::Sprite> bomb = m_timeBombSprite;
    if (!bomb) {
        cbTimeBombDamage();
        return;
    }
    std::vector<g2d::FiniteTimeAction*> steps;
    steps.push_back(g2d::DelayTime::create(1.0f));
    steps.push_back(g2d::CallFunc::create([this] { soundTimeBombAttack(); }));
    addFrames(steps, "timerbomb_blow0%d.png", 0, 3, 0.05f);
    steps.push_back(g2d::Spawn::create(g2d::ScaleTo::create(0.4f, 3.0f), g2d::FadeOut::create(0.4f)));
    // The sequence has no RemoveSelf because cbTimeBombDamage takes the sprite off the board and
    // clears the member.
    steps.push_back(g2d::CallFunc::create([this] { cbTimeBombDamage(); }));
    bomb->runAction(g2d::Sequence::createWithVector(steps));
}

void ScenePuzzle::cbTimeBombDamage() {
    const std::int64_t damage = m_timeBombDamage;
    strikeLiveEnemies([damage](const Unit&) { return damage; });
    // Back to -1 before the chain goes on; a counter left at 0 would make playPreEffect choose the
    // bomb again.
    m_timeBombTurns = -1;
    if (m_timeBombSprite) m_timeBombSprite->removeFromParentAndCleanup(true);
    m_timeBombSprite.reset();
    afterBlastEffect();
}

// --- the pre-effect chain --------------------------------------------------------------------------------

void ScenePuzzle::playPreEffect(int kind) {
    // Starts one effect per call. Its callback must clear the effect's own pending value before
    // calling checkPreEffect, or the same effect would be chosen again. Holy water comes before
    // blood holy water, so enemies that survive the damage are healed to full afterwards.
    if (kind == 20) {
        showShieldEffect();
        return;
    }
    if (m_timeBombTurns == 0)
        showTimeBombAttack();
    else if (m_holyWaterLevel > 0)
        showHollyAttack();
    else if (m_bloodWaterPending > 0)
        showBloodHeal();
    else if (m_smokePending)
        showSmoke();
    else
        checkPreEffect();
}

// Plays only the wait and the 0.2 second fall. The caller runs a second sequence on the same
// sprite at the same time, and its first delay must cover wait + 0.2.
g2d::Sprite* ScenePuzzle::dropBoardEffect(const char* frameName, int depth, float wait) {
    g2d::Sprite* effect = BattleSprite::addTo(this, frameName, depth);
    effect->setName(kPreEffectName);
    effect->setPosition(g2d::Vec2(kEffectX, winSize().height + 50));
    effect->runAction(g2d::Sequence::create(g2d::DelayTime::create(wait),
                                            g2d::MoveBy::create(0.2f, g2d::Vec2(0, -kEffectDrop))));
    return effect;
}

void ScenePuzzle::showShieldEffect() {
    g2d::Sprite* shield = BattleSprite::addTo(this, "shield_block.png", kDepthBoardEffect);
    shield->setName(kPreEffectName);
    shield->setPosition(g2d::Vec2(kEffectX, winSize().height + 50));
    // cbShieldOn runs before the last second of growing and fading, so the next effect can begin
    // while the shield is still on screen.
    shield->runAction(g2d::Sequence::create(
        g2d::DelayTime::create(0.5f), g2d::MoveBy::create(0.2f, g2d::Vec2(0, -kEffectDrop)),
        g2d::DelayTime::create(0.5f), g2d::ScaleTo::create(0, 2.0f),
        g2d::CallFunc::create([this] { cbShieldOn(); }),
        g2d::Spawn::create(g2d::ScaleTo::create(1.0f, 4.0f), g2d::FadeOut::create(1.0f)),
        g2d::RemoveSelf::create()));
}

void ScenePuzzle::cbShieldOn() {
    playBattleSound("block_shield.mp3");
    for (int slot = 0; slot < std::min(m_userCount, UNIT_SLOTS); ++slot) {
        Unit* fighter = userUnit[slot];
        // A slot that still has a marker is skipped, so a second shield does not stack another
        // sprite on the fighter.
        if (!fighter || m_shieldMarkers[slot]) continue;
        // The marker hangs on the body when there is one, so it follows the body's movement;
        // otherwise the unit itself carries it.
        g2d::Node* holder = fighter->body ? static_cast<g2d::Node*>(fighter->body) : fighter;
        g2d::Sprite* marker = BattleSprite::addTo(holder, "shield_effect1.png", kDepthShieldMarker);
        marker->setPosition(g2d::Vec2(30, 35));
        marker->setOpacity(160);
        m_shieldMarkers[slot] = marker;
    }
    m_shieldPending = false;
    checkPreEffect();
}

// Null means either that the slot is out of range or that the fighter has no shield.
g2d::Sprite* ScenePuzzle::shieldMarker(int slot) const {
    if (slot < 0 || slot >= UNIT_SLOTS) return nullptr;
    return m_shieldMarkers[slot].get();
}

void ScenePuzzle::dropShieldMarkers() {
    for (g2d::RefPtr<g2d::Sprite>& marker : m_shieldMarkers) {
        if (!marker) continue;
        marker->runAction(g2d::Sequence::create(g2d::FadeOut::create(0.5f), g2d::RemoveSelf::create()));
        // The slot is freed at once while the sprite fades under its parent for half a second, so
        // a new shield in that time gets a marker of its own.
        marker.reset();
    }
}

void ScenePuzzle::showHollyAttack() {
    // The wait grows by a second when blood holy water is to follow.
    const float wait = m_bloodWaterPending > 0 ? 1.5f : 0.5f;
    g2d::Sprite* water = dropBoardEffect("block_holywater.png", kDepthBoardEffect, wait);
    std::vector<g2d::FiniteTimeAction*> steps;
    // Wait, fall and a half-second rest: 1.2 seconds normally, 2.2 with the longer wait. Only then
    // does the drop double in size and burst.
    steps.push_back(g2d::DelayTime::create(wait + 0.2f + 0.5f));
    steps.push_back(g2d::ScaleTo::create(0, 2.0f));
    steps.push_back(g2d::CallFunc::create([this] { soundHollyAttack(); }));
    addFrames(steps, "block_holywater_effect_%d.png", 0, 6, 0.05f);
    steps.push_back(g2d::CallFunc::create([this] { cbBlastHollyWater(); }));
    steps.push_back(g2d::RemoveSelf::create());
    water->runAction(g2d::Sequence::createWithVector(steps));
}

void ScenePuzzle::cbBlastHollyWater() {
    const int percent = GimmickRules::holyWaterPercent(m_holyWaterLevel);
    // The share is taken from maximum HP, not from what is left, and the fraction is dropped: 15
    // percent of 1250 is 187.
    strikeLiveEnemies([percent](const Unit& enemy) { return enemy.maxHp * percent / 100; });
    m_holyWaterLevel = 0;
    afterBlastEffect();
}

void ScenePuzzle::showBloodHeal() {
    g2d::Sprite* water = dropBoardEffect("block_devilholywater.png", kDepthBoardEffect, 0.5f);
    std::vector<g2d::FiniteTimeAction*> steps;
    // Same timing as the holy water with the short wait: 0.5 + 0.2 + 0.5 = 1.2 seconds before the
    // burst.
    steps.push_back(g2d::DelayTime::create(0.5f + 0.2f + 0.5f));
    steps.push_back(g2d::ScaleTo::create(0, 2.0f));
    steps.push_back(g2d::CallFunc::create([this] { soundBloodHeal(); }));
    addFrames(steps, "block_holywater_effect_%d.png", 0, 6, 0.05f);
    steps.push_back(g2d::CallFunc::create([this] { cbBlastBloodWater(); }));
    steps.push_back(g2d::RemoveSelf::create());
    water->runAction(g2d::Sequence::createWithVector(steps));
}

// Heals live enemies to full; the dead stay dead. It goes straight back to the chain without
// afterBlastEffect, since healing cannot end the fight.
void ScenePuzzle::cbBlastBloodWater() {
    for (Unit* enemy : enemyUnit) {
        if (!enemy || !enemy->isLive) continue;
        enemy->restartHealParticles();
        enemy->setHP(enemy->maxHp);
    }
    m_bloodWaterPending = 0;
    checkPreEffect();
}

// Applies one damage rule to each live enemy, with a knockback even when the damage is 0.
void ScenePuzzle::strikeLiveEnemies(const std::function<std::int64_t(const Unit&)>& damageOf) {
    for (Unit* enemy : enemyUnit) {
        if (!enemy || !enemy->isLive) continue;
        UnitPresentation::knockback(*enemy, true);
        // Negative damage is raised to 0 so that a strike never heals. setHP receives the plain
        // difference, which may be below zero: 100 HP and 250 damage give -150.
        enemy->setHP(enemy->hp - std::max<std::int64_t>(damageOf(*enemy), 0));
    }
}

void ScenePuzzle::afterBlastEffect() {
    // A result of 1 means the fight goes on, so the remaining effects get their turn.
    if (resultAction() == 1) {
        checkPreEffect();
        return;
    }
    // The blast ended the fight: the attack phase passes with nobody attacking.
    setState(STATE_ATTACK);
    // Multiplier 0 is what keeps the fighters from attacking in the phase just entered.
    for (Unit* fighter : userUnit)
        if (fighter) fighter->multiplier = 0;
    highlightStage();
}

// --- smoke -----------------------------------------------------------------------------------------------

void ScenePuzzle::showSmoke() {
    if (m_smokeSprite) m_smokeSprite->removeFromParentAndCleanup(true);
    g2d::Sprite* smoke = BattleSprite::addTo(this, "block_smog_drop.png", kDepthSmoke);
    smoke->setPosition(g2d::Vec2(kEffectX, winSize().height + 50));
    // Kept in a member because the sequence does not remove the smoke: it stays on screen until
    // removeSmoke fades it out.
    m_smokeSprite = smoke;
    std::vector<g2d::FiniteTimeAction*> steps;
    steps.push_back(g2d::DelayTime::create(0.5f));
    steps.push_back(g2d::MoveTo::create(0.2f, g2d::Vec2(kEffectX, 370)));
    steps.push_back(g2d::CallFunc::create([this] { soundSmoke(); }));
    addFrames(steps, "block_smog0%d.png", 0, 4, 0.1f);
    steps.push_back(g2d::ScaleTo::create(0.2f, 3.0f));
    steps.push_back(g2d::CallFunc::create([this] { cbSmokeEffect(); }));
    smoke->runAction(g2d::Sequence::createWithVector(steps));
}

void ScenePuzzle::cbSmokeEffect() {
    m_smokeActive = true;
    if (!m_toolTurn) {
        for (Unit* enemy : enemyUnit) {
            // Only enemies due to attack on the coming turn are held back, from 1 to 2; those with
            // a longer wait keep it. The label is set by hand and must match attackTurn.
            if (!enemy || !enemy->isLive || enemy->hp <= 0 || enemy->attackTurn != 1) continue;
            enemy->attackTurn = 2;
            if (enemy->lblTurn) enemy->lblTurn->setString("2");
        }
    }
    m_smokePending = false;
    checkPreEffect();
}

void ScenePuzzle::removeSmokeBlock(Block* block) {
    if (!block) return;
    // Only notes that smoke is due. The cloud itself comes later, when playPreEffect finds no
    // stronger claim before it.
    m_smokePending = true;
    playBattleSound("battle_char.mp3");
    g2d::Sprite* puff = BattleSprite::addTo(this, "block_smog_ani_0.png", kDepthBoardEffect);
    puff->setPosition(block->getPosition());
    std::vector<g2d::FiniteTimeAction*> steps;
    addFrames(steps, "block_smog_ani_%d.png", 0, 4, 0.1f);
    steps.push_back(g2d::RemoveSelf::create());
    puff->runAction(g2d::Sequence::createWithVector(steps));
    // Removal comes last because the puff takes its position from the block.
    removeBlock(block, false);
}

void ScenePuzzle::removeSmoke() {
    // Without active smoke nothing happens here, not even the change of state, so the caller
    // cannot rely on this call to begin the player turn.
    if (!m_smokeActive) return;
    const bool anyoneLeft = std::any_of(enemyUnit.begin(), enemyUnit.end(), [](const Unit* enemy) {
        return enemy && enemy->isLive && enemy->hp > 0;
    });
    // The local reference keeps the sprite usable after the member is cleared, and clearing the
    // members first makes a second call return at once.
    g2d::RefPtr<g2d::Sprite> smoke = m_smokeSprite;
    m_smokeSprite.reset();
    m_smokeActive = false;
    // The fade of 2 seconds ends before the message, which takes 3. With no enemy left there is no
    // message, and the short fade runs alongside the next state.
    const float fade = anyoneLeft ? 2.0f : 0.5f;
    if (smoke) {
        smoke->stopAllActions();
        smoke->runAction(g2d::Sequence::create(g2d::FadeOut::create(fade), g2d::RemoveSelf::create()));
    }
    if (anyoneLeft)
        showBoardMessage("NEW_BLOCK_SMOKE_DES", kSmokeMessageY, [this] { cbRemoveSmokeMessage(); });
    else
        setState(STATE_PLAYER_TURN);
}

void ScenePuzzle::cbRemoveSmokeMessage() {
    setState(STATE_PLAYER_TURN);
}

// Shows a line of text over a dark band for 0.5 + 2.0 + 0.5 = 3 seconds and then calls done, which
// may be empty.
void ScenePuzzle::showBoardMessage(const std::string& key, float textY, const std::function<void()>& done) {
    const g2d::Size win = winSize();
    const std::string text = vu::Localization::instance()->getValue("PUZZLE", key);
    if (g2d::LabelTTF* label =
            g2d::LabelTTF::create(text, GameData::getInstance()->getFontName(), kMessageFontSize)) {
        label->setName(kBoardMessageName);
        label->setPosition(g2d::Vec2(win.width / 2, textY));
        label->setOpacity(0);
        addChild(label, kDepthMessage);
        label->runAction(g2d::Sequence::create(g2d::FadeIn::create(0.5f), g2d::DelayTime::create(2.0f),
                                               g2d::FadeOut::create(0.5f), g2d::RemoveSelf::create()));
    }
    g2d::LayerColor* band = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), win.width, kMessageBandHeight);
    band->setName(kBoardMessageBandName);
    band->setPosition(g2d::Vec2(0, textY - kMessageBandBelowText));
    addChild(band, kDepthMessageBand);
    std::vector<g2d::FiniteTimeAction*> steps = {g2d::FadeTo::create(0.5f, 128), g2d::DelayTime::create(2.0f),
                                                 g2d::FadeTo::create(0.5f, 0)};
    // The callback hangs on the band, not on the label, so it still runs when the label could not
    // be created.
    if (done) steps.push_back(g2d::CallFunc::create(done));
    steps.push_back(g2d::RemoveSelf::create());
    band->runAction(g2d::Sequence::createWithVector(steps));
}

// --- the craft -------------------------------------------------------------------------------------------

bool ScenePuzzle::isCraftReady() const {
    // A kind of 0 marks a free slot, so the craft is ready once no slot holds 0.
    return std::all_of(m_craftKinds.begin(), m_craftKinds.end(), [](int kind) { return kind != 0; });
}

// A slot out of range reads like a free one, as 0.
int ScenePuzzle::craftKind(int slot) const {
    return slot >= 0 && slot < kCraftSlots ? m_craftKinds[slot] : 0;
}

// Puts a piece into the first free slot and returns false, changing nothing, when the type has no
// craft picture or all slots are taken. Equal types are not merged: two of the same kind fill two
// slots.
bool ScenePuzzle::regCraftBlock(int type) {
    const char* picture = GimmickRules::craftPicture(type);
    if (!*picture) return false;
    auto free = std::find(m_craftKinds.begin(), m_craftKinds.end(), 0);
    if (free == m_craftKinds.end()) return false;
    const int slot = static_cast<int>(free - m_craftKinds.begin());
    *free = type;
    g2d::Sprite* piece = BattleSprite::addTo(this, picture, kDepthCraftPiece);
    const float width = Block::BLOCK_SIZE.width;
    // Slots sit two block widths apart: 1, 3 and 5 widths to the right of BOARD_SECOND_POS.x for
    // slots 0, 1 and 2.
    piece->setPosition(g2d::Vec2(Block::BOARD_SECOND_POS.x + width + 2.0f * static_cast<float>(slot) * width,
                                 Block::BOARD_SECOND_POS.y + Block::BLOCK_SIZE.height));
    piece->setScale(0);
    piece->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.5f), g2d::ScaleTo::create(0.2f, 1.0f),
                                           g2d::ScaleTo::create(0.1f, 0.8f)));
    m_craftSprites[slot] = piece;
    return true;
}

void ScenePuzzle::craft() {
    static const std::array<g2d::Vec2, kCraftSlots> kGathering = {g2d::Vec2(80, 300), g2d::Vec2(160, 440),
                                                                  g2d::Vec2(240, 300)};
    setState(STATE_CRAFT);
    m_craftActive = true;
    for (int slot = 0; slot < kCraftSlots; ++slot) {
        if (g2d::Sprite* piece = m_craftSprites[slot].get())
            piece->runAction(g2d::Sequence::create(
                g2d::DelayTime::create(1.0f), g2d::JumpTo::create(0.4f, kGathering[slot], 50, 1),
                g2d::DelayTime::create(1.0f), g2d::MoveTo::create(0.5f, kCraftMeeting),
                g2d::FadeOut::create(0.5f), g2d::RemoveSelf::create()));
        // Slots are emptied while the pieces are still flying, so new ones can be registered at
        // once. The scene keeps the old sprites until their RemoveSelf step.
        m_craftSprites[slot].reset();
        m_craftKinds[slot] = 0;
    }
    // With a repeat count of 0 this fires once after the delay; m_craftActive makes activeCraft do
    // nothing if it is called outside a craft.
    schedule([this](float) { activeCraft(); }, kCraftKey, 0, 0, kCraftDelay);
}

void ScenePuzzle::activeCraft() {
    unschedule(kCraftKey);
    if (!m_craftActive) return;
    m_craftActive = false;
    healParty(kCraftHeal);
    // The helper stands beside the party but holds no party slot, so it takes no turn of its own.
    std::optional<BaseCardRecord> base = PuzzleDataSource::current().baseCardAtLevelOne(kCraftBaseCard);
    Unit* helper = adoptUnit(new Unit(kCraftBaseCard, Unit::SIDE_PARTY, -1));
    // The pointer leads into a local record that ends with this method, so it is good only for the
    // length of the call. Without a record InitStatus gets null.
    helper->InitStatus(base ? &*base : nullptr);
    helper->initData();
    helper->setState(Unit::STATE_IDLE);
    helper->setPosition(kCraftMeeting);
    addChild(helper);
    helper->multiplier = kCraftMultiplier;
    m_craftUnit = helper;
    // Comes last, so the attack phase begins with the helper placed, its multiplier set and
    // m_craftUnit pointing to it.
    setState(STATE_ATTACK);
}

}  // namespace KRV
