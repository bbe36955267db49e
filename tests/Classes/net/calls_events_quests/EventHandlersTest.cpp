/*
 * Feeds prepared replies straight to the DefaultCallBack handlers for events, missions, board,
 * gifts and rankings, then checks the state they leave behind. No request is built or sent:
 * reply() parses the data text and calls the handler with an error text, where an empty text means
 * success. The results are read from singletons, namely the models and the static reward queues of
 * SceneReward. Replies within one test build on each other, so their order matters, while the
 * fixture gives each test a fresh start.
 */
#include <string>
#include <vector>

#include "data/model/AccountModel.h"
#include "data/model/AchievementModel.h"
#include "data/model/BannerListModel.h"
#include "data/model/BoardListModel.h"
#include "data/model/DailyMissionModel.h"
#include "data/model/EventMissionModel.h"
#include "data/model/GiftListModel.h"
#include "data/model/MissionListModel.h"
#include "data/model/RankingListModel.h"
#include "data/model/SpinOfWheelModel.h"
#include "tests/Classes/net/calls_events_quests/HandlerFixture.h"

namespace eventquesttest {
namespace {

using Queue = KRV::SceneReward::Queue;

class EventHandlersTest : public HandlerFixture {
  protected:
    static BoardListModel& board() { return BoardListModel::inst(); }
    // Keeps list order and repeated ids, so a comparison catches a misplaced or doubled message as
    // well as a missing one.
    static std::vector<int> messageIds() {
        std::vector<int> ids;
        for (const BoardMessageModel& message : board().messages) ids.push_back(message.msgId);
        return ids;
    }
    static std::vector<std::string> rankingNicks() {
        std::vector<std::string> nicks;
        for (const RankingInfoModel& row : RankingListModel::inst().rows) nicks.push_back(row.nick);
        return nicks;
    }
};

// One handler that grants the "reward" object of its reply. The two flags are the side effects
// expected after success, and a false flag is checked too: the state must then stay untouched.
struct RewardReply {
    const char* name;
    DefaultCallBack::Handler handler;
    bool marksKeyEvent;
    bool zeroesCompletedMissions;
};

// Runs both tests below once per row, so a new reward handler with this reply shape needs only a
// row in the table.
class RewardReplyTest : public EventHandlersTest, public ::testing::WithParamInterface<RewardReply> {};

// The stale gold 5 must vanish and gem 30 must be queued, so the handler empties the queues before
// it grants. Cash goes from 10 to 40, which shows that the grant reaches the account as well as
// the reveal. The completed count starts at 3 so that a reset to 0 can be told from no change.
TEST_P(RewardReplyTest, StartsANewRevealWithTheRewardAndMarksWhatItShould) {
    const RewardReply& row = GetParam();
    KRV::SceneReward::goldValues.push_back(5);  // left from an earlier reveal
    MissionListModel::inst().completedCount = 3;
    AccountModel::inst().cash = 10;

    reply(row.handler, "", R"({"reward":{"gem":30}})");
    EXPECT_EQ(KRV::SceneReward::goldValues, Queue{});
    EXPECT_EQ(KRV::SceneReward::gemValues, Queue{30});
    EXPECT_EQ(AccountModel::inst().cash, 40);
    EXPECT_EQ(AccountModel::inst().openEvent, row.marksKeyEvent);
    EXPECT_EQ(MissionListModel::inst().completedCount, row.zeroesCompletedMissions ? 0 : 3);

    // Without "reward" the queues are still emptied: the screen finds nothing to reveal.
    reply(row.handler, "", R"({"gem":99})");
    EXPECT_FALSE(KRV::SceneReward::isExist());
    EXPECT_EQ(AccountModel::inst().cash, 40);
}

// The reply carries a valid reward next to error "7", so only the error can stop the grant. Gold 5
// staying queued shows that the queues are not even emptied on failure.
TEST_P(RewardReplyTest, AnErrorShowsTheSharedDialogAndGrantsNothing) {
    const RewardReply& row = GetParam();
    KRV::SceneReward::goldValues.push_back(5);
    reply(row.handler, "7", R"({"reward":{"gem":30}})");
    EXPECT_EQ(KRV::SceneReward::goldValues, Queue{5});
    EXPECT_FALSE(AccountModel::inst().openEvent);
    EXPECT_NE(topDialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    EventsAndMissions, RewardReplyTest,
    ::testing::Values(RewardReply{"DailyMission", &DefaultCallBack::eventDailyReward, false, false},
                      RewardReply{"KeySearchEvent", &DefaultCallBack::eventOpenEventReward, true, false},
                      RewardReply{"Mission", &DefaultCallBack::missionGetReward, false, false},
                      RewardReply{"AllMissions", &DefaultCallBack::missionGetAllReward, false, true}),
    [](const ::testing::TestParamInfo<RewardReply>& info) { return info.param.name; });

// ASSERT guards the sizes wherever the next line indexes the list, since a failed EXPECT would go
// on and read past its end.
TEST_F(EventHandlersTest, ListRepliesFillTheirModels) {
    // The two entries of type 3 add up: 20 + 5 = 25.
    reply(&DefaultCallBack::eventGetBannerList, "",
          R"({"list":[{"eventType":2,"imageName":"b1.png"}],"openEventDone":false,
              "openEventReward":{"reward":[{"type":3,"value":20},{"type":3,"value":5}]}})");
    ASSERT_EQ(BannerListModel::inst().banners.size(), 1u);
    EXPECT_EQ(BannerListModel::inst().banners[0].imageName, "b1.png");
    EXPECT_TRUE(EventMissionModel::inst().done);  // its presence counts, not its value
    EXPECT_EQ(EventMissionModel::inst().total(3), 25);

    // The second reply has no "list", so the two banners of the first must survive it.
    reply(&DefaultCallBack::eventGetMainBanner, "", R"({"list":[{"imageName":"m1"},{"imageName":"m2"}]})");
    reply(&DefaultCallBack::eventGetMainBanner, "", R"({"other":1})");
    EXPECT_EQ(MainBannerModel::inst().banners.size(), 2u);

    reply(&DefaultCallBack::eventGetDailyMission, "", R"({"info":[{"missionId":8}]})");
    ASSERT_EQ(DailyMissionModel::inst().missions.size(), 1u);
    EXPECT_EQ(DailyMissionModel::inst().missions[0].missionId, 8);

    // The outer array holds groups and the inner ones their missions; the grouping has to be kept,
    // not flattened to three entries.
    reply(&DefaultCallBack::missionGetList, "",
          R"({"missions":[[{"number":1}],[{"number":2},{"number":3}]]})");
    ASSERT_EQ(MissionNewList::inst().groups.size(), 2u);
    EXPECT_EQ(MissionNewList::inst().groups[1].size(), 2u);

    reply(&DefaultCallBack::eventSpinOfWheel, "", R"({"number":4,"gem":10})");
    EXPECT_TRUE(SpinOfWheelModel::inst().done);
    EXPECT_EQ(SpinOfWheelModel::inst().number, 4);

    const std::string key = AchievementModel::counterKey(0);
    reply(&DefaultCallBack::eventGetAchivementList, "", "{\"" + key + "\":{\"current\":12}}");
    EXPECT_EQ(AchievementModel::inst().current(key), 12);

    // The empty list would clear the one banner if the handler read the data in spite of the
    // error.
    reply(&DefaultCallBack::eventGetBannerList, "9", R"({"list":[]})");
    EXPECT_EQ(BannerListModel::inst().banners.size(), 1u);
    EXPECT_NE(topDialog(), nullptr);
}

// "seq" decides between the two cases: 0 or absent replaces the list, and 12 appends to it.
TEST_F(EventHandlersTest, BoardPagesReplaceFromTheFirstPageAndAppendAfterIt) {
    reply(&DefaultCallBack::boardGetList, "",
          R"({"seq":0,"totalCount":30,"newCount":4,"messageList":[{"msgId":30},{"msgId":29}]})");
    reply(&DefaultCallBack::boardGetList, "",
          R"({"seq":12,"totalCount":30,"newCount":3,"messageList":[{"msgId":28}]})");
    EXPECT_EQ(messageIds(), (std::vector<int>{30, 29, 28}));
    EXPECT_EQ(board().totalCount, 30);
    EXPECT_EQ(board().newCount, 3);

    // A missing "newCount" reads as 0 and does not keep the earlier 3.
    reply(&DefaultCallBack::boardGetList, "", R"({"messageList":[{"msgId":31}]})");  // no "seq": first page
    EXPECT_EQ(messageIds(), (std::vector<int>{31}));
    EXPECT_EQ(board().newCount, 0);

    // Notices land in the same message list and replace what the board page left there.
    reply(&DefaultCallBack::boardGetNotices, "", R"({"list":[{"msgId":1},{"msgId":2}]})");
    EXPECT_EQ(messageIds(), (std::vector<int>{1, 2}));
    reply(&DefaultCallBack::boardNewCount, "", R"({"count":6})");
    EXPECT_EQ(board().newCount, 6);
}

TEST_F(EventHandlersTest, ReadingAMessageMarksEveryCopyAndCountsOnlyTheUnreadOnes) {
    // Three copies of message 7, two of them unread, so the count must drop from 5 to 3, not to 4
    // or 2.
    reply(&DefaultCallBack::boardGetList, "",
          R"({"seq":0,"newCount":5,"messageList":[{"msgId":7,"read":false},{"msgId":7,"read":false},
              {"msgId":7,"read":true},{"msgId":8,"read":false}]})");
    AccountModel::inst().cash = 1;
    // Cash goes 1, then 50 from the account, then 70 with the present. In the reverse order the
    // account would overwrite the present and leave 50.
    reply(&DefaultCallBack::boardSetRead, "",
          R"({"messageId":7,"gem":20,"accountInfo":{"nick":"Ana","cash":50}})");
    EXPECT_EQ(board().newCount, 3);
    for (const BoardMessageModel& message : board().messages) EXPECT_EQ(message.read, message.msgId == 7);
    EXPECT_EQ(AccountModel::inst().nick, "Ana");
    EXPECT_EQ(KRV::SceneReward::gemValues, Queue{20});  // the present, applied after the account
    EXPECT_EQ(AccountModel::inst().cash, 70);

    // A repeated read must not lower the count again, and with no present in the reply the earlier
    // 20 has to leave the queue.
    reply(&DefaultCallBack::boardSetRead, "", R"({"messageId":7})");  // already read
    EXPECT_EQ(board().newCount, 3);
    EXPECT_FALSE(KRV::SceneReward::isExist());

    reply(&DefaultCallBack::boardSetRead, "12", R"({"messageId":8})");
    EXPECT_FALSE(board().messages[3].read);
    EXPECT_EQ(topDialog(), nullptr);  // left to the board screen

    reply(&DefaultCallBack::boardSetReadAll, "", R"({"accountInfo":{"nick":"Bo"}})");
    EXPECT_EQ(board().newCount, 0);
    EXPECT_TRUE(board().messages[3].read);
    EXPECT_EQ(AccountModel::inst().nick, "Bo");
}

// An object under "list" is not an array, so the second reply leaves both gifts in place.
TEST_F(EventHandlersTest, GiftsAreReplacedOnlyByAListAndTakenAsAWholeReward) {
    reply(&DefaultCallBack::giftGetList, "", R"({"list":[{"key":1},{"key":2}]})");
    reply(&DefaultCallBack::giftGetList, "", R"({"list":{"key":3}})");
    ASSERT_EQ(GiftListModel::inst().gifts.size(), 2u);
    EXPECT_EQ(GiftListModel::inst().giftCount, 2);

    KRV::SceneReward::goldValues.push_back(9);
    // Here the reward fields sit at the top level, not under "reward". The grant comes before the
    // account: the other order would give 115 + 15 = 130.
    reply(&DefaultCallBack::giftGetGift, "", R"({"gem":15,"accountInfo":{"nick":"Cy","cash":115}})");
    EXPECT_EQ(KRV::SceneReward::goldValues, Queue{});
    EXPECT_EQ(KRV::SceneReward::gemValues, Queue{15});
    EXPECT_EQ(AccountModel::inst().cash, 115);  // the account after the grant has the last word
    // The gem 15 of the previous gift must be gone, and without "accountInfo" the nick stays as it
    // was.
    reply(&DefaultCallBack::giftGetAll, "", R"({"wine":2})");
    EXPECT_EQ(KRV::SceneReward::wineValues, Queue{2});
    EXPECT_EQ(KRV::SceneReward::gemValues, Queue{});
    EXPECT_EQ(AccountModel::inst().nick, "Cy");
}

// Top pages carry no page number and are simply appended in order of arrival. The player's own
// rows replace the whole list, and a reply with an error changes nothing.
TEST_F(EventHandlersTest, TopRankingPagesAddUpAndTheRowsAroundThePlayerReplaceThem) {
    reply(&DefaultCallBack::rankingGetTopRanking, "", R"([{"nick":"a"},{"nick":"b"}])");
    reply(&DefaultCallBack::rankingGetTopRanking, "", R"([{"nick":"c"}])");
    EXPECT_EQ(rankingNicks(), (std::vector<std::string>{"a", "b", "c"}));
    reply(&DefaultCallBack::rankingGetMyRanking, "", R"([{"nick":"me"}])");
    EXPECT_EQ(rankingNicks(), (std::vector<std::string>{"me"}));
    reply(&DefaultCallBack::rankingGetMyRanking, "3", R"([{"nick":"x"}])");
    EXPECT_EQ(rankingNicks(), (std::vector<std::string>{"me"}));
}

// Loading the same table twice must leave two bands, not four, so the rows are cleared before they
// are filled.
TEST_F(EventHandlersTest, AReloadedRankingRewardTableHoldsItsBandsOnce) {
    const std::string table =
        R"({"rewardList":[{"rankFrom":1,"rankTo":1},{"rankFrom":2,"rankTo":10}],"begin":"b","end":"e"})";
    reply(&DefaultCallBack::rankingGetWeekRankingRewardList, "", table);
    reply(&DefaultCallBack::rankingGetWeekRankingRewardList, "", table);
    const RankingRewardModel& rewards = RankingListModel::inst().rewardTable;
    ASSERT_EQ(rewards.rows.size(), 2u);
    EXPECT_EQ(rewards.rows[1].rankTo, 10);
    EXPECT_EQ(rewards.end, "e");
}

}  // namespace
}  // namespace eventquesttest
