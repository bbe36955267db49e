/*
 * Checks the party calls from both ends. The handler tests pass parsed replies straight to
 * DefaultCallBack and read the party models, while the sender tests change a seat through
 * UserInfo, run a frame so the request goes out, then deliver a reply to it. Seats are counted
 * from 0 in the holdings and models but from 1 in requests and replies, so each expected position
 * is one above its index. The sender's starting seats have to be laid before it is installed.
 */
#include <string>

#include "data/Card.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/CardListModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/PartyModels.h"
#include "data/model/SetEffectList.h"
#include "frame/GameData.h"
#include "net/HttpRequest/HttpRequestParty.h"
#include "tests/Classes/net/calls_raid_social_pvp/RaidSocialPvpFixture.h"
#include "tests/support/OneCardRecord.h"

namespace raidsocialpvptest {
namespace {

constexpr const char* kSuffix = "&version=VER 2.0.4&res_ver=0";
constexpr const char* kOneQuestEffect = R"("setEffect":{"quest":[{"key":1}]})";

using PartyHandlersTest = RaidSocialPvpFixture;

// A position outside 1 to 4 writes no quest seat: "pos" 5 leaves keys and ids as they were, while
// "pos" 4 writes index 3.
TEST_F(PartyHandlersTest, SeatRepliesWriteOnlySeatsWithinTheParty) {
    QuestParty& quest = QuestParty::inst();
    quest.keys = {"a", "b", "c", "d"};
    quest.ids = {1, 2, 3, 4};
    handlers().partySetQuest(
        "", parsed(std::string(R"({"pos":5,"cardKey":"x","cardId":9,)") + kOneQuestEffect + "}"));
    EXPECT_EQ(quest.keys, (std::array<std::string, 4>{"a", "b", "c", "d"}));
    EXPECT_EQ(SetEffectList::inst().quest.size(), 1u);  // taken even so
    // Without a "cardId" the seat's id becomes 0; the old 4 must not stay beside the new key "x".
    handlers().partySetQuest("", parsed(R"({"pos":4,"cardKey":"x"})"));
    EXPECT_EQ(quest.keys[3], "x");
    EXPECT_EQ(quest.ids[3], 0);
    handlers().partyRemoveQuest("", parsed(R"({"pos":2})"));
    EXPECT_EQ(quest.keys, (std::array<std::string, 4>{"a", "", "c", "x"}));
    EXPECT_EQ(quest.ids, (std::array<int, 4>{1, 0, 3, 0}));

    BattleParty& battle = BattleParty::inst();
    battle.keys[7] = "h";
    handlers().partySetBattle("", parsed(R"({"pos":9,"cardKey":"y"})"));
    // The position is sent as text here, and "8" does not count as seat 8, so index 7 keeps "h".
    handlers().partyRemoveBattle("", parsed(R"({"pos":"8"})"));
    EXPECT_EQ(battle.keys[7], "h");
    handlers().partySetHellgate("", parsed(R"({"pos":8,"cardKey":"z"})"));
    EXPECT_EQ(HellgateParty::inst().keys[7], "z");
}

TEST_F(PartyHandlersTest, WholePartyRepliesReplaceTheModelAndErrorsLeaveIt) {
    BattleParty& battle = BattleParty::inst();
    // A starting force other than 0 shows that the swap reply, which has no "force", sets it to 0
    // instead of keeping 300.
    battle.force = 300;
    handlers().partySwapBattle("",
                               parsed(R"({"party":{"slot":["b","a"]},"setEffect":{"battle":[{"key":2}]}})"));
    EXPECT_EQ(battle.keys[0], "b");
    EXPECT_EQ(battle.keys[2], "");
    EXPECT_EQ(battle.force, 0);
    EXPECT_TRUE(SetEffectList::inst().battle.empty());  // a swap takes no set effects
    handlers().partySetBattleAll(
        "", parsed(R"({"party":{"slot":["c"],"force":70},"setEffect":{"battle":[{"key":2}]}})"));
    EXPECT_EQ(battle.force, 70);
    EXPECT_EQ(SetEffectList::inst().battle.size(), 1u);

    // With an error code the party in the data is ignored: the first seat stays "c" and a dialog
    // opens.
    handlers().partySwapBattle("9", parsed(R"({"party":{"slot":["q"],"force":1}})"));
    EXPECT_EQ(battle.keys[0], "c");
    EXPECT_NE(topDialog(), nullptr);
}

class PartySeatSenderTest : public RaidSocialPvpFixture {
  protected:
    void SetUp() override {
        RaidSocialPvpFixture::SetUp();
        krvtest::loadOneCardRecord();
        LoginInfoModel::inst().key = "LK";
        for (const char* key : {"a", "b"}) {
            CardModel record;
            record.key = key;
            record.cardId = 1;
            record.force = 10;
            // The same record goes into the list model and, as a card, into the holdings, so
            // card(key) has something to find.
            CardListModel::inst().cards.emplace(key, record);
            holdings()->addCard(KRV::Card::createFromRecord(record));
        }
        // Starting seats are b at index 0 and a at index 2, which makes moving a to index 0 a
        // swap.
        holdings()->setBattlePartyWithoutNetwork(0, card("b"));
        holdings()->setBattlePartyWithoutNetwork(2, card("a"));
        HttpRequest::Party::installSeatSender();
    }
    static KRV::UserInfo* holdings() { return KRV::UserInfo::instance(); }
    static KRV::Card* card(const std::string& key) { return holdings()->getCardByKey(key); }
    // Replies to the request sent last, so an earlier one can't be answered this way once another
    // has gone out.
    void answer(const std::string& reply) {
        deliver(host_.lastSent().id, reply);
        frame();
    }
};

TEST_F(PartySeatSenderTest, ASeatChangeTheServerRefusesIsTakenBack) {
    // Card a already sits at index 2, so the change goes out as a swap of positions 1 and 3. The
    // holdings show it at once, before any frame or reply.
    holdings()->setBattleParty(0, card("a"));
    EXPECT_EQ(holdings()->getBattleParty(0), card("a"));
    frame();
    EXPECT_EQ(host_.lastSent().path, "/vobrkdnn11/vobrkparty/party_swapbattle");
    EXPECT_EQ(host_.lastSent().body,
              std::string("loginKey=LK&goanftlfgdj_pos1=1&goanftlfgdj_pos2=3") + kSuffix);
    EXPECT_EQ(HttpRequest::Party::pendingSeatChanges(), 1u);

    // A refusal has to restore both seats of the swap, in the holdings and in BattleParty alike,
    // and clear the pending change.
    answer(R"({"error":"7","data":{}})");
    EXPECT_EQ(holdings()->getBattleParty(0), card("b"));
    EXPECT_EQ(holdings()->getBattleParty(2), card("a"));
    EXPECT_EQ(BattleParty::inst().keys[0], "b");
    EXPECT_EQ(BattleParty::inst().keys[2], "a");
    EXPECT_NE(topDialog(), nullptr);
    EXPECT_EQ(HttpRequest::Party::pendingSeatChanges(), 0u);
}

TEST_F(PartySeatSenderTest, AnAcceptedSeatChangeKeepsTheNewSeat) {
    holdings()->setQuestParty(1, card("b"));
    frame();
    EXPECT_EQ(host_.lastSent().path, "/vobrkdnn11/vobrkparty/party_setquest");
    EXPECT_EQ(host_.lastSent().body,
              std::string("loginKey=LK&goanftlfgdj_pos=2&goanftlfgdj_cardKey=b") + kSuffix);
    answer(R"({"error":"","data":{"pos":2,"cardKey":"b","cardId":1}})");
    EXPECT_EQ(holdings()->getQuestParty(1), card("b"));
    EXPECT_EQ(QuestParty::inst().ids[1], 1);

    // A null card empties the seat and goes out as a remove request; index 4 is answered as "pos"
    // 5.
    holdings()->setHellGateParty(4, nullptr);
    frame();
    EXPECT_EQ(host_.lastSent().path, "/vobrkdnn11/vobrkparty/party_removehellgate");
    answer(R"({"error":"","data":{"pos":5}})");
    EXPECT_EQ(HttpRequest::Party::pendingSeatChanges(), 0u);
}

}  // namespace
}  // namespace raidsocialpvptest
