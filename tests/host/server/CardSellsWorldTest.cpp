/*
 * Checks the sale of several cards in one call, against a small world seeded just for it. SetUp
 * loads the seed and then logs in, since selling needs the key that login returns. The tests send
 * key lists through sell() and compare the reply with the stored cards, parties, money and stones,
 * both for sales that go through and for those refused as a whole.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "tests/support/JsonFile.h"

namespace {

using krvserver::DemoWorld;
using krvserver::FormBody;

// A seed of eight cards: s1 leads the quest party, s2 sits in it, the rest are free; ids 3 and up
// are rare (type 3), 1 and 2 troops.
class CardSellsWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Json::Value seed(Json::objectValue);
        seed["account"]["accountKey"] = "acc";
        seed["account"]["money"] = 1000;
        for (int n = 1; n <= 8; ++n) {
            Json::Value card(Json::objectValue);
            card["cardKey"] = "s" + std::to_string(n);
            card["cardId"] = n;
            // Prices follow the number, so s2, s3 and s7 bring 20, 30 and 70, and a wrong card
            // shows up in the sum.
            card["price"] = 10 * n;
            seed["cards"].append(card);
            seed["cardTypes"][std::to_string(n)] = n <= 2 ? 1 : 3;
        }
        // The first key appended takes the leader's seat, so the order of these two lines matters.
        seed["parties"]["questParty"].append("s1");
        seed["parties"]["questParty"].append("s2");
        ASSERT_TRUE(world_.seed(seed));
        loginKey_ =
            call("account_login", "fhrmdlsgkwk_accountKey=acc")["data"]["loginInfo"]["key"].asString();
        ASSERT_FALSE(loginKey_.empty());
    }
    Json::Value call(const std::string& action, const std::string& body) {
        // The rfind from position 0 is a test for a prefix: account_login goes to the account
        // module, anything else to the card module.
        const std::string module = action.rfind("account", 0) == 0 ? "account" : "card";
        const auto reply = world_.handle("/vobrkdnn11/vobrk" + module + "/" + action, FormBody::parse(body));
        EXPECT_TRUE(reply.has_value()) << action;
        // An ASSERT cannot be used in a function that returns a value, so a missing reply is
        // recorded above and a null value is handed back.
        return reply ? krvtest::parseJson(*reply) : Json::Value();
    }
    Json::Value sell(const std::string& keys) { return call("card_sells", "loginKey=" + loginKey_ + keys); }
    int owned() const { return static_cast<int>(world_.state().cards["cardList"].size()); }

    DemoWorld world_;
    std::string loginKey_;
};

TEST_F(CardSellsWorldTest, RefusesUnknownKeysLeadersAndSalesLeavingThreeOrFewer) {
    // In turn: one unknown key beside a good one, the leader, no keys at all, and five cards out
    // of eight, which would leave three. The first case shows that s3 is not sold when its
    // neighbour is refused.
    for (const char* keys :
         {"&goanftlfgdj_cardKey1=s3&goanftlfgdj_cardKey2=nobody", "&goanftlfgdj_cardKey1=s1", "",
          "&goanftlfgdj_cardKey1=s3&goanftlfgdj_cardKey2=s4&goanftlfgdj_cardKey3=s5"
          "&goanftlfgdj_cardKey4=s6&goanftlfgdj_cardKey5=s7"}) {
        SCOPED_TRACE(keys);
        EXPECT_EQ(sell(keys)["error"].asString(), "1");
        EXPECT_EQ(owned(), 8);
    }
    EXPECT_EQ(call("card_sells", "loginKey=stale&goanftlfgdj_cardKey1=s3")["error"].asString(), "2");
    // Checked after the whole run of refusals, so a payment by any one of them would show.
    EXPECT_EQ(world_.state().profile["money"].asInt(), 1000);
}

TEST_F(CardSellsWorldTest, PaysPricesAndStonesForRareCardsAndTakesThemFromTheParties) {
    const Json::Value reply =
        sell("&goanftlfgdj_cardKey1=s2&goanftlfgdj_cardKey2=s3&goanftlfgdj_cardKey3=s7");
    ASSERT_EQ(reply["error"].asString(), "");
    const Json::Value& data = reply["data"];
    EXPECT_EQ(data["money"].asInt(), 1000 + 20 + 30 + 70);
    EXPECT_EQ(data["cardList"].size(), 3u);
    // Stones by the card id's colour: 3 -> yellow, 7 -> yellow; the troop pays none.
    EXPECT_EQ(data["paymentMixStone"]["yellow"].asInt(), 2);
    EXPECT_EQ(data["paymentMixStone"]["red"].asInt(), 0);
    EXPECT_EQ(data["mixStone"]["yellow"].asInt(), 2);
    EXPECT_EQ(owned(), 5);
    // The seat of the sold card is emptied in place.
    EXPECT_EQ(world_.state().parties["questParty"]["party"]["slot"][1].asString(), "");
    EXPECT_EQ(world_.state().profile["money"].asInt(), 1120);
    // A later sale adds to the stones held.
    ASSERT_EQ(sell("&goanftlfgdj_cardKey1=s4")["data"]["mixStone"]["yellow"].asInt(), 2);
    // The card s4 pays a red stone, so yellow stays at 2 while red goes from 0 to 1. This sale
    // leaves four cards, the smallest number allowed.
    EXPECT_EQ(world_.state().profile["mixStone"]["red"].asInt(), 1);
}

}  // namespace
