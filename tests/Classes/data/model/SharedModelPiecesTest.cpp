// The pieces several models share, read through each model that uses them.
#include <array>
#include <string>
#include <vector>

#include "data/model/BattleResultModel.h"
#include "data/model/CardListModel.h"
#include "data/model/PartyModels.h"
#include "data/model/RaidListNodeModel.h"
#include "data/model/RewardModel.h"
#include "data/model/TradeListModels.h"
#include "data/model/WorldBossListModel.h"

#include "ModelTestSupport.h"

namespace {

using modeltest::json;

class SharedModelPiecesTest : public modeltest::BossLanguageTest {};

TEST_F(SharedModelPiecesTest, BothBossListsNameTheBossInTheGamesLanguage) {
    const Json::Value names = json(R"({"name_en": "Ogre", "name_kr": "KR-Ogre", "name_pt": "Ogro",
                                       "name_fr": "Ogresse", "name_vn": 5})");
    RaidListNodeModel raid;
    raid.parse(names);
    WorldBossListNodeModel worldBoss;
    worldBoss.parse(names);
    const struct {
        int language;
        const char* name;
    } cases[] = {{0, "Ogre"}, {7, "KR-Ogre"}, {10, "Ogro"}, {2, "Ogresse"}, {16, ""}, {4, ""}};
    // Both models are parsed once and asked again after each language change, so name() has to
    // choose at the call and not while parsing. Codes 16 and 4 expect an empty text: without a
    // usable name there is no fallback to the English one.
    for (const auto& c : cases) {
        useLanguage(c.language);
        EXPECT_EQ(raid.name(), c.name) << "raid, language " << c.language;
        EXPECT_EQ(worldBoss.name(), c.name) << "world boss, language " << c.language;
    }
}

// The first and last seat, a seat sent as a number, and "force", which is always read.
template <typename Party>
void expectSeatsAndForce(const char* name, const char* lastKey) {
    Party& party = Party::inst();
    // Nine seats are sent, more than any party checked here keeps, so the last key shows where
    // reading stops: "d" after four seats for the quest party, "h" after eight for the other two.
    party.parse(json(R"({"slot": ["a", "b", 3, "d", "e", "f", "g", "h", "i"], "force": 70})"));
    EXPECT_EQ(party.keys.front(), "a") << name;
    EXPECT_EQ(party.keys[2], "") << name;
    EXPECT_EQ(party.keys.back(), lastKey) << name;
    EXPECT_EQ(party.force, 70) << name;

    party.parse(json(R"({"force": "x"})"));  // without "slot" the seats stay
    EXPECT_EQ(party.keys.front(), "a") << name;
    // A force of the wrong type becomes 0 and does not keep the 70 read before.
    EXPECT_EQ(party.force, 0) << name;
}

TEST_F(SharedModelPiecesTest, EachPartyReadsAsManySeatsAsItHas) {
    expectSeatsAndForce<QuestParty>("quest", "d");
    expectSeatsAndForce<HellgateParty>("hellgate", "h");
    expectSeatsAndForce<BattleParty>("battle", "h");
    QuestParty::inst().parse(json(R"({"ids": [4, "x", 6]})"));
    // ids is read without slot being there. The wrong-typed second id becomes 0 in its own place,
    // so 6 does not move forward, and the fourth, which was not sent, is 0 as well.
    EXPECT_EQ(QuestParty::inst().ids, (std::array<int, 4>{4, 0, 6, 0}));
}

TEST_F(SharedModelPiecesTest, BothRewardsReadOneOrManyOfEachKind) {
    const struct {
        const char* reply;
        std::size_t cards;
        std::size_t items;
        std::vector<int> medals;
    } cases[] = {
        {R"({"card": {"key": "c1"}, "item": [{"key": "i1"}, {"key": "i2"}], "medal": 3, "money": 5,
             "gem": 6, "wine": 7})",
         1,
         2,
         {3}},
        {R"({"card": [{"key": "c1"}, {"key": "c2"}], "item": "x", "medal": [1, "y", 2]})", 2, 0, {1, 0, 2}},
        {R"({})", 0, 0, {}},
    };
    // A lone object and an array of objects fill the same lists, and a text in place of an item
    // adds nothing. A medal of the wrong type does stay in the list, as 0, so [1, "y", 2] gives
    // {1, 0, 2}.
    for (const auto& c : cases) {
        RewardModel reward;  // not the process-wide one, so nothing is granted
        BattleResultReward battle;
        reward.parse(json(c.reply));
        battle.parse(json(c.reply));
        for (const RewardContents* read :
             {static_cast<const RewardContents*>(&reward), static_cast<const RewardContents*>(&battle)}) {
            EXPECT_EQ(read->cards.size(), c.cards) << c.reply;
            EXPECT_EQ(read->items.size(), c.items) << c.reply;
            EXPECT_EQ(read->medals, c.medals) << c.reply;
        }
        EXPECT_EQ(reward.money, battle.money) << c.reply;
        EXPECT_EQ(reward.wine, battle.wine) << c.reply;
    }
    // The local rewards have only recorded their cards, so the shared list is still as empty as
    // SetUp left it.
    EXPECT_TRUE(CardListModel::inst().cards.empty());
}

TEST_F(SharedModelPiecesTest, SentReceivedAndFinishedTradesNameTheFriendAndTheOfferAlike) {
    const Json::Value reply = json(R"({"seq": 4, "friendCode": "FC9", "friendNick": "Ann", "itemType": 3,
                                       "itemValue": 500, "itemCardId": 12, "myCardId": 8})");
    TradeRequestInfoModel sent;
    TradeAcceptInfoModel received;
    TradeResultInfoModel finished;
    sent.parse(reply);
    received.parse(reply);
    finished.parse(reply);
    // The checks go through the common base type, so each of the three models must fill the same
    // inherited members from one reply.
    for (const TradeEntryModel* entry :
         {static_cast<const TradeEntryModel*>(&sent), static_cast<const TradeEntryModel*>(&received),
          static_cast<const TradeEntryModel*>(&finished)}) {
        EXPECT_EQ(entry->seq, 4);
        EXPECT_EQ(entry->friendCode, "FC9");
        EXPECT_EQ(entry->friendNick, "Ann");
        // itemType 3 reads as kGold, and itemValue ends up in the offer as its amount, 500.
        EXPECT_EQ(entry->itemType, TradeOffer::kGold);
        EXPECT_EQ(entry->offer.amount, 500);
        EXPECT_EQ(entry->itemCardId, 12);
    }
    EXPECT_EQ(received.myCardId, 8);
    EXPECT_EQ(finished.myCardId, 8);
}

}  // namespace
