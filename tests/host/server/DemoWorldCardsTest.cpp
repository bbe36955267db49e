/*
 * Covers selling, fusing and seating cards in the world's built-in seed. SetUp logs in,
 * signedCall() adds that key to each request, and the tests then compare the replies with the live
 * state through owned() and questSeats(). Money, levels, seats and force limits are changed either
 * by calls or, to reach a special case, by writing to the state directly. Refusals are checked
 * together with the cards and seats they must leave alone.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "host/server/world/PartySets.h"
#include "tests/support/JsonFile.h"

namespace {

using krvserver::DemoWorld;
using krvserver::FormBody;

// The built-in seed: card-0001 to card-0003 in the quest party, card-0004 outside it.
class DemoWorldCardsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        loginKey_ = call("account", "account_login",
                         "fhrmdlsgkwk_accountKey=" +
                             std::string(DemoWorld::kSeedAccountKey))["data"]["loginInfo"]["key"]
                        .asString();
        ASSERT_FALSE(loginKey_.empty());
    }

    Json::Value call(const std::string& module, const std::string& action, const std::string& body) {
        const auto reply = world_.handle("/vobrkdnn11/vobrk" + module + "/" + action, FormBody::parse(body));
        // Records a path that the world does not handle; the null value returned below then lets
        // the test carry on to its own checks.
        EXPECT_TRUE(reply.has_value()) << action;
        return reply ? krvtest::parseJson(*reply) : Json::Value();
    }
    // Puts the ampersand in itself, so the body starts with a bare name.
    Json::Value signedCall(const std::string& module, const std::string& action, const std::string& body) {
        return call(module, action, "loginKey=" + loginKey_ + "&" + body);
    }

    // The pointer leads into the live card list, so use it before the next call that removes or
    // adds cards; nullptr means the card is not owned.
    const Json::Value* owned(const std::string& key) const {
        for (const Json::Value& card : world_.state().cards["cardList"])
            if (card["key"].asString() == key) return &card;
        return nullptr;
    }
    const Json::Value& questSeats() const { return world_.state().parties["questParty"]["party"]["slot"]; }

    // Adds free cards straight to the list, seated in no party, with ids from 5 upwards. Their
    // keys run from extra-0, so a second call in one test would repeat them.
    void giveCards(int count) {
        for (int i = 0; i < count; ++i) {
            Json::Value card(Json::objectValue);
            card["key"] = "extra-" + std::to_string(i);
            card["cardId"] = 5 + i;
            card["level"] = 1;
            card["force"] = 1;
            world_.state().cards["cardList"].append(card);
        }
    }

    DemoWorld world_;
    std::string loginKey_;
};

TEST_F(DemoWorldCardsTest, SaleRemovesTheCardAndPaysItsPrice) {
    // Both numbers are copied before the sale, because afterwards the card and its price are gone.
    const int money = world_.state().profile["money"].asInt();
    const int price = (*owned("card-0004"))["price"].asInt();
    const Json::Value reply = signedCall("card", "card_sell", "goanftlfgdj_cardKey=card-0004");
    EXPECT_EQ(reply["error"].asString(), "");
    // Despite its name, this field of the reply carries the card's key; the seat calls below use
    // cardId for the number.
    EXPECT_EQ(reply["data"]["cardId"].asString(), "card-0004");
    EXPECT_EQ(reply["data"]["money"].asInt(), money + price);
    EXPECT_EQ(owned("card-0004"), nullptr);
    // A party card, an unknown card, no session: refused, nothing changes.
    for (const std::string body : {"goanftlfgdj_cardKey=card-0001", "goanftlfgdj_cardKey=nope"})
        EXPECT_EQ(signedCall("card", "card_sell", body)["error"].asString(), "1") << body;
    EXPECT_EQ(call("card", "card_sell", "loginKey=stale&goanftlfgdj_cardKey=card-0002")["error"].asString(),
              "2");
    EXPECT_NE(owned("card-0001"), nullptr);
}

TEST_F(DemoWorldCardsTest, FusionGrowsTheMainCardTwoLevelsForFourMaterials) {
    giveCards(4);
    const Json::Value reply = signedCall(
        "fusion", "fusion_card",
        "goanftlfgdj_mainCardKey=card-0004&goanftlfgdj_subCardKey1=extra-0&goanftlfgdj_subCardKey2=extra-1"
        "&goanftlfgdj_subCardKey3=extra-2&goanftlfgdj_subCardKey4=extra-3");
    ASSERT_EQ(reply["error"].asString(), "");
    EXPECT_EQ(reply["data"]["mainCard"]["key"].asString(), "card-0004");
    // Four materials raise the card from level 1 to 3.
    EXPECT_EQ(reply["data"]["mainCard"]["level"].asInt(), 3);
    EXPECT_EQ(reply["data"]["subCardIdList"].size(), 4u);
    EXPECT_EQ((*owned("card-0004"))["level"].asInt(), 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(owned("extra-" + std::to_string(i)), nullptr);
    // Ties the reply to the stored money without fixing what a fusion costs.
    EXPECT_EQ(reply["data"]["money"].asInt(), world_.state().profile["money"].asInt());
}

TEST_F(DemoWorldCardsTest, FusionRefusesMaterialsItMustNotEat) {
    giveCards(1);
    const std::string main = "goanftlfgdj_mainCardKey=card-0004";
    // In turn: no material, the main card itself, a card seated in the quest party, an unknown
    // key, and one card listed twice. The last must be caught before removal, since extra-0 exists
    // and would pass if each key were looked up alone.
    for (const std::string materials : {"", "&goanftlfgdj_subCardKey1=card-0004",
                                        "&goanftlfgdj_subCardKey1=card-0001", "&goanftlfgdj_subCardKey1=gone",
                                        "&goanftlfgdj_subCardKey1=extra-0&goanftlfgdj_subCardKey2=extra-0"}) {
        EXPECT_EQ(signedCall("fusion", "fusion_card", main + materials)["error"].asString(), "1")
            << materials;
    }
    EXPECT_NE(owned("extra-0"), nullptr);
    EXPECT_EQ((*owned("card-0004"))["level"].asInt(), 1);
}

TEST_F(DemoWorldCardsTest, QuestSeatsAreSetAndEmptied) {
    Json::Value reply = signedCall("party", "party_removequest", "goanftlfgdj_pos=3");
    EXPECT_EQ(reply["error"].asString(), "");
    EXPECT_EQ(reply["data"]["pos"].asInt(), 3);
    // Positions in calls count from 1 and the slots from 0, so position 3 is slot 2.
    EXPECT_EQ(questSeats()[2].asString(), "");
    reply = signedCall("party", "party_setquest", "goanftlfgdj_pos=1&goanftlfgdj_cardKey=card-0004");
    EXPECT_EQ(reply["error"].asString(), "");
    EXPECT_EQ(reply["data"]["cardKey"].asString(), "card-0004");
    EXPECT_EQ(reply["data"]["cardId"].asInt(), 4);
    EXPECT_EQ(questSeats()[0].asString(), "card-0004");
    // The ids run beside the slots and must change with them; the set effects are judged by card
    // ids.
    EXPECT_EQ(world_.state().parties["questParty"]["party"]["ids"][0].asInt(), 4);
    // A seat outside the party, a card already seated or not owned: refused.
    for (const std::string body :
         {"goanftlfgdj_pos=5&goanftlfgdj_cardKey=card-0003",
          "goanftlfgdj_pos=3&goanftlfgdj_cardKey=card-0002", "goanftlfgdj_pos=3&goanftlfgdj_cardKey=nope"})
        EXPECT_EQ(signedCall("party", "party_setquest", body)["error"].asString(), "1") << body;
    // Position 0 lies below the first seat, and taken as an index it would become -1.
    EXPECT_EQ(signedCall("party", "party_removequest", "goanftlfgdj_pos=0")["error"].asString(), "1");
}

TEST_F(DemoWorldCardsTest, EachPartyHasItsSeatSwapAndWholePartyCallsUnderItsForceLimit) {
    // A reference into the state and not a copy, so it shows the swap made by the call below.
    const Json::Value& hellgate = world_.state().parties["hellgateParty"]["party"];
    // A swap trades two seats and answers with the whole party.
    Json::Value reply = signedCall("party", "party_swaphellgate", "goanftlfgdj_pos1=1&goanftlfgdj_pos2=3");
    EXPECT_EQ(reply["error"].asString(), "");
    EXPECT_EQ(reply["data"]["party"]["slot"][0].asString(), "card-0003");
    EXPECT_EQ(hellgate["slot"][2].asString(), "card-0001");
    EXPECT_TRUE(reply["data"]["setEffect"]["hellgate"].isArray());
    // The battle party's seat calls, counted from 1.
    EXPECT_EQ(
        signedCall("party", "party_setbattle", "goanftlfgdj_pos=8&goanftlfgdj_cardKey=card-0004")["error"]
            .asString(),
        "");
    EXPECT_EQ(world_.state().parties["battleParty"]["party"]["slot"][7].asString(), "card-0004");
    EXPECT_EQ(signedCall("party", "party_removebattle", "goanftlfgdj_pos=8")["error"].asString(), "");
    // With card-0004 taken out again the force no longer includes it, which shows that removal
    // recomputes the sum.
    EXPECT_EQ(world_.state().parties["battleParty"]["party"]["force"].asInt(), 15);

    // Over the quest limit: refused, the seat unchanged.
    world_.state().profile["questForce"] = 15;
    // Seat 3 is emptied first. The card to be seated is then owned, not yet in this party and
    // given a valid seat, so the force limit is the one reason left to refuse it.
    EXPECT_EQ(signedCall("party", "party_removequest", "goanftlfgdj_pos=3")["error"].asString(), "");
    EXPECT_EQ(
        signedCall("party", "party_setquest", "goanftlfgdj_pos=3&goanftlfgdj_cardKey=card-0004")["error"]
            .asString(),
        "1");
    EXPECT_EQ(questSeats()[2].asString(), "");

    // The whole party at once: listed cards from the leader on, the rest emptied.
    world_.state().profile["questForce"] = 30;
    reply = signedCall("party", "party_setquestall",
                       "goanftlfgdj_cardKey1=card-0004&goanftlfgdj_cardKey2=card-0001");
    EXPECT_EQ(reply["error"].asString(), "");
    // The two listed cards weigh 11 together, well under the limit of 30.
    EXPECT_EQ(reply["data"]["party"]["force"].asInt(), 11);
    EXPECT_EQ(questSeats()[0].asString(), "card-0004");
    EXPECT_EQ(questSeats()[1].asString(), "card-0001");
    EXPECT_EQ(questSeats()[2].asString(), "");
    // An unknown card, a card twice, more cards than seats or a force over the limit: refused whole.
    for (const std::string body :
         {"goanftlfgdj_cardKey1=card-0001&goanftlfgdj_cardKey2=nope",
          "goanftlfgdj_cardKey1=card-0001&goanftlfgdj_cardKey2=card-0001",
          "goanftlfgdj_cardKey1=card-0001&goanftlfgdj_cardKey2=card-0002&goanftlfgdj_cardKey3=card-0003&"
          "goanftlfgdj_cardKey4=card-0004&goanftlfgdj_cardKey5=card-0001"}) {
        EXPECT_EQ(signedCall("party", "party_setquestall", body)["error"].asString(), "1") << body;
    }
    // One below the 11 that the same two cards weighed above, so the list accepted before is now
    // refused.
    world_.state().profile["questForce"] = 10;
    EXPECT_EQ(signedCall("party", "party_setquestall",
                         "goanftlfgdj_cardKey1=card-0004&goanftlfgdj_cardKey2=card-0001")["error"]
                  .asString(),
              "1");
    // The refused lists above began with card-0001, so card-0004 still leading shows that none of
    // them was partly applied.
    EXPECT_EQ(questSeats()[0].asString(), "card-0004");
}

TEST_F(DemoWorldCardsTest, ASetIsInForceWhenEachPairHasASeatedCard) {
    Json::Value sets(Json::arrayValue);
    // A pair holds two card ids and is met when either is seated. The category picks the party: 3
    // for quest, 4 for battle, 5 for all.
    const auto set = [&](int key, int category, Json::Value pairs) {
        Json::Value record(Json::objectValue);
        record["key"] = key, record["category"] = category, record["pairs"] = pairs;
        sets.append(record);
    };
    // Seated in the quest party: ids 1, 2, 3.
    set(1, 3, krvtest::parseJson("[[1, 0], [9, 2]]"));  // quest: the second pair by its second card
    set(2, 5, krvtest::parseJson("[[3, 0]]"));          // every party
    set(3, 3, krvtest::parseJson("[[1, 0], [4, 0]]"));  // card 4 is not seated
    set(4, 4, krvtest::parseJson("[[1, 0]]"));          // battle only
    krvserver::PartySets::seed(world_.state(), sets);
    // Seat 4 holds none of the three cards, so emptying it leaves ids 1, 2 and 3 in place. The
    // call is made for the setEffect in its reply.
    const Json::Value reply = signedCall("party", "party_removequest", "goanftlfgdj_pos=4");
    const Json::Value& quest = reply["data"]["setEffect"]["quest"];
    // Set 1 passes because 1 is seated and 2 stands in for 9; set 2 passes with 3. Set 3 fails on
    // its second pair, which also shows that a 0 does not match an empty seat.
    ASSERT_EQ(quest.size(), 2u);
    EXPECT_EQ(quest[0]["key"].asInt(), 1);
    EXPECT_EQ(quest[1]["key"].asInt(), 2);
    // The pair is listed by its first card, 9, even though card 2 is the one that met it.
    EXPECT_EQ(quest[0]["cards"][1]["id"].asInt(), 9);
    EXPECT_EQ(reply["data"]["setEffect"]["battle"].size(), 2u);  // sets 2 and 4
}

}  // namespace
