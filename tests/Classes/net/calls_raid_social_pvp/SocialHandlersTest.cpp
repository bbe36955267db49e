/*
 * Feeds hand-written JSON replies to the friend and trade reply handlers and checks what they
 * leave in the shared models. Each handler takes an error text, empty for success, and the parsed
 * reply. A held card exists twice, as a record in CardListModel and as a card in UserInfo; own()
 * makes both, and several trade tests check both sides. The models are singletons, so within a
 * test each reply builds on what the earlier ones left, and the order of the calls matters.
 */
#include <string>

#include "data/Card.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/CardListModel.h"
#include "data/model/FriendListModel.h"
#include "data/model/FriendRequestListModel.h"
#include "data/model/PartyModels.h"
#include "data/model/TradeListModels.h"
#include "frame/GameData.h"
#include "platform/engine/scene/Scene.h"
#include "tests/Classes/net/calls_raid_social_pvp/RaidSocialPvpFixture.h"
#include "tests/Classes/ui/LogCapture.h"
#include "tests/support/OneCardRecord.h"

namespace raidsocialpvptest {
namespace {

class SocialHandlersTest : public RaidSocialPvpFixture {
  protected:
    void SetUp() override {
        RaidSocialPvpFixture::SetUp();
        // The cards made by own() and the card in the accepted trade use cardId 1, so the master
        // record has to be loaded before a test creates one.
        krvtest::loadOneCardRecord();
    }
    // A card in the card list and in the holdings.
    static void own(const std::string& key, int force = 10) {
        CardModel record;
        record.key = key;
        record.cardId = 1;
        record.force = force;
        // emplace leaves an existing record alone, so a second call with the same key would not
        // change the force in the card list.
        CardListModel::inst().cards.emplace(key, record);
        KRV::UserInfo::instance()->addCard(KRV::Card::createFromRecord(record));
    }
    static bool held(const std::string& key) { return CardListModel::inst().cards.count(key) != 0; }
    // True only when the list record and the held card are both marked. The key must be in the
    // card list, because at() throws for an unknown one.
    static bool onOffer(const std::string& key) {
        const KRV::Card* card = KRV::UserInfo::instance()->getCardByKey(key);
        return CardListModel::inst().cards.at(key).trade && card != nullptr && card->trade;
    }
};

TEST_F(SocialHandlersTest, HeartsMarkTheFriendAndEmptyTheHeartsReceived) {
    // A null likeAllTime reads as an empty text, and a codeFriendCount sent as the text "4" reads
    // as 0, because numbers in texts are not converted.
    handlers().friendGetList("", parsed(R"({"friendList":[{"key":"f1","nick":"A"},{"key":"f2"},{"key":"f3"}],
                                            "likeAllTime":null,"codeFriendCount":"4","userInfo":{"heart":6}})"));
    FriendListModel& friends = FriendListModel::inst();
    EXPECT_EQ(friends.likeAllTime, "");
    EXPECT_EQ(friends.codeFriendCount, 0);
    EXPECT_EQ(AccountModel::inst().heart, 6);
    handlers().friendHeartList("", parsed(R"({"list":[{"key":"f1"},{"key":"f2"}]})"));

    handlers().friendLike("", parsed(R"({"friendCode":"f1"})"));
    // A code that is not in the friend list must not create an entry, which is why the size is
    // still 3 below.
    handlers().friendLike("", parsed(R"({"friendCode":"stranger"})"));
    EXPECT_TRUE(friends.friends.at("f1").didUseLike);
    EXPECT_FALSE(friends.friends.at("f2").didUseLike);
    EXPECT_EQ(friends.friends.size(), 3u);
    EXPECT_EQ(HeartListModel::inst().friends.count("f1"), 0u);
    // Two hearts were received, from f1 and f2. Liking f1 took its heart out, so f2's is left.
    EXPECT_EQ(HeartListModel::inst().friends.size(), 1u);

    handlers().friendLikeAll("5", parsed(R"({"likeAllTime":"2014-05-13 10:00:00"})"));
    EXPECT_EQ(friends.likeAllTime, "");  // an error changes nothing
    handlers().friendLikeAll("", parsed(R"({"likeAllTime":"2014-05-13 10:00:00"})"));
    EXPECT_EQ(friends.likeAllTime, "2014-05-13 10:00:00");
    for (const auto& entry : friends.friends) EXPECT_TRUE(entry.second.didUseLike) << entry.first;
    EXPECT_TRUE(HeartListModel::inst().friends.empty());

    // The list mixes a friend, a number and an unknown code. The last two are skipped without
    // stopping the handler or adding a friend.
    handlers().friendQuestHelpList("", parsed(R"({"list":["f3", 4, "nobody"]})"));
    EXPECT_TRUE(friends.friends.at("f3").didHelpQuest);
    EXPECT_FALSE(friends.friends.at("f1").didHelpQuest);
    handlers().friendFarewell("", parsed(R"({"friendCode":"f2"})"));
    EXPECT_EQ(friends.friends.count("f2"), 0u);
}

TEST_F(SocialHandlersTest, WithdrawingAnOfferGivesItsPriceBack) {
    own("offered");
    CardListModel::inst().cards.at("offered").trade = true;
    KRV::UserInfo::instance()->getCardByKey("offered")->trade = true;
    AccountModel::inst().money = 1000;
    AccountModel::inst().cash = 20;
    // The itemType decides what comes back: 3 adds to money (1000 + 500 = 1500), 5 adds to cash
    // (20 + 15 = 35), and 1 names a card by key and unlocks it. Type 9 gives nothing back, yet its
    // offer can still be withdrawn.
    handlers().tradeRequestList("", parsed(R"({"tradeList":[{"seq":1,"itemType":3,"itemValue":500},
        {"seq":2,"itemType":5,"itemValue":15},{"seq":3,"itemType":1,"itemValue":"offered"},
        {"seq":4,"itemType":9,"itemValue":7}]})"));
    auto& offers = TradeRequestListModel::inst().list;

    // An unknown seq removes no offer.
    handlers().tradeRemoveRequest("", parsed(R"({"seq":99})"));
    EXPECT_EQ(offers.size(), 4u);
    handlers().tradeRemoveRequest("", parsed(R"({"seq":1})"));
    EXPECT_EQ(AccountModel::inst().money, 1500);
    handlers().tradeRemoveRequest("", parsed(R"({"seq":2})"));
    EXPECT_EQ(AccountModel::inst().cash, 35);
    handlers().tradeRemoveRequest("", parsed(R"({"seq":3})"));
    EXPECT_FALSE(CardListModel::inst().cards.at("offered").trade);
    EXPECT_FALSE(KRV::UserInfo::instance()->getCardByKey("offered")->trade);
    handlers().tradeRemoveRequest("", parsed(R"({"seq":4})"));
    EXPECT_TRUE(offers.empty());
    EXPECT_EQ(AccountModel::inst().money, 1500);
}

TEST_F(SocialHandlersTest, WithdrawingAnOfferOfANegativeAmountLowersNothingAndIsLogged) {
    AccountModel::inst().money = 1000;
    AccountModel::inst().cash = 20;
    // The second amount is the smallest 32-bit integer, which has no positive counterpart in that
    // type, so a handler could not simply flip its sign.
    handlers().tradeRequestList("", parsed(R"({"tradeList":[{"seq":1,"itemType":3,"itemValue":-500},
        {"seq":2,"itemType":5,"itemValue":-2147483648}]})"));
    // Created after the list is loaded, so the captured text comes from the withdrawals.
    LogCapture log;
    handlers().tradeRemoveRequest("", parsed(R"({"seq":1})"));
    handlers().tradeRemoveRequest("", parsed(R"({"seq":2})"));
    EXPECT_EQ(AccountModel::inst().money, 1000);
    EXPECT_EQ(AccountModel::inst().cash, 20);
    EXPECT_TRUE(TradeRequestListModel::inst().list.empty());  // the withdrawn offers still go
    EXPECT_TRUE(log.contains("negative amount -500"));
}

TEST_F(SocialHandlersTest, SlotsAndOffersLockCardsTheyNameAndCountOffersEvenForUnknownCards) {
    own("c1");
    // Positions in the replies count from 1 and slotKeys from 0, so pos 2 fills slotKeys[1].
    handlers().tradeAdd("", parsed(R"({"pos":2,"cardKey":"c1"})"));
    TradeMyListModel& mine = TradeMyListModel::inst();
    EXPECT_EQ(mine.slotKeys[1], "c1");
    EXPECT_TRUE(onOffer("c1"));
    // Four replies that must fill no slot: positions 4 and 0 lie outside 1 to 3, and the other two
    // name a card that is not held and an empty key.
    for (const char* reply : {R"({"pos":4,"cardKey":"c1"})", R"({"pos":0,"cardKey":"c1"})",
                              R"({"pos":1,"cardKey":"not held"})", R"({"pos":1,"cardKey":""})"}) {
        handlers().tradeAdd("", parsed(reply));
    }
    EXPECT_EQ(mine.slotKeys[0], "");
    EXPECT_EQ(mine.slotKeys[2], "");

    handlers().tradeRemove("", parsed(R"({"pos":2})"));
    EXPECT_EQ(mine.slotKeys[1], "");
    EXPECT_FALSE(onOffer("c1"));

    // No such card is held, so nothing is locked, but the request still counts. With c1, the gem
    // and the money request that makes 4; the later reply with an error adds none.
    handlers().tradeRequestByCard("", parsed(R"({"cardKey":"gone"})"));
    handlers().tradeRequestByCard("", parsed(R"({"cardKey":"c1"})"));
    EXPECT_TRUE(onOffer("c1"));
    handlers().tradeRequestByGem("", parsed(R"({"gem":12})"));
    handlers().tradeRequestByMoney("", parsed(R"({})"));
    EXPECT_EQ(mine.requestCount, 4);
    EXPECT_EQ(AccountModel::inst().cash, 12);
    EXPECT_EQ(AccountModel::inst().money, 0);
    handlers().tradeRequestByGem("1", parsed(R"({"gem":99})"));
    EXPECT_EQ(AccountModel::inst().cash, 12);
    EXPECT_EQ(mine.requestCount, 4);
}

TEST_F(SocialHandlersTest, AnAcceptedTradeTakesTheCardOutOfEveryPartyAndItsSlot) {
    own("mine", 40);
    own("other", 25);
    KRV::UserInfo* holdings = KRV::UserInfo::instance();
    // The same card goes into a quest slot and a battle slot, with another card beside it in the
    // battle party, so the test can tell clearing one slot from clearing the whole party.
    holdings->setQuestPartyWithoutNetwork(0, holdings->getCardByKey("mine"));
    holdings->setBattlePartyWithoutNetwork(2, holdings->getCardByKey("mine"));
    holdings->setBattlePartyWithoutNetwork(3, holdings->getCardByKey("other"));
    QuestParty::inst().force = 40;
    handlers().tradeAdd("", parsed(R"({"pos":3,"cardKey":"mine"})"));

    handlers().tradeAccept("",
                           parsed(R"({"card":{"key":"theirs","cardId":1},"cardKey":"mine","money":700})"));
    EXPECT_FALSE(held("mine"));
    EXPECT_EQ(holdings->getCardByKey("mine"), nullptr);
    EXPECT_EQ(QuestParty::inst().keys[0], "");
    // The traded card was the sole quest member, so the party force drops from 40 to 0.
    EXPECT_EQ(QuestParty::inst().force, 0);
    EXPECT_EQ(BattleParty::inst().keys[2], "");
    EXPECT_EQ(BattleParty::inst().keys[3], "other");
    // The party in the holdings must let go of the card too, or the slot would refer to a card
    // that is no longer held.
    EXPECT_EQ(holdings->getQuestParty(0), nullptr);
    EXPECT_EQ(TradeMyListModel::inst().slotKeys[2], "");
    ASSERT_TRUE(held("theirs"));
    EXPECT_TRUE(CardListModel::inst().cards.at("theirs").isNew);
    EXPECT_EQ(AccountModel::inst().money, 700);
}

TEST_F(SocialHandlersTest, ConfirmationsRemoveTheResultAndSettleTheCards) {
    own("given");
    own("kept");
    CardListModel::inst().cards.at("kept").level = 9;
    CardListModel::inst().cards.at("kept").trade = true;
    // seq 5 appears twice. One confirmation takes out one entry, so the sizes go 3, 2, 1, 0 over
    // the three confirmations.
    handlers().tradeResultList("", parsed(R"({"tradeList":[{"seq":5},{"seq":6},{"seq":5}]})"));
    auto& results = TradeResultListModel::inst().list;

    handlers().tradeResultSuccessConfirm(
        "", parsed(R"({"seq":5,"oldCard":"given","card":{"key":"kept","level":1},"gem":3})"));
    EXPECT_EQ(results.size(), 2u);
    EXPECT_FALSE(held("given"));
    EXPECT_EQ(CardListModel::inst().cards.at("kept").level, 9);  // a card already held keeps its record
    EXPECT_EQ(AccountModel::inst().cash, 3);

    handlers().tradeResultFailConfirm("", parsed(R"({"seq":6,"card":"kept","money":50})"));
    EXPECT_EQ(results.size(), 1u);
    EXPECT_FALSE(CardListModel::inst().cards.at("kept").trade);
    EXPECT_EQ(AccountModel::inst().money, 50);
    // The result goes away even when the card it names is not held.
    handlers().tradeResultFailConfirm("", parsed(R"({"seq":5,"card":"not held"})"));
    EXPECT_TRUE(results.empty());
}

// The invitation page words the outcome itself; the handler only updates the list.
TEST_F(SocialHandlersTest, ADenyOnlyRemovesTheRequest) {
    handlers().acceptGetList(
        "", parsed(R"({"list":[{"frCode":"r1","nick":"Bo %d"},{"frCode":"r2","nick":"Cy"}]})"));
    auto& requests = FriendRequestListModel::inst().requests;
    ASSERT_EQ(requests.size(), 2u);

    // The list sends the code as frCode and the denial as friendCode; both hold the same value,
    // which is the key of the requests map.
    handlers().acceptDeny("", parsed(R"({"friendCode":"r2"})"));
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(requests.count("r2"), 0u);
    EXPECT_EQ(requests.count("r1"), 1u);
}

}  // namespace
}  // namespace raidsocialpvptest
