/*
 * Maps page names to functions that create the matching scene, so that a screen can be built again
 * from a recorded name and one integer. The rows sit in one shared map, which is filled with the
 * defaults the first time it is needed. Building looks a name up there and falls back to the home
 * page when it has no row. Callers can replace or add rows at run time, and a reset puts the
 * default rows back. Some rows write a scene's static fields just before they create it, so
 * building a page can also change state that outlives that page.
 */
#include "frame/PageFactories.h"

#include <map>

#include "frame/StartPages.h"
#include "frame/UnlinkedPages.h"
#include "platform/engine/scene/Scene.h"
#include "scenes/battle/SceneBattle.h"
#include "scenes/battle/SceneBattleRanking.h"
#include "scenes/battle/SceneBattleReady.h"
#include "scenes/battle/SceneBattleReward.h"
#include "scenes/battle/SceneBossRaid.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "scenes/battle/SceneLandMap.h"
#include "scenes/battle/ScenePopupBattle.h"
#include "scenes/battle/ScenePopupHellGate.h"
#include "scenes/battle/ScenePopupStrong.h"
#include "scenes/battle/SceneQuest.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/battle/SceneWorldMap.h"
#include "scenes/cards/SceneCardselect.h"
#include "scenes/cards/SceneCollection.h"
#include "scenes/cards/SceneCard.h"
#include "scenes/cards/SceneComposition.h"
#include "scenes/cards/SceneEnhance.h"
#include "scenes/cards/SceneFuse.h"
#include "scenes/cards/SceneFuseInfo.h"
#include "scenes/cards/SceneInven.h"
#include "scenes/cards/SceneInvolve.h"
#include "scenes/cards/SceneItem.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/cards/SceneMyPageItemList.h"
#include "scenes/cards/SceneMyParty.h"
#include "scenes/cards/SceneSetInfo.h"
#include "scenes/economy/SceneRandomBox.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/economy/SceneStone.h"
#include "scenes/economy/SceneSummon.h"
#include "scenes/entry/SceneFAQ.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/entry/SceneMyInfo.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/entry/SceneNotice.h"
#include "scenes/entry/SceneOption.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/SceneAchievementReward.h"
#include "scenes/events/SceneAttendance.h"
#include "scenes/events/SceneDailydungeon.h"
#include "scenes/events/SceneDevilCastle.h"
#include "scenes/events/SceneHellBossRanking.h"
#include "scenes/events/SceneHellBossResult.h"
#include "scenes/events/SceneHellBossReward.h"
#include "scenes/events/SceneHellGate.h"
#include "scenes/events/SceneHellGateItemBox.h"
#include "scenes/events/SceneHellGateOpen.h"
#include "scenes/events/SceneHellGateReward.h"
#include "scenes/events/SceneMedal.h"
#include "scenes/events/SceneMission.h"
#include "scenes/events/SceneMissionCommon.h"
#include "scenes/events/SceneMissionDaily.h"
#include "scenes/events/SceneMissionEvent.h"
#include "scenes/social/SceneGift.h"
#include "scenes/social/SceneRanking.h"
#include "scenes/social/SceneSocial.h"
#include "scenes/social/SceneSocialCode.h"
#include "scenes/social/SceneSocialFriend.h"
#include "scenes/social/SceneSocialFriendInfo.h"
#include "scenes/social/SceneSocialInvite.h"
#include "scenes/social/SceneTrade.h"

namespace KRV {

namespace {

using Table = std::map<std::string, PageFactories::PageFactory>;

// The menu frame's targets and the help pages.
void addMenuFrameRows(Table& table) {
    // Each row is a function, not a finished scene: scene() runs only when build() calls the row.
    // The unnamed argument marks a page that ignores the recorded parameter.
    table["SceneAttendance"] = [](std::int32_t) { return SceneAttendance::scene(); };
    table["SceneNotice"] = [](std::int32_t) { return SceneNotice::scene(); };
    table["SceneFAQ"] = [](std::int32_t) { return SceneFAQ::scene(); };
    table["SceneOption"] = [](std::int32_t) { return SceneOption::scene(); };
    table["SceneMyInfo"] = [](std::int32_t) { return SceneMyInfo::scene(); };
    table["SceneHelp"] = [](std::int32_t) {
        // Cleared before scene() is called, so the topic left in this static by an earlier topic
        // page does not carry over into the plain help page.
        SceneHelp::mode = 0;
        return SceneHelp::scene();
    };
    // A topic page comes back on the topic it recorded (0: the topic it had).
    table[SceneHelp::kTopicPageName] = [](std::int32_t topic) {
        // Topic 3 sets mode to 3, while topic 0 leaves mode as it is. Since the SceneHelp row
        // zeroes the same static, a topic of 0 built after that row finds mode at 0.
        if (topic != 0) SceneHelp::mode = topic;
        return SceneHelp::scene();
    };
}

// The card menu and the pages only it opens.
void addCardMenuRows(Table& table) {
    table["SceneCardselect"] = [](std::int32_t) { return SceneCardselect::scene(); };
    table["SceneMyParty"] = [](std::int32_t) { return SceneMyParty::scene(); };
    table["SceneSetInfo"] = [](std::int32_t) { return SceneSetInfo::scene(); };
    // This row and SceneInven can be built by name although rebuildableNames() does not list them.
    table["ScenePopupStrong"] = [](std::int32_t) { return ScenePopupStrong::scene(); };
    table["SceneInven"] = [](std::int32_t) { return SceneInven::scene(); };
    // The card page comes back in its description view; the item pages by their kept statics.
    table["SceneCard"] = [](std::int32_t) {
        // The static is overwritten on each build, so the view the player last had open on the
        // card page is not kept.
        SceneCard::mode = 0;
        return SceneCard::scene();
    };
    table["SceneItem"] = [](std::int32_t) { return SceneItem::scene(); };
    table["SceneMyPageItemList"] = [](std::int32_t) { return SceneMyPageItemList::scene(); };
    table["SceneEnhance"] = [](std::int32_t) { return SceneEnhance::scene(); };
    table["SceneInvolve"] = [](std::int32_t) { return SceneInvolve::scene(); };
    table["SceneComposition"] = [](std::int32_t) { return SceneComposition::scene(); };
    table["SceneFuse"] = [](std::int32_t) { return SceneFuse::scene(); };
    // The books come back as they were left: the recipe book on its first page, the collection on its view.
    table["SceneFuseInfo"] = [](std::int32_t) { return SceneFuseInfo::scene(); };
    table["SceneCollection"] = [](std::int32_t) { return SceneCollection::scene(); };
}

// The player-against-player pages and the mode intro popups.
void addBattleLobbyRows(Table& table) {
    // No row in this group sets anything before scene(), so whatever state these pages open with
    // has to be in place before build() is called.
    table["SceneBattle"] = [](std::int32_t) { return SceneBattle::scene(); };
    table["SceneBattleReward"] = [](std::int32_t) { return SceneBattleReward::scene(); };
    table["SceneBattleRanking"] = [](std::int32_t) { return SceneBattleRanking::scene(); };
    table["SceneBattleReady"] = [](std::int32_t) { return SceneBattleReady::scene(); };
    table["ScenePopupBattle"] = [](std::int32_t) { return ScenePopupBattle::scene(); };
    table["ScenePopupHellGate"] = [](std::int32_t) { return ScenePopupHellGate::scene(); };
}

// The hell-gate hub and the pages it opens.
void addHellGateRows(Table& table) {
    table["SceneHellGate"] = [](std::int32_t) { return SceneHellGate::scene(); };
    table["SceneHellGateReward"] = [](std::int32_t) { return SceneHellGateReward::scene(); };
    table["SceneHellGateOpen"] = [](std::int32_t) { return SceneHellGateOpen::scene(); };
    table["SceneHellBossResult"] = [](std::int32_t) { return SceneHellBossResult::scene(); };
    // SceneHellGateItemBox and SceneHellBossReward have rows but are not in rebuildableNames();
    // the other pages of this group are in both.
    table["SceneHellGateItemBox"] = [](std::int32_t) { return SceneHellGateItemBox::scene(); };
    table["SceneHellBossReward"] = [](std::int32_t) { return SceneHellBossReward::scene(); };
    table["SceneHellBossRanking"] = [](std::int32_t) { return SceneHellBossRanking::scene(); };
}

// The social pages.
void addSocialRows(Table& table) {
    // Keys are compared exactly, including case. A misspelt name such as "SceneSocialfriend"
    // raises no error: build() opens the home page instead.
    table["SceneSocial"] = [](std::int32_t) { return SceneSocial::scene(); };
    table["SceneSocialFriend"] = [](std::int32_t) { return SceneSocialFriend::scene(); };
    table["SceneSocialFriendInfo"] = [](std::int32_t) { return SceneSocialFriendInfo::scene(); };
    table["SceneSocialInvite"] = [](std::int32_t) { return SceneSocialInvite::scene(); };
    table["SceneSocialCode"] = [](std::int32_t) { return SceneSocialCode::scene(); };
    // The trade screen keeps its mode, so back from the card list returns to the page that opened it.
    table["SceneTrade"] = [](std::int32_t) { return SceneTrade::scene(); };
    table["SceneRanking"] = [](std::int32_t) { return SceneRanking::scene(); };
}

// The missions, an achievement's page, the emblems and the stones.
void addMissionRows(Table& table) {
    // All four pages of this group also appear in rebuildableNames(), so a renamed key has to be
    // changed in both places.
    table["SceneMission"] = [](std::int32_t) { return SceneMission::scene(); };
    table["SceneAchievementReward"] = [](std::int32_t) { return SceneAchievementReward::scene(); };
    table["SceneMedal"] = [](std::int32_t) { return SceneMedal::scene(); };
    table["SceneStone"] = [](std::int32_t) { return SceneStone::scene(); };
}

// Builds a fresh map on each call, for the first use of table() and for reset(). Rows are written
// by assignment, so when two steps use the same name the later one wins; moving a step can
// therefore change which function a name ends up with.
Table defaultTable() {
    Table table;
    // This row must exist: build() falls back to it and calls the result without a further check.
    table[PageFactories::kHomePage] = [](std::int32_t) { return SceneMyPage::scene(); };
    table["SceneReward"] = [](std::int32_t) { return SceneReward::scene(); };
    table["SceneTuto"] = [](std::int32_t) { return SceneTuto::scene(); };
    // Receives the map half filled: it can replace the rows above, while the rows below would
    // replace its own.
    StartPages::addTo(table);
    table["SceneQuest"] = [](std::int32_t) { return SceneQuest::scene(); };
    table["SceneEyeCatch"] = [](std::int32_t) { return SceneEyeCatch::scene(); };
    table["SceneLandMap"] = [](std::int32_t) { return SceneLandMap::scene(); };
    table["SceneWorldMap"] = [](std::int32_t) { return SceneWorldMap::scene(); };
    table["SceneShop"] = [](std::int32_t) { return SceneShop::scene(); };
    table["SceneSummon"] = [](std::int32_t) { return SceneSummon::scene(); };
    table["SceneBossRaid"] = [](std::int32_t) { return SceneBossRaid::scene(); };
    // Back to the card list is always back to browsing it, on the page it showed.
    table["SceneMyPageCardList"] = [](std::int32_t) {
        // Both statics are set before scene() runs, whatever values an earlier visit to the list
        // left in them.
        SceneMyPageCardList::savePage = 1;
        SceneMyPageCardList::type = 0;
        return SceneMyPageCardList::scene();
    };
    table["SceneDevilCastle"] = [](std::int32_t parameter) {
        // The parameter is stored even when it is 0, unlike the help topic row, where 0 means keep
        // the old value. Building this page with no particular parameter therefore puts mode back
        // to 0.
        SceneDevilCastle::mode = parameter;
        return SceneDevilCastle::scene();
    };
    table["SceneDailydungeon"] = [](std::int32_t) { return SceneDailydungeon::scene(); };
    table["SceneRandomBox"] = [](std::int32_t) { return SceneRandomBox::scene(); };
    addMenuFrameRows(table);
    addCardMenuRows(table);
    // Runs after the menu and card rows and before the lobby, hell-gate, social and mission rows,
    // which would override it on a shared name.
    UnlinkedPages::addTo(table);
    addBattleLobbyRows(table);
    addHellGateRows(table);
    addSocialRows(table);
    table["SceneMissionEvent"] = [](std::int32_t) { return SceneMissionEvent::scene(); };
    table["SceneMissionCommon"] = [](std::int32_t) { return SceneMissionCommon::scene(); };
    table["SceneMissionDaily"] = [](std::int32_t) { return SceneMissionDaily::scene(); };
    table["SceneGift"] = [](std::int32_t) { return SceneGift::scene(); };
    addMissionRows(table);
    return table;
}

// Sole access to the shared map. The static is built on the first call, not at program start, and
// lives until the program ends, so changes made through the returned reference are seen by every
// later lookup.
Table& table() {
    static Table factories = defaultTable();
    return factories;
}

}  // namespace

// A fixed list kept by hand, narrower than the map: SceneNotice and SceneRandomBox, for example,
// have rows but no entry. build() does not consult it, and adding a row with setPageFactory() does
// not extend it.
const std::vector<std::string>& PageFactories::rebuildableNames() {
    static const std::vector<std::string> names = {
        "SceneWorldMap",
        "SceneLandMap",
        "SceneQuest",
        "SceneDailydungeon",
        "SceneHellGate",
        "SceneHellGateOpen",
        "SceneHellGateReward",
        "SceneMyPageCardList",
        "SceneCardselect",
        "SceneMyPageItemList",
        "SceneMyParty",
        "SceneSetInfo",
        "SceneShop",
        "SceneBossRaid",
        "SceneCard",
        "SceneItem",
        "SceneEnhance",
        "SceneFuse",
        "SceneInvolve",
        "SceneComposition",
        "SceneTrade",
        "SceneBattle",
        "SceneBattleReward",
        "SceneBattleReady",
        "SceneMission",
        "SceneMedal",
        "SceneSocial",
        "SceneSocialCode",
        "SceneSocialInvite",
        "SceneSocialFriend",
        "SceneSocialFriendInfo",
        "SceneEyeCatch",
        "SceneHelp",
        "SceneStone",
        "SceneReward",
        "SceneRanking",
        "SceneTuto",
        "SceneMyInfo",
        "SceneOption",
        "SceneGift",
        "SceneHellBossRanking",
        "SceneMissionCommon",
        "SceneDevilCastle",
        "SceneHellBossResult",
        "SceneSummon",
        "SceneAchievementReward",
    };
    return names;
}

// Registers a factory that has no use for the parameter, by wrapping it in one that accepts the
// integer and drops it.
void PageFactories::setFactory(const std::string& name, SceneFactory factory) {
    // The check has to come before the wrapping: a lambda around an empty factory is not itself
    // empty, so it would pass the test in setPageFactory() and fail only when the page is built.
    if (!factory) return;
    // The factory is moved into the lambda, so the map's row owns it and the caller need not keep
    // it.
    setPageFactory(name, [factory = std::move(factory)](std::int32_t) { return factory(); });
}

// Replaces the row of that name or adds a new one, until reset(). An empty factory is ignored and
// leaves the existing row in place, which means a row cannot be removed this way.
void PageFactories::setPageFactory(const std::string& name, PageFactory factory) {
    if (factory) table()[name] = std::move(factory);
}

bool PageFactories::hasFactory(const std::string& name) {
    // Uses count() because table()[name] would insert an empty function for an unknown name; the
    // name would then seem registered, and build() would try to call it.
    return table().count(name) > 0;
}

// Only creates the scene and returns it; showing it is left to the caller. The stored function
// runs in place inside the map, so a factory must not replace its own row or call reset() while it
// is running.
g2d::Scene* PageFactories::build(const std::string& name, std::int32_t parameter) {
    auto found = table().find(name);
    // An empty name goes to the home page even if a row was registered under it. For an unknown
    // name hasFactory() gives false while build() still returns the home page, so a caller that
    // must tell the two apart has to ask first.
    if (name.empty() || found == table().end()) found = table().find(kHomePage);
    // The parameter is passed on after a fallback too. The default home row ignores it, but a home
    // factory set through setPageFactory() would receive a number meant for another page.
    return found->second(parameter);
}

void PageFactories::reset() {
    // Discards replaced and added rows alike. Scene statics written by earlier builds, such as
    // SceneHelp::mode, keep their values.
    table() = defaultTable();
}

}  // namespace KRV
