// The temporary powers: the world boss's chain gauge and its fever, the party's rage from a power-up
// fire block and the enemies' rage from a debuff block.
#include <algorithm>
#include <string>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"
#include "Engine/ZR_Math.h"
#include "Engine/ZR_Sprite.h"
#include "battle/BattleSound.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/DamageFormula.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "battle/UnitPresentation.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/WorldBossResult.h"
#include "frame/PopupDialog.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/UserDefault.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"

namespace KRV {

namespace {

// Selects the sheet that loadFeverUnit fetches from SpriteManager; the frame index below it is
// taken from that same sheet, so the two change together.
constexpr int kFeverCardSheet = 1;
constexpr int kFeverCardFrame = 8;
// Turns a card's attack into its base fever damage: totalATK 300 gives 3000 before feverHitDamage
// applies its multipliers.
constexpr int kFeverDamagePerAttack = 10;
constexpr float kFeverSecondsPerCard = 0.25f;
constexpr float kFeverBaseSeconds = 1.0f;
constexpr int kDustPuffs = 30;
constexpr int kRageTurns = 3;
// The tag is how addSpark notices that a body already sparks and how removeSpark finds the sprite
// again, so no other child of a fighter's body may use it.
constexpr int kSparkTag = 100;
constexpr int kFeverDepth = 10;
const g2d::Vec2 kFeverStart(-90, 320);
const g2d::Vec2 kFeverGoal(216, 320);
constexpr const char* kFeverEndKey = "endFever";

int random(int low, int high) {
    return ZR_ENGINE::ZR_Math::getRandom(low, high);
}

}  // namespace

// --- the chain gauge ---------------------------------------------------------------------------------------

float ScenePuzzle::comboBarScale(int count, int target) {
    // A target of zero or less would make the division meaningless, so the bar reads empty.
    // Otherwise 4 of 10 gives 0.4, and 13 of 10 is held at 1 so the bar never outgrows its frame.
    if (target <= 0) return 0;
    return std::clamp(static_cast<float>(count) / static_cast<float>(target), 0.0f, 1.0f);
}

// Slides the bar to the current share over 0.4 seconds and tests for a full gauge only once the
// slide is done, so cbFullComboBar sees the count as it stands at that later moment.
void ScenePuzzle::setComboBar() {
    if (gameMode != MODE_WORLD_BOSS || !m_comboGauge.bar) return;
    g2d::Sprite* bar = m_comboGauge.bar.get();
    // Drops an earlier slide together with its pending callback, and the blinking tint as well;
    // two slides running at once would fight over the scale.
    bar->stopAllActions();
    bar->runAction(g2d::Sequence::create(
        g2d::ScaleTo::create(0.4f, comboBarScale(m_comboGauge.count, m_comboGauge.target), 1),
        g2d::CallFunc::create([this] { cbFullComboBar(); })));
}

void ScenePuzzle::cbFullComboBar() {
    // Full means exactly equal, not at least. The target check comes first because an unset gauge
    // holds 0 of 0 and would otherwise light up.
    if (m_comboGauge.target <= 0 || m_comboGauge.count != m_comboGauge.target) return;
    playBattleSound("fever_on.mp3");
    if (g2d::Sprite* icon = m_comboGauge.feverIcon.get()) {
        icon->stopAllActions();
        icon->setVisible(true);
        icon->runAction(g2d::RepeatForever::create(
            g2d::Sequence::create(g2d::FadeTo::create(1.0f, 128), g2d::FadeTo::create(1.0f, 255))));
    }
    // Blinks until setComboBar or endFever stops the bar's actions. The blue end of the blink is
    // the gauge's resting colour, the one endFever puts back.
    if (g2d::Sprite* bar = m_comboGauge.bar.get())
        bar->runAction(g2d::RepeatForever::create(g2d::Sequence::create(
            g2d::TintTo::create(0.2f, 0, 150, 255), g2d::TintTo::create(0.2f, 255, 255, 255))));
}

// --- the fever ---------------------------------------------------------------------------------------------

void ScenePuzzle::loadFeverUnit() {
    // Builds the runners from the player's holdings rather than from the fighting party. The nodes
    // are made once and parked at kFeverStart, and runFeverCard returns them there, so a fever
    // creates no cards of its own.
    m_feverCards.clear();
    if (gameMode != MODE_WORLD_BOSS) return;
    UserInfo* holdings = UserInfo::instance();
    // The order decides who runs: the loop stops at kFeverCardLimit, so only the cards sorted to
    // the front are reached when there are many.
    holdings->sortCardList(1);
    ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(kFeverCardSheet);
    for (int i = 0; i < holdings->getCardCount() && m_feverCards.size() < kFeverCardLimit; ++i) {
        const Card* card = holdings->getCard(i);
        // Skips missing cards, cards without attack, which would hit for nothing, and cards for
        // which isHellGateParty answers zero or more. Skipped cards do not count towards the
        // limit.
        if (!card || card->totalATK <= 0 || holdings->isHellGateParty(card) >= 0) continue;
        FeverCard fever;
        // Saturating, so a huge attack stops at the limit of the type instead of wrapping round to
        // a negative hit.
        fever.damage = DamageFormula::saturatingMultiply(card->totalATK, kFeverDamagePerAttack);
        g2d::Node* body = g2d::Node::create();
        body->setPosition(kFeverStart);
        body->setScale(0.65f);
        body->setName(kFeverCardName);
        addChild(body, kFeverDepth);
        fever.body = body;
        if (sheet) {
            fever.frame.reset(sheet->createFrame(kFeverCardFrame));
            if (fever.frame) {
                // The current parent is state shared by the whole engine, so it is swapped only
                // while the frame is positioned and put back at once; left in place, later frame
                // work would run with this card as the parent.
                g2d::Node* previous = ZR_ENGINE::ZR_Engine::getCurrentParent();
                ZR_ENGINE::ZR_Engine::setCurrentParent(body);
                fever.frame->setPosition(g2d::Vec2());
                ZR_ENGINE::ZR_Engine::setCurrentParent(previous);
            }
        }
        // The label hangs on the scene and not on the body, because the number must stay at the
        // point of impact while the card goes back to the start.
        if (g2d::LabelAtlas* label = g2d::LabelAtlas::create("0", "number_1.png", 15, 20, '.')) {
            label->setVisible(false);
            label->setAnchorPoint(g2d::Vec2(0.5f, 0.5f));
            addChild(label, kFeverDepth);
            fever.label = label;
        }
        m_feverCards.push_back(std::move(fever));
    }
}

// Grows with the number of runners: 20 cards give 20 * 0.25 + 1 = 6 seconds.
float ScenePuzzle::feverSeconds(int cards) {
    return static_cast<float>(cards) * kFeverSecondsPerCard + kFeverBaseSeconds;
}

void ScenePuzzle::feverAttack() {
    // With no runners there is nothing to wait for, so the fever is closed directly; endFever
    // still has to run because it empties the gauge and hands over the turn.
    if (m_feverCards.empty()) {
        endFever(0);
        return;
    }
    playBattleSound("hb_allAttack.mp3");
    const float seconds = feverSeconds(static_cast<int>(m_feverCards.size()));
    // The fighters stay out of the way for the same span that the timer below waits, so both use
    // the one value.
    for (Unit* fighter : userUnit)
        if (fighter) UnitPresentation::moveOutRoad(*fighter, seconds);
    schedule([this](float dt) { endFever(dt); }, kFeverEndKey, seconds);
    // The gauge drains over the length of the fever and so serves as its clock. A blink started by
    // cbFullComboBar goes on beside it until endFever.
    if (m_comboGauge.bar) m_comboGauge.bar->runAction(g2d::ScaleTo::create(seconds, 0, 1));
    for (std::size_t i = 0; i < m_feverCards.size(); ++i) runFeverCard(static_cast<int>(i));
}

// Starts one runner on two independent action chains, the run with its hit and the dust trail. The
// index is used unchecked here, so it must come from a loop over m_feverCards as in feverAttack.
void ScenePuzzle::runFeverCard(int index) {
    FeverCard& card = m_feverCards[static_cast<std::size_t>(index)];
    // Staggers the runners: index 4 waits 0.62 seconds plus at most 0.04. The random part grows
    // with the index, so the first card starts without delay while later ones look less regular.
    const float delay = 0.155f * static_cast<float>(index) + 0.01f * static_cast<float>(random(0, index));
    g2d::Node* body = card.body.get();
    // Ten small hops carry the card to the goal in two seconds, the hit lands there, and Place
    // puts it back off the left edge for the next fever. The callback carries the index, not a
    // reference, so cbFeverHit can check it again on landing.
    body->runAction(g2d::Sequence::create(
        g2d::DelayTime::create(delay), g2d::JumpTo::create(2.0f, kFeverGoal, 3, 10),
        g2d::CallFunc::create([this, index] { cbFeverHit(index); }), g2d::Place::create(kFeverStart)));
    // The trail begins up to 0.21 seconds after the card itself. Its 30 puffs at 0.2 seconds last
    // 6 seconds, longer than the two-second run.
    const float dustDelay = delay + 0.07f * static_cast<float>(random(0, 3));
    body->runAction(g2d::Sequence::create(
        g2d::DelayTime::create(dustDelay),
        g2d::Repeat::create(
            g2d::Sequence::create(g2d::DelayTime::create(0.2f),
                                  g2d::CallFunc::create([this, body] { cbMakeDust(body, body); })),
            kDustPuffs)));
    // One flag serves the whole charge. It uses the first card's delay and the same jump values,
    // so it keeps level with that card, 20 points higher.
    if (index != 0) return;
    g2d::Sprite* flag = BattleSprite::addTo(this, "flag01.png", 7);
    if (!flag) return;
    flag->setPosition(g2d::Vec2(kFeverStart.x, 340));
    flag->setScale(2);
    BattleSprite::loop(flag, "flag0%d.png", 1, 6, 0.05f);
    flag->runAction(g2d::Sequence::create(g2d::DelayTime::create(delay),
                                          g2d::JumpTo::create(2.0f, g2d::Vec2(kFeverGoal.x, 340), 3, 10),
                                          g2d::RemoveSelf::create()));
}

void ScenePuzzle::cbFeverHit(int index) {
    // The hit arrives seconds after the launch, and the list may have been reloaded with fewer
    // cards by then.
    if (index < 0 || index >= static_cast<int>(m_feverCards.size())) return;
    // The tip pauses the director, but the call already running goes on: this hit is still
    // counted, and the other runners freeze in mid-jump until the popup is closed.
    if (m_tutoFeverAttack) showFeverTip();
    // One scattered point serves both the crash and the number, so the number rises from its own
    // explosion.
    const g2d::Vec2 at(181 + random(0, 40), 320 + random(0, 40));
    if (g2d::Sprite* crash = BattleSprite::addTo(this, "fever_crash1.png", kFeverDepth)) {
        crash->setPosition(at);
        crash->setRotation(static_cast<float>(random(0, 360)));
        crash->setBlendFunc(g2d::BlendFunc::additive());
        // Both branches end in RemoveSelf, or the crash would stay on the field. Without the
        // animation the still picture stands 0.4 seconds, as long as four frames of 0.1.
        if (g2d::Animate* burst = BattleSprite::animation("fever_crash%d.png", 1, 4, 0.1f))
            crash->runAction(g2d::Sequence::create(burst, g2d::RemoveSelf::create()));
        else
            crash->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.4f), g2d::RemoveSelf::create()));
    }
    FeverCard& card = m_feverCards[static_cast<std::size_t>(index)];
    const std::int32_t damage = feverHitDamage(card.damage);
    if (g2d::LabelAtlas* label = card.label.get()) {
        // The label is reused from fever to fever: a leftover rise or fade is stopped, and the
        // opacity is restored because FadeOut leaves it at zero.
        label->stopAllActions();
        label->setString(std::to_string(damage));
        label->setPosition(at);
        label->setOpacity(255);
        label->setVisible(true);
        label->runAction(
            g2d::Sequence::create(g2d::MoveBy::create(0.2f, g2d::Vec2(0, 40)), g2d::FadeOut::create(1.0f)));
    }
    // The fever strikes only slot 0. If that slot is empty the damage still counts towards
    // hellGateDamage, but not towards the boss's own total.
    Unit* boss = enemyUnit[0];
    if (boss) {
        UnitPresentation::knockback(*boss, false);
        boss->setHP(boss->hp - damage);
    }
    hellGateDamage = DamageFormula::saturatingAdd(hellGateDamage, damage);
    if (gameMode == MODE_WORLD_BOSS && boss) {
        boss->wbDamage = DamageFormula::saturatingAdd(boss->wbDamage, damage);
        WorldBossResult::inst().addDamage(damage);
        showWorldBossLog();
        // The boss's number shows the damage taken so far as a negative value, so a total of 5000
        // reads -5000. The cast comes before the minus, so the negation is done in 64 bits.
        if (boss->lblHP) boss->lblHP->setNumber(-static_cast<std::int64_t>(boss->wbDamage));
    }
    playBattleSound("attack_fi.mp3");
}

// Applies the two multipliers one after the other, saturating at each step. With factors of 2 and
// 3, a base of 3000 becomes 6000 and then 18000; without isSpecialDamage the first factor is 1 and
// the result is 9000.
std::int32_t ScenePuzzle::feverHitDamage(std::int32_t cardDamage) {
    const std::int32_t special =
        DamageFormula::saturatingMultiply(cardDamage, isSpecialDamage ? wbSpecialDamageX : 1);
    return DamageFormula::saturatingMultiply(special, wbSpecialTimeDamageX);
}

void ScenePuzzle::showFeverTip() {
    // Cleared in memory and in the stored settings before the popup opens, so the hits of the
    // remaining runners do not open it again.
    m_tutoFeverAttack = false;
    g2d::UserDefault::getInstance()->setBoolForKey("isTutoFeverAttack", false);
    g2d::Node* node = g2d::Node::create();
    if (g2d::Sprite* picture = BattleSprite::create("tutorial_fever.png")) {
        picture->setPosition(g2d::Vec2(0, 50));
        node->addChild(picture);
    }
    const std::string words =
        vu::formatText(vu::Localization::instance()->getValue("WORLDBOSS", "POPUP_FEVER"), 20, 10);
    if (g2d::LabelTTF* label =
            g2d::LabelTTF::create(words, "", 10, g2d::Size(200, 300), g2d::TextHAlignment::CENTER)) {
        label->setPosition(g2d::Vec2(0, -20));
        node->addChild(label);
    }
    PopupDialog::addOKDialogWithNode(this, "", "", node, this, menu_selector(ScenePuzzle::cbCloseFeverPopup));
    g2d::Director::getInstance()->pause();
}

// The counterpart of the pause in showFeverTip; until it runs, the jumps and the timer that leads
// to endFever stand still.
void ScenePuzzle::cbCloseFeverPopup(g2d::Ref*) {
    g2d::Director::getInstance()->resume();
}

// Reached from the timer or straight from feverAttack when there are no cards. The argument only
// satisfies the timer's signature.
void ScenePuzzle::endFever(float) {
    // Without this the interval timer could fire again and hand over the turn a second time.
    unschedule(kFeverEndKey);
    // Must be zero before setComboBar below, which reads it: the bar then settles at empty, and
    // its callback does not take the gauge for full again.
    m_comboGauge.count = 0;
    if (g2d::Sprite* icon = m_comboGauge.feverIcon.get()) {
        icon->stopAllActions();
        icon->setVisible(false);
    }
    if (g2d::Sprite* bar = m_comboGauge.bar.get()) {
        // The blink has to stop before the colour is set, or its next step would paint over the
        // resting blue.
        bar->stopAllActions();
        bar->setColor(g2d::Color3B(0, 150, 255));
    }
    setComboBar();
    if (gameMode != MODE_WORLD_BOSS) return;
    // The waiting state is entered before the message goes out, so it already holds while
    // sendTurnOver runs.
    setState(STATE_TURN_OVER_REPLY);
    sendTurnOver();
}

// --- the party's rage --------------------------------------------------------------------------------------

void ScenePuzzle::startRage() {
    // A second fire block renews the rage instead of stacking it: with 1 turn left the count
    // returns to 3, not 4. The background shows that the pictures are up, so they are not built
    // twice.
    if (m_modifiers.partyRageTurns >= 0 && m_rageBackground) {
        m_modifiers.partyRageTurns = kRageTurns;
        if (m_rageNumber) m_rageNumber->setNumber(kRageTurns);
        return;
    }
    m_modifiers.partyRageTurns = kRageTurns;
    const g2d::Size win = winSize();
    if (g2d::Sprite* background = BattleSprite::addTo(this, "powerup_bg.png", 5)) {
        background->setAnchorPoint(g2d::Vec2(0.5f, 0));
        background->setPosition(g2d::Vec2(160, 220));
        background->setScaleX(320);
        background->setOpacity(0);
        background->setName(kRageBackgroundName);
        background->runAction(g2d::FadeTo::create(1.0f, 196));
        m_rageBackground = background;
    }
    if (g2d::Sprite* fire = BattleSprite::addTo(this, "powerup_fire1.png", 30)) {
        fire->setPosition(g2d::Vec2(win.width / 2, win.height - 45));
        BattleSprite::loop(fire, "powerup_fire%d.png", 1, 4, 0.05f);
        m_rageFire = fire;
    }
    if (GxLabelNumber* number =
            GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_mid_%d.png", 0, false, false, 1)) {
        number->setNumber(kRageTurns);
        number->setColor(g2d::Color3B(255, 255, 0));
        number->setAnchorPoint(g2d::Vec2(0.5f, 0.5f));
        number->setPosition(g2d::Vec2(win.width / 2, win.height - 50));
        number->setName(kRageNumberName);
        addChild(number, 30);
        m_rageNumber = number;
    }
    // The slot number goes along because addSpark uses it to shift the animation between
    // neighbours.
    for (int slot = 0; slot < UNIT_SLOTS; ++slot)
        if (Unit* fighter = userUnit[slot]) addSpark(fighter, slot);
}

// Serves party and monsters alike. The fighter itself must not be null; one without a body, or
// with a spark already on it, is left as it is, so repeated calls add nothing.
void ScenePuzzle::addSpark(Unit* fighter, int slot) {
    if (!fighter->body || fighter->body->getChildByTag(kSparkTag)) return;
    g2d::Sprite* spark = BattleSprite::create("spark_01.png");
    if (!spark) return;
    spark->setPosition(vu::contentCentre(fighter->body));
    fighter->body->addChild(spark, 1, kSparkTag);
    // Chains three rows of four frames into a loop of 0.6 seconds, starting at a row chosen by the
    // slot: slot 1 plays rows 1, 2, 0 and slot 2 plays 2, 0, 1, so neighbours do not flicker in
    // step.
    std::vector<g2d::FiniteTimeAction*> rows;
    for (int step = 0; step < 3; ++step) {
        const std::string format = "spark_" + std::to_string((slot + step) % 3) + "%d.png";
        if (g2d::Animate* row = BattleSprite::animation(format, 1, 4, 0.05f)) rows.push_back(row);
    }
    // With no row found there is nothing to repeat, and the first spark picture simply stays
    // still.
    if (!rows.empty()) spark->runAction(g2d::RepeatForever::create(g2d::Sequence::createWithVector(rows)));
}

// Accepts null, unlike addSpark, because endRage passes the party slots without checking them.
void ScenePuzzle::removeSpark(Unit* fighter) {
    if (fighter && fighter->body) fighter->body->removeChildByTag(kSparkTag, true);
}

void ScenePuzzle::countDownRage() {
    // A negative count means no rage is running. Turns with m_toolTurn set do not use the rage up.
    if (m_toolTurn || m_modifiers.partyRageTurns < 0) return;
    // From 3 the number shows 2, then 1, and the third counted turn reaches 0 and ends the rage
    // without showing it.
    if (--m_modifiers.partyRageTurns <= 0) {
        endRage();
        return;
    }
    if (m_rageNumber) m_rageNumber->setNumber(m_modifiers.partyRageTurns);
}

void ScenePuzzle::endRage() {
    // Minus one, not zero, marks the rage as off; startRage and countDownRage both test the sign.
    m_modifiers.partyRageTurns = -1;
    if (m_rageBackground)
        m_rageBackground->runAction(
            g2d::Sequence::create(g2d::FadeOut::create(1.0f), g2d::RemoveSelf::create()));
    // Forgotten at once although the picture still fades for a second on the layer. A rage started
    // in that second therefore builds a fresh background instead of adopting one about to remove
    // itself.
    m_rageBackground = nullptr;
    if (m_rageFire) m_rageFire->removeFromParentAndCleanup(true);
    m_rageFire = nullptr;
    if (m_rageNumber) m_rageNumber->removeFromParentAndCleanup(true);
    m_rageNumber = nullptr;
    for (Unit* fighter : userUnit) removeSpark(fighter);
}

// --- the enemies' rage -------------------------------------------------------------------------------------

void ScenePuzzle::startEnemyRage(const g2d::Vec2&) {
    // This rage has no turn count; it is a plain switch that lasts until endEnemyRage finds no
    // reason to keep it, so a second start changes nothing.
    if (m_modifiers.monsterRage) return;
    m_modifiers.monsterRage = true;
    // Only standing monsters get sparks here. Those who arrive while the rage lasts receive theirs
    // in bringAreaFighter.
    for (int slot = 0; slot < ENEMIES_PER_AREA; ++slot)
        if (Unit* enemy = enemyUnit[slot]; enemy && enemy->isLive && enemy->hp > 0) addSpark(enemy, slot);
}

void ScenePuzzle::endEnemyRage() {
    if (!m_modifiers.monsterRage) return;
    // A single debuff block with a count of 1 on the current board keeps the rage going, so this
    // may be called after any change and ends the rage only when the last such block is gone.
    for (const auto& column : m_board[m_boardIndex])
        for (const Block* block : column)
            if (block && block->blockType == Block::TYPE_DEBUFF && block->count == 1) return;
    m_modifiers.monsterRage = false;
    for (int slot = 0; slot < ENEMIES_PER_AREA; ++slot)
        if (Unit* enemy = enemyUnit[slot]; enemy && enemy->isLive && enemy->hp > 0) removeSpark(enemy);
}

}  // namespace KRV
