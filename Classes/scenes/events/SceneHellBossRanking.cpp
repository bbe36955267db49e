/*
 * Shows a boss period's ranking by damage or by blocks, each as a list of the top players or of
 * the rows around the player's own. The static mode selects one of these four views, and switching
 * a view stores the new mode and builds a fresh scene. Once the opening transition has ended the
 * screen requests its rows, and the reply handlers draw them from the rank list shared through
 * WorldBossListModel. A longer top list is fetched by raising the upper bound and adding just the
 * rows not yet shown. Replies that arrive when this screen is no longer the current one are
 * dropped.
 */
#include "scenes/events/SceneHellBossRanking.h"

#include "Engine/ZR_Engine.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/WorldBossListModel.h"
#include "data/model/WorldBossResult.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestWorldBoss.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/events/WorldBossPages.h"
#include "scenes/social/RankingList.h"
#include "scenes/social/SceneSocialFriendInfo.h"
#include "scenes/social/SocialPalette.h"
#include "scenes/social/TabStrip.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/TableView.h"
#include "ui/VuHelpers.h"
#include "ui/ZRFlurry.h"

namespace KRV {

// The period whose ranking is requested. It is static, like mode and m_preSceneStr, so it survives
// the new scene that each tab switch creates.
int SceneHellBossRanking::bossVersion = 0;
// 0 is top damage, 1 own damage, 2 top blocks and 3 own blocks.
int SceneHellBossRanking::mode = 0;
// Tells cbBack which screen to return to.
std::string SceneHellBossRanking::m_preSceneStr;
// The screen now showing, or null. It owns nothing; reply handlers compare it with this to detect
// a late answer.
SceneHellBossRanking* SceneHellBossRanking::current = nullptr;

namespace {

constexpr float kWidth = RankingList::kWidth;

using vu::text;

float screenHeight() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
}

// A reference to the shared list, so clearing it here empties it for other users of the model too.
// Rows already drawn stay on screen.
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

// The place hangs from the row's top-left corner, its number before the picture.
RankingList::RowLook SceneHellBossRanking::rowLook(bool blocks) {
    RankingList::RowLook look;
    look.placeFromTopLeft = g2d::Point(5, 3);
    look.placeHangs = true;
    look.mineFromTopRight = g2d::Point(5, 5);
    look.mineFlags = vu::kAlignRight | vu::kAlignTop;
    look.nickColour = SocialPalette::kNickOrange;
    look.scoreWithCommas = true;
    // Block rankings count hits, damage rankings count points.
    look.scoreUnit = blocks ? "HIT" : "DP";
    return look;
}

// Chooses the caption from the boss model's restart and bossVersion, not from the view's mode or
// this screen's own static bossVersion.
const char* SceneHellBossRanking::captionKey() {
    const WorldBossListModel& bosses = WorldBossListModel::inst();
    return bosses.restart == 0 && bosses.bossVersion > 0 ? "RANKING_BLOCK_DES" : "RANKING_DAMAGE_DES";
}

// --- set-up ---------------------------------------------------------------------------------------------

SceneHellBossRanking* SceneHellBossRanking::create() {
    return initialisedScreen(new SceneHellBossRanking(), kName);
}

// Clears the pointer only if it still refers to this object; a newer screen may already have put
// itself there.
SceneHellBossRanking::~SceneHellBossRanking() {
    if (current == this) current = nullptr;
}

g2d::Scene* SceneHellBossRanking::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneHellBossRanking::scene);
}

// The tab index is set before the base class enters, and the tab menu is hidden after it; cbBack
// shows the menu again. The bound starts over here, so a new scene begins with the first block of
// ranks.
void SceneHellBossRanking::onEnter() {
    RankingList::loadSheets();
    current = this;
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    hideTabMenu();
    addHeader();
    GameData::getInstance()->setPrevPage(kName, 0);
    upperBound_ = kFirstBound;
}

// The request waits for the end of the transition, so the rows aren't built while the screen is
// still moving in.
void SceneHellBossRanking::onEnterTransitionDidFinish() {
    SceneTabMenuBase::onEnterTransitionDidFinish();
    vu::showLoadingBar(this);
    getRankingData();
}

// From here on a reply still under way finds that current is not this screen and draws nothing.
void SceneHellBossRanking::onExit() {
    if (current == this) current = nullptr;
    SceneTabMenuBase::onExit();
}

// The lit tab follows the kind of ranking, so damage stays lit for both top and own rows. Both
// tabs lead to a top list; the own rows are reached through the button in the caption box.
void SceneHellBossRanking::addHeader() {
    const float y = screenHeight() - 20;
    TabStrip::Look look;
    look.picture = "topic_tab1d2";
    look.pressedWhenLit = true;
    TabStrip::addGroupTabs(this, look, y,
                           {{text("WORLDBOSS", "DAMAGE"), 77, !isBlockMode(mode),
                             menu_selector(SceneHellBossRanking::cbTabDamageTop)},
                            {text("WORLDBOSS", "BLOCKEN_BLOCK"), 205, isBlockMode(mode),
                             menu_selector(SceneHellBossRanking::cbTabBlockTop)}},
                           this);
    vu::Button* close =
        vu::addButton(this, framePicture("button_x_original.png"), framePicture("button_x_original_down.png"),
                      this, menu_selector(SceneHellBossRanking::cbBack), g2d::Point(289, y), 2,
                      vu::kAlignCenter, RankingList::kHeaderTouchPriority, false);
    close->clickSound = "ew_btn_01.mp3";
    // Hidden until there is a list to throw it; addListAndCaption finds it by its tag and shows
    // it.
    RankingList::addShadow(this, y - 18, 1.5f)->setVisible(false);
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
        // No request was sent for an unknown mode, so no reply would come to take the loading bar
        // away.
        vu::hideLoadingBar();
    }
}

// The bar is hidden before the checks, so it also goes away on an error. In that case list_ isn't
// set here, which is why the handlers for more rows test it for null.
void SceneHellBossRanking::ncbRankingData(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty() || current != this) return;
    if (isTopMode(mode)) showTopRanking();
    if (mode == 1 || mode == 3) showMyRanking();
}

// --- the list -------------------------------------------------------------------------------------------

void SceneHellBossRanking::addListAndCaption() {
    const float h = screenHeight();
    if (g2d::Node* shadow = getChildByTag(RankingList::kShadowTag)) shadow->setVisible(true);
    list_ = RankingList::addList(this, h - 108, 6);
    g2d::Sprite* box = vu::addSpriteFrame(this, "box_glass.png", g2d::Point(kWidth / 2, h - 97), 1,
                                          vu::kAlignBottom | vu::kAlignHCenter);
    RankingList::addCaption(box, text("HELLGATE", captionKey()));
    struct Switch {
        const char* key;
        g2d::SEL_MenuHandler handler;
    };
    // Indexed by mode, which must therefore be below kModeCount. Each entry leads to the other
    // view of the same kind: 0 and 1 swap, and so do 2 and 3.
    const Switch switches[kModeCount] = {
        {"BTN_MY", menu_selector(SceneHellBossRanking::cbTabDamageMine)},
        {"BTN_TOP", menu_selector(SceneHellBossRanking::cbTabDamageTop)},
        {"BTN_MY", menu_selector(SceneHellBossRanking::cbTabBlockMine)},
        {"BTN_TOP", menu_selector(SceneHellBossRanking::cbTabBlockTop)},
    };
    RankingList::addBoxButton(box, text("RANKING", switches[mode].key), this, switches[mode].handler, 0);
}

void SceneHellBossRanking::showTopRanking() {
    addListAndCaption();
    showRanking();
    addMoreRow();
}

// Has no row for loading more; it scrolls to the player's own row instead.
void SceneHellBossRanking::showMyRanking() {
    addListAndCaption();
    showRanking();
    RankingList::scrollToOwnRow(list_, rankList(), false);
}

void SceneHellBossRanking::showRanking() {
    const auto& rows = rankList();
    for (std::size_t i = 0; i < rows.size(); ++i) addInfo(rows[i], static_cast<int>(i));
}

void SceneHellBossRanking::addMoreRow() {
    RankingList::addMoreRow(list_, this, menu_selector(SceneHellBossRanking::cbMoreTop));
}

// The index is the record's position in the shared list, so rows added later must continue the
// count. Meeting the player's own row also updates the shared result with the fresh rank, for
// blocks or damage according to the view.
void SceneHellBossRanking::addInfo(const RankingInfoModel& record, int index) {
    RankingList::addRow(list_, record, index, rowLook(isBlockMode(mode)), this,
                        menu_selector(SceneHellBossRanking::cbReqUserInfo));
    if (!RankingList::isOwnRow(record)) return;
    WorldBossResult& result = WorldBossResult::inst();
    (isBlockMode(mode) ? result.blockRank : result.damageRank) = record.ranking;
}

// --- "more" ---------------------------------------------------------------------------------------------

void SceneHellBossRanking::cbMoreTop(g2d::Ref* /*sender*/) {
    // Ignores the tap in a view of own rows, or when there is no list or nothing in it.
    if (!isTopMode(mode) || list_ == nullptr || list_->childrenCount() == 0) return;
    vu::showLoadingBar(this);
    // Must go before the new rows are added, because showTopMore takes the number of children as
    // the number of ranks shown.
    RankingList::takeMoreRow(list_);
    // With a first bound of 50 and a step of 50, the second request would ask for ranks 1 to 100.
    upperBound_ += kBoundStep;
    rankList().clear();
    HttpRequest::WorldBoss::setRankingVersionSource([] { return bossVersion; });
    sendTop(httpcallback_selector(SceneHellBossRanking::ncbMoreTop));
}

void SceneHellBossRanking::ncbMoreTop(const std::string& error, const Json::Value& data) {
    vu::hideLoadingBar();
    if (current != this || list_ == nullptr) return;
    // Rows are added only if the helper reports that more have come.
    if (RankingList::moreRowsCame(list_, error, data)) showTopMore();
}

void SceneHellBossRanking::showTopMore() {
    const auto& rows = rankList();
    // Ranks from the first are sent again; only those beyond the rows shown are new.
    for (std::size_t i = static_cast<std::size_t>(list_->childrenCount()); i < rows.size(); ++i)
        addInfo(rows[i], static_cast<int>(i));
    // The row for loading more comes back until the list has reached its upper limit.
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
    // Undoes the hiding done in onEnter before the player goes back.
    showTabMenu();
    WorldBossPages::returnTo(m_preSceneStr);
}

// --- profiles -------------------------------------------------------------------------------------------

void SceneHellBossRanking::cbReqUserInfo(g2d::Ref* sender) {
    // A tap that matches no record gives null and is ignored. The profile is looked up by the
    // record's code, and ncbShowUserInfo opens it when the reply arrives.
    if (const RankingInfoModel* record = RankingList::recordOf(sender, rankList()))
        SceneSocialFriendInfo::openByCode(record->frCode, this, this,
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
