// The quest road played end to end in the desktop host, against the demo server and the sample
// content: the home screen's quest button, the world map's newest land, the land's dungeons, a stage
// list and its ATTACK into the battle; the stamina the server keeps; the boss stage with a friend.
#include <gtest/gtest.h>

#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "host/desktop/ScreenQuery.h"
#include "net/HttpRequest/HttpRequestStamina.h"
#include "platform/engine/label/LabelTTF.h"
#include "scenes/battle/SceneBossRaid.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "scenes/battle/SceneLandMap.h"
#include "scenes/battle/SceneQuest.h"
#include "scenes/battle/SceneWorldMap.h"
#include "scenes/entry/SceneMyPage.h"
#include "tests/support/HostHarness.h"
#include "tests/support/QuestRoad.h"
#include "tests/support/TempFolder.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace {

using KRV::SceneQuest;

constexpr const char* kAttackPath = "/vobrkdnn11/vobrkquest/quest_attack";
constexpr const char* kBossPath = "/vobrkdnn11/vobrkquest/quest_attackboss";
constexpr const char* kWinePath = "/vobrkdnn11/vobrkstamina/stamina_wine";
constexpr int kNewestStage = 7;  // the sample world's first dungeons: 1 to 6 cleared, 7 the newest
constexpr int kBossStage = 6;

// Each test boots its own game and demo server in a fresh temporary folder and plays the start
// road to the home screen, so stamina, wine or cleared stages changed by one test do not reach the
// next. The checks then compare three views: the requests the game sent, the profile the server
// keeps and the models and labels the game shows.
class QuestRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip or a fatal failure in SetUp keeps the test body from running, so the tests below
        // can use game_ without checking it.
        if (krvtest::HostHarness::defaultContentDir().empty()) GTEST_SKIP() << "sample content not generated";
        krvtest::HostHarness::Options options;
        options.writableDir = device_.file("writable");
        options.installDir = device_.file("app");
        options.scriptFile = KRV_SOURCE_DIR "/host/desktop/tour/start.script";
        game_ = std::make_unique<krvtest::HostHarness>(options);
        ASSERT_TRUE(game_->boot()) << game_->error();
        ASSERT_TRUE(game_->runUntil([this] { return game_->host().scriptFinished(); }, 1000));
        ASSERT_EQ(game_->host().scriptFailure(), "");
        ASSERT_TRUE(game_->screenIs<KRV::SceneMyPage>());
    }

    SceneQuest* openStageList(int landRow) { return krvtest::openStageList(*game_, landRow); }
    static vu::Button* buttonOf(const g2d::Node* row) { return krvtest::rowButton(row); }
    static vu::Button* attackOf(const SceneQuest* quest, int stageId) {
        return krvtest::attackOf(quest, stageId);
    }
    // Walks the whole request log and overwrites the result at each match, so the latest request
    // wins. Without a match the body is empty, and a search in it finds nothing, which fails the
    // caller's expectation. The path is compared whole, which keeps quest_attack apart from
    // quest_attackboss.
    std::string lastBodyTo(const std::string& path) const {
        std::string body;
        for (const auto& request : game_->requests())
            if (request.path == path) body = request.body;
        return body;
    }
    // Reads the server's own value rather than the game's copy in AccountModel. The number is
    // copied out through the captured reference, so no reference into the world is kept after the
    // callback.
    int serverProfile(const char* member) {
        int value = 0;
        game_->server().withWorld(
            [&](krvserver::DemoWorld& world) { value = world.state().profile[member].asInt(); });
        return value;
    }
    // With no dialog open, or one without content, the text is empty, so a comparison fails with a
    // readable mismatch instead of following a null pointer.
    static std::string dialogText() {
        const KRV::PopupDialog* dialog = KRV::GameData::getInstance()->getTopDialog();
        return dialog && dialog->getContent() ? dialog->getContent()->getString() : "";
    }
    // Finds the button by its localized caption and taps the last one listed when several show it.
    // The ASSERT leaves only this helper: the calling test goes on after a failure here.
    void pressCaption(const std::string& group, const std::string& key) {
        const auto shown = krvhost::ScreenQuery::buttonsShowing(vu::text(group, key));
        ASSERT_FALSE(shown.empty()) << group << "/" << key;
        game_->tapNode(shown.back().node);
    }

    // Declared before game_ and so destroyed after it: the folder still exists while the harness
    // shuts down.
    krvtest::TempFolder device_;
    std::unique_ptr<krvtest::HostHarness> game_;
};

TEST_F(QuestRoadTest, TheNewestStageAttacksIntoTheBattleWithTheServersEnemiesAndStamina) {
    SceneQuest* quest = openStageList(0);
    ASSERT_NE(quest, nullptr);
    vu::Button* attack = attackOf(quest, kNewestStage);
    ASSERT_NE(attack, nullptr);
    // Read before the tap, because the attack itself lowers it; the stage costs 3, so 10 would
    // become 7.
    const int staminaBefore = serverProfile("stamina");
    game_->tapNode(attack);
    // The eye catch comes up between the attack's answer and the battle, so the request and the
    // stamina are checked here before waiting for the puzzle.
    ASSERT_TRUE(game_->runUntilScreen<KRV::SceneEyeCatch>(60));
    EXPECT_NE(lastBodyTo(kAttackPath).find("goanftlfgdj_questId=7&goanftlfgdj_worldId=0"), std::string::npos)
        << lastBodyTo(kAttackPath);
    // The stamina the game counts from is what the server kept after the stage's cost.
    EXPECT_EQ(serverProfile("stamina"), staminaBefore - 3);
    EXPECT_EQ(AccountModel::inst().staminaBase, serverProfile("stamina"));
    ASSERT_TRUE(game_->runUntilScreen<KRV::ScenePuzzle>(90));
    // The stage's four monsters, two an area, as the server answered.
    EXPECT_EQ(KRV::ScenePuzzle::totalArea, 2);
    EXPECT_EQ(KRV::ScenePuzzle::enemyCardID[0], 1);
    EXPECT_EQ(KRV::ScenePuzzle::enemyCardID[1], 2);
    // The second area's pair starts at index 4, not 2: each area takes four entries, used or not,
    // so the second monster of the second area is at 4 + 1 = 5.
    EXPECT_EQ(KRV::ScenePuzzle::enemyCardID[4], 3);
    EXPECT_EQ(KRV::ScenePuzzle::enemyCardID[5], 4);
}

TEST_F(QuestRoadTest, WithoutStaminaTheAttackOffersAWineThatRefillsIt) {
    game_->server().withWorld([](krvserver::DemoWorld& world) {
        world.state().profile["stamina"] = 0;
        world.state().part("stamina").removeMember("stamina");  // granted now: nothing grows back yet
    });
    // The game learns it from the stamina sync, as the menu frame's clock asks for it.
    HttpRequest::Stamina::update(LoginInfoModel::inst().key);
    // The sync's answer arrives in a later frame. The list is opened only once the model reads 0,
    // so that its label and its attack start from the drained value.
    ASSERT_TRUE(game_->runUntil([] { return AccountModel::inst().stamina == 0; }, 60));
    SceneQuest* quest = openStageList(0);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->getStaminaLabel()->getString(), "0/" + std::to_string(serverProfile("maxStamina")));
    // Needed from before the refill: the offer names this count, and afterwards the server must
    // hold one less.
    const int wine = serverProfile("wine");
    game_->tapNode(attackOf(quest, kNewestStage));
    game_->runFrames(10);
    EXPECT_TRUE(game_->screenIs<SceneQuest>());
    EXPECT_EQ(dialogText(), vu::formatText(vu::text("QUEST", "NOT_ENOUGH_STAMINA"), {wine}));

    // This OK accepts the offer and sends the wine request; the one further down closes the
    // success notice, so that the next tap on ATTACK is not met by an open dialog.
    pressCaption("COMMON", "OK");
    game_->runFrames(10);
    EXPECT_TRUE(game_->requestSent(kWinePath));
    EXPECT_EQ(serverProfile("wine"), wine - 1);
    EXPECT_EQ(serverProfile("stamina"), serverProfile("maxStamina"));
    EXPECT_EQ(dialogText(), vu::text("SHOP", "WINE_SUCCESS"));
    const std::string full = std::to_string(serverProfile("maxStamina"));
    EXPECT_EQ(quest->getStaminaLabel()->getString(), full + "/" + full);

    pressCaption("COMMON", "OK");
    game_->runFrames(5);
    game_->tapNode(attackOf(quest, kNewestStage));
    EXPECT_TRUE(game_->runUntilScreen<KRV::ScenePuzzle>(120));
}

TEST_F(QuestRoadTest, TheBossStageLendsAFriendsLeaderToTheBattle) {
    SceneQuest* quest = openStageList(1);
    ASSERT_NE(quest, nullptr);
    game_->tapNode(attackOf(quest, kBossStage));
    ASSERT_TRUE(game_->runUntilScreen<KRV::SceneBossRaid>(60));
    // On a boss stage ATTACK opens the choice of a friend first. The plain attack path must stay
    // unused; the boss request goes out later, from that screen.
    EXPECT_FALSE(game_->requestSent(kAttackPath));
    game_->runFrames(10);
    if (krvhost::ScreenQuery::dialogOpen()) pressCaption("COMMON", "OK");  // the weak-point notice
    game_->runFrames(5);
    auto* boss = dynamic_cast<KRV::SceneBossRaid*>(game_->runningScreen());
    ASSERT_EQ(boss->getList()->childrenCount(), 11);  // party, actions, header and the eight friends
    // Rows 0 to 2 are the party, the actions and the header, so row 3 is the first friend. The
    // handler gets that row's button directly, without a tap.
    boss->cbSelectFriend(buttonOf(boss->getList()->childAtIndex(3)));
    EXPECT_EQ(KRV::SceneBossRaid::inxFriendUnit, 1);
    // Row 1 holds the actions, and its attack button is found by tag. The body is compared as
    // sent, with the hyphen of the friend code still percent-encoded as %2D.
    game_->tapNode(boss->getList()->childAtIndex(1)->getChildByTag(KRV::SceneBossRaid::kAttackTag));
    ASSERT_TRUE(game_->runUntilScreen<KRV::ScenePuzzle>(90));
    EXPECT_NE(lastBodyTo(kBossPath).find(
                  "goanftlfgdj_questId=6&goanftlfgdj_worldId=0&goanftlfgdj_friendCode1=friend%2D0001"),
              std::string::npos)
        << lastBodyTo(kBossPath);
    game_->runFrames(5);
    // The friend's leader stands in the second party slot.
    ASSERT_NE(KRV::ScenePuzzle::userUnit[1], nullptr);
    EXPECT_EQ(KRV::ScenePuzzle::userUnit[1]->unitId, 21);
}

}  // namespace
