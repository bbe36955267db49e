/*
 * Checks what a first clear changes in a bare WorldState, with no server or login in between. The
 * fixture fills profile, cards and items with small known JSON, clear() passes a stage to
 * QuestRewards::addFirstClear, and the tests compare the reply members it filled with the holdings
 * it changed. The world lives through a whole test, so clears add up unless SetUp runs again.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include "host/server/world/QuestRewards.h"
#include "tests/support/JsonFile.h"

namespace {

using krvserver::QuestRewards;
using krvserver::WorldState;

class QuestRewardsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.profile = krvtest::parseJson(R"({"money": 1000, "cash": 10, "wine": 2})");
        world.cards = krvtest::parseJson(R"({"cardList": [], "maxCount": 100})");
        world.items = krvtest::parseJson(R"({"itemList": [], "maxCount": 50})");
    }
    Json::Value clear(const std::string& stage, bool landsLast = false) {
        Json::Value data(Json::objectValue);
        QuestRewards::addFirstClear(world, krvtest::parseJson(stage), landsLast, data);
        return data;
    }

    WorldState world;
};

TEST_F(QuestRewardsTest, AFirstClearPaysGoldAndTheStagesItemInTheParsersMembers) {
    // Stage index 2 pays 100 gold on top of the seeded 1000. Of the three codes I7 yields itemId
    // 7, while C3 yields no card.
    const Json::Value data = clear(R"({"stageId": 4, "stage": 2, "item": ["G1", "I7", "C3"]})");
    EXPECT_EQ(data["money"], krvtest::parseJson(R"({"count": 100, "total": 1100})"));
    EXPECT_EQ(data["item"]["itemId"].asInt(), 7);
    ASSERT_EQ(world.items["itemList"].size(), 1u);
    EXPECT_EQ(world.items["itemList"][0], data["item"]);
    EXPECT_FALSE(data.isMember("card"));
    EXPECT_FALSE(data.isMember("slotMachine"));
    EXPECT_EQ(world.profile["money"].asInt(), 1100);
}

TEST_F(QuestRewardsTest, AStageWithoutACodePaysACardOrItemOfItsIdAndACountedKindNowAndThen) {
    struct Case {
        int stageId;
        const char* thing;  // "card" or "item"
        const char* counted;
        const char* holding;
        int count;
        int total;
    };
    // The totals rest on the seed: wine 2 + 1 = 3, cash 10 + 5 = 15, and goldTicket, which the
    // seed lacks, counts from 0 to 1. A gem reward is held under cash, hence the separate holding
    // column.
    const Case cases[] = {{1, "item", "wine", "wine", 1, 3},
                          {2, "card", "gem", "cash", 5, 15},
                          {3, "item", "goldTicket", "goldTicket", 1, 1},
                          {4, "card", "", "", 0, 0}};
    for (const Case& c : cases) {
        // Puts the seed back by hand, since gtest runs SetUp once per test and not per row.
        SetUp();
        const Json::Value data =
            clear(R"({"stageId": )" + std::to_string(c.stageId) + R"(, "stage": 1, "item": ["X", 5]})");
        EXPECT_TRUE(data.isMember(c.thing)) << c.stageId;
        // An empty name marks a stage without a counted reward; the loop below then expects none
        // of the three kinds.
        if (*c.counted) {
            EXPECT_EQ(data[c.counted]["count"].asInt(), c.count) << c.stageId;
            EXPECT_EQ(data[c.counted]["total"].asInt(), c.total) << c.stageId;
            EXPECT_EQ(world.profile[c.holding].asInt(), c.total) << c.stageId;
        }
        for (const char* other : {"wine", "gem", "goldTicket"}) {
            if (std::string(other) != c.counted) {
                EXPECT_FALSE(data.isMember(other)) << c.stageId;
            }
        }
    }
    SetUp();
    const Json::Value card = clear(R"({"stageId": 2, "stage": 1})")["card"];
    EXPECT_EQ(card["cardId"].asInt(), 3);
    EXPECT_EQ(card["key"].asString(), "card-q2");
    EXPECT_EQ(world.cards["cardList"][0], card);
}

TEST_F(QuestRewardsTest, ALandsLastStagePaysASpinWhosePrizeIsInTheGoldTotal) {
    const Json::Value data = clear(R"({"stageId": 136, "stage": 6, "item": ["C2"]})", true);
    const Json::Value& spin = data["slotMachine"];
    // A missing member reads as null, so this stops the test before the spin is indexed.
    ASSERT_TRUE(spin.isObject());
    const int number = spin["number"].asInt();
    EXPECT_EQ(number, QuestRewards::rouletteNumber(136));
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 14);
    ASSERT_EQ(spin["rewardList"].size(), 7u);
    const int prize = spin["gold"].asInt();
    // Numbers 1 to 7 pick their own entry and 8 to 14 share the last one: 3 reads index 2, 12
    // reads index 6.
    EXPECT_EQ(prize, spin["rewardList"][number <= 7 ? number - 1 : 6].asInt());
    EXPECT_EQ(data["money"]["total"].asInt(), 1000 + prize + 6 * QuestRewards::kGoldPerStageIndex);
    EXPECT_EQ(world.profile["money"].asInt(), data["money"]["total"].asInt());
}

}  // namespace
