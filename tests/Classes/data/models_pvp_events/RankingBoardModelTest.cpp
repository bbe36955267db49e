/*
 * Checks how ranking, board, gift and banner models treat repeated replies. Ranking rows, reward
 * rows and board messages pile up from one parse() to the next, while gifts and banners are
 * replaced, so a caller that loads pages must know which kind it has. Fields of the wrong JSON
 * type end as defaults without dropping their row.
 */
#include "data/model/BannerListModel.h"
#include "data/model/BoardListModel.h"
#include "data/model/GiftListModel.h"
#include "data/model/RankingListModel.h"

#include "../model/ModelTestSupport.h"

namespace {

using modeltest::json;

class RankingBoardModelTest : public modeltest::ModelTest {};

// Builds a page of consecutive ranks, with the rank also in the nick: rankingPage(11, 10) ends
// with "P20". That lets a row's position be checked against its content.
std::string rankingPage(int firstRank, int rows) {
    std::string page = "[";
    for (int i = 0; i < rows; ++i) {
        if (i) page += ",";
        page += R"({"nick": "P)" + std::to_string(firstRank + i) +
                R"(", "frCode": "C", "leader": 5, "level": 9,
                    "ranking": )" +
                std::to_string(firstRank + i) + R"(, "rp": 100})";
    }
    return page + "]";
}

TEST_F(RankingBoardModelTest, RankingPagesAddUp) {
    RankingListModel& ranking = RankingListModel::inst();
    ranking.parse(json(rankingPage(1, 10)));
    ranking.parse(json(rankingPage(11, 10)));
    ASSERT_EQ(ranking.rows.size(), 20u);
    EXPECT_EQ(ranking.rows[19].nick, "P20");
    EXPECT_EQ(ranking.rows[19].ranking, 20);
    EXPECT_EQ(ranking.rows[0].leader, 5);
    // Nothing is converted between types: the text "5" and even the fraction-style 2.0 read as 0
    // in integer fields. The row is still appended, as number 21.
    ranking.parse(json(R"([{"nick": 1, "frCode": [], "leader": "5", "ranking": 2.0}])"));
    ASSERT_EQ(ranking.rows.size(), 21u);
    EXPECT_EQ(ranking.rows[20].nick, "");
    EXPECT_EQ(ranking.rows[20].leader, 0);
    EXPECT_EQ(ranking.rows[20].ranking, 0);
}

TEST_F(RankingBoardModelTest, RewardTableAppendsRowsAndKeepsMissingPeriod) {
    RankingRewardModel& table = RankingListModel::inst().rewardTable;
    // The second prize has both value 4 and num 2, and num wins, so it is stored as 2; the first
    // has no num and keeps its value of 100.
    table.parse(json(R"({"rewardList": [{"rankFrom": 1, "rankTo": 3, "lastreward": 1,
                         "reward": [{"type": 5, "value": 100}, {"type": 1, "value": 4, "num": 2}]}],
                         "begin": "2024-05-01", "end": "2024-05-07"})"));
    // Without begin and end the period from the first reply stays. A reward that is not an array
    // gives a row with no prizes, yet the row itself is added.
    table.parse(json(R"({"rewardList": [{"rankFrom": 4, "rankTo": 10, "reward": 3}]})"));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].rankTo, 3);
    ASSERT_EQ(table.rows[0].rewards.size(), 2u);
    EXPECT_EQ(table.rows[0].rewards[0].value, 100);
    EXPECT_EQ(table.rows[0].rewards[1].value, 2);
    EXPECT_TRUE(table.rows[1].rewards.empty());
    EXPECT_EQ(table.begin, "2024-05-01");
    EXPECT_EQ(table.end, "2024-05-07");
}

// Message id 11 appears twice, unread both times, around a message that is already read. The
// setRead() test depends on this, since appending does not filter out repeated ids.
const char* const kBoardPage = R"([
    {"msgId": 11, "type": 2, "msg": "hello", "read": false, "frCode": "F1", "nick": "Ann",
     "itemList": [{"itemType": 1, "itemId": 1004}, {"itemType": 3, "itemId": 500}],
     "date": "2024-05-01", "title": "Hi", "leaderCard": 77},
    {"msgId": 12, "read": true},
    {"msgId": 11, "read": false}
])";

TEST_F(RankingBoardModelTest, BoardMessagesAreAppendedWithTheirItems) {
    BoardListModel& board = BoardListModel::inst();
    board.parse(json(kBoardPage));
    board.parse(json(R"([{"msgId": 13, "itemList": 4, "read": 1, "leaderCard": "7"}])"));
    ASSERT_EQ(board.messages.size(), 4u);
    const BoardMessageModel& first = board.messages[0];
    EXPECT_EQ(first.type, 2);
    EXPECT_EQ(first.msg, "hello");
    EXPECT_EQ(first.nick, "Ann");
    EXPECT_EQ(first.date, "2024-05-01");
    EXPECT_EQ(first.title, "Hi");
    EXPECT_EQ(first.leaderCard, 77);
    ASSERT_EQ(first.itemList.size(), 2u);
    EXPECT_EQ(first.itemList[1].itemType, 3);
    EXPECT_EQ(first.itemList[1].itemId, 500);
    EXPECT_EQ(board.messages[1].leaderCard, 0);
    EXPECT_TRUE(board.messages[3].itemList.empty());
    EXPECT_FALSE(board.messages[3].read);
    EXPECT_EQ(board.messages[3].leaderCard, 0);
}

TEST_F(RankingBoardModelTest, SetReadMarksTheFirstUnreadMessageOnce) {
    BoardListModel& board = BoardListModel::inst();
    board.parse(json(kBoardPage));
    // The counter is set by hand here and is not derived from the messages. It falls by one for
    // each successful setRead(), 2 to 1 to 0, and stays put when the id is unknown or has no
    // unread message left.
    board.newCount = 2;
    EXPECT_FALSE(board.setRead(12));  // already read
    EXPECT_EQ(board.newCount, 2);
    EXPECT_TRUE(board.setRead(11));
    EXPECT_TRUE(board.messages[0].read);
    EXPECT_FALSE(board.messages[2].read);
    EXPECT_TRUE(board.setRead(11));  // the second message with that id
    EXPECT_EQ(board.newCount, 0);
    EXPECT_FALSE(board.setRead(11));
    EXPECT_FALSE(board.setRead(99));
    // At zero a further decrease has no effect, so the count cannot turn negative.
    board.decreaseNewCount();
    EXPECT_EQ(board.newCount, 0);
}

TEST_F(RankingBoardModelTest, GiftsAreReplacedAndCounted) {
    GiftListModel& gifts = GiftListModel::inst();
    gifts.parse(json(R"([{"giftType": 5, "giftValue": 30, "msg": "thanks", "msgType": 1, "key": 901},
                         {"giftType": 3}, {"giftType": "1", "key": "x"}])"));
    ASSERT_EQ(gifts.gifts.size(), 3u);
    EXPECT_EQ(gifts.giftCount, 3);
    EXPECT_EQ(gifts.gifts[0].msg, "thanks");
    EXPECT_EQ(gifts.gifts[0].key, 901);
    EXPECT_EQ(gifts.gifts[2].giftType, 0);
    EXPECT_EQ(gifts.gifts[2].key, 0);
    // An object in place of the array is taken as no gifts: the old ones go and the count follows
    // the list to 0.
    gifts.parse(json("{}"));
    EXPECT_TRUE(gifts.gifts.empty());
    EXPECT_EQ(gifts.giftCount, 0);
}

TEST_F(RankingBoardModelTest, BannersAreReplacedAndMainBannersStamped) {
    const char* const banners =
        R"([{"eventType": 2, "imageName": "ev.png", "pageNumber": 3, "url": "https://x"},
                                     {"eventType": "2", "imageName": 4}])";
    BannerListModel::inst().parse(json(banners));
    // The same reply is parsed twice because appended banners would give four rows, not two.
    BannerListModel::inst().parse(json(banners));
    ASSERT_EQ(BannerListModel::inst().banners.size(), 2u);
    EXPECT_EQ(BannerListModel::inst().banners[0].url, "https://x");
    EXPECT_EQ(BannerListModel::inst().banners[1].eventType, 0);
    EXPECT_EQ(BannerListModel::inst().banners[1].imageName, "");

    MainBannerModel& main = MainBannerModel::inst();
    main.parse(json(banners));
    EXPECT_EQ(main.banners.size(), 2u);
    EXPECT_EQ(main.banners[0].pageNumber, 3);
    // This time is not in the reply; parse() stamps it on the model when the banners arrive.
    EXPECT_EQ(main.receivedTime, 1700000000);
}

}  // namespace
