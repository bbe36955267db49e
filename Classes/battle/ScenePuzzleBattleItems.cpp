// The battle items the player took into a player-against-player battle: shown on a strip after the
// coin toss, each acting once (attack, health, skill blocks on the player's first turn).
#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "battle/SkillRules.h"
#include "battle/Unit.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/battle/SceneBattleReady.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

// The turn-state callback is scheduled and unscheduled under this one key, so both calls must go
// on using it.
constexpr const char* kItemEndKey = "ScenePuzzle::tickDisplayBattleItemEnd";
constexpr int kItemDepth = 30;
constexpr float kStripHeight = 74;
constexpr float kStripAbove = 167;
constexpr float kItemAbove = 130;
constexpr float kItemSpacing = 74;
constexpr float kMarkAbove = 25;
// These are places in the list from battleItemValues, not item keys. itemOnSale turns a place into
// its value, so a change in the order of that list needs a change here.
constexpr std::size_t kAttackOnSale = 0;
constexpr std::size_t kHealthOnSale = 1;
constexpr std::size_t kSkillBlockOnSale = 2;

const char* iconOf(int item) {
    switch (item) {
        case ScenePuzzle::kItemHealth:
            return "battle_item_hp.png";
        case ScenePuzzle::kItemSkillBlock:
            return "battle_item_sb.png";
        case ScenePuzzle::kItemAttack:
            return "battle_item_atk.png";
        // A key above 0 that is none of the three items still gets an icon on the strip, but
        // applyBattleItem gives it no effect.
        default:
            return "battle_item_bc.png";
    }
}

const char* pictureOf(int blockType) {
    switch (blockType) {
        case Block::TYPE_BOMB:
            return "block_bomb.png";
        case Block::TYPE_ARROW:
            return "block_arrow.png";
        default:
            return "block_sword.png";
    }
}

// Plays for 1.5 seconds (0.2 + 0.1 + 1.0 + 0.2) and then takes its node off the parent. The node
// must start at scale 0 for the growth to show.
g2d::FiniteTimeAction* popupPulse() {
    return g2d::Sequence::create(g2d::ScaleTo::create(0.2f, 1.0f, 1.2f), g2d::ScaleTo::create(0.1f, 1.0f),
                                 g2d::DelayTime::create(1.0f), g2d::ScaleTo::create(0.2f, 0.0f),
                                 g2d::RemoveSelf::create());
}

}  // namespace

// Each item after the first shortens the wait by 0.2 seconds: one item gives 4.0, three give 3.6.
// A count below 1 is taken as 1.
float ScenePuzzle::battleItemSeconds(int count) {
    return 4.0f - static_cast<float>(std::max(count, 1) - 1) * 0.2f;
}

// A list shorter than expected is logged and gives nullopt, which callers treat as an item without
// effect.
std::optional<int> ScenePuzzle::itemOnSale(std::size_t place) const {
    const std::vector<int> values = PuzzleDataSource::current().battleItemValues();
    if (place < values.size()) return values[place];
    ZRLog::log("battle item %zu is not among the %zu items on sale: no effect", place, values.size());
    return std::nullopt;
}

void ScenePuzzle::displayBattleItem() {
    std::vector<int> items;
    for (int key : SceneBattleReady::m_checkItemKey)
        if (key > 0) items.push_back(key);
    const int n = static_cast<int>(items.size());
    if (n == 0) {
        // With no items no timer is set, so the handler is called directly; otherwise the battle
        // would never get its first turn.
        tickDisplayBattleItemEnd(0);
        return;
    }
    const g2d::Size win = winSize();
    const float stays = battleItemSeconds(n);
    g2d::LayerColor* strip = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), win.width, kStripHeight);
    strip->setName(kItemStripName);
    strip->setPosition(g2d::Vec2(0, win.height - kStripAbove));
    addChild(strip, kItemDepth);
    strip->runAction(g2d::Sequence::create(g2d::FadeTo::create(0.5f, 128), g2d::DelayTime::create(stays),
                                           g2d::FadeTo::create(0.5f, 0), g2d::RemoveSelf::create()));
    // Fires once after `stays` seconds, while the strip needs one second more for its two fades.
    // The first turn therefore begins before the strip has gone.
    schedule([this](float dt) { tickDisplayBattleItemEnd(dt); }, kItemEndKey, 0, 0, stays);
    for (int k = 0; k < n; ++k) {
        const float fk = static_cast<float>(k);
        // The last icon flies in first: with three items the leads are 0.4, 0.2 and 0 seconds.
        const float lead = static_cast<float>(n - k - 1) * 0.2f;
        // 37 is half of kItemSpacing, which centres the row: three icons stand at -74, 0 and +74
        // from the middle of the screen.
        const g2d::Vec2 at(win.width / 2 - 37.0f * static_cast<float>(n - 1) + kItemSpacing * fk,
                           win.height - kItemAbove);
        g2d::Sprite* icon = BattleSprite::addTo(this, iconOf(items[static_cast<std::size_t>(k)]), kItemDepth);
        icon->setName(kItemIconName);
        icon->setPosition(g2d::Vec2(-icon->getContentSize().width, at.y));
        const g2d::Vec2 mark(157.0f - 20.0f * static_cast<float>(n) + 20.0f * fk, win.height - kMarkAbove);
        icon->runAction(g2d::Sequence::create(
            g2d::DelayTime::create(lead), g2d::MoveTo::create(0.2f, at),
            g2d::DelayTime::create(1.0f + 0.4f * fk),
            g2d::Spawn::create(g2d::MoveTo::create(0.2f, mark), g2d::ScaleTo::create(0.2f, 0.3f))));
        // The icon reaches its small mark at lead + 1.4 + 0.4 * k, and the popup follows 0.1
        // seconds later. A change to the icon's timings must be carried over to this sum.
        applyBattleItem(items[static_cast<std::size_t>(k)], at, lead + 1.5f + 0.4f * fk);
    }
}

// Attack and health change at once, and `wait` holds back only the popup. Skill blocks are
// different: their kind is drawn now, but they are put on the board when the popup ends.
void ScenePuzzle::applyBattleItem(int item, const g2d::Vec2& at, float wait) {
    const char* popupFrame = nullptr;
    std::function<void()> atEnd;
    if (item == kItemAttack) {
        const std::optional<int> value = itemOnSale(kAttackOnSale);
        if (!value) return;
        std::int64_t total = 0;
        for (int slot = 0; slot < m_userCount && slot < UNIT_SLOTS; ++slot) {
            Unit* fighter = userUnit[slot];
            if (!fighter) continue;
            // The raise is taken from baseAtk but added to the current atk, so earlier raises do
            // not enlarge it. The sum over all fighters goes to the attack-change text.
            const std::int64_t raise = SkillRules::percentOf(fighter->baseAtk, *value);
            fighter->setATK(SkillRules::raisedAttack(fighter->atk, raise));
            total = SkillRules::saturatingAdd(total, raise);
        }
        m_attackChange = SkillRules::clampedToInt(SkillRules::saturatingAdd(m_attackChange, total));
        SetChangeAttckText(m_attackChange);
        popupFrame = "battle_att.png";
    } else if (item == kItemHealth) {
        const std::optional<int> value = itemOnSale(kHealthOnSale);
        if (!value) return;
        const std::int64_t raise = SkillRules::percentOf(m_partyHpTotal, *value);
        m_partyHpMax = SkillRules::saturatingAdd(m_partyHpMax, raise);
        // The pool and its displayed value are both set to the new maximum, so the item also fills
        // up a party that has lost health.
        m_partyHP = m_partyHpShown = m_partyHpMax;
        healParty(0);
        popupFrame = "battle_hp.png";
    } else if (item == kItemSkillBlock) {
        if (!itemOnSale(kSkillBlockOnSale)) return;
        static constexpr int kChoices[] = {Block::TYPE_SWORD, Block::TYPE_BOMB, Block::TYPE_ARROW};
        // The upper bound has to be exclusive, as the array has only places 0 to 2.
        m_itemSkillBlock = kChoices[ZR_ENGINE::ZR_Math::getRandom(0, 3)];
        popupFrame = pictureOf(m_itemSkillBlock);
        atEnd = [this] { cbBattleItem_SkillMake(); };
    } else {
        return;
    }
    g2d::Sprite* popup = BattleSprite::addTo(this, popupFrame, kItemDepth);
    popup->setName(kItemPopupName);
    popup->setPosition(at);
    // Scale 0 hides the popup until `wait` has passed; the zero-length ScaleTo then brings it to
    // full size before the pulse.
    popup->setScale(0);
    popup->runAction(g2d::Sequence::create(g2d::DelayTime::create(wait), g2d::ScaleTo::create(0.0f, 1.0f),
                                           g2d::ScaleTo::create(0.2f, 1.0f, 1.2f),
                                           g2d::ScaleTo::create(0.1f, 1.0f), g2d::DelayTime::create(1.0f),
                                           g2d::ScaleTo::create(0.2f, 0.0f), g2d::CallFunc::create([atEnd] {
                                               if (atEnd) atEnd();
                                           }),
                                           g2d::RemoveSelf::create()));
}

void ScenePuzzle::tickDisplayBattleItemEnd(float) {
    unschedule(kItemEndKey);
    setState(m_firstMover == 1 ? STATE_OPPONENT_TURN : STATE_PLAYER_TURN);
}

// Scheduler entry used by CheckBattleSkillsAtTurnStart. The string must equal kItemSkillKey in
// ScenePuzzleBattleSkills.cpp, or the timer is not the one cancelled.
void ScenePuzzle::cbBattleItem_SkillMake(float) {
    unschedule("ScenePuzzle::cbBattleItem_SkillMake");
    cbBattleItem_SkillMake();
}

// Reached from the end of the item's popup and from the check at turn start. Outside turn 0 it
// leaves m_itemSkillBlock set, so a later turn start can still use it.
void ScenePuzzle::cbBattleItem_SkillMake() {
    if (m_itemSkillBlock <= 0 || GetTurn() != 0) return;
    // The count comes from the server: stop once no plain block is left to change.
    const int times = itemOnSale(kSkillBlockOnSale).value_or(0);
    for (int i = 0; i < times; ++i) {
        Block* made = changeBlock(false, m_itemSkillBlock, 1, 0, 0, nullptr, true);
        if (!made) break;
        g2d::Sprite* mark = BattleSprite::addTo(this, "battle_item_sb.png", kItemDepth);
        mark->setPosition(made->getPosition());
        mark->setScale(0);
        mark->runAction(popupPulse());
    }
    // Clearing the kind makes the item act once, whichever of the two callers comes first.
    m_itemSkillBlock = 0;
}

}  // namespace KRV
