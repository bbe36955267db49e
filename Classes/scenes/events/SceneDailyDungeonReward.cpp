/*
 * Shows the prizes of one difficulty at a time as rows of a list. onEnter creates the list and
 * sends one request; the reply handler then draws from the shared models, not from the JSON it is
 * handed, so the models have to be filled by the time it runs. Choosing a tab empties the list and
 * draws it again from the same models without a new request. The back key, the close button and
 * the OK button all end in cbBack, which changes to SceneDailydungeon.
 */
#include "scenes/events/SceneDailyDungeonReward.h"

#include "Engine/ZR_Engine.h"
#include "data/model/DayDungeonListModel.h"
#include "data/model/DayDungeonRewardListModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestDayDungeon.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/events/EventRows.h"
#include "scenes/events/SceneDailydungeon.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kRightMiddle = vu::kAlignRight | vu::kAlignMiddle;
constexpr float kWidth = EventRows::kWidth;
constexpr float kRowGap = 5;
constexpr float kTabRowHeight = 32;
constexpr float kOkRowHeight = 60;
const g2d::Color3B kTitleColour(198, 175, 163);
const g2d::Color3B kTabLit(199, 226, 241);
// Left edges of the three tabs, 86 apart, indexed by the tab's number less one.
constexpr float kTabX[] = {12, 98, 184};

// The tab's difficulty: 1 easy, 2 normal, 3 expert.
const DayDungeonRewardListModel::Rows& rowsOf(int tab) {
    const DayDungeonRewardListModel& prizes = DayDungeonRewardListModel::inst();
    // A number other than kExpert or kNormal falls through to the easy rows. The result refers to
    // the model's own rows, not to a copy.
    if (tab == SceneDailydungeon::kExpert) return prizes.hard;
    if (tab == SceneDailydungeon::kNormal) return prizes.normal;
    return prizes.easy;
}

// Uses the same fallback as rowsOf, so the plate and the rows agree for an unknown number.
const char* boxOf(int tab) {
    if (tab == SceneDailydungeon::kExpert) return "daily_expert_box.png";
    if (tab == SceneDailydungeon::kNormal) return "daily_normal_box.png";
    return "daily_easy_box.png";
}

// Serves both the level row and the day rows, as both hold a DayDungeonModel. The layer comes back
// without a parent, so the caller has to place it and add it to a row.
g2d::Layer* prizeOf(const DayDungeonModel& prize) {
    return SceneDailydungeon::getRewardLayer(prize.reward, prize.rewardNum, prize.luckyType, prize.luckyNum,
                                             10, vu::kWhite);
}

}  // namespace

SceneDailyDungeonReward* SceneDailyDungeonReward::create() {
    return initialisedScreen(new SceneDailyDungeonReward(), kName);
}

g2d::Scene* SceneDailyDungeonReward::scene() {
    return screenScene(create(), PopupStack::kLeave);
}

void SceneDailyDungeonReward::onEnter() {
    // The row plates live in the daily dungeon's own sheet, beside the list's.
    for (const char* sheet : {"common.plist", "dailydungeon.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    SceneBase::onEnter();
    // The back key reaches keyBackClicked only while the keypad is enabled.
    setKeypadEnabled(true);
    // The list has to exist before the request goes out, because the reply handler pushes rows
    // into it.
    list_ = EventRows::addBackdropList(this, kRowGap);
    tab_ = SceneDailydungeon::kEasy;
    // Shown before the request is sent, so that the reply finds it up and takes it down.
    vu::showLoadingBar(this);
    HttpRequest::DayDungeon::getRewardList(LoginInfoModel::inst().key, this,
                                           httpcallback_selector(SceneDailyDungeonReward::ncbShowRewards));
}

void SceneDailyDungeonReward::onExit() {
    SceneBase::onExit();
}

void SceneDailyDungeonReward::keyBackClicked() {
    cbBack(nullptr);
}

void SceneDailyDungeonReward::ncbShowRewards(const std::string& error, const Json::Value& /*data*/) {
    // Hidden on an error too: the page would otherwise stay covered.
    vu::hideLoadingBar();
    // An error leaves the list empty, without the close and OK buttons too, since these are rows
    // drawn by showRewards. The back key still works, as it does not depend on the list.
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    showRewards();
}

// Adds the rows from top to bottom, so the order of calls is the order on the page. It only
// appends: the list must be empty beforehand, as it is after onEnter or after the clearing in
// showTab.
void SceneDailyDungeonReward::showRewards() {
    addTitleRow();
    addTabRow();
    addLevelRow();
    addDayRows();
    addOkRow();
}

void SceneDailyDungeonReward::showTab(int tab) {
    // Set before the redraw, because the tab, level and day rows all read tab_ to choose what they
    // show.
    tab_ = tab;
    list_->clearAllcreate();
    showRewards();
}

void SceneDailyDungeonReward::cbTab1(g2d::Ref* /*sender*/) {
    showTab(SceneDailydungeon::kEasy);
}

void SceneDailyDungeonReward::cbTab2(g2d::Ref* /*sender*/) {
    showTab(SceneDailydungeon::kNormal);
}

void SceneDailyDungeonReward::cbTab3(g2d::Ref* /*sender*/) {
    showTab(SceneDailydungeon::kExpert);
}

void SceneDailyDungeonReward::cbBack(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneDailydungeon::scene());
}

void SceneDailyDungeonReward::addTitleRow() {
    g2d::Sprite* plate = SheetPictures::cachedFrame("topic.png");
    const g2d::Size size = plate->getContentSize();
    // The plate is centred at half its own height, so the extra 20 stays free above it: a plate 30
    // high gives a row of 50 with the plate's centre at 15.
    vu::TableNode* row = EventRows::newRow(size.height + 20);
    const g2d::Point centre(size.width / 2 + 11, size.height / 2);
    // The plate has no target and no handler, so a tap on it does nothing.
    vu::addButton(row, plate, nullptr, nullptr, centre, 0, vu::kAlignCenter, kTouchPriority, false);
    vu::addLabel(row, vu::text("DAILY_DUNGEON", "DAILY_DUNGEON_DONE"), nullptr, 14, kTitleColour, centre, 1,
                 vu::kAlignCenter);
    list_->push_back(row);
}

void SceneDailyDungeonReward::addTabRow() {
    vu::TableNode* row = EventRows::newRow(kTabRowHeight);
    // The order has to follow the difficulty numbers, as the loop pairs handlers[i] with tab i +
    // 1. For i = 2 the tab is 3, which is named as kExpert and calls cbTab3, which shows kExpert.
    const g2d::SEL_MenuHandler handlers[] = {menu_selector(SceneDailyDungeonReward::cbTab1),
                                             menu_selector(SceneDailyDungeonReward::cbTab2),
                                             menu_selector(SceneDailyDungeonReward::cbTab3)};
    for (int i = 0; i < 3; ++i) {
        const int tab = i + 1;
        const bool lit = tab == tab_;
        // The lit tab uses the selected picture in both states, so pressing it changes nothing to
        // the eye; the others show it only while pressed.
        vu::addButtonWithString(
            row, SheetPictures::cachedFrame(lit ? "topic_tab1d3_selected.png" : "topic_tab1d3.png"),
            SheetPictures::cachedFrame("topic_tab1d3_selected.png"),
            vu::text("DAILY_DUNGEON", SceneDailydungeon::nameKey(tab)), nullptr, 14,
            lit ? kTabLit : kTitleColour, this, handlers[i], g2d::Point(kTabX[i], 16), 1, kLeftMiddle,
            kTouchPriority, false);
    }
    // Its priority of -129 is lower than the tabs' -128, and the lower value is offered a touch
    // first.
    vu::addButton(row, SheetPictures::cachedFrame("button_x_original.png"),
                  SheetPictures::cachedFrame("button_x_original_down.png"), this,
                  menu_selector(SceneDailyDungeonReward::cbBack), g2d::Point(308, 16), 1, kRightMiddle,
                  kCloseTouchPriority, false);
    list_->push_back(row);
}

void SceneDailyDungeonReward::addLevelRow() {
    vu::TableNode* row = EventRows::pictureRow(boxOf(tab_));
    // The gate and the prize in this row come from the dungeon list's model, while the day rows
    // below use the prize list. A minLevel of 10 reads as the difficulty's name followed by
    // "(10Lv~)".
    const DayDungeonModel& level = SceneDailydungeon::levelOf(tab_);
    vu::addLabel(row,
                 vu::formatText("%s (%dLv~)", {vu::text("DAILY_DUNGEON", SceneDailydungeon::nameKey(tab_)),
                                               level.minLevel}),
                 nullptr, 12, SceneDailydungeon::nameColour(tab_), g2d::Point(25, 37), 1, kLeftMiddle);
    g2d::Layer* prize = prizeOf(level);
    prize->setPosition(g2d::Point(25, 17));
    row->addChild(prize, 1);
    list_->push_back(row);
}

void SceneDailyDungeonReward::addDayRows() {
    const DayDungeonRewardListModel::Rows& rows = rowsOf(tab_);
    const int today = DayDungeonListModel::inst().day;
    // Days count from 1 and rows from 0, so day 1 shows rows[0]. The model's day is compared in
    // the same numbering; a value outside 1 to kRowCount highlights no row.
    for (int day = 1; day <= DayDungeonRewardListModel::kRowCount; ++day) {
        vu::TableNode* row = EventRows::pictureRow("daily_rewardbox.png");
        const float middle = row->getContentSize().height / 2;
        // The highlight lies at 1, over the row's plate but under the label and the prize at 2.
        if (day == today)
            vu::addSpriteFrame(row, "daily_rewardbox_over.png", g2d::Point(kWidth / 2, middle), 1,
                               vu::kAlignCenter);
        // The label ends at x 85 and the prize starts at 135, so both columns stay aligned
        // whatever the length of the text.
        vu::addLabel(row, vu::formatText(vu::text("DAILY_DUNGEON", "DAIILY"), {day}), nullptr, 12, vu::kWhite,
                     g2d::Point(85, middle), 2, kRightMiddle);
        g2d::Layer* prize = prizeOf(rows[static_cast<std::size_t>(day - 1)]);
        prize->setPosition(g2d::Point(135, middle));
        row->addChild(prize, 2);
        list_->push_back(row);
    }
}

void SceneDailyDungeonReward::addOkRow() {
    EventRows::pushButtonRow(list_, kOkRowHeight, vu::text("COMMON", "OK"), this,
                             menu_selector(SceneDailyDungeonReward::cbBack), kTouchPriority);
}

}  // namespace KRV
