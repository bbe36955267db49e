/*
 * Tests the reward screen in its two forms: the plain reward table with index -1, and a raid's
 * result followed by that table with a raid index. The table is requested when the model has not
 * loaded it yet and is drawn after the reply; setting rewardListLoaded beforehand skips the
 * request. From a result row the View button leads to a player's profile, directly for friends and
 * through a server lookup for others.
 */
#include <gtest/gtest.h>

#include "platform/engine/system/UserDefault.h"
#include "scenes/events/SceneHellGate.h"
#include "scenes/events/SceneHellGateReward.h"
#include "scenes/social/SceneSocialFriendInfo.h"
#include "tests/Classes/scenes/events/HellGateFixture.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace hellgatetest {
namespace {

using KRV::SceneHellGateReward;

// Twelve level groups of seven rows; row r of level l pays 100 * l gold and, for r 0, ten gems.
std::string rewardTables() {
    // Row r of level l is at position (l - 1) * 7 + r, so level 11 starts at 70 and its first row
    // pays 1100 gold and ten gems. The gold differs by level, which lets a test tell from the text
    // which level a band has picked.
    std::string rows;
    for (int level = 1; level <= 12; ++level)
        for (int row = 0; row < 7; ++row)
            rows += std::string(rows.empty() ? "" : ",") + R"({"gold":)" + std::to_string(100 * level) +
                    (row == 0 ? R"(,"gem":10)" : "") + R"(,"battlewine":3})";
    // Both lists get the same 84 rows, so the expected texts do not depend on which one is read.
    return R"({"list":[)" + rows + R"(],"list2":[)" + rows +
           R"(],"period":{"begin":"2026-12-21 00:00:00","end":"2026-12-27 23:59:59"}})";
}

// Tests either answer the table request or set rewardListLoaded themselves before opening the
// page.
class HellGateRewardTest : public HellGateFixture {
  protected:
    // The index is a static of the scene and must be set before the scene is made: -1 for the
    // table alone, 0 for the raid from loadResult.
    SceneHellGateReward* openTable(int index) {
        SceneHellGateReward::indexHellGate = index;
        auto* page = dynamic_cast<SceneHellGateReward*>(enter(SceneHellGateReward::scene()));
        frame(2);
        return page;
    }
    // The rows are raw JSON objects joined by commas; they become the rewardList of the one raid
    // at index 0.
    void loadResult(const std::string& rows) {
        Json::Value reply;
        Json::Reader().parse(R"({"list":[{"id":1,"state":1,"raidKey":"K","rewardList":[)" + rows + "]}]}",
                             reply);
        RaidListModel::inst().parse(reply);
    }
};

TEST_F(HellGateRewardTest, TheTableIsAskedForOnceAndDrawnOnTheFrameAfterTheReply) {
    // The buttons take their size from these pictures, which the check of their place on the
    // screen relies on.
    for (const char* tab : {"topic_tab1d2.png", "topic_tab1d2_selected.png"}) addSizedFrame(tab, 130, 31);
    for (const char* close : {"button_x_original.png", "button_x_original_down.png"})
        addSizedFrame(close, 30, 30);
    SceneHellGateReward* page = openTable(-1);
    EXPECT_EQ(sentCount("raid_getrewardlist"), 1u);
    EXPECT_EQ(page->getList()->childrenCount(), 0);
    // Addressed by the id of the request, so the reply reaches the call that this page made.
    deliver(lastCall("raid_getrewardlist").id, R"({"error":"","data":)" + rewardTables() + "}");
    frame();
    EXPECT_TRUE(RaidListModel::inst().rewardListLoaded);
    frame(2);
    EXPECT_TRUE(shows(page, "Period 12/21 ~ 12/27"));
    // Band 2 shows level 11, band 4 level 5; battle wine is never listed.
    EXPECT_TRUE(shows(page, "Lv 12"));
    EXPECT_TRUE(shows(page, "Lv 7-11"));
    EXPECT_TRUE(shows(page, "Gold 1100, Gems 10"));
    EXPECT_TRUE(shows(page, "Gold 500"));
    EXPECT_FALSE(shows(page, "Gold 1000"));
    EXPECT_NE(buttonWith(page, "Close"), nullptr);
    // The header's world-boss tab and close button stand on the screen, not above its top edge.
    expectHeaderButtonsOnScreen(2);

    // The model is loaded now, so the second page draws from it and the request count stays at 1.
    page = openTable(-1);
    EXPECT_EQ(sentCount("raid_getrewardlist"), 1u);
    EXPECT_TRUE(shows(page, "Gold 1100, Gems 10"));
}

// A refused reply must leave the loaded flag off, so that a later visit asks again.
TEST_F(HellGateRewardTest, ARefusedOrLateReplyDrawsNothing) {
    openTable(-1);
    deliver(lastCall("raid_getrewardlist").id, R"({"error":"7","data":{}})");
    frame(3);
    EXPECT_FALSE(RaidListModel::inst().rewardListLoaded);

    openTable(-1);
    // The id is kept because the reply is delivered after the page has been left.
    const int id = lastCall("raid_getrewardlist").id;
    // Without this the hub would find a new day and lead straight back to the reward table.
    g2d::UserDefault::getInstance()->setDoubleForKey(KRV::SceneHellGate::kDailyKey, kNow);
    enter(KRV::SceneHellGate::scene());
    // The page clears its static pointer on leaving, so the late reply finds no page to draw on
    // and the hub stays.
    EXPECT_EQ(SceneHellGateReward::current, nullptr);
    deliver(id, R"({"error":"","data":)" + rewardTables() + "}");
    frame(3);
    EXPECT_EQ(runningName(), "SceneHellGate");
}

// The finder with rank 0 and ranks 1 and 2 form the upper part, ranks 7 and 8 the part under the
// heading. The player appears in both, as the nick "Me" is on two rows.
TEST_F(HellGateRewardTest, RankedRowsFirstThenTheUnrankedHeadingOnce) {
    AccountModel::inst().nick = "Me";
    loadResult(R"({"rank":0,"nick":"Finder","damage":900,"gold":300},
                  {"rank":1,"nick":"Me","damage":700,"dragonchest":1,"dragonchestReward":{"type":6,"value":2}},
                  {"rank":2,"nick":"B","damage":500},
                  {"rank":7,"nick":"Me","damage":10,"fp":5},
                  {"rank":8,"nick":"D","damage":5})");
    RaidListModel::inst().rewardListLoaded = true;
    SceneHellGateReward* page = openTable(0);
    vu::TableView* list = page->getList();
    // Header, spacer, three ranked rows, the heading pair, two unranked rows, spacer, then the table.
    EXPECT_TRUE(shows(list->childAtIndex(0), "Result"));
    // The player's own row has a different box from B's row below it.
    EXPECT_TRUE(showsFrame(list->childAtIndex(3), "hellgatebox_4.png"));
    EXPECT_TRUE(showsFrame(list->childAtIndex(4), "hellgatebox_2.png"));
    EXPECT_TRUE(shows(list->childAtIndex(2), "Gold 300"));
    // A chest's reward replaces the plain one: type 6 with value 2 reads as two wines.
    EXPECT_TRUE(shows(list->childAtIndex(3), "Wine 2"));
    // A row without a reward reads as hearts.
    EXPECT_TRUE(shows(list->childAtIndex(4), "Hearts 0"));
    // The tag is the position in rewardList, counted from 0 with the finder, and not the rank or
    // the position in the table view.
    EXPECT_EQ(buttonWith(list->childAtIndex(4), "View")->getTag(), 2);
    EXPECT_TRUE(shows(list->childAtIndex(5), "Others"));
    // The second half of the heading pair carries the reward of the unranked players, the 5 from
    // "fp".
    EXPECT_TRUE(shows(list->childAtIndex(6), "Hearts 5"));
    EXPECT_TRUE(shows(list->childAtIndex(7), "Me"));
    EXPECT_TRUE(shows(list->childAtIndex(8), "D"));
    // Adds up true as 1 over the whole list, so a heading repeated per row would be noticed.
    int headings = 0;
    for (int i = 0; i < list->childrenCount(); ++i) headings += shows(list->childAtIndex(i), "Others");
    EXPECT_EQ(headings, 1);
    // Row 3 holds rank 7, which shows that the rank comes from the data and not from the position.
    // A row or raid outside the lists gives -1.
    EXPECT_EQ(SceneHellGateReward::GetRank(0, 3), 7);
    EXPECT_EQ(SceneHellGateReward::GetRank(0, 5), -1);
    EXPECT_EQ(SceneHellGateReward::GetRank(0, -1), -1);
    EXPECT_EQ(SceneHellGateReward::GetRank(3, 0), -1);
}

// The player is in no friend list, so the code FC9 has to be looked up on the server first.
TEST_F(HellGateRewardTest, TheProfileOpensOnlyAfterASuccessfulLookup) {
    loadResult(R"({"rank":1,"nick":"Stranger","frCode":"FC9"})");
    RaidListModel::inst().rewardListLoaded = true;
    SceneHellGateReward* page = openTable(0);
    page->cbViewFriend(buttonWith(page, "View"));
    frame();
    const auto lookup = lastCall("userinfobycode");
    // An id of 0 stands for no such request sent.
    ASSERT_NE(lookup.id, 0);
    EXPECT_NE(lookup.body.find("FC9"), std::string::npos);
    // After an error the page stays open and usable, and the next press sends a new lookup.
    answer("userinfobycode", "{}", "3");
    EXPECT_EQ(runningName(), "SceneHellGateReward");
    page->cbViewFriend(buttonWith(page, "View"));
    frame();
    answer("userinfobycode", R"({"info":{"nick":"Stranger","frCode":"FC9","level":31}})");
    frame();
    EXPECT_EQ(runningName(), "SceneSocialFriendInfo");
    // The looked-up player is the one the profile shows.
    ASSERT_TRUE(KRV::SceneSocialFriendInfo::friendinfo.has_value());
    EXPECT_EQ(KRV::SceneSocialFriendInfo::friendinfo->key, "FC9");
    EXPECT_EQ(KRV::SceneSocialFriendInfo::friendinfo->level, 31);
    EXPECT_TRUE(shows(runningScreen(), "Stranger"));
}

// The row's frCode equals the key of a loaded friend, so the profile is filled from the friend
// list and no request goes out.
TEST_F(HellGateRewardTest, AFriendInTheResultOpensTheirOwnProfileWithoutALookup) {
    Json::Value friends;
    Json::Reader().parse(R"([{"key":"FC9","nick":"Pal","level":12,"loginTime":"2026-12-20 10:00:00"}])",
                         friends);
    FriendListModel::inst().parse(friends);
    loadResult(R"({"rank":1,"nick":"Pal","frCode":"FC9"})");
    RaidListModel::inst().rewardListLoaded = true;
    SceneHellGateReward* page = openTable(0);
    page->cbViewFriend(buttonWith(page, "View"));
    frame(2);
    EXPECT_EQ(lastCall("userinfobycode").id, 0);
    EXPECT_EQ(runningName(), "SceneSocialFriendInfo");
    ASSERT_TRUE(KRV::SceneSocialFriendInfo::friendinfo.has_value());
    EXPECT_EQ(KRV::SceneSocialFriendInfo::friendinfo->nick, "Pal");
}

// "2026-1" is too short to hold a month and a day. One bad end is enough to hide the whole row,
// although the other could be read.
TEST_F(HellGateRewardTest, ShortPeriodTextsHideThePeriodRow) {
    RaidListModel& raids = RaidListModel::inst();
    raids.rewardListLoaded = true;
    raids.periodBegin = "2026-1";
    raids.periodEnd = "2026-12-27";
    EXPECT_FALSE(shows(openTable(-1), "Period 0/0 ~ 12/27"));
    // Looks at the page opened on the line before, through the static pointer. rfind from position
    // 0 matches at the start of a text alone, so this catches a period row with whatever dates it
    // has.
    for (const std::string& text : texts(SceneHellGateReward::current))
        EXPECT_EQ(text.rfind("Period", 0), std::string::npos);
}

}  // namespace
}  // namespace hellgatetest
