#include "scenes/battle/SceneBattleRanking.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/model/AccountModel.h"
#include "data/model/BattleModel.h"
#include "data/model/FriendListModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestBattle.h"
#include "net/HttpRequestAccount.h"
#include "platform/engine/actions/MoveBy.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/battle/BattleCountdown.h"
#include "scenes/battle/SceneBattle.h"
#include "scenes/battle/SceneBattleReward.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/social/SceneSocialFriendInfo.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuHelpers.h"
#include "ui/ZRFlurry.h"

namespace KRV {

int SceneBattleRanking::mode = 0;
SceneBattleRanking* SceneBattleRanking::current = nullptr;

namespace {

constexpr float kWidth = 320;
constexpr float kRowHeight = 60;
constexpr float kInfoHeight = 60;
// The buttons over the list go before the rows' buttons and keep the touch.
constexpr int kInfoTouchPriority = -129;
constexpr float kMoreRowHeight = 50;
constexpr int kRankDigitsTag = 20;
const g2d::Color3B kOrange(255, 127, 0);
const g2d::Color3B kSelectedCaption(199, 226, 241);
const g2d::Color3B kOtherCaption(198, 175, 163);
const g2d::Color3B kWhite(255, 255, 255);
const g2d::Color3B kMine(255, 255, 0);
const g2d::Color3B kPointsColour(135, 206, 235);
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kTopLeft = vu::kAlignLeft | vu::kAlignTop;

using vu::text;

float screenHeight() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
}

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

bool isOwnRow(const RankingInfoModel& record) {
    return !record.frCode.empty() && record.frCode == AccountModel::inst().frCode;
}

}  // namespace

void SceneBattleRanking::resetStatics() {
    mode = 0;
    current = nullptr;
}

// --- page rules -----------------------------------------------------------------------------------------

int SceneBattleRanking::modeAfterShowMine(int from) {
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

int SceneBattleRanking::modeAfterResult(int from) {
    if (from == 0 || from == 1) return 4;
    if (from == 2 || from == 3) return 5;
    return from;
}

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

int SceneBattleRanking::rankTypeOf(int page) {
    if (isResultPage(page)) return page == 4 ? 1 : 2;
    if (page <= 1) return 1;
    if (page <= 3) return 2;
    if (page <= 7) return 3;
    return 4;
}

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
    if (mode < 0 || mode >= kPageCount) mode = 0;
    for (const char* sheet : {"common.plist", "number.plist", "rank.plist", "roulette.plist", "quest.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    current = this;
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    hideTabMenu();
    addHeader();
    g2d::Sprite* shadow = vu::addSpriteFrame(
        this, "list_shadow_long.png", g2d::Point(kWidth / 2, screenHeight() - 38), 1, vu::kAlignCenter);
    shadow->setScaleX(16);
    shadow->setScaleY(1.5f);
    shadow->setTag(kShadowTag);
    shadow->setVisible(false);
    GameData::getInstance()->setPrevPage(SceneBattle::kName, 0);
    remainTime_ = nullptr;
    schedule(schedule_selector(SceneBattleRanking::updateRemainTime), 1.0f);
    rowsLoaded_ = 0;
    pagingRowShown_ = false;
}

void SceneBattleRanking::onEnterTransitionDidFinish() {
    SceneTabMenuBase::onEnterTransitionDidFinish();
    vu::showLoadingBar(this);
    getRankingData();
}

void SceneBattleRanking::onExit() {
    if (current == this) current = nullptr;
    // The bars were hidden for this page only: the next menu page, and its back key, has them again.
    isTabVisible = true;
    SceneTabMenuBase::onExit();
}

void SceneBattleRanking::getRankingData() {
    const std::string& key = LoginInfoModel::inst().key;
    const SEL_HttpCallback reply = httpcallback_selector(SceneBattleRanking::ncbRankingData);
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
        vu::addLabel(this, text("BATTLE", endedTitleKey(mode)), nullptr, 14, kOtherCaption, at, 3,
                     vu::kAlignCenter);
    }
    vu::addButton(this, framePicture("button_x_original.png"), framePicture("button_x_original_down.png"),
                  this, menu_selector(SceneBattleRanking::cbBack), g2d::Point(289, y), 3, vu::kAlignCenter,
                  kCloseTouchPriority, false);
}

void SceneBattleRanking::addTabs() {
    const float y = screenHeight() - 20;
    struct Tab {
        const char* key;
        float x;
        bool selected;
        g2d::SEL_MenuHandler handler;
    };
    const bool daily = mode <= 1;
    const Tab tabs[] = {{"RANKING_DALIY", 77, daily, menu_selector(SceneBattleRanking::cbTabDailyTop)},
                        {"RANKING_WEEKLY", 205, !daily, menu_selector(SceneBattleRanking::cbTabWeeklyTop)}};
    for (const Tab& tab : tabs) {
        g2d::Node* normal = framePicture(tab.selected ? "topic_tab1d2_selected.png" : "topic_tab1d2.png");
        g2d::Node* pressed = tab.selected ? nullptr : framePicture("topic_tab1d2_selected.png");
        vu::Button* button = vu::addButton(this, normal, pressed, this, tab.handler, g2d::Point(tab.x, y), 2,
                                           vu::kAlignCenter, kRowTouchPriority, false);
        vu::addButtonCaption(button, text("BATTLE", tab.key), nullptr, 14,
                             tab.selected ? kSelectedCaption : kOtherCaption, 1);
    }
}

// --- replies --------------------------------------------------------------------------------------------

void SceneBattleRanking::ncbRankingData(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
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
    list_ = vu::TableView::create();
    list_->initWithSize(g2d::Size(kWidth, screenHeight() - 122));
    list_->setGap(5);
    list_->setPosition(g2d::Point(0, 6));
    vu::addClippedList(this, list_, 0);  // rows beyond the list are hidden and take no touch
    if (g2d::Node* shadow = getChildByTag(kShadowTag)) shadow->setVisible(true);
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
        addEndedInfo(box, 12, 260);
    } else {
        addEndedInfo(box, 10, 190);
    }
}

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
                 kOrange, g2d::Point(20, top - 18), 1, kLeftMiddle);
    remainTime_ =
        vu::addLabel(box, remainTimeText(), nullptr, 12, kOrange, g2d::Point(20, top - 38), 1, kLeftMiddle);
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
    const std::string rank = model.resultRank == 0 ? text("BATTLE", "REWARD_DES5")
                                                   : vu::formatText(text("BATTLE", "RANK"), model.resultRank);
    g2d::LabelTTF* rankLine =
        vu::addLabel(box, vu::formatText("%s : %s", text("BATTLE", "MY_RANKING"), rank), nullptr, textSize,
                     kOrange, g2d::Point(20, top - 18), 1, kLeftMiddle);
    BattleCountdown::fitWidth(rankLine, fit);
    addRewardLine(box, g2d::Point(20, top - 38), textSize);
    if (isResultPage(mode)) {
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
    if (model.resultReward[0] == 0) {
        vu::addLabel(box, caption + text("BATTLE", "REWARD_DES4"), nullptr, textSize, kOrange, at, 1,
                     kLeftMiddle);
        return;
    }
    g2d::LabelTTF* label = vu::addLabel(box, caption, nullptr, textSize, kOrange, at, 1, kLeftMiddle);
    g2d::Point next(at.x + label->getContentSize().width, at.y);
    next = SceneBattleReward::drawItem(box, model.resultReward[0], model.resultRewardNum[0], "", next, 100);
    if (model.resultReward[1] != 0)
        SceneBattleReward::drawItem(box, model.resultReward[1], model.resultRewardNum[1], "+", next, 100);
}

void SceneBattleRanking::showTopRanking() {
    addInfoFrame();
    showRanking();
    rowsLoaded_ += static_cast<int>(BattleModel::inst().rankList.size());
    addMoreRow();
}

void SceneBattleRanking::showMyRanking() {
    addInfoFrame();
    showRanking();
    const auto& rows = BattleModel::inst().rankList;
    int own = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (isOwnRow(rows[i])) {
            own = static_cast<int>(i);
            break;
        }
    }
    if (list_->childrenCount() > 0) list_->moveToContentTop(own);
}

void SceneBattleRanking::showResultRanking() {
    addInfoFrame();
}

void SceneBattleRanking::showRanking() {
    const auto& rows = BattleModel::inst().rankList;
    for (std::size_t i = 0; i < rows.size(); ++i) addInfo(rows[i], static_cast<int>(i));
}

void SceneBattleRanking::addInfo(const RankingInfoModel& record, int index) {
    vu::TableNode* row = vu::TableNode::create();
    g2d::Sprite* background = framePicture("rank_bg_0.png");
    const float height = std::max(kRowHeight, background->getContentSize().height);
    row->setContentSize(g2d::Size(kWidth, height));
    const float middle = height / 2;
    vu::addSprite(row, background, g2d::Point(kWidth / 2, middle), 0, vu::kAlignCenter);
    g2d::Node* rank = g2d::Node::create();
    rank->setTag(kRankDigitsTag);
    rank->setPosition(g2d::Point(8, height - 12));
    row->addChild(rank, 2);
    float rankWidth = 0;
    if (g2d::LabelAtlas* digits =
            g2d::LabelAtlas::create(std::to_string(record.ranking), "mediumnum_w.png", 11, 14, '0')) {
        digits->setAnchorPoint(g2d::Point(0, 0.5f));
        rank->addChild(digits);
        rankWidth = digits->getContentSize().width;
    }
    vu::addSpriteFrame(rank, "rank.png", g2d::Point(rankWidth + 2, 0), 1, kLeftMiddle);
    if (isOwnRow(record)) {
        vu::addLabel(row, text("RANKING", "MYRANK"), nullptr, 11, kMine, g2d::Point(kWidth - 8, height - 10),
                     2, vu::kAlignRight | vu::kAlignMiddle);
        rank->runAction(g2d::RepeatForever::create(
            g2d::Sequence::create(g2d::MoveBy::create(kSwaySeconds, g2d::Vec2(5, 0)),
                                  g2d::MoveBy::create(kSwaySeconds, g2d::Vec2(-5, 0)))));
    }
    if (g2d::Node* leader = Card::createCardView(record.leader, 5)) {
        vu::setAnchorAlignment(leader, vu::kAlignCenter, g2d::Point(36, middle - 8));
        row->addChild(leader, 1);
    }
    g2d::LabelTTF* level = vu::addLabel(row, vu::formatText(text("COMMON", "LEVEL_NUM"), record.level),
                                        nullptr, 12, kWhite, g2d::Point(75, middle + 16), 2, kTopLeft);
    vu::addLabel(row, record.nick, nullptr, 12, kWhite,
                 g2d::Point(75 + level->getContentSize().width + 5, middle + 16), 2, kTopLeft);
    // Hung from the line under the level, as the level hangs from its own: the two lines never meet.
    g2d::LabelTTF* points = vu::addLabel(row, GameData::convertToNumberComma(record.rp), nullptr, 12, kWhite,
                                         g2d::Point(75, middle - 1), 2, kTopLeft);
    vu::addLabel(row, "BP", nullptr, 12, kPointsColour,
                 g2d::Point(75 + points->getContentSize().width + 5, middle - 1), 2, kTopLeft);
    vu::Button* view = GameData::addBlueButton(
        row, text("CARD", "VIEW"), this, menu_selector(SceneBattleRanking::cbReqUserInfo),
        g2d::Point(kWidth - 5, 5), 2, vu::kAlignRight | vu::kAlignBottom, kRowTouchPriority, false);
    view->setTag(index);
    list_->push_back(row);
}

void SceneBattleRanking::addMoreRow() {
    pagingRowShown_ = false;
    if (list_ == nullptr || static_cast<int>(BattleModel::inst().rankList.size()) >= kMaxPagedRows) return;
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, kMoreRowHeight));
    GameData::addBlueButton(row, text("RANKING", "BTN_MORE"), this,
                            menu_selector(SceneBattleRanking::cbMoreTop), g2d::Point(kWidth / 2, 25), 1,
                            vu::kAlignCenter, kRowTouchPriority, false);
    list_->push_back(row);
    pagingRowShown_ = true;
}

// --- paging ---------------------------------------------------------------------------------------------

void SceneBattleRanking::cbMoreTop(g2d::Ref* /*sender*/) {
    if (!isTopPage(mode) || list_ == nullptr || !pagingRowShown_) return;
    vu::showLoadingBar(this);
    list_->removeNode(list_->childAtIndex(list_->childrenCount() - 1));
    pagingRowShown_ = false;
    list_->setScrollState(false);
    keptRows_ = BattleModel::inst().rankList;
    HttpRequest::Battle::getBattleTopRanking(LoginInfoModel::inst().key, rankTypeOf(mode), rowsLoaded_ + 1,
                                             this, httpcallback_selector(SceneBattleRanking::ncbMoreTop));
}

void SceneBattleRanking::ncbMoreTop(const std::string& error, const Json::Value& data) {
    SceneBattleRanking* screen = current;
    if (screen == nullptr) return;
    if (screen->list_) screen->list_->setScrollState(true);
    vu::hideLoadingBar();
    const bool empty = (data.isArray() && data.empty()) || !data.isObject() || !data.isMember("ranklist") ||
                       !data["ranklist"].isArray() || data["ranklist"].empty();
    if (!error.empty() || empty) {
        BattleModel::inst().rankList = screen->keptRows_;
        return;
    }
    screen->showTopMore();
}

void SceneBattleRanking::showTopMore() {
    auto& rows = BattleModel::inst().rankList;
    const std::vector<RankingInfoModel> received = rows;
    rowsLoaded_ += static_cast<int>(received.size());
    rows = keptRows_;
    rows.insert(rows.end(), received.begin(), received.end());
    for (std::size_t i = static_cast<std::size_t>(list_->childrenCount()); i < rows.size(); ++i)
        addInfo(rows[i], static_cast<int>(i));
    addMoreRow();
}

// --- remaining time -------------------------------------------------------------------------------------

void SceneBattleRanking::updateRemainTime(float /*dt*/) {
    if (remainTime_ == nullptr) return;
    BattleModel& model = BattleModel::inst();
    BattleCountdown::tickSecond(model.leftDays, model.leftHours, model.leftMinutes, model.leftSeconds);
    remainTime_->setString(remainTimeText());
}

// --- page switches --------------------------------------------------------------------------------------

void SceneBattleRanking::switchTo(int page) {
    mode = page;
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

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
    auto* button = dynamic_cast<g2d::Node*>(sender);
    const auto& rows = BattleModel::inst().rankList;
    if (button == nullptr || button->getTag() < 0 || button->getTag() >= static_cast<int>(rows.size()))
        return;
    SceneSocialFriendInfo::openByCode(rows[static_cast<std::size_t>(button->getTag())].frCode, this, this,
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
