/*
 * Shows one of six ranking pages, chosen by a static number: the top list or the player's own
 * surroundings, over three periods. Entering draws the frame and tabs; the request goes out once
 * the transition has finished, and its reply builds the header box and the rows from the shared
 * RankingListModel. Changing page does not redraw in place: the number is changed and a fresh
 * scene replaces this one. Top lists can grow a page at a time, with later rows added below those
 * already shown.
 */
#include "scenes/social/SceneRanking.h"

#include "Engine/ZR_Engine.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/RankingListModel.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestRanking.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/battle/SceneBattleReward.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/social/RankingList.h"
#include "scenes/social/SceneSocialFriendInfo.h"
#include "scenes/social/SocialPalette.h"
#include "scenes/social/TabStrip.h"
#include "ui/Localization.h"
#include "ui/TableView.h"
#include "ui/VuHelpers.h"
#include "ui/ZRFlurry.h"

namespace KRV {

// Static so that the choice outlives the scene swap. Even numbers are top lists and odd ones the
// player's own: 0 and 1 have no period, 2 and 3 are daily, 4 and 5 weekly.
int SceneRanking::mode = 0;
// The screen now entered, or null. ncbMoreTop compares it with itself to tell whether its screen
// is still the one in use.
SceneRanking* SceneRanking::current = nullptr;

namespace {

constexpr float kWidth = RankingList::kWidth;
constexpr int kHelpRankingMode = 14;

using vu::text;

float screenHeight() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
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

// The look depends on the language code alone, so rows added by a later page match the first ones
// as long as the language stays the same.
RankingList::RowLook SceneRanking::rowLook(int languageCode) {
    RankingList::RowLook look;
    look.placeFromTopLeft = g2d::Point(8, 12);
    look.pictureFirst = rankPictureFirst(languageCode);
    look.mineFromTopRight = g2d::Point(5, 5);
    look.mineFlags = vu::kAlignRight | vu::kAlignTop;
    look.nickColour = SocialPalette::kNickOrange;
    look.scoreUnit = pointsUnit(languageCode);
    return look;
}

// --- set-up ---------------------------------------------------------------------------------------------

SceneRanking* SceneRanking::create() {
    return initialisedScreen(new SceneRanking(), kName);
}

SceneRanking::~SceneRanking() {
    // The check matters when another ranking screen has already entered: its pointer must survive
    // the end of this one.
    if (current == this) current = nullptr;
}

g2d::Scene* SceneRanking::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneRanking::scene);
}

void SceneRanking::onEnter() {
    // addHeaderBox indexes its switch table with mode unchecked, so a number outside the range,
    // such as -1, falls back to 0 here before anything uses it.
    if (mode < 0 || mode >= kModeCount) mode = 0;
    // The sample art packs the period tabs' pictures with the fusion pages'.
    RankingList::loadSheets("fuse.plist");
    current = this;
    // Set before the base class enters and the tab menu is shown, so both run with this screen's
    // tab already chosen.
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    showTabMenu();
    addTabs();
    const float h = screenHeight();
    vu::addButton(this, framePicture("button_help.png"), framePicture("button_help_down.png"), this,
                  menu_selector(SceneRanking::cbHelp), g2d::Point(289, h - 69), 2, vu::kAlignCenter,
                  RankingList::kHeaderTouchPriority, false);
    RankingList::addShadow(this, h - 87, 2);
    GameData::getInstance()->setPrevPage(kName, 0);
    // Paging starts at 1 on every entry. The first request is sent after the transition, so it
    // finds this value in place.
    page_ = 1;
}

// Sends exactly one request for modes 0 to 5. The loading bar goes up first and each reply handler
// takes it down, whether or not the request succeeded.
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

// The same page_ serves both uses; more just picks the reply handler. The first page builds the
// header and list, while a later one must extend the list that exists.
void SceneRanking::sendTopRequest(bool more) {
    const std::string& key = LoginInfoModel::inst().key;
    const SEL_HttpCallback reply = more ? httpcallback_selector(SceneRanking::ncbMoreTop)
                                        : httpcallback_selector(SceneRanking::ncbTopRanking);
    if (mode == 0) HttpRequest::Ranking::getTopRanking(key, page_, this, reply);
    if (mode == 2) HttpRequest::Ranking::getTopDailyRanking(key, page_, this, reply);
    if (mode == 4) HttpRequest::Ranking::getTopWeekRanking(key, page_, this, reply);
}

// A period tab is lit for both of its modes, but pressing it leads to the player's own page. From
// mode 4, for example, the daily tab opens mode 3, not 2.
void SceneRanking::addTabs() {
    TabStrip::Look look;
    look.picture = "topic_tab1d3";
    TabStrip::addGroupTabs(
        this, look, screenHeight() - 69,
        {{text("RANKING", "TAB_DAILY"), 52, mode == 2 || mode == 3,
          menu_selector(SceneRanking::cbTabMineDaily)},
         {text("RANKING", "TAB_WEEK"), 138, mode == 4 || mode == 5,
          menu_selector(SceneRanking::cbTabMineWeek)},
         {text("RANKING", "TAB_TOP"), 224, mode == 0 || mode == 1, menu_selector(SceneRanking::cbTabMine)}},
        this);
}

// --- the page -------------------------------------------------------------------------------------------

void SceneRanking::addHeaderBox() {
    const float h = screenHeight();
    // list_ is created here, so this has to run before any row is added.
    list_ = RankingList::addList(this, h - 227, 56);
    g2d::Sprite* box = vu::addSpriteFrame(this, "box_glass1.png", g2d::Point(kWidth / 2, h - 164), 1,
                                          vu::kAlignBottom | vu::kAlignHCenter);
    RankingList::addCaption(box, text("RANKING", descriptionKey(mode)));
    struct Switch {
        const char* key;
        g2d::SEL_MenuHandler handler;
    };
    // Entries stand in mode order, and each leads to the other view of the same period: mode 2
    // offers BTN_MY and goes to 3, mode 3 offers BTN_TOP and goes to 2.
    const Switch switches[kModeCount] = {
        {"BTN_MY", menu_selector(SceneRanking::cbTabMine)},
        {"BTN_TOP", menu_selector(SceneRanking::cbTabTop)},
        {"BTN_MY", menu_selector(SceneRanking::cbTabMineDaily)},
        {"BTN_TOP", menu_selector(SceneRanking::cbTabTopDaily)},
        {"BTN_MY", menu_selector(SceneRanking::cbTabMineWeek)},
        {"BTN_TOP", menu_selector(SceneRanking::cbTabTopWeek)},
    };
    RankingList::addBoxButton(box, text("RANKING", switches[mode].key), this, switches[mode].handler, 16);
    RankingList::addBoxButton(box, text("HELLGATE", "VIEW_REWARD"), this,
                              menu_selector(SceneRanking::cbViewReward), -16);
}

void SceneRanking::showTopRanking() {
    addHeaderBox();
    showRanking();
    addMoreRow();
}

void SceneRanking::showMyRanking() {
    addHeaderBox();
    showRanking();
    // Scrolling comes last because the player's row has to be in the list first.
    RankingList::scrollToOwnRow(list_, RankingListModel::inst().rows, true);
}

void SceneRanking::showRanking() {
    const auto& rows = RankingListModel::inst().rows;
    for (std::size_t i = 0; i < rows.size(); ++i) addInfo(rows[i], static_cast<int>(i));
}

void SceneRanking::addMoreRow() {
    // Once the model holds kMaxPagedRows records the button is no longer added, which ends the
    // paging.
    if (list_ == nullptr || static_cast<int>(RankingListModel::inst().rows.size()) >= kMaxPagedRows) return;
    RankingList::addMoreRow(list_, this, menu_selector(SceneRanking::cbMoreTop));
}

void SceneRanking::addInfo(const RankingInfoModel& record, int index) {
    RankingList::addRow(list_, record, index, rowLook(GameData::getInstance()->getLanguage()), this,
                        menu_selector(SceneRanking::cbReqUserInfo));
}

// --- replies --------------------------------------------------------------------------------------------

void SceneRanking::ncbTopRanking(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // On an error neither header box nor list is built, and the tabs stay usable for another try.
    if (error.empty()) showTopRanking();
}

void SceneRanking::ncbMyRanking(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (error.empty()) showMyRanking();
}

void SceneRanking::cbMoreTop(g2d::Ref* /*sender*/) {
    if (!isTopMode(mode) || list_ == nullptr || list_->childrenCount() == 0) return;
    vu::showLoadingBar(this);
    // Advanced before sending, because sendTopRequest reads page_: the first press asks for page
    // 2.
    ++page_;
    RankingList::takeMoreRow(list_);
    sendTopRequest(true);
}

void SceneRanking::ncbMoreTop(const std::string& error, const Json::Value& data) {
    vu::hideLoadingBar();
    // A reply can arrive after the screen has left, when onExit has cleared current; it is then
    // dropped. The loading bar is hidden before this test, so it goes away in either case.
    if (current != this || list_ == nullptr) return;
    if (RankingList::moreRowsCame(list_, error, data)) showTopMore();
}

void SceneRanking::showTopMore() {
    const auto& rows = RankingListModel::inst().rows;
    // The child count doubles as the index of the first record not yet shown. With 50 rows listed
    // and 100 in the model, records 50 to 99 are added. The list must therefore hold one child per
    // shown record at this point; an extra child would make a record be skipped.
    for (std::size_t i = static_cast<std::size_t>(list_->childrenCount()); i < rows.size(); ++i)
        addInfo(rows[i], static_cast<int>(i));
    addMoreRow();
}

// --- page switches --------------------------------------------------------------------------------------

void SceneRanking::switchTo(int next, bool emptyList) {
    if (tutorialRuns()) return;
    if (emptyList) RankingListModel::inst().rows.clear();
    // Must precede scene(), as the new screen takes its page from this static.
    mode = next;
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

void SceneRanking::cbTabTop(g2d::Ref* /*sender*/) {
    // Tested here as well as in switchTo, so a press the tutorial blocks is not logged.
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
    // The help screen's mode is static too, so it is set before that scene is created.
    SceneHelp::mode = kHelpRankingMode;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

void SceneRanking::cbViewReward(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneBattleReward::scene());
}

// --- profiles -------------------------------------------------------------------------------------------

void SceneRanking::cbReqUserInfo(g2d::Ref* sender) {
    // A sender that matches no record gives null, and the press is ignored.
    if (const RankingInfoModel* record = RankingList::recordOf(sender, RankingListModel::inst().rows))
        SceneSocialFriendInfo::openByCode(record->frCode, this, this,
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
