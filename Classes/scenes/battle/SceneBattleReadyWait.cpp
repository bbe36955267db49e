// The pre-battle screen while battles are closed: a countdown to the opening and the card the battles
// reward.
#include <optional>

#include "Engine/ZR_Engine.h"
#include "data/BaseCard.h"
#include "data/Card.h"
#include "data/model/BattleModel.h"
#include "frame/CardSummaryTexts.h"
#include "frame/GameData.h"
#include "frame/SheetPictures.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/Clock.h"
#include "scenes/battle/SceneBattleReady.h"
#include "scenes/battle/SceneBattleReadyLook.h"
#include "ui/Button.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuHelpers.h"

namespace KRV {

namespace {

using namespace BattleReadyLook;

// About 25 ticks a second, so a new second shows up within 0.04 s; tickClose skips the ticks that
// would change nothing.
constexpr float kTickSeconds = 0.04f;
constexpr int kCloseTouchPriority = -129;
const g2d::Color3B kOrange(233, 136, 3);
const g2d::Color3B kCountdownColour(255, 66, 0);
const g2d::Color3B kCardNameColour(240, 167, 0);

// The row goes into the list while still empty and is filled through the returned pointer. The
// order of the pushRow calls is therefore the order of the rows.
vu::TableNode* pushRow(vu::TableView* list, float height) {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(320, height));
    list->push_back(row);
    return row;
}

void addStat(g2d::Node* row, const char* icon, std::int64_t value, float x, float y) {
    vu::addSpriteFrame(row, icon, g2d::Point(x, y), 1, vu::kAlignLeft | vu::kAlignMiddle);
    GxLabelNumber* number =
        GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", -2, false, false, 1);
    // Anchored at its right edge, so longer numbers grow to the left and all values end at x +
    // 135. With x at 160 that edge is 295.
    number->setAnchorPoint(g2d::Vec2(1, 0.5f));
    number->setNumber(value);
    number->setPosition(g2d::Point(x + 135, y));
    row->addChild(number, 1);
}

}  // namespace

// Hours are not wrapped into days. 3725 gives "01:02:05", 90000 gives "25:00:00", and a negative
// value is shown as "00:00:00".
std::string SceneBattleReady::countdownText(std::int64_t remaining) {
    const std::int64_t left = remaining < 0 ? 0 : remaining;
    // The casts match %lld, since std::int64_t is a plain long on some platforms.
    return vu::format("%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                      static_cast<long long>(left % 3600 / 60), static_cast<long long>(left % 60));
}

// Can be called again: it empties the list and builds every row anew. The rows come before the
// schedule call because tickClose writes into the label that addWaitCountdownRow creates.
void SceneBattleReady::showWait() {
    if (list_ == nullptr) return;
    // The old countdown label belongs to the rows dropped here; addWaitCountdownRow points
    // countdownLabel_ at its replacement.
    list_->clearAllcreate();
    addWaitTitleRow();
    addWaitCountdownRow();
    addWaitRewardCaptionRow();
    addWaitRewardCardRow();
    addWaitCloseRow();
    // An opening time the clock cannot read leaves "00:00:00" standing.
    const g2d::CalendarTime time = GameData::strToTime(BattleModel::inst().openTime);
    // Two things can leave this empty: a text that parses to the default CalendarTime, or a time
    // that fromLocal cannot convert. In both cases no timer is started.
    const std::optional<std::int64_t> opening =
        time == g2d::CalendarTime() ? std::nullopt : g2d::Clock::fromLocal(time);
    // -1 cannot equal a remaining time that gets as far as the comparison in tickClose, so the
    // first tick writes the label even if the page was shown before with the same time.
    lastRemaining_ = -1;
    if (!opening) return;
    openingTime_ = *opening;
    schedule(schedule_selector(SceneBattleReady::tickClose), kTickSeconds);
}

void SceneBattleReady::tickClose(float /*dt*/) {
    // Measured against the game's own clock at each tick and not counted down, so late or lost
    // ticks do not make the countdown drift.
    const std::int64_t remaining = openingTime_ - GameData::getInstance()->getGlovalTime();
    // Zero is still drawn, and the timer stops one second later, which leaves "00:00:00" on the
    // label. An opening time already past when the page appears stops at the first tick, with the
    // label's starting text unchanged.
    if (remaining < 0) {
        unschedule(schedule_selector(SceneBattleReady::tickClose));
        return;
    }
    // Most ticks fall within the same second and end here, which spares setting the label's text
    // again.
    if (remaining == lastRemaining_ || countdownLabel_ == nullptr) return;
    lastRemaining_ = remaining;
    countdownLabel_->setString(countdownText(remaining));
}

void SceneBattleReady::addWaitTitleRow() {
    vu::TableNode* row = pushRow(list_, 20);
    g2d::Sprite* plate =
        vu::addSpriteFrame(row, "topic_with_back.png", g2d::Point(160, 10), 1, vu::kAlignCenter);
    vu::addLabel(row, vu::text("BATTLE", "NOW_CLOSE"), nullptr, 14, kWhite, g2d::Point(160, 10), 2,
                 vu::kAlignCenter);
    // The right edge of the plate, on which the X button ends because it is aligned to its right.
    // A 280 wide plate puts it at 300.
    const float right = 160 + plate->getContentSize().width / 2;
    vu::addButton(row, SheetPictures::cachedFrame("button_x_original.png"),
                  SheetPictures::cachedFrame("button_x_original_down.png"), this,
                  menu_selector(SceneBattleReady::cbBack), g2d::Point(right, 10), 2, kRightMiddle,
                  kCloseTouchPriority, false);
}

void SceneBattleReady::addWaitCountdownRow() {
    vu::TableNode* row = pushRow(list_, 160);
    vu::addLabel(row, vu::text("BATTLE", "NOW_CLOSE_DES"), nullptr, 18, kOrange, g2d::Point(160, 110), 1,
                 vu::kAlignCenter);
    vu::addLabel(row, vu::text("BATTLE", "NOW_CLOSE_TIME"), nullptr, 14, kWhite, g2d::Point(160, 70), 1,
                 vu::kAlignCenter);
    // Starts as "00:00:00" and keeps that text when no opening time could be read. The pointer is
    // kept for tickClose.
    countdownLabel_ = vu::addLabel(row, countdownText(0), nullptr, 24, kCountdownColour, g2d::Point(160, 30),
                                   1, vu::kAlignCenter);
    g2d::Sprite* bar = vu::addSpriteFrame(row, "battle_minibar.png", g2d::Point(160, 0), 1, vu::kAlignCenter);
    bar->setScale(1.5f);
}

void SceneBattleReady::addWaitRewardCaptionRow() {
    vu::TableNode* row = pushRow(list_, 25);
    vu::addLabel(row, vu::text("BATTLE", "NOW_CLOSE_REWARD"), nullptr, 14, kWhite, g2d::Point(160, 5), 1,
                 vu::kAlignHCenter | vu::kAlignBottom);
}

// A reward card the master data does not know gets the empty row, like no reward card at all.
void SceneBattleReady::addWaitRewardCardRow() {
    const int cardId = BattleModel::inst().rewardCard;
    // Id 0 means there is no reward card and skips the lookup; an unknown id yields null and takes
    // the same path.
    const BaseCard* card = cardId != 0 ? GameData::getInstance()->getBaseCard(cardId) : nullptr;
    if (card == nullptr) {
        pushRow(list_, 15);
        return;
    }
    vu::TableNode* row = pushRow(list_, 200);
    // Half of the window, not of the 320 wide row. On a 320 wide window the card's centre is at
    // 80, and the texts fill the column from 160 to 295.
    const float half = ZR_ENGINE::ZR_Engine::WIN_SIZE.width / 2;
    // Without a card view the row still shows the name, values and skills.
    if (g2d::Node* view = Card::createCardView(cardId, 3)) {
        view->setScale(0.85f);
        vu::setAnchorAlignment(view, vu::kAlignCenter, g2d::Point(half / 2, 100));
        row->addChild(view, 1);
    }
    vu::addSpriteFrame(row, "hellgate_uibox.png", g2d::Point(half - 7, 7), 0,
                       vu::kAlignLeft | vu::kAlignBottom);
    vu::addLabel(row, card->name, nullptr, 12, kCardNameColour, g2d::Point(half, 168), 1, kLeftMiddle);
    // A class without marks leaves this line of the row blank; the lines below have fixed heights
    // and do not move up.
    if (const CardSummary::ClassMarks* marks = CardSummary::classMarks(card->cardClass)) {
        vu::addSpriteFrame(row, marks->caption, g2d::Point(half, 141), 1, kLeftMiddle);
        vu::addSpriteFrame(row, marks->mark, g2d::Point(half + 120, 141), 1, kLeftMiddle);
    }
    GameData* data = GameData::getInstance();
    addStat(row, "att_mi.png", data->getCardATK(card->atkRow, 1), half, 117);
    addStat(row, "hp_mi.png", data->getCardHP(card->hpRow, 1), half, 93);
    vu::addSpriteFrame(row, "skill_mi.png", g2d::Point(half, 69), 1, kLeftMiddle);
    vu::addLabel(row, CardSummary::skillText(*card), nullptr, 12, kWhite, g2d::Point(half + 135, 55), 1,
                 kRightMiddle);
    vu::addSpriteFrame(row, "battle_skill_mi.png", g2d::Point(half, 31), 1, kLeftMiddle);
    g2d::LabelTTF* battleSkill = vu::addLabel(row, CardSummary::battleSkillText(*card), nullptr, 12,
                                              vu::kYellow, g2d::Point(half + 135, 17), 1, kRightMiddle);
    // The text ends at half + 135, so a limit of 130 keeps a long one from running left over the
    // card.
    vu::squeezeToWidth(battleSkill, 130);
}

void SceneBattleReady::addWaitCloseRow() {
    // The second way out of the page: this button and the X in the title row both call cbBack.
    vu::TableNode* row = pushRow(list_, 40);
    GameData::addBlueButton(row, vu::text("POPUP_BATTLE", "CLOSE"), this,
                            menu_selector(SceneBattleReady::cbBack), g2d::Point(160, 20), 2, vu::kAlignCenter,
                            kTouchPriority, false);
}

}  // namespace KRV
