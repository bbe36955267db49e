/*
 * Checks how friend, request and trade replies become keyed maps, fixed arrays and lists. The
 * friend and request tests settle which entry wins on a repeated key and what a shorter second
 * reply leaves in place. The trade tests show that one itemValue field is read as a card key or an
 * amount according to itemType, and that a trade slot holds a usable card only while CardListModel
 * has it.
 */
#include "data/model/CardListModel.h"
#include "data/model/FriendListModel.h"
#include "data/model/FriendRequestListModel.h"
#include "data/model/TradeListModels.h"

#include "../model/ModelTestSupport.h"

namespace {

using modeltest::json;

class FriendTradeModelTest : public modeltest::ModelTest {};

TEST_F(FriendTradeModelTest, FriendsAreKeyedByKeyOrFriendCodeAndTheFirstStays) {
    FriendListModel& friends = FriendListModel::inst();
    // The map key is the entry's key, or its friend code when the key is empty or absent. Ann is
    // thus filed under FC1 and Bob under K2, the second K2 entry is dropped, and Cy, whose code is
    // a number, ends up under the empty string. Four entries give three friends.
    friends.parse(json(R"([
        {"nick": "Ann", "key": "", "frCode": "FC1", "level": 30, "didUseLike": true, "slot": [1, 2, 3, 4, 5],
         "battleWin": 7, "battleLose": 2, "battleForce": 900, "didHelpQuest": true, "loginTime": "t1"},
        {"nick": "Bob", "key": "K2", "frCode": "FC2", "slot": [9, "x"]},
        {"nick": "Bob-again", "key": "K2"},
        {"nick": "Cy", "frCode": 5}
    ])"));
    ASSERT_EQ(friends.friends.size(), 3u);
    const FriendModel* ann = friends.findFriend("FC1");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->nick, "Ann");
    // Only four slots exist, so the fifth number is left out. Bob's shorter, partly mistyped slot
    // list is padded with zeros, as his record is new.
    EXPECT_EQ(ann->slot, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(ann->didUseLike);
    EXPECT_TRUE(ann->didHelpQuest);
    EXPECT_EQ(ann->battleForce, 900);
    EXPECT_EQ(ann->loginTime, "t1");
    ASSERT_NE(friends.findFriend("K2"), nullptr);
    EXPECT_EQ(friends.findFriend("K2")->nick, "Bob");
    EXPECT_EQ(friends.findFriend("K2")->slot, (std::array<int, 4>{9, 0, 0, 0}));
    EXPECT_NE(friends.findFriend(""), nullptr);  // neither key nor a text code
    EXPECT_EQ(friends.findFriend("nobody"), nullptr);

    HeartListModel::inst().parse(json(R"([{"nick": "Ann", "frCode": "FC1"}])"));
    EXPECT_EQ(HeartListModel::inst().friends.count("FC1"), 1u);
    // A reply that is not an array still replaces the list, leaving it empty.
    friends.parse(json("5"));
    EXPECT_TRUE(friends.friends.empty());
}

TEST_F(FriendTradeModelTest, LookedUpUserKeepsPartyEntriesTheReplyLacks) {
    RankingUserInfoModel& user = RankingUserInfoModel::inst();
    user.parse(json(R"({"nick": "Zed", "key": "K9", "slot": [1, 2, 3, 4]})"));
    // The same object is parsed again, so a slot array of one changes place 0 and leaves 2, 3, 4
    // from the earlier reply. The other fields do not behave this way: once the key is missing, it
    // reads as empty.
    user.parse(json(R"({"nick": "Zed", "key": "K9", "slot": [5]})"));
    EXPECT_EQ(user.slot, (std::array<int, 4>{5, 2, 3, 4}));
    user.parse(json(R"({"nick": "Zed"})"));
    EXPECT_EQ(user.slot, (std::array<int, 4>{5, 2, 3, 4}));
    EXPECT_EQ(user.key, "");
}

TEST_F(FriendTradeModelTest, RequestsAreKeyedByFriendCode) {
    FriendRequestListModel& requests = FriendRequestListModel::inst();
    requests.parse(
        json(R"([{"frCode": "A", "level": 3, "nick": "first", "leaderCard": 1004, "codeFriend": true},
                            {"frCode": "A", "nick": "second"}, {"frCode": "B", "leaderCard": "12"}])"));
    // The size is checked before the lookups below because operator[] on a map adds a default
    // entry for a missing key, which would hide a lost request.
    ASSERT_EQ(requests.requests.size(), 2u);
    EXPECT_EQ(requests.requests["A"].nick, "first");
    EXPECT_EQ(requests.requests["A"].leaderCard, 1004);
    EXPECT_TRUE(requests.requests["A"].codeFriend);
    EXPECT_EQ(requests.requests["B"].leaderCard, 0);
}

TEST_F(FriendTradeModelTest, CodeFriendStateChangesOnlyTheEntriesItNames) {
    CodeFriendRewardInfoListModel& rewards = CodeFriendRewardInfoListModel::inst();
    // Seeded in a place the reply does not reach, as its state array has two entries. The 77 must
    // be there afterwards.
    rewards.rewards[2].cardId = 77;
    rewards.parse(
        json(R"({"state": [{"cardId": 1, "rewardId": 2, "count": 3, "received": true, "clear": true},
                                     {"count": 5}], "codeFriendCount": 4})"));
    // Entries are placed by their position in the array, not by rewardId: the first one has
    // rewardId 2 yet lands in place 0.
    EXPECT_EQ(rewards.rewards[0].rewardId, 2);
    EXPECT_TRUE(rewards.rewards[0].received);
    EXPECT_EQ(rewards.rewards[1].count, 5);
    EXPECT_EQ(rewards.rewards[1].cardId, 0);
    EXPECT_EQ(rewards.rewards[2].cardId, 77);
    EXPECT_EQ(rewards.codeFriendCount, 4);
    rewards.parse(json(R"({"state": [{"cardId": "9"}]})"));
    EXPECT_EQ(rewards.rewards[0].cardId, 0);  // present with the wrong type: default
    // Merging works per field inside an entry too. The last reply names only cardId, so rewardId
    // keeps the 2 from the reply before.
    EXPECT_EQ(rewards.rewards[0].rewardId, 2);
    EXPECT_EQ(rewards.codeFriendCount, 4);
}

TEST_F(FriendTradeModelTest, TradeOfferFollowsTheItemType) {
    // Each row pairs a record with the offer it must give. Types 3 and 5 take a number as the
    // amount, and type 1 takes text as the card key. A value of the wrong kind for its type, or a
    // type such as 2, leaves both at their defaults.
    const struct {
        const char* record;
        const char* cardKey;
        int amount;
    } cases[] = {
        {R"({"itemType": 3, "itemValue": 500})", "", 500},    {R"({"itemType": 5, "itemValue": 20})", "", 20},
        {R"({"itemType": 1, "itemValue": "c-7"})", "c-7", 0}, {R"({"itemType": 1, "itemValue": 7})", "", 0},
        {R"({"itemType": 3, "itemValue": "500"})", "", 0},    {R"({"itemType": 2, "itemValue": 500})", "", 0},
    };
    for (const auto& c : cases) {
        TradeRequestInfoModel request;
        request.parse(json(c.record));
        // The record is printed on failure, since the loop would otherwise not show which row
        // broke.
        EXPECT_EQ(request.offer.cardKey, c.cardKey) << c.record;
        EXPECT_EQ(request.offer.amount, c.amount) << c.record;
        // A trade result must read its amount by the same rule as a request, so both run over the
        // same rows.
        TradeResultInfoModel result;
        result.parse(json(c.record));
        EXPECT_EQ(result.offer.amount, c.amount) << c.record;
    }
}

TEST_F(FriendTradeModelTest, TradeListsAreReplaced) {
    TradeAcceptListModel& accepts = TradeAcceptListModel::inst();
    accepts.parse(json(R"([{"seq": 4, "friendCode": "F", "friendNick": "N", "myCard": "c-1", "myCardId": 1004,
                           "pos": 2, "itemType": 1, "itemValue": "c-9", "itemCardId": 1009, "friendSeq": 8}])"));
    ASSERT_EQ(accepts.list.size(), 1u);
    EXPECT_EQ(accepts.list[0].myCard, "c-1");
    EXPECT_EQ(accepts.list[0].offer.cardKey, "c-9");
    EXPECT_EQ(accepts.list[0].friendSeq, 8);
    TradeFriendListModel::inst().parse(json(R"([{"cardId": 3, "card": "k", "frCode": "F", "nick": "N",
                                                 "msg": "hi", "pos": 1}, {"cardId": "3"}])"));
    ASSERT_EQ(TradeFriendListModel::inst().list.size(), 2u);
    EXPECT_EQ(TradeFriendListModel::inst().list[0].msg, "hi");
    EXPECT_EQ(TradeFriendListModel::inst().list[1].cardId, 0);
    // An object is not a list, so it clears the earlier entries just as an empty array would.
    accepts.parse(json("{}"));
    EXPECT_TRUE(accepts.list.empty());
}

TEST_F(FriendTradeModelTest, TradeSlotsFollowTheCardList) {
    // The card list is filled first because a trade slot stores only a card's key, and slotCard
    // finds nothing unless CardListModel has a card under it.
    CardListModel::inst().parse(json(R"([{"key": "c-1", "cardId": 1004}, {"key": "c-2", "cardId": 1005}])"));
    TradeMyListModel& mine = TradeMyListModel::inst();
    mine.parse(json(R"({"slot": ["c-1", "gone", "", "c-2"], "msg": ["hello", 5], "acceptCount": 2,
                        "requestCount": 1})"));
    ASSERT_NE(mine.slotCard(0), nullptr);
    EXPECT_EQ(mine.slotCard(0)->cardId, 1004);
    EXPECT_EQ(mine.slotCard(1), nullptr);
    EXPECT_EQ(mine.slotCard(2), nullptr);
    // "c-2" is in the card list, so the null comes from the index: there are three slots, 0 to 2,
    // and the fourth key is ignored. An unknown key, an empty key and a negative index also give
    // null.
    EXPECT_EQ(mine.slotCard(3), nullptr);
    EXPECT_EQ(mine.slotCard(-1), nullptr);
    EXPECT_EQ(mine.msg, (std::array<std::string, 3>{"hello", "", ""}));
    EXPECT_EQ(mine.acceptCount, 2);

    // Rebuilding the card list without the card leaves no dangling slot.
    CardListModel::inst().parse(json(R"([{"key": "c-2"}])"));
    EXPECT_EQ(mine.slotCard(0), nullptr);
}

}  // namespace
