/*
 * Checks that removing cards by key clears them from everywhere they are held: the party models
 * with their keys, ids and force, the seats and cards in UserInfo, and the card list model. The
 * fixture first fills the models and then has UserInfo sort its cards, after which each test
 * removes keys and compares both sides. Force is a stored sum, so removal has to subtract the
 * card's share while its record can still be found.
 */
#include <string>
#include <vector>

#include "../master/MasterTestSupport.h"
#include "data/Card.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/CardListModel.h"
#include "data/model/PartyModels.h"
#include "tests/support/OneCardRecord.h"

namespace {

using KRV::UserInfo;

class RemoveCardsTest : public mastertest::MasterTest {
  protected:
    void SetUp() override {
        MasterTest::SetUp();
        // UserInfo is reset after the base set-up and before the card record is loaded, so no
        // holdings from another test remain; TearDown() undoes this in reverse, with the base
        // last.
        UserInfo::resetInstance();
        krvtest::loadOneCardRecord();
    }
    void TearDown() override {
        UserInfo::resetInstance();
        MasterTest::TearDown();
    }

    static void own(const std::string& key, int force) {
        CardModel record;
        record.key = key;
        record.cardId = 1;
        record.force = force;
        // emplace() does not overwrite, so owning the same key twice would keep the first record
        // and its force.
        CardListModel::inst().cards.emplace(key, record);
    }

    // "m" sits in quest slot 2 and battle slot 0, "k" leads both; the hell-gate party holds neither.
    static void seatTwoCards() {
        own("m", 30);
        own("k", 50);
        QuestParty::inst().keys = {"k", "", "m", ""};
        QuestParty::inst().ids = {1, 0, 1, 0};
        // The sum of the two seated cards, 30 + 50. It is set by hand and must match the records,
        // as removal subtracts from it.
        QuestParty::inst().force = 80;
        BattleParty::inst().keys[0] = "m";
        BattleParty::inst().keys[1] = "k";
        BattleParty::inst().force = 80;
        HellgateParty::inst().keys[0] = "k";
        HellgateParty::inst().force = 50;
        // Comes last because the tests read cards and seats through the holdings, which need the
        // records and party keys in place.
        UserInfo::instance()->sortCardList(0);
    }

    static std::vector<std::string> heldKeys() {
        std::vector<std::string> keys;
        for (int i = 0; i < UserInfo::instance()->getCardCount(); ++i)
            keys.push_back(UserInfo::instance()->getCard(i)->key);
        return keys;
    }
};

TEST_F(RemoveCardsTest, SeatedCardLeavesEveryPartyTheHoldingsAndTheList) {
    seatTwoCards();
    UserInfo* holdings = UserInfo::instance();
    holdings->removeCardsByKey({"m"});

    EXPECT_EQ(QuestParty::inst().keys[2], "");
    EXPECT_EQ(QuestParty::inst().ids[2], 0);
    EXPECT_EQ(QuestParty::inst().ids[0], 1);
    // 80 less the 30 of "m" leaves the 50 of "k".
    EXPECT_EQ(QuestParty::inst().force, 50);
    EXPECT_EQ(BattleParty::inst().keys[0], "");
    EXPECT_EQ(BattleParty::inst().force, 50);
    EXPECT_EQ(HellgateParty::inst().force, 50);  // untouched
    EXPECT_EQ(holdings->getQuestParty(2), nullptr);
    EXPECT_EQ(holdings->getBattleParty(0), nullptr);
    // Compares pointers: the seat refers to the very card in the holdings, not to a copy.
    EXPECT_EQ(holdings->getQuestParty(0), holdings->getCardByKey("k"));
    EXPECT_EQ(heldKeys(), std::vector<std::string>{"k"});
    EXPECT_EQ(CardListModel::inst().cards.count("m"), 0u);
    EXPECT_EQ(CardListModel::inst().cards.count("k"), 1u);
}

TEST_F(RemoveCardsTest, EmptyAndUnknownKeysChangeNoForce) {
    seatTwoCards();
    // A key the list no longer holds still empties its seats but subtracts nothing.
    CardListModel::inst().cards.erase("m");
    UserInfo::instance()->removeCardsByKey({"", "m", "absent"});

    EXPECT_EQ(QuestParty::inst().keys[2], "");
    EXPECT_EQ(QuestParty::inst().force, 80);
    EXPECT_EQ(BattleParty::inst().force, 80);
    EXPECT_EQ(heldKeys(), std::vector<std::string>{"k"});
    EXPECT_EQ(CardListModel::inst().cards.size(), 1u);
    // The lookups during removal must not leave blank entries behind, as operator[] on a map
    // would.
    EXPECT_EQ(CardListModel::inst().cards.count(""), 0u);
    EXPECT_EQ(CardListModel::inst().cards.count("absent"), 0u);
}

TEST_F(RemoveCardsTest, KeySeatedTwiceInOnePartyLeavesNoSeatBehind) {
    seatTwoCards();
    // "k" now sits in battle slots 1 and 5, so a removal that stopped at the first match would
    // leave slot 5 pointing to a card that is gone.
    BattleParty::inst().keys[5] = "k";
    UserInfo::instance()->sortCardList(0);
    UserInfo::instance()->removeCardsByKey({"k", "m"});

    for (int slot = 0; slot < UserInfo::kBattleSlots; ++slot) {
        EXPECT_EQ(UserInfo::instance()->getBattleParty(slot), nullptr) << slot;
        EXPECT_EQ(BattleParty::inst().keys[static_cast<std::size_t>(slot)], "") << slot;
    }
    EXPECT_EQ(HellgateParty::inst().force, 0);
    EXPECT_EQ(UserInfo::instance()->getCardCount(), 0);
    EXPECT_TRUE(CardListModel::inst().cards.empty());
}

}  // namespace
