/*
 * Feeds friend battle results to BattleResultModel and checks how a single parse spreads over
 * several singletons: the result itself, the account, the battle totals and the card slots of both
 * sides. One test covers a full reply, with one party too long and one too short for the slots.
 * The other sends a sparse, mistyped reply after a good one to show which values are reset and
 * which remain.
 */
#include <string>

#include "data/model/AccountModel.h"
#include "data/model/BattleResultModel.h"

#include "../model/ModelTestSupport.h"

namespace {

using modeltest::json;

class BattleResultModelTest : public modeltest::ModelTest {};

// Builds the text of a JSON array of cards with consecutive ids, so partyOf(2, 200) gives cards
// 200 and 201. The comma goes before each card except the first, which keeps the text valid for
// one card and yields "[]" for none.
std::string partyOf(int cards, int firstId) {
    std::string party = "[";
    for (int i = 0; i < cards; ++i) {
        if (i) party += ",";
        party +=
            R"({"cardId": )" + std::to_string(firstId + i) + R"(, "battleSkill": 2, "atk": 10, "hp": 20})";
    }
    return party + "]";
}

TEST_F(BattleResultModelTest, ReadsTheFriendBattleResult) {
    const std::string reply = R"({"protectedMode": true, "rp": 35,
        "reward": {"card": {"key": "c-9", "cardId": 1009}, "medal": [3, 4], "money": 500},
        "myInfo": {"nick": "Hero", "level": 21, "heart": 4},
        "battleInfo": {"myCardCount": 5, "opCardCount": 4, "myOriginalHp": 900, "myTotalHp": 1000,
                       "myEndHp": 300, "myOriginalAtk": 80, "myTotalAtk": 90, "opOriginalHp": 800,
                       "opTotalHp": 850, "opEndhp": 0, "opOriginalAtk": 70, "opTotalAtk": 75, "opLevel": 19,
                       "win": 1, "opNick": "Rival"},
        "myCardInfo": {"party": )" +
                              partyOf(11, 100) + R"(},
        "opCardInfo": {"party": )" +
                              partyOf(2, 200) + "}}";
    // Seeded because the opponent's party has two cards, which fill slots 0 and 1. Slot 5 must
    // still hold 77 afterwards, showing that unused slots are not cleared.
    Battle_UserInfoModel::inst().opSlots[5].cardId = 77;
    BattleResultModel& result = BattleResultModel::inst();
    result.parse(json(reply));

    EXPECT_TRUE(result.protectedMode);
    EXPECT_EQ(result.rp, 35);
    // The reply gives one card object, not an array, and it is stored as a list of one.
    ASSERT_EQ(result.reward.cards.size(), 1u);
    EXPECT_EQ(result.reward.cards[0].cardId, 1009);
    EXPECT_EQ(result.reward.medals, (std::vector<int>{3, 4}));
    EXPECT_EQ(result.reward.money, 500);
    EXPECT_EQ(AccountModel::inst().nick, "Hero");
    EXPECT_EQ(AccountModel::inst().level, 21);

    const Battle_BattleInfoModel& totals = Battle_BattleInfoModel::inst();
    EXPECT_EQ(totals.myEndHp, 300);
    EXPECT_EQ(totals.opEndhp, 0);
    EXPECT_EQ(totals.opTotalAtk, 75);
    EXPECT_EQ(totals.win, 1);
    EXPECT_EQ(totals.opNick, "Rival");

    const Battle_UserInfoModel& parties = Battle_UserInfoModel::inst();
    // Eleven cards fill the eight slots.
    EXPECT_EQ(parties.mySlots[7].cardId, 107);
    EXPECT_EQ(parties.mySlots[7].battleSkill, 2);
    // The side comes from the block the party was in: 0 for myCardInfo, 1 for opCardInfo.
    EXPECT_EQ(parties.mySlots[0].side, 0);
    EXPECT_EQ(parties.opSlots[1].cardId, 201);
    EXPECT_EQ(parties.opSlots[1].side, 1);
    EXPECT_EQ(parties.opSlots[5].cardId, 77);
}

TEST_F(BattleResultModelTest, MissingAndMistypedMembersKeepTheTotals) {
    BattleResultModel& result = BattleResultModel::inst();
    result.parse(json(R"({"battleInfo": {"win": 1, "opNick": "Rival"}, "myInfo": {"nick": "Hero"}})"));
    // rp and protectedMode are reset when mistyped, as the number 1 is not accepted for a boolean
    // nor "35" for a number. battleInfo is absent, so the totals below stay.
    result.parse(json(R"({"protectedMode": 1, "rp": "35", "reward": 3, "myInfo": "x",
                          "myCardInfo": {"party": {"cardId": 1}}})"));
    EXPECT_FALSE(result.protectedMode);
    EXPECT_EQ(result.rp, 0);
    EXPECT_EQ(Battle_BattleInfoModel::inst().win, 1);
    EXPECT_EQ(Battle_BattleInfoModel::inst().opNick, "Rival");
    EXPECT_EQ(AccountModel::inst().nick, "Hero");
    // The party is an object here, not an array, so its cardId of 1 reaches no slot.
    EXPECT_EQ(Battle_UserInfoModel::inst().mySlots[0].cardId, 0);
}

}  // namespace
