// The player-against-player lobby played end to end in the desktop host against the demo world: the
// intro popup, one rail request per process, a reward claim, paging of the top ranking and the walk
// back through the ranking pages.
#include "frame/SceneTabMenuBase.h"
#include "platform/engine/label/LabelTTF.h"
#include "scenes/battle/SceneBattle.h"
#include "scenes/battle/SceneBattleRanking.h"
#include "scenes/battle/ScenePopupBattle.h"
#include "tests/Classes/battle/e2e/EndToEndBattle.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace krvtest::e2e {
namespace {

// Requests are looked up in the server's record by these strings, so each keeps its own spelling,
// including the lower-case battlenew here.
constexpr const char* kRail = "/vobrkdnn11/vobrkbattle/battlenew_getBattleRail";
constexpr const char* kClaim = "/vobrkdnn11/vobrkbattle/battleNew_getMyReward";
constexpr const char* kTop = "/vobrkdnn11/vobrkbattle/battleNew_getTopRank";
constexpr const char* kResult = "/vobrkdnn11/vobrkbattle/battleNew_getLastBattleResult";

// Searches depth first for an exact text match, the node itself included. A null node gives null,
// so callers can pass a lookup result straight in.
g2d::LabelTTF* labelWith(g2d::Node* node, const std::string& text) {
    if (node == nullptr) return nullptr;
    if (auto* label = dynamic_cast<g2d::LabelTTF*>(node); label && label->getString() == text) return label;
    for (g2d::Node* child : node->getChildren())
        if (g2d::LabelTTF* found = labelWith(child, text)) return found;
    return nullptr;
}

// Finds the first label with the caption, then climbs its parents to the nearest button. A label
// outside any button gives null, and later labels with the same caption are not tried.
vu::Button* buttonWith(g2d::Node* node, const std::string& caption) {
    for (g2d::Node* up = labelWith(node, caption); up != nullptr; up = up->getParent())
        if (auto* button = dynamic_cast<vu::Button*>(up)) return button;
    return nullptr;
}

std::string text(const char* group, const char* key) {
    return vu::Localization::instance()->getValue(group, key);
}

class BattleLobbyEndToEndTest : public EndToEndBattleTest {
  protected:
    // Returns null if another screen is running. The wait for list rows is not asserted, so a
    // lobby whose list stayed empty is still returned.
    KRV::SceneBattle* waitForLobby() {
        EXPECT_TRUE(game().runUntilScreen<KRV::SceneBattle>(60));
        auto* lobby = dynamic_cast<KRV::SceneBattle*>(game().runningScreen());
        if (lobby == nullptr) return nullptr;
        game().runUntil([lobby] { return lobby->getList() && lobby->getList()->childrenCount() > 0; }, 120);
        return lobby;
    }
    KRV::SceneBattleRanking* waitForRanking(int mode) {
        EXPECT_TRUE(game().runUntilScreen<KRV::SceneBattleRanking>(60));
        // The mode is static and may match before the page has its data, so the 40 frames that
        // follow give the list time to fill.
        game().runUntil([mode] { return KRV::SceneBattleRanking::mode == mode; }, 5);
        auto* page = dynamic_cast<KRV::SceneBattleRanking*>(game().runningScreen());
        game().runFrames(40);
        return page;
    }
    // With no request recorded the body is empty, so a search in it fails the expectation instead
    // of reading past an empty list.
    static std::string lastBody(const std::vector<krvserver::RecordedRequest>& requests) {
        return requests.empty() ? "" : requests.back().body;
    }
};

TEST_F(BattleLobbyEndToEndTest, PopupLobbyClaimRankingPagingAndTheWayBack) {
    reachHomeScreen();
    auto* home = dynamic_cast<KRV::SceneTabMenuBase*>(game().runningScreen());
    ASSERT_NE(home, nullptr);
    home->MoveToBattle(nullptr);
    ASSERT_TRUE(game().runUntilScreen<KRV::ScenePopupBattle>(30));
    auto* popup = dynamic_cast<KRV::ScenePopupBattle*>(game().runningScreen());
    popup->cbClose(nullptr);
    game().runFrames(2);
    KRV::SceneBattle* lobby = waitForLobby();
    ASSERT_NE(lobby, nullptr);
    // The coin balance before the claim; the rebuilt lobby later shows 220, so the claim adds 100.
    EXPECT_NE(labelWith(lobby, "120"), nullptr);

    // A second visit asks for the lobby data only.
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneBattle::scene());
    // Old and new screen have the same type, so without these frames waitForLobby could pick up
    // the lobby being replaced.
    game().runFrames(2);
    lobby = waitForLobby();
    EXPECT_EQ(game().server().requestsTo(kRail).size(), 1u);

    // The daily claim: rank type 1, the dialog, a rebuilt lobby with nothing left and more coins.
    vu::Button* collect = buttonWith(lobby, text("BUTTON", "MISSION_GIFT"));
    ASSERT_NE(collect, nullptr);
    lobby->cbReceiveReward(collect);
    game().runUntil([] { return KRV::GameData::getInstance()->getTopDialog() != nullptr; }, 60);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // body begins with the login key.
    EXPECT_EQ(lastBody(game().server().requestsTo(kClaim)).rfind("loginKey=", 0), 0u);
    EXPECT_NE(lastBody(game().server().requestsTo(kClaim)).find("&rankType=1"), std::string::npos);
    KRV::PopupDialog* dialog = KRV::GameData::getInstance()->getTopDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(labelWith(dialog, text("BATTLE", "BATTLE_GET_REWARD")), nullptr);
    game().tapNode(dialog->getButton(1));
    game().runFrames(2);
    // Confirming the dialog rebuilds the lobby, so the earlier pointer must not be used again.
    lobby = waitForLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_NE(labelWith(lobby, text("BATTLE", "REWARD_DES2")), nullptr);
    EXPECT_NE(labelWith(lobby, "220"), nullptr);

    // Today's top: 20 rows a page, offered up to 100 rows.
    KRV::SceneBattleRanking::mode = 0;
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneBattleRanking::scene());
    game().runFrames(2);
    KRV::SceneBattleRanking* ranking = waitForRanking(0);
    ASSERT_NE(ranking, nullptr);
    // Asks for rows from 21, 41, 61 and 81. With the first page that makes five requests of 20
    // rows, which fills the limit of 100 and removes the button.
    for (int first = 21; first <= 81; first += 20) {
        ASSERT_NE(buttonWith(ranking->getList(), text("RANKING", "BTN_MORE")), nullptr) << first;
        ranking->cbMoreTop(nullptr);
        game().runFrames(30);
        // The closing ampersand keeps minRank=21 from also matching a longer number such as 210.
        EXPECT_NE(lastBody(game().server().requestsTo(kTop)).find("minRank=" + std::to_string(first) + "&"),
                  std::string::npos);
    }
    EXPECT_EQ(ranking->getList()->childrenCount(), 100);
    EXPECT_EQ(buttonWith(ranking->getList(), text("RANKING", "BTN_MORE")), nullptr);
    const auto tops = game().server().requestsTo(kTop);
    ASSERT_EQ(tops.size(), 5u);
    EXPECT_NE(tops.front().body.find("rankType=1&minRank=1&"), std::string::npos);

    // The result pages ask by period; back from yesterday's list walks 7 -> 4 -> 0 -> lobby.
    for (int mode : {4, 5}) {
        // Set before the scene is created. The rank type is the mode less 3, so mode 4 asks for
        // type 1 and mode 5 for type 2.
        KRV::SceneBattleRanking::mode = mode;
        ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneBattleRanking::scene());
        game().runFrames(2);
        waitForRanking(mode);
        EXPECT_NE(lastBody(game().server().requestsTo(kResult)).find("rankType=" + std::to_string(mode - 3)),
                  std::string::npos);
    }
    KRV::SceneBattleRanking::mode = 7;
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneBattleRanking::scene());
    game().runFrames(2);
    // Each round waits on the current mode and then steps back: the first goes from 7 to 4, the
    // second from 4 to 0. From 0 the next step leaves the ranking for the lobby.
    for (int next : {4, 0}) {
        ranking = waitForRanking(KRV::SceneBattleRanking::mode);
        ASSERT_NE(ranking, nullptr);
        ranking->cbBack(nullptr);
        game().runFrames(2);
        EXPECT_EQ(KRV::SceneBattleRanking::mode, next);
    }
    ranking = waitForRanking(0);
    ranking->cbBack(nullptr);
    game().runFrames(2);
    EXPECT_NE(waitForLobby(), nullptr);
}

}  // namespace
}  // namespace krvtest::e2e
