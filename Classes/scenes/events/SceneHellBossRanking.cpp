#include "scenes/events/SceneHellBossRanking.h"

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/model/AccountModel.h"
#include "data/model/FriendListModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/WorldBossListModel.h"
#include "data/model/WorldBossResult.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestWorldBoss.h"
#include "net/HttpRequestAccount.h"
#include "platform/engine/actions/MoveBy.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/events/WorldBossPages.h"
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

int SceneHellBossRanking::bossVersion = 0;
int SceneHellBossRanking::mode = 0;
std::string SceneHellBossRanking::m_preSceneStr;
SceneHellBossRanking* SceneHellBossRanking::current = nullptr;

namespace {

constexpr float kWidth = 320;
constexpr float kMoreRowHeight = 50;
constexpr int kHeaderTouchPriority = -129;
constexpr int kRowTouchPriority = -128;
constexpr float kSwaySeconds = 0.3f;
const g2d::Color3B kSelectedCaption(199, 226, 241);
const g2d::Color3B kOtherCaption(198, 175, 163);
const g2d::Color3B kWhite(255, 255, 255);
const g2d::Color3B kMine(255, 255, 0);
const g2d::Color3B kNick(255, 174, 32);
const g2d::Color3B kScoreUnit(135, 206, 235);
constexpr int kTopLeft = vu::kAlignLeft | vu::kAlignTop;

using vu::text;

float screenHeight() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
}

bool isOwnRow(const RankingInfoModel& record) {
    return !record.frCode.empty() && record.frCode == AccountModel::inst().frCode;
}

std::vector<RankingInfoModel>& rankList() {
    return WorldBossListModel::inst().rankList;
}

}  // namespace

void SceneHellBossRanking::resetStatics() {
    bossVersion = 0;
    mode = 0;
    m_preSceneStr.clear();
    current = nullptr;
}

const char* SceneHellBossRanking::captionKey() {
    const WorldBossListModel& bosses = WorldBossListModel::inst();
    return bosses.restart == 0 && bosses.bossVersion > 0 ? "RANKING_BLOCK_DES" : "RANKING_DAMAGE_DES";
}

// --- set-up ---------------------------------------------------------------------------------------------

SceneHellBossRanking* SceneHellBossRanking::create() {
    return initialisedScreen(new SceneHellBossRanking(), kName);
}

SceneHellBossRanking::~SceneHellBossRanking() {
    if (current == this) current = nullptr;
}

g2d::Scene* SceneHellBossRanking::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneHellBossRanking::scene);
}

void SceneHellBossRanking::onEnter() {
    for (const char* sheet : {"common.plist", "number.plist", "rank.plist", "roulette.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    current = this;
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    hideTabMenu();
    addHeader();
    GameData::getInstance()->setPrevPage(kName, 0);
    upperBound_ = kFirstBound;
}

void SceneHellBossRanking::onEnterTransitionDidFinish() {
    SceneTabMenuBase::onEnterTransitionDidFinish();
    vu::showLoadingBar(this);
    getRankingData();
}

void SceneHellBossRanking::onExit() {
    if (current == this) current = nullptr;
    SceneTabMenuBase::onExit();
}

void SceneHellBossRanking::addHeader() {
    const float y = screenHeight() - 20;
    struct Tab {
        const char* key;
        float x;
        bool selected;
        g2d::SEL_MenuHandler handler;
    };
    const Tab tabs[] = {
        {"DAMAGE", 77, !isBlockMode(mode), menu_selector(SceneHellBossRanking::cbTabDamageTop)},
        {"BLOCKEN_BLOCK", 205, isBlockMode(mode), menu_selector(SceneHellBossRanking::cbTabBlockTop)},
    };
    for (const Tab& tab : tabs) {
        g2d::Node* normal = framePicture(tab.selected ? "topic_tab1d2_selected.png" : "topic_tab1d2.png");
        vu::addButtonWithString(this, normal, framePicture("topic_tab1d2_selected.png"),
                                text("WORLDBOSS", tab.key), nullptr, 14,
                                tab.selected ? kSelectedCaption : kOtherCaption, this, tab.handler,
                                g2d::Point(tab.x, y), 2, vu::kAlignCenter, kHeaderTouchPriority, false);
    }
    vu::Button* close =
        vu::addButton(this, framePicture("button_x_original.png"), framePicture("button_x_original_down.png"),
                      this, menu_selector(SceneHellBossRanking::cbBack), g2d::Point(289, y), 2,
                      vu::kAlignCenter, kHeaderTouchPriority, false);
    close->clickSound = "ew_btn_01.mp3";
    g2d::Sprite* shadow =
        vu::addSpriteFrame(this, "list_shadow_long.png", g2d::Point(kWidth / 2, y - 18), 1, vu::kAlignCenter);
    shadow->setScaleX(16);
    shadow->setScaleY(1.5f);
    shadow->setTag(kShadowTag);
    shadow->setVisible(false);
}

// --- requests -------------------------------------------------------------------------------------------

void SceneHellBossRanking::sendTop(SEL_HttpCallback reply) {
    HttpRequest::WorldBoss::getTopRanking(LoginInfoModel::inst().key, isBlockMode(mode) ? 1 : 0, 1,
                                          upperBound_, this, reply);
}

void SceneHellBossRanking::getRankingData() {
    rankList().clear();
    // The requests send the period this screen was opened for, not the standing boss's.
    HttpRequest::WorldBoss::setRankingVersionSource([] { return bossVersion; });
    const SEL_HttpCallback reply = httpcallback_selector(SceneHellBossRanking::ncbRankingData);
    if (isTopMode(mode)) {
        sendTop(reply);
    } else if (mode == 1 || mode == 3) {
        HttpRequest::WorldBoss::getMineRanking(LoginInfoModel::inst().key, mode == 3 ? 1 : 0, kAroundRows,
                                               this, reply);
    } else {
        vu::hideLoadingBar();
    }
}

void SceneHellBossRanking::ncbRankingData(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty() || current != this) return;
    if (isTopMode(mode)) showTopRanking();
    if (mode == 1 || mode == 3) showMyRanking();
}

// --- the list -------------------------------------------------------------------------------------------

void SceneHellBossRanking::addListAndCaption() {
    const float h = screenHeight();
    if (g2d::Node* shadow = getChildByTag(kShadowTag)) shadow->setVisible(true);
    list_ = vu::TableView::create();
    list_->initWithSize(g2d::Size(kWidth, h - 108));
    list_->setGap(5);
    list_->setPosition(g2d::Point(0, 6));
    // Rows scrolled above the list (the page around the player) must not draw over the header.
    vu::addClippedList(this, list_, 0);
    g2d::Sprite* box = vu::addSpriteFrame(this, "box_glass.png", g2d::Point(kWidth / 2, h - 97), 1,
                                          vu::kAlignBottom | vu::kAlignHCenter);
    const g2d::Size size = box->getContentSize();
    g2d::LabelTTF* caption =
        vu::addLabel(box, text("HELLGATE", captionKey()), nullptr, 10, kWhite,
                     g2d::Point(10, size.height / 2), 1, vu::kAlignLeft | vu::kAlignMiddle);
    caption->setDimensions(g2d::Size(200, 0));
    struct Switch {
        const char* key;
        g2d::SEL_MenuHandler handler;
    };
    const Switch switches[kModeCount] = {
        {"BTN_MY", menu_selector(SceneHellBossRanking::cbTabDamageMine)},
        {"BTN_TOP", menu_selector(SceneHellBossRanking::cbTabDamageTop)},
        {"BTN_MY", menu_selector(SceneHellBossRanking::cbTabBlockMine)},
        {"BTN_TOP", menu_selector(SceneHellBossRanking::cbTabBlockTop)},
    };
    GameData::addBlueButton(box, text("RANKING", switches[mode].key), this, switches[mode].handler,
                            g2d::Point(size.width - 5, size.height / 2), 2,
                            vu::kAlignRight | vu::kAlignMiddle, kHeaderTouchPriority, true);
}

void SceneHellBossRanking::showTopRanking() {
    addListAndCaption();
    showRanking();
    addMoreRow();
}

void SceneHellBossRanking::showMyRanking() {
    addListAndCaption();
    showRanking();
    const auto& rows = rankList();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (isOwnRow(rows[i])) {
            list_->moveToContentTop(static_cast<int>(i));
            return;
        }
    }
}

void SceneHellBossRanking::showRanking() {
    const auto& rows = rankList();
    for (std::size_t i = 0; i < rows.size(); ++i) addInfo(rows[i], static_cast<int>(i));
}

void SceneHellBossRanking::addMoreRow() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, kMoreRowHeight));
    GameData::addBlueButton(
        row, text("RANKING", "BTN_MORE"), this, menu_selector(SceneHellBossRanking::cbMoreTop),
        g2d::Point(kWidth / 2, kMoreRowHeight / 2), 1, vu::kAlignCenter, kRowTouchPriority, false);
    list_->push_back(row);
}

void SceneHellBossRanking::addInfo(const RankingInfoModel& record, int index) {
    vu::TableNode* row = vu::TableNode::create();
    g2d::Sprite* background = framePicture("rank_bg_0.png");
    const float w = kWidth;
    const float h = background->getContentSize().height;
    row->setContentSize(g2d::Size(w, h));
    vu::addSprite(row, background, g2d::Point(w / 2, 0), 0, vu::kAlignBottom | vu::kAlignHCenter);
    // The place: its digits and the rank picture, hanging from the top-left corner.
    g2d::Node* place = g2d::Node::create();
    place->setTag(kPlaceTag);
    place->setAnchorPoint(g2d::Point(0, 1));
    place->setPosition(g2d::Point(5, h - 3));
    row->addChild(place, 2);
    g2d::LabelAtlas* digits =
        g2d::LabelAtlas::create(std::to_string(record.ranking), "mediumnum_w.png", 11, 14, '0');
    g2d::Sprite* picture = framePicture("rank.png");
    float x = 0;
    float tallest = 0;
    for (g2d::Node* part : {static_cast<g2d::Node*>(digits), static_cast<g2d::Node*>(picture)}) {
        if (part == nullptr) continue;
        part->setAnchorPoint(g2d::Point(0, 0));
        part->setPosition(g2d::Point(x, 0));
        place->addChild(part);
        x += part->getContentSize().width;
        tallest = std::max(tallest, part->getContentSize().height);
    }
    place->setContentSize(g2d::Size(x, tallest));
    if (isOwnRow(record)) {
        vu::addLabel(row, text("RANKING", "MYRANK"), nullptr, 11, kMine, g2d::Point(w - 5, h - 5), 2,
                     vu::kAlignRight | vu::kAlignTop);
        place->runAction(g2d::RepeatForever::create(
            g2d::Sequence::create(g2d::MoveBy::create(kSwaySeconds, g2d::Vec2(5, 0)),
                                  g2d::MoveBy::create(kSwaySeconds, g2d::Vec2(-5, 0)))));
        WorldBossResult& result = WorldBossResult::inst();
        (isBlockMode(mode) ? result.blockRank : result.damageRank) = record.ranking;
    }
    if (g2d::Node* leader = Card::createCardView(record.leader, 5)) {
        vu::setAnchorAlignment(leader, vu::kAlignCenter, g2d::Point(36, h / 2 - 8));
        row->addChild(leader, 1);
    }
    g2d::LabelTTF* level = vu::addLabel(row, vu::formatText(text("COMMON", "LEVEL_NUM"), record.level),
                                        nullptr, 12, kWhite, g2d::Point(75, h / 2 + 16), 2, kTopLeft);
    const g2d::Size levelSize = level->getContentSize();
    vu::addLabel(row, record.nick, nullptr, 12, kNick,
                 g2d::Point(75 + levelSize.width + 5, h / 2 + 16 - levelSize.height), 2,
                 vu::kAlignLeft | vu::kAlignBottom);
    g2d::LabelTTF* score = vu::addLabel(row, GameData::convertToNumberComma(record.rp), nullptr, 12, kWhite,
                                        g2d::Point(75, h / 2 - 1), 2, kTopLeft);
    vu::addLabel(row, isBlockMode(mode) ? "HIT" : "DP", nullptr, 12, kScoreUnit,
                 g2d::Point(75 + score->getContentSize().width + 5, h / 2 - 1), 2, kTopLeft);
    vu::Button* view = GameData::addBlueButton(
        row, text("CARD", "VIEW"), this, menu_selector(SceneHellBossRanking::cbReqUserInfo),
        g2d::Point(w - 5, 5), 2, vu::kAlignRight | vu::kAlignBottom, kRowTouchPriority, false);
    view->setTag(index);
    list_->push_back(row);
}

// --- "more" ---------------------------------------------------------------------------------------------

void SceneHellBossRanking::cbMoreTop(g2d::Ref* /*sender*/) {
    if (!isTopMode(mode) || list_ == nullptr || list_->childrenCount() == 0) return;
    vu::showLoadingBar(this);
    list_->removeNode(list_->childAtIndex(list_->childrenCount() - 1));
    list_->setScrollState(false);
    upperBound_ += kBoundStep;
    rankList().clear();
    HttpRequest::WorldBoss::setRankingVersionSource([] { return bossVersion; });
    sendTop(httpcallback_selector(SceneHellBossRanking::ncbMoreTop));
}

void SceneHellBossRanking::ncbMoreTop(const std::string& error, const Json::Value& data) {
    vu::hideLoadingBar();
    if (current != this || list_ == nullptr) return;
    list_->setScrollState(true);
    if (!error.empty()) return;
    if (data.isArray() && data.empty()) return;
    showTopMore();
}

void SceneHellBossRanking::showTopMore() {
    const auto& rows = rankList();
    // Ranks from the first are sent again; only those beyond the rows shown are new.
    for (std::size_t i = static_cast<std::size_t>(list_->childrenCount()); i < rows.size(); ++i)
        addInfo(rows[i], static_cast<int>(i));
    if (static_cast<int>(rows.size()) < kMaxRecords) addMoreRow();
}

// --- tabs and closing -----------------------------------------------------------------------------------

void SceneHellBossRanking::switchTo(int next) {
    if (tutorialRuns()) return;
    mode = next;
    rankList().clear();
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

void SceneHellBossRanking::cbTabDamageTop(g2d::Ref* /*sender*/) {
    switchTo(0);
}

void SceneHellBossRanking::cbTabDamageMine(g2d::Ref* /*sender*/) {
    switchTo(1);
}

void SceneHellBossRanking::cbTabBlockTop(g2d::Ref* /*sender*/) {
    switchTo(2);
}

void SceneHellBossRanking::cbTabBlockMine(g2d::Ref* /*sender*/) {
    switchTo(3);
}

void SceneHellBossRanking::cbBack(g2d::Ref* /*sender*/) {
    showTabMenu();
    WorldBossPages::returnTo(m_preSceneStr);
}

// --- profiles -------------------------------------------------------------------------------------------

void SceneHellBossRanking::cbReqUserInfo(g2d::Ref* sender) {
    auto* button = dynamic_cast<g2d::Node*>(sender);
    const auto& rows = rankList();
    if (button == nullptr || button->getTag() < 0 || button->getTag() >= static_cast<int>(rows.size()))
        return;
    SceneSocialFriendInfo::openByCode(rows[static_cast<std::size_t>(button->getTag())].frCode, this, this,
                                      httpcallback_selector(SceneHellBossRanking::ncbShowUserInfo));
}

void SceneHellBossRanking::ncbShowUserInfo(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty() || current != this) return;
    ZRFlurry::EventLogParameter("RANK", "BUTTON", "SHOW FRIEDN INFO");
    // The reply handler has filled the looked-up player before this runs; the profile then shows the
    // player's hell-gate party.
    SceneSocialFriendInfo::open(RankingUserInfoModel::inst(), SceneSocialFriendInfo::kHellBossRanking);
}

}  // namespace KRV
