#include "scenes/social/SceneRanking.h"

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/model/AccountModel.h"
#include "data/model/FriendListModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/RankingListModel.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestRanking.h"
#include "net/HttpRequestAccount.h"
#include "platform/engine/actions/MoveBy.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/battle/SceneBattleReward.h"
#include "scenes/entry/SceneHelp.h"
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

int SceneRanking::mode = 0;
SceneRanking* SceneRanking::current = nullptr;

namespace {

constexpr float kWidth = 320;
constexpr float kMoreRowHeight = 50;
constexpr int kHeaderTouchPriority = -129;
constexpr int kRowTouchPriority = -128;
constexpr float kSwaySeconds = 0.3f;
constexpr int kHelpRankingMode = 14;
const g2d::Color3B kSelectedCaption(199, 226, 241);
const g2d::Color3B kOtherCaption(198, 175, 163);
const g2d::Color3B kWhite(255, 255, 255);
const g2d::Color3B kMine(255, 255, 0);
const g2d::Color3B kNick(255, 174, 32);
const g2d::Color3B kPointsColour(135, 206, 235);
constexpr int kTopLeft = vu::kAlignLeft | vu::kAlignTop;

using vu::text;

float screenHeight() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
}

bool isOwnRow(const RankingInfoModel& record) {
    return !record.frCode.empty() && record.frCode == AccountModel::inst().frCode;
}

}  // namespace

void SceneRanking::resetStatics() {
    mode = 0;
    current = nullptr;
}

const char* SceneRanking::descriptionKey(int m) {
    switch (m) {
        case 0:
        case 5:
            return "RANKING_DESC";
        case 2:
        case 3:
            return "RANKING_DESC_DAILY";
        default:
            return "RANKING_DESC_TOTAL";
    }
}

bool SceneRanking::rankPictureFirst(int languageCode) {
    return languageCode == 0 || languageCode == 4;
}

const char* SceneRanking::pointsUnit(int languageCode) {
    return languageCode == 5 || languageCode == 10 ? "PR" : "RP";
}

// --- set-up ---------------------------------------------------------------------------------------------

SceneRanking* SceneRanking::create() {
    return initialisedScreen(new SceneRanking(), kName);
}

SceneRanking::~SceneRanking() {
    if (current == this) current = nullptr;
}

g2d::Scene* SceneRanking::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneRanking::scene);
}

void SceneRanking::onEnter() {
    if (mode < 0 || mode >= kModeCount) mode = 0;
    // The sample art packs the period tabs' pictures with the fusion pages'.
    for (const char* sheet : {"common.plist", "number.plist", "rank.plist", "roulette.plist", "fuse.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    current = this;
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    showTabMenu();
    addTabs();
    const float h = screenHeight();
    vu::addButton(this, framePicture("button_help.png"), framePicture("button_help_down.png"), this,
                  menu_selector(SceneRanking::cbHelp), g2d::Point(289, h - 69), 2, vu::kAlignCenter,
                  kHeaderTouchPriority, false);
    g2d::Sprite* shadow =
        vu::addSpriteFrame(this, "list_shadow_long.png", g2d::Point(kWidth / 2, h - 87), 1, vu::kAlignCenter);
    shadow->setScaleX(16);
    shadow->setScaleY(2);
    shadow->setTag(kShadowTag);
    GameData::getInstance()->setPrevPage(kName, 0);
    page_ = 1;
}

void SceneRanking::onEnterTransitionDidFinish() {
    SceneTabMenuBase::onEnterTransitionDidFinish();
    vu::showLoadingBar(this);
    if (isTopMode(mode)) {
        sendTopRequest(false);
        return;
    }
    const std::string& key = LoginInfoModel::inst().key;
    const SEL_HttpCallback reply = httpcallback_selector(SceneRanking::ncbMyRanking);
    if (mode == 1) HttpRequest::Ranking::getMyRanking(key, this, reply);
    if (mode == 3) HttpRequest::Ranking::getMyDailyRanking(key, this, reply);
    if (mode == 5) HttpRequest::Ranking::getMyWeekRanking(key, this, reply);
}

void SceneRanking::onExit() {
    if (current == this) current = nullptr;
    SceneTabMenuBase::onExit();
}

void SceneRanking::sendTopRequest(bool more) {
    const std::string& key = LoginInfoModel::inst().key;
    const SEL_HttpCallback reply = more ? httpcallback_selector(SceneRanking::ncbMoreTop)
                                        : httpcallback_selector(SceneRanking::ncbTopRanking);
    if (mode == 0) HttpRequest::Ranking::getTopRanking(key, page_, this, reply);
    if (mode == 2) HttpRequest::Ranking::getTopDailyRanking(key, page_, this, reply);
    if (mode == 4) HttpRequest::Ranking::getTopWeekRanking(key, page_, this, reply);
}

void SceneRanking::addTabs() {
    struct Tab {
        const char* key;
        float x;
        bool selected;
        g2d::SEL_MenuHandler handler;
    };
    const Tab tabs[] = {
        {"TAB_DAILY", 52, mode == 2 || mode == 3, menu_selector(SceneRanking::cbTabMineDaily)},
        {"TAB_WEEK", 138, mode == 4 || mode == 5, menu_selector(SceneRanking::cbTabMineWeek)},
        {"TAB_TOP", 224, mode == 0 || mode == 1, menu_selector(SceneRanking::cbTabMine)},
    };
    const float y = screenHeight() - 69;
    for (const Tab& tab : tabs) {
        g2d::Node* normal = framePicture(tab.selected ? "topic_tab1d3_selected.png" : "topic_tab1d3.png");
        g2d::Node* pressed = tab.selected ? nullptr : framePicture("topic_tab1d3_selected.png");
        vu::addButtonWithString(this, normal, pressed, text("RANKING", tab.key), nullptr, 14,
                                tab.selected ? kSelectedCaption : kOtherCaption, this, tab.handler,
                                g2d::Point(tab.x, y), 2, vu::kAlignCenter, kHeaderTouchPriority, false);
    }
}

// --- the page -------------------------------------------------------------------------------------------

void SceneRanking::addHeaderBox() {
    const float h = screenHeight();
    list_ = vu::TableView::create();
    list_->initWithSize(g2d::Size(kWidth, h - 227));
    list_->setGap(5);
    list_->setPosition(g2d::Point(0, 56));
    // Rows scrolled above the list (the page around the player) must not draw over the header.
    vu::addClippedList(this, list_, 0);
    g2d::Sprite* box = vu::addSpriteFrame(this, "box_glass1.png", g2d::Point(kWidth / 2, h - 164), 1,
                                          vu::kAlignBottom | vu::kAlignHCenter);
    const g2d::Size size = box->getContentSize();
    g2d::LabelTTF* description =
        vu::addLabel(box, text("RANKING", descriptionKey(mode)), nullptr, 10, kWhite,
                     g2d::Point(10, size.height / 2), 1, vu::kAlignLeft | vu::kAlignMiddle);
    description->setDimensions(g2d::Size(200, 0));
    struct Switch {
        const char* key;
        g2d::SEL_MenuHandler handler;
    };
    const Switch switches[kModeCount] = {
        {"BTN_MY", menu_selector(SceneRanking::cbTabMine)},
        {"BTN_TOP", menu_selector(SceneRanking::cbTabTop)},
        {"BTN_MY", menu_selector(SceneRanking::cbTabMineDaily)},
        {"BTN_TOP", menu_selector(SceneRanking::cbTabTopDaily)},
        {"BTN_MY", menu_selector(SceneRanking::cbTabMineWeek)},
        {"BTN_TOP", menu_selector(SceneRanking::cbTabTopWeek)},
    };
    const int right = vu::kAlignRight | vu::kAlignMiddle;
    GameData::addBlueButton(box, text("RANKING", switches[mode].key), this, switches[mode].handler,
                            g2d::Point(size.width - 5, size.height / 2 + 16), 2, right, kHeaderTouchPriority,
                            true);
    GameData::addBlueButton(
        box, text("HELLGATE", "VIEW_REWARD"), this, menu_selector(SceneRanking::cbViewReward),
        g2d::Point(size.width - 5, size.height / 2 - 16), 2, right, kHeaderTouchPriority, true);
}

void SceneRanking::showTopRanking() {
    addHeaderBox();
    showRanking();
    addMoreRow();
}

void SceneRanking::showMyRanking() {
    addHeaderBox();
    showRanking();
    const auto& rows = RankingListModel::inst().rows;
    int own = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (isOwnRow(rows[i])) {
            own = static_cast<int>(i);
            break;
        }
    }
    if (list_->childrenCount() > 0) list_->moveToContentTop(own);
}

void SceneRanking::showRanking() {
    const auto& rows = RankingListModel::inst().rows;
    for (std::size_t i = 0; i < rows.size(); ++i) addInfo(rows[i], static_cast<int>(i));
}

void SceneRanking::addMoreRow() {
    if (list_ == nullptr || static_cast<int>(RankingListModel::inst().rows.size()) >= kMaxPagedRows) return;
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, kMoreRowHeight));
    GameData::addBlueButton(row, text("RANKING", "BTN_MORE"), this, menu_selector(SceneRanking::cbMoreTop),
                            g2d::Point(kWidth / 2, 25), 1, vu::kAlignCenter, kRowTouchPriority, false);
    list_->push_back(row);
}

void SceneRanking::addInfo(const RankingInfoModel& record, int index) {
    vu::TableNode* row = vu::TableNode::create();
    g2d::Sprite* background = framePicture("rank_bg_0.png");
    const g2d::Size size = background->getContentSize();
    row->setContentSize(g2d::Size(kWidth, size.height));
    vu::addSprite(row, background, g2d::Point(kWidth / 2, 0), 0, vu::kAlignBottom | vu::kAlignHCenter);
    const float w = kWidth;
    const float h = size.height;
    const int language = GameData::getInstance()->getLanguage();
    g2d::Node* rank = g2d::Node::create();
    rank->setTag(kRankNodeTag);
    rank->setPosition(g2d::Point(8, h - 12));
    row->addChild(rank, 2);
    g2d::LabelAtlas* digits =
        g2d::LabelAtlas::create(std::to_string(record.ranking), "mediumnum_w.png", 11, 14, '0');
    g2d::Sprite* picture = framePicture("rank.png");
    g2d::Node* first = rankPictureFirst(language) ? static_cast<g2d::Node*>(picture) : digits;
    g2d::Node* second = first == picture ? static_cast<g2d::Node*>(digits) : picture;
    float x = 0;
    for (g2d::Node* part : {first, second}) {
        if (part == nullptr) continue;
        part->setAnchorPoint(g2d::Point(0, 0.5f));
        part->setPosition(g2d::Point(x, 0));
        rank->addChild(part);
        x += part->getContentSize().width + 2;
    }
    if (isOwnRow(record)) {
        vu::addLabel(row, text("RANKING", "MYRANK"), nullptr, 11, kMine, g2d::Point(w - 5, h - 5), 2,
                     vu::kAlignRight | vu::kAlignTop);
        rank->runAction(g2d::RepeatForever::create(
            g2d::Sequence::create(g2d::MoveBy::create(kSwaySeconds, g2d::Vec2(5, 0)),
                                  g2d::MoveBy::create(kSwaySeconds, g2d::Vec2(-5, 0)))));
    }
    if (g2d::Node* leader = Card::createCardView(record.leader, 5)) {
        vu::setAnchorAlignment(leader, vu::kAlignCenter, g2d::Point(36, h / 2 - 8));
        row->addChild(leader, 1);
    }
    g2d::LabelTTF* level = vu::addLabel(row, vu::formatText(text("COMMON", "LEVEL_NUM"), record.level),
                                        nullptr, 12, kWhite, g2d::Point(75, h / 2 + 16), 2, kTopLeft);
    vu::addLabel(row, record.nick, nullptr, 12, kNick,
                 g2d::Point(75 + level->getContentSize().width + 5, h / 2 + 16), 2, kTopLeft);
    g2d::LabelTTF* points = vu::addLabel(row, std::to_string(record.rp), nullptr, 12, kWhite,
                                         g2d::Point(75, h / 2 - 1), 2, kTopLeft);
    vu::addLabel(row, pointsUnit(language), nullptr, 12, kPointsColour,
                 g2d::Point(75 + points->getContentSize().width + 5, h / 2 - 1), 2, kTopLeft);
    vu::Button* view = GameData::addBlueButton(
        row, text("CARD", "VIEW"), this, menu_selector(SceneRanking::cbReqUserInfo), g2d::Point(w - 5, 5), 2,
        vu::kAlignRight | vu::kAlignBottom, kRowTouchPriority, false);
    view->setTag(index);
    list_->push_back(row);
}

// --- replies --------------------------------------------------------------------------------------------

void SceneRanking::ncbTopRanking(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (error.empty()) showTopRanking();
}

void SceneRanking::ncbMyRanking(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (error.empty()) showMyRanking();
}

void SceneRanking::cbMoreTop(g2d::Ref* /*sender*/) {
    if (!isTopMode(mode) || list_ == nullptr || list_->childrenCount() == 0) return;
    vu::showLoadingBar(this);
    ++page_;
    list_->removeNode(list_->childAtIndex(list_->childrenCount() - 1));
    list_->setScrollState(false);
    sendTopRequest(true);
}

void SceneRanking::ncbMoreTop(const std::string& error, const Json::Value& data) {
    vu::hideLoadingBar();
    if (current != this || list_ == nullptr) return;
    list_->setScrollState(true);
    if (!error.empty()) return;
    if (data.isArray() && data.empty()) return;
    showTopMore();
}

void SceneRanking::showTopMore() {
    const auto& rows = RankingListModel::inst().rows;
    for (std::size_t i = static_cast<std::size_t>(list_->childrenCount()); i < rows.size(); ++i)
        addInfo(rows[i], static_cast<int>(i));
    addMoreRow();
}

// --- page switches --------------------------------------------------------------------------------------

void SceneRanking::switchTo(int next, bool emptyList) {
    if (tutorialRuns()) return;
    if (emptyList) RankingListModel::inst().rows.clear();
    mode = next;
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

void SceneRanking::cbTabTop(g2d::Ref* /*sender*/) {
    if (!tutorialRuns()) ZRFlurry::EventLogParameter("RANK", "BUTTON", "SHOW TOP RANK");
    switchTo(0, true);
}

void SceneRanking::cbTabMine(g2d::Ref* /*sender*/) {
    if (!tutorialRuns()) ZRFlurry::EventLogParameter("RANK", "BUTTON", "SHOW MY RANK");
    switchTo(1, false);
}

void SceneRanking::cbTabTopDaily(g2d::Ref* /*sender*/) {
    switchTo(2, true);
}

void SceneRanking::cbTabMineDaily(g2d::Ref* /*sender*/) {
    switchTo(3, false);
}

void SceneRanking::cbTabTopWeek(g2d::Ref* /*sender*/) {
    switchTo(4, true);
}

void SceneRanking::cbTabMineWeek(g2d::Ref* /*sender*/) {
    switchTo(5, false);
}

void SceneRanking::cbHelp(g2d::Ref* /*sender*/) {
    ZRFlurry::EventLogParameter("RANK", "BUTTON", "HELP BUTTON");
    SceneHelp::mode = kHelpRankingMode;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

void SceneRanking::cbViewReward(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneBattleReward::scene());
}

// --- profiles -------------------------------------------------------------------------------------------

void SceneRanking::cbReqUserInfo(g2d::Ref* sender) {
    auto* button = dynamic_cast<g2d::Node*>(sender);
    const auto& rows = RankingListModel::inst().rows;
    if (button == nullptr || button->getTag() < 0 || button->getTag() >= static_cast<int>(rows.size()))
        return;
    SceneSocialFriendInfo::openByCode(rows[static_cast<std::size_t>(button->getTag())].frCode, this, this,
                                      httpcallback_selector(SceneRanking::ncbShowUserInfo));
}

void SceneRanking::ncbShowUserInfo(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) return;
    ZRFlurry::EventLogParameter("RANK", "BUTTON", "SHOW FRIEDN INFO");
    // The reply handler has filled the looked-up player before this runs.
    SceneSocialFriendInfo::open(RankingUserInfoModel::inst());
}

}  // namespace KRV
