#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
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
        EXPECT_TRUE(reply.has_value()) << action;
        return reply ? krvtest::parseJson(*reply) : Json::Value();
    }
    Json::Value signedCall(const std::string& module, const std::string& action, const std::string& body) {
        return call(module, action, "loginKey=" + loginKey_ + "&" + body);
    }

    const Json::Value* owned(const std::string& key) const {
        for (const Json::Value& card : world_.state().cards["cardList"])
            if (card["key"].asString() == key) return &card;
        return nullptr;
    }
    const Json::Value& questSeats() const { return world_.state().parties["questParty"]["party"]["slot"]; }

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
    const int money = world_.state().profile["money"].asInt();
    const int price = (*owned("card-0004"))["price"].asInt();
    const Json::Value reply = signedCall("card", "card_sell", "goanftlfgdj_cardKey=card-0004");
    EXPECT_EQ(reply["error"].asString(), "");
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
    EXPECT_EQ(reply["data"]["mainCard"]["level"].asInt(), 3);
    EXPECT_EQ(reply["data"]["subCardIdList"].size(), 4u);
    EXPECT_EQ((*owned("card-0004"))["level"].asInt(), 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(owned("extra-" + std::to_string(i)), nullptr);
    EXPECT_EQ(reply["data"]["money"].asInt(), world_.state().profile["money"].asInt());
}

TEST_F(DemoWorldCardsTest, FusionRefusesMaterialsItMustNotEat) {
    giveCards(1);
    const std::string main = "goanftlfgdj_mainCardKey=card-0004";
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
    EXPECT_EQ(questSeats()[2].asString(), "");
    reply = signedCall("party", "party_setquest", "goanftlfgdj_pos=1&goanftlfgdj_cardKey=card-0004");
    EXPECT_EQ(reply["error"].asString(), "");
    EXPECT_EQ(reply["data"]["cardKey"].asString(), "card-0004");
    EXPECT_EQ(reply["data"]["cardId"].asInt(), 4);
    EXPECT_EQ(questSeats()[0].asString(), "card-0004");
    EXPECT_EQ(world_.state().parties["questParty"]["party"]["ids"][0].asInt(), 4);
    // A seat outside the party, a card already seated or not owned: refused.
    for (const std::string body :
         {"goanftlfgdj_pos=5&goanftlfgdj_cardKey=card-0003",
          "goanftlfgdj_pos=3&goanftlfgdj_cardKey=card-0002", "goanftlfgdj_pos=3&goanftlfgdj_cardKey=nope"})
        EXPECT_EQ(signedCall("party", "party_setquest", body)["error"].asString(), "1") << body;
    EXPECT_EQ(signedCall("party", "party_removequest", "goanftlfgdj_pos=0")["error"].asString(), "1");
}

}  // namespace
