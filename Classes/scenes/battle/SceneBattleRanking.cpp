/*
 * Draws one battle ranking page for the current mode and moves between pages by storing a new mode
 * and replacing the whole scene. Entering lays out the header, and the request goes out once the
 * transition has ended. The reply handlers take their rows from BattleModel, so that model has to
 * be filled before they run. Top pages grow through a paging row: the rows on show are saved, the
 * next block is requested, and the two are joined again. A one-second timer counts down the time
 * held in BattleModel while a running period is shown.
 */
#include "scenes/battle/SceneBattleRanking.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "data/model/BattleModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestBattle.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/battle/BattleCountdown.h"
#include "scenes/battle/SceneBattle.h"
#include "scenes/battle/SceneBattleReward.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/social/RankingList.h"
#include "scenes/social/SceneSocialFriendInfo.h"
#include "scenes/social/SocialPalette.h"
#include "scenes/social/TabStrip.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuHelpers.h"
#include "ui/ZRFlurry.h"

namespace KRV {

// switchTo writes it for the next instance to read in onEnter; 0 is the daily top page.
int SceneBattleRanking::mode = 0;
// Null while no ranking page is on stage; ncbMoreTop then drops its reply.
SceneBattleRanking* SceneBattleRanking::current = nullptr;

namespace {

using namespace SocialPalette;

constexpr float kWidth = RankingList::kWidth;
// addInfoFrame puts the lower edge of the box 111 below the screen top, so with this height the
// upper edge lies 51 below it, clear of the header's centre line at 20.
constexpr float kInfoHeight = 60;
// The buttons over the list go before the rows' buttons and keep the touch.
constexpr int kInfoTouchPriority = -129;
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;

using vu::text;

float screenHeight() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
}

// Chooses the caption for pages 4 to 9; pages 0 to 3 show tabs instead. Pages 6 and 7 share the
// caption for yesterday, and 8 and 9 fall to the default.
const char* endedTitleKey(int page) {
    switch (page) {
        case 4:
            return "RANKING_YESTERDAY_RESULT";
        case 5:
            return "RANKING_LASTWEEK_RESULT";
        case 6:
        case 7:
            return "RANKING_YESTERDAY";
        default:
            return "RANKING_LASTWEEK";
    }
}

}  // namespace

// Puts the statics back to their starting values, so the next page opened is the daily top list.
void SceneBattleRanking::resetStatics() {
    mode = 0;
    current = nullptr;
}

// --- page rules -----------------------------------------------------------------------------------------

int SceneBattleRanking::modeAfterShowMine(int from) {
    // Leads to the around-me page of the same period. A top page goes to the number after it (0 to
    // 1, 8 to 9), result pages 4 and 5 go to 7 and 9, and a page that is already around the player
    // is returned unchanged.
    switch (from) {
        case 0:
            return 1;
        case 2:
            return 3;
        case 4:
        case 6:
            return 7;
        case 5:
        case 8:
            return 9;
        default:
            return from;
    }
}

// The step opposite to modeAfterShowMine. From a result page it leads to the finished period's top
// list, 4 to 6 and 5 to 8, which is what the SHOW_RANKING_LAST button uses.
int SceneBattleRanking::modeAfterShowTop(int from) {
    switch (from) {
        case 1:
            return 0;
        case 3:
            return 2;
        case 4:
        case 7:
            return 6;
        case 5:
        case 9:
            return 8;
        default:
            return from;
    }
}

// A running page leads to the result of the period before it: daily pages 0 and 1 to 4, weekly
// pages 2 and 3 to 5.
int SceneBattleRanking::modeAfterResult(int from) {
    if (from == 0 || from == 1) return 4;
    if (from == 2 || from == 3) return 5;
    return from;
}

// Goes one level up, not to the page seen last: from 7 to result page 4, from there to 0, and from
// 0 out of the rankings. Pages 0 to 3 are the top level and take the default.
int SceneBattleRanking::modeAfterBack(int from) {
    switch (from) {
        case 4:
            return 0;
        case 5:
            return 2;
        case 6:
        case 7:
            return 4;
        case 8:
        case 9:
            return 5;
        default:
            return -1;
    }
}

// Result pages are tested first, because the range tests below would give 4 and 5 the type 3. They
// share types 1 and 2 with the running pages (0 and 4 both give 1), and the separate requests in
// getRankingData tell them apart. Pages 6 and 7 give 3, 8 and 9 give 4.
int SceneBattleRanking::rankTypeOf(int page) {
    if (isResultPage(page)) return page == 4 ? 1 : 2;
    if (page <= 1) return 1;
    if (page <= 3) return 2;
    if (page <= 7) return 3;
    return 4;
}

// Rows are at least 60 high; the points are battle points, the nick in white.
RankingList::RowLook SceneBattleRanking::rowLook() {
    RankingList::RowLook look;
    look.placeFromTopLeft = g2d::Point(8, 12);
    look.mineFromTopRight = g2d::Point(8, 10);
    look.mineFlags = vu::kAlignRight | vu::kAlignMiddle;
    look.nickColour = SocialPalette::kWhite;
    look.scoreWithCommas = true;
    look.scoreUnit = "BP";
    look.minHeight = 60;
    return look;
}

// This test, isAroundMePage and isResultPage split the ten pages without overlap. getRankingData
// and ncbRankingData rely on that: a new page number missing from all three would fall into their
// last branches, which differ from each other.
bool SceneBattleRanking::isTopPage(int page) {
    return page == 0 || page == 2 || page == 6 || page == 8;
}

bool SceneBattleRanking::isAroundMePage(int page) {
    return page == 1 || page == 3 || page == 7 || page == 9;
}

// --- set-up ---------------------------------------------------------------------------------------------

SceneBattleRanking* SceneBattleRanking::create() {
    return initialisedScreen(new SceneBattleRanking(), kName);
}

g2d::Scene* SceneBattleRanking::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneBattleRanking::scene);
}

void SceneBattleRanking::onEnter() {
    // A number outside 0 to 9 becomes 0 before the header and the request read it.
    if (mode < 0 || mode >= kPageCount) mode = 0;
    RankingList::loadSheets("quest.plist");
    current = this;
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    hideTabMenu();
    addHeader();
    // Stays hidden until addInfoFrame finds it by its tag, so no shadow lies over the page before
    // there is a list.
    RankingList::addShadow(this, screenHeight() - 38, 1.5f)->setVisible(false);
    GameData::getInstance()->setPrevPage(SceneBattle::kName, 0);
    // The label is made with the info box after the reply. updateRemainTime does nothing while
    // this is null, so the timer can start already.
    remainTime_ = nullptr;
    schedule(schedule_selector(SceneBattleRanking::updateRemainTime), 1.0f);
    rowsLoaded_ = 0;
    pagingRowShown_ = false;
}

// Sending the request here and not in onEnter keeps the list from being built while the transition
// still runs.
void SceneBattleRanking::onEnterTransitionDidFinish() {
    SceneTabMenuBase::onEnterTransitionDidFinish();
    vu::showLoadingBar(this);
    getRankingData();
}

void SceneBattleRanking::onExit() {
    // The next page may have entered and registered itself before this one leaves. Clearing
    // without the test would wipe its entry, and its paging replies would be dropped.
    if (current == this) current = nullptr;
    // The bars were hidden for this page only: the next menu page, and its back key, has them again.
    isTabVisible = true;
    SceneTabMenuBase::onExit();
}

void SceneBattleRanking::getRankingData() {
    const std::string& key = LoginInfoModel::inst().key;
    const SEL_HttpCallback reply = httpcallback_selector(SceneBattleRanking::ncbRankingData);
    // Result pages are asked for by type alone. Top pages also send the row to start from, counted
    // from 1, so the first request sends 0 + 1. Around-me pages send a fixed 1.
    if (isResultPage(mode)) {
        HttpRequest::Battle::getBattleResultRanking(key, rankTypeOf(mode), this, reply);
    } else if (isTopPage(mode)) {
        HttpRequest::Battle::getBattleTopRanking(key, rankTypeOf(mode), rowsLoaded_ + 1, this, reply);
    } else {
        HttpRequest::Battle::getBattleMyRanking(key, rankTypeOf(mode), 1, this, reply);
    }
}

// --- header ---------------------------------------------------------------------------------------------

void SceneBattleRanking::addHeader() {
    const float y = screenHeight() - 20;
    if (isRunningPeriod(mode)) {
        addTabs();
    } else {
        const g2d::Point at(ZR_ENGINE::ZR_Engine::WIN_SIZE.width / 2 - 20, y);
        vu::addSpriteFrame(this, "topic_with_back.png", at, 2, vu::kAlignCenter);
        vu::addLabel(this, text("BATTLE", endedTitleKey(mode)), nullptr, 14, kDimCaption, at, 3,
                     vu::kAlignCenter);
    }
    vu::addButton(this, framePicture("button_x_original.png"), framePicture("button_x_original_down.png"),
                  this, menu_selector(SceneBattleRanking::cbBack), g2d::Point(289, y), 3, vu::kAlignCenter,
                  kCloseTouchPriority, false);
}

void SceneBattleRanking::addTabs() {
    TabStrip::Look look;
    look.picture = "topic_tab1d2";
    look.priority = RankingList::kRowTouchPriority;
    const float y = screenHeight() - 20;
    // Top and around-me pages of one period mark the same tab: 0 and 1 the daily one, 2 and 3 the
    // weekly one.
    const bool daily = mode <= 1;
    TabStrip::addButtonTab(this, look, text("BATTLE", "RANKING_DALIY"), daily, this,
                           menu_selector(SceneBattleRanking::cbTabDailyTop), g2d::Point(77, y));
    TabStrip::addButtonTab(this, look, text("BATTLE", "RANKING_WEEKLY"), !daily, this,
                           menu_selector(SceneBattleRanking::cbTabWeeklyTop), g2d::Point(205, y));
}

// --- replies --------------------------------------------------------------------------------------------

void SceneBattleRanking::ncbRankingData(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // After a failed request the header stands alone: list_ and remainTime_ stay null, which the
    // paging and timer handlers test for.
    if (!error.empty()) return;
    if (isTopPage(mode)) {
        showTopRanking();
    } else if (isAroundMePage(mode)) {
        showMyRanking();
    } else {
        showResultRanking();
    }
}

void SceneBattleRanking::addInfoFrame() {
    // Creates list_, so the show methods call addInfoFrame before they add rows.
    list_ = RankingList::addList(this, screenHeight() - 122, 6);
    if (g2d::Node* shadow = getChildByTag(RankingList::kShadowTag)) shadow->setVisible(true);
    // The box's texts and buttons are placed over the full width, whatever the picture's size.
    g2d::Node* box = g2d::Node::create();
    box->setContentSize(g2d::Size(kWidth, kInfoHeight));
    box->setPosition(g2d::Point(0, screenHeight() - 111));
    addChild(box, 1);
    vu::addSpriteFrame(box, "box_glass1.png", g2d::Point(kWidth / 2, 0), 0,
                       vu::kAlignBottom | vu::kAlignHCenter);
    if (isRunningPeriod(mode)) {
        addRunningInfo(box);
    } else if (isResultPage(mode)) {
        // A result page has no button inside the box, so its rank line may be 260 wide. The
        // finished lists below have one centred at x 250 and get 190 and a smaller text.
        addEndedInfo(box, 12, 260);
    } else {
        addEndedInfo(box, 10, 190);
    }
}

// Daily pages leave out the days. The label's first text and its later ticks both come from here,
// so they keep one format.
std::string SceneBattleRanking::remainTimeText() const {
    const BattleModel& model = BattleModel::inst();
    if (mode <= 1) return BattleCountdown::clockText(model.leftHours, model.leftMinutes, model.leftSeconds);
    return BattleCountdown::dayClockText(model.leftDays, model.leftHours, model.leftMinutes,
                                         model.leftSeconds);
}

void SceneBattleRanking::addRunningInfo(g2d::Node* box) {
    const g2d::Size size = box->getContentSize();
    const float top = size.height;
    vu::addLabel(box, text("BATTLE", mode <= 1 ? "REMAIN_TIME_DAILY" : "REMAIN_TIME_WEEKLY"), nullptr, 12,
                 vu::kOrange, g2d::Point(20, top - 18), 1, kLeftMiddle);
    remainTime_ = vu::addLabel(box, remainTimeText(), nullptr, 12, vu::kOrange, g2d::Point(20, top - 38), 1,
                               kLeftMiddle);
    // Chooses caption and handler together, so the button leads to the other list of the same
    // period, from 0 to 1 or from 3 to 2. The underscore keeps the name apart from the float top.
    const bool top_ = mode == 0 || mode == 2;
    GameData::addBlueButton(
        box, text("BATTLE", top_ ? "SHOW_MY_RANKING" : "SHOW_TOP_RANKING"), this,
        top_ ? menu_selector(SceneBattleRanking::cbShowMine) : menu_selector(SceneBattleRanking::cbShowTop),
        g2d::Point(250, top - 18), 2, vu::kAlignCenter, kInfoTouchPriority, true);
    GameData::addBlueButton(box, text("BATTLE", "SHOW_RESULT_RANKING"), this,
                            menu_selector(SceneBattleRanking::cbTabResult), g2d::Point(250, top - 45), 2,
                            vu::kAlignCenter, kInfoTouchPriority, true);
}

void SceneBattleRanking::addEndedInfo(g2d::Node* box, float textSize, float fit) {
    const BattleModel& model = BattleModel::inst();
    const float top = box->getContentSize().height;
    // Rank 0 stands for no rank and is shown as a text, not as a number.
    const std::string rank = model.resultRank == 0 ? text("BATTLE", "REWARD_DES5")
                                                   : vu::formatText(text("BATTLE", "RANK"), model.resultRank);
    g2d::LabelTTF* rankLine =
        vu::addLabel(box, vu::formatText("%s : %s", text("BATTLE", "MY_RANKING"), rank), nullptr, textSize,
                     vu::kOrange, g2d::Point(20, top - 18), 1, kLeftMiddle);
    vu::squeezeToWidth(rankLine, fit);
    addRewardLine(box, g2d::Point(20, top - 38), textSize);
    if (isResultPage(mode)) {
        // Both buttons belong to the page, not to the box: 130 below the screen top is 19 under
        // the box's lower edge. OK returns to the running top list, daily from page 4 and weekly
        // from page 5.
        const float below = screenHeight() - 130;
        GameData::addBlueButton(this, text("COMMON", "OK"), this,
                                mode == 4 ? menu_selector(SceneBattleRanking::cbTabDailyTop)
                                          : menu_selector(SceneBattleRanking::cbTabWeeklyTop),
                                g2d::Point(kWidth / 2 - 50, below), 2, vu::kAlignCenter, kInfoTouchPriority,
                                true);
        GameData::addBlueButton(
            this, text("BATTLE", "SHOW_RANKING_LAST"), this, menu_selector(SceneBattleRanking::cbShowTop),
            g2d::Point(kWidth / 2 + 50, below), 2, vu::kAlignCenter, kInfoTouchPriority, true);
        return;
    }
    const bool top_ = mode == 6 || mode == 8;
    GameData::addBlueButton(
        box, text("BATTLE", top_ ? "SHOW_MY_RANKING" : "SHOW_TOP_RANKING"), this,
        top_ ? menu_selector(SceneBattleRanking::cbShowMine) : menu_selector(SceneBattleRanking::cbShowTop),
        g2d::Point(250, top - 28), 2, vu::kAlignCenter, kInfoTouchPriority, true);
}

void SceneBattleRanking::addRewardLine(g2d::Node* box, const g2d::Point& at, float textSize) {
    const BattleModel& model = BattleModel::inst();
    const std::string caption = vu::formatText("%s : ", text("BATTLE", "REWARD"));
    // A first reward of 0 ends the line with a text, and the second reward is then not looked at.
    if (model.resultReward[0] == 0) {
        vu::addLabel(box, caption + text("BATTLE", "REWARD_DES4"), nullptr, textSize, vu::kOrange, at, 1,
                     kLeftMiddle);
        return;
    }
    g2d::LabelTTF* label = vu::addLabel(box, caption, nullptr, textSize, vu::kOrange, at, 1, kLeftMiddle);
    // The pieces are chained by their right ends: with at.x 20 and a caption 60 wide the first
    // item starts at x 80, and drawItem returns the point where the second may start.
    g2d::Point next(at.x + label->getContentSize().width, at.y);
    next = SceneBattleReward::drawItem(box, model.resultReward[0], model.resultRewardNum[0], "", next, 100);
    if (model.resultReward[1] != 0)
        SceneBattleReward::drawItem(box, model.resultReward[1], model.resultRewardNum[1], "+", next, 100);
}

void SceneBattleRanking::showTopRanking() {
    addInfoFrame();
    showRanking();
    // Sets the base for the next request: after 20 rows it asks from row 21.
    rowsLoaded_ += static_cast<int>(BattleModel::inst().rankList.size());
    addMoreRow();
}

void SceneBattleRanking::showMyRanking() {
    addInfoFrame();
    showRanking();
    // Scrolling comes last, because the player's row must already be in the list.
    RankingList::scrollToOwnRow(list_, BattleModel::inst().rankList, true);
}

void SceneBattleRanking::showResultRanking() {
    // The result is the rank and reward in the box; the list gets no rows.
    addInfoFrame();
}

void SceneBattleRanking::showRanking() {
    const auto& rows = BattleModel::inst().rankList;
    for (std::size_t i = 0; i < rows.size(); ++i) addInfo(rows[i], static_cast<int>(i));
}

void SceneBattleRanking::addInfo(const RankingInfoModel& record, int index) {
    RankingList::addRow(list_, record, index, rowLook(), this,
                        menu_selector(SceneBattleRanking::cbReqUserInfo));
}

void SceneBattleRanking::addMoreRow() {
    pagingRowShown_ = false;
    // At kMaxPagedRows the row is left out and paging ends: with blocks of 20, after the first
    // load and four more. A short block still gets the row, since the length of a block is not
    // tested.
    if (list_ == nullptr || static_cast<int>(BattleModel::inst().rankList.size()) >= kMaxPagedRows) return;
    RankingList::addMoreRow(list_, this, menu_selector(SceneBattleRanking::cbMoreTop));
    pagingRowShown_ = true;
}

// --- paging ---------------------------------------------------------------------------------------------

void SceneBattleRanking::cbMoreTop(g2d::Ref* /*sender*/) {
    // A second tap during a request stops here, because pagingRowShown_ is cleared below before
    // the request goes out. Otherwise the same block would be asked for twice.
    if (!isTopPage(mode) || list_ == nullptr || !pagingRowShown_) return;
    vu::showLoadingBar(this);
    RankingList::takeMoreRow(list_);
    pagingRowShown_ = false;
    // The reply leaves just the new block in rankList, so the rows on show are copied first.
    keptRows_ = BattleModel::inst().rankList;
    HttpRequest::Battle::getBattleTopRanking(LoginInfoModel::inst().key, rankTypeOf(mode), rowsLoaded_ + 1,
                                             this, httpcallback_selector(SceneBattleRanking::ncbMoreTop));
}

void SceneBattleRanking::ncbMoreTop(const std::string& error, const Json::Value& data) {
    SceneBattleRanking* screen = current;
    if (screen == nullptr) return;
    if (screen->list_) screen->list_->setScrollState(true);
    vu::hideLoadingBar();
    // Counts as empty unless data is an object with a non-empty ranklist array. The isObject test
    // has to stand before isMember, which jsoncpp does not accept on an array or a plain value.
    const bool empty = (data.isArray() && data.empty()) || !data.isObject() || !data.isMember("ranklist") ||
                       !data["ranklist"].isArray() || data["ranklist"].empty();
    if (!error.empty() || empty) {
        // The row buttons find their record through rankList, so it must match the drawn rows
        // again.
        BattleModel::inst().rankList = screen->keptRows_;
        return;
    }
    screen->showTopMore();
}

void SceneBattleRanking::showTopMore() {
    auto& rows = BattleModel::inst().rankList;
    // A real copy is needed: rows refers to rankList itself, and the assignment of keptRows_ below
    // would overwrite the new block.
    const std::vector<RankingInfoModel> received = rows;
    rowsLoaded_ += static_cast<int>(received.size());
    rows = keptRows_;
    rows.insert(rows.end(), received.begin(), received.end());
    // With the paging row taken out, the number of list children is the index of the first row not
    // drawn yet. With 20 drawn and 20 received, i runs from 20 to 39.
    for (std::size_t i = static_cast<std::size_t>(list_->childrenCount()); i < rows.size(); ++i)
        addInfo(rows[i], static_cast<int>(i));
    addMoreRow();
}

// --- remaining time -------------------------------------------------------------------------------------

void SceneBattleRanking::updateRemainTime(float /*dt*/) {
    if (remainTime_ == nullptr) return;
    BattleModel& model = BattleModel::inst();
    // The clock is kept in the model, not in the page, so another page opened later continues from
    // the ticked value.
    BattleCountdown::tickSecond(model.leftDays, model.leftHours, model.leftMinutes, model.leftSeconds);
    remainTime_->setString(remainTimeText());
}

// --- page switches --------------------------------------------------------------------------------------

void SceneBattleRanking::switchTo(int page) {
    // Must be set before the new page enters, since its onEnter chooses header and request by it.
    mode = page;
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

// Serves the daily tab and the OK button of result page 4; cbTabWeeklyTop does the same for the
// weekly tab and page 5. Taps are ignored while tutorialRuns() holds.
void SceneBattleRanking::cbTabDailyTop(g2d::Ref* /*sender*/) {
    if (!tutorialRuns()) switchTo(0);
}

void SceneBattleRanking::cbTabWeeklyTop(g2d::Ref* /*sender*/) {
    if (!tutorialRuns()) switchTo(2);
}

void SceneBattleRanking::cbShowMine(g2d::Ref* /*sender*/) {
    if (!tutorialRuns()) switchTo(modeAfterShowMine(mode));
}

void SceneBattleRanking::cbShowTop(g2d::Ref* /*sender*/) {
    if (!tutorialRuns()) switchTo(modeAfterShowTop(mode));
}

void SceneBattleRanking::cbTabResult(g2d::Ref* /*sender*/) {
    switchTo(modeAfterResult(mode));
}

void SceneBattleRanking::cbBack(g2d::Ref* /*sender*/) {
    const int next = modeAfterBack(mode);
    if (next < 0) {
        ZR_ENGINE::ZR_Engine::changeScene(SceneBattle::scene());
        return;
    }
    switchTo(next);
}

// --- profiles -------------------------------------------------------------------------------------------

void SceneBattleRanking::cbReqUserInfo(g2d::Ref* sender) {
    // A null record opens nothing. The lookup relies on rankList holding the records of the rows
    // on show.
    if (const RankingInfoModel* record = RankingList::recordOf(sender, BattleModel::inst().rankList))
        SceneSocialFriendInfo::openByCode(record->frCode, this, this,
                                          httpcallback_selector(SceneBattleRanking::ncbShowUserInfo));
}

void SceneBattleRanking::ncbShowUserInfo(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) return;
    ZRFlurry::EventLogParameter("RANK", "BUTTON", "SHOW FRIEDN INFO");
    // The reply handler has filled the looked-up player before this runs.
    SceneSocialFriendInfo::open(RankingUserInfoModel::inst(), SceneSocialFriendInfo::kBattleRanking);
}

}  // namespace KRV
