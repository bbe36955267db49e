// The world boss's standings through the host against the demo server: opened from the gate screen's
// VIEW_RANK, the damage top and its "more", the block rows around the player with the stored rank, and
// a stranger's profile from a row's VIEW.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/model/AccountModel.h"
#include "data/model/WorldBossListModel.h"
#include "data/model/WorldBossResult.h"
#include "host/server/world/WorldBossStanding.h"
#include "scenes/events/SceneHellBossRanking.h"
#include "scenes/social/SceneSocialFriendInfo.h"
#include "tests/support/NodeTexts.h"
#include "tests/support/StartRoadFixture.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace {

using KRV::SceneHellBossRanking;
using KRV::SceneSocialFriendInfo;

constexpr int kPageFrames = 60;

// Home to the world boss's gate screen and its VIEW_RANK, as the tour goes.
constexpr const char* kToRanking = R"(tap 92 694
wait 30
press-if-shown POPUP_BATTLE/CLOSE
wait 40
tap-if SceneHellGateReward 586 40
wait 40
expect SceneHellGate
press HELLGATE/OPENED_HELLGATE
wait 40
tap 534 574
wait 120
expect SceneHellGateOpen
press WORLDBOSS/VIEW_RANK
wait 40
expect SceneHellBossRanking
)";

class WorldBossRankingEndToEndTest : public krvtest::StartRoadFixture {
  protected:
    SceneHellBossRanking* ranking() const {
        return dynamic_cast<SceneHellBossRanking*>(harness_->runningScreen());
    }
    static const std::vector<RankingInfoModel>& rows() { return WorldBossListModel::inst().rankList; }
    int worldBlockRank() {
        int rank = 0;
        harness_->server().withWorld([&](krvserver::DemoWorld& world) {
            const Json::Value& part = krvserver::WorldBossStanding::part(world.state());
            rank = krvserver::WorldBossStanding::rankOf(krvserver::WorldBossStanding::kBlocks,
                                                        part["blockScore"].asInt());
        });
        return rank;
    }
};

TEST_F(WorldBossRankingEndToEndTest, TheGateScreensRankingsPageAndOpenAStrangersProfile) {
    ASSERT_EQ(play(kToRanking), "");
    SceneHellBossRanking* screen = ranking();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getList(), nullptr);
    // The damage top: ranks 1 to 5 and the more row.
    ASSERT_EQ(rows().size(), 5u);
    for (std::size_t i = 0; i < rows().size(); ++i) EXPECT_EQ(rows()[i].ranking, static_cast<int>(i) + 1);
    EXPECT_EQ(screen->getList()->childrenCount(), 6);
    EXPECT_TRUE(krvtest::showsText(screen->getList()->childAtIndex(0), "120,000"));

    // More: ranks 1 to 10 asked again, rows 6 to 10 appended once.
    // "More" sits below the last row, where the list's clip lets it be tapped once dragged up.
    ASSERT_EQ(play("drag 320 900 320 100 10\nwait 30\npress RANKING/BTN_MORE\nwait 30\n"), "");
    ASSERT_EQ(rows().size(), 10u);
    vu::TableView* list = screen->getList();
    ASSERT_EQ(list->childrenCount(), 11);
    std::set<std::string> nicks;
    for (int i = 0; i < 10; ++i) {
        const RankingInfoModel& record = rows()[static_cast<std::size_t>(i)];
        EXPECT_EQ(record.ranking, i + 1);
        EXPECT_TRUE(krvtest::showsText(list->childAtIndex(i), record.nick)) << i;
        nicks.insert(record.nick);
    }
    EXPECT_EQ(nicks.size(), 10u) << "no row shown twice";

    // The block rows around the player: the player's row at the top, its rank the world's.
    ASSERT_EQ(play("press WORLDBOSS/BLOCKEN_BLOCK\nwait 40\npress RANKING/BTN_MY\nwait 40\n"), "");
    screen = ranking();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SceneHellBossRanking::mode, 3);
    ASSERT_EQ(rows().size(), 10u);
    int own = -1;
    for (std::size_t i = 0; i < rows().size(); ++i)
        if (rows()[i].frCode == AccountModel::inst().frCode) own = static_cast<int>(i);
    ASSERT_GE(own, 0);
    list = screen->getList();
    const vu::TableNode* ownRow = list->childAtIndex(own);
    EXPECT_NEAR(ownRow->getPositionY() + ownRow->getContentSize().height, list->getContentSize().height,
                0.5f);
    EXPECT_TRUE(krvtest::showsText(ownRow, vu::text("RANKING", "MYRANK")));
    EXPECT_EQ(WorldBossResult::inst().blockRank, worldBlockRank());
    EXPECT_EQ(rows()[static_cast<std::size_t>(own)].ranking, worldBlockRank());

    // A stranger's VIEW (the row below the player's, in sight): looked up by friend code, the profile
    // shows the world's party.
    ASSERT_LT(own + 1, static_cast<int>(rows().size()));
    const int stranger = own + 1;
    const RankingInfoModel record = rows()[static_cast<std::size_t>(stranger)];
    ASSERT_EQ(record.frCode.rfind("RIVAL", 0), 0u) << record.frCode;
    harness_->tapNode(krvtest::buttonWithCaption(list->childAtIndex(stranger), vu::text("CARD", "VIEW")));
    ASSERT_TRUE(harness_->runUntilScreen<SceneSocialFriendInfo>(kPageFrames));
    harness_->runFrames(10);
    ASSERT_TRUE(SceneSocialFriendInfo::friendinfo.has_value());
    EXPECT_EQ(SceneSocialFriendInfo::friendinfo->nick, record.nick);
    EXPECT_EQ(SceneSocialFriendInfo::friendinfo->slot[0], record.leader);
    EXPECT_EQ(SceneSocialFriendInfo::friendinfo->slot[1], 1 + (record.leader + 4) % 24);
    EXPECT_TRUE(krvtest::showsText(harness_->runningScreen(), record.nick));
}

}  // namespace
