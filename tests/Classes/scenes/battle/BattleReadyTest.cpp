#include <gtest/gtest.h>

#include "data/Card.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/CardListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "platform/engine/label/LabelTTF.h"
#include "scenes/battle/SceneBattleReady.h"
#include "tests/Classes/scenes/battle/BattleLobbyFixture.h"

namespace battletest {
namespace {

using KRV::SceneBattleReady;
using Forces = std::array<int, SceneBattleReady::kPartySlots>;
constexpr int E = SceneBattleReady::kEmptySlot;

class BattleReadyTest : public BattleLobbyFixture {
  protected:
    void SetUp() override {
        BattleLobbyFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kReadyTexts);
        Json::Value cards;
        Json::Reader().parse(R"({"CARDS": [{"CARD_ID": 1, "CLASS": 1, "C_TYPE": 1, "GRADE": 2}]})", cards);
        KRV::GameData::getInstance()->getMasterTables().loadCards(cards, "EN");
        AccountModel::inst().maxBattleGauge = 30;
        AccountModel::inst().level = 12;
    }
    // Seats cards of the given forces in slots 0.. of the battle party.
    static void seatParty(const std::vector<int>& forces) {
        for (std::size_t slot = 0; slot < forces.size(); ++slot) {
            CardModel record;
            record.key = "c" + std::to_string(slot);
            record.cardId = 1;
            record.force = forces[slot];
            CardListModel::inst().cards.emplace(record.key, record);
            KRV::UserInfo::instance()->addCard(KRV::Card::createFromRecord(record));
            KRV::Card* card = KRV::UserInfo::instance()->getCardByKey(record.key);
            if (card) card->force = forces[slot];
            KRV::UserInfo::instance()->setBattlePartyWithoutNetwork(static_cast<int>(slot), card);
        }
    }
    SceneBattleReady* enterReady(int streak, int gauge, const std::string& items = "[]", int coins = 5) {
        BattleModel::inst().battleState = 1;
        auto* ready = dynamic_cast<SceneBattleReady*>(enter(SceneBattleReady::scene()));
        frame();
        EXPECT_EQ(lastPath(), "battleNew_readyBattle");
        answerLast(R"({"battleItems":)" + items + R"(,"myBattleInfo":{"battleCoin":)" + std::to_string(coins) +
                   R"(,"battleGauge":)" + std::to_string(gauge) +
                   R"(,"winningStreak":)" + std::to_string(streak) +
                   R"(},"enemyBattleInfo":{"nick":"Rival","level":14,"cost":40,"battleWin":3,"battleLose":1,
                   "getBattlePoint":25,"leaderCard":0}})");
        return ready;
    }

    // One item of each type; the skill blocks (key 9) are owned, the health item is not.
    static constexpr const char* kFourItems = R"([
        {"key":3,"type":1,"bundle":1,"price":30,"hasCount":2,"value":20},
        {"key":5,"type":2,"bundle":3,"price":30,"hasCount":0,"value":20},
        {"key":9,"type":3,"bundle":1,"price":50,"hasCount":1,"value":3},
        {"key":13,"type":4,"bundle":1,"price":40,"hasCount":1,"value":10}])";

    static constexpr const char* kReadyTexts = R"({
        "BATTLE": {"CHALLENGE": {"EN": "Challenge %d"}, "IFWIN": {"EN": "If you win"}, "ATTACK": {"EN": "Attack"},
                   "GIVEUP": {"EN": "Give up"}, "BATTLE_MY_PARTY": {"EN": "My party"}},
        "COMMON": {"NOTICE": {"EN": "Notice"}, "OK": {"EN": "OK"}, "CANCEL": {"EN": "Cancel"}},
        "SETINFO": {"SET_WARNING": {"EN": "Some cards stay out"}},
        "QUEST": {"ATTACK_DENY": {"EN": "Cannot attack"}, "NOT_ENOUGH_BATTLE_STAMINA": {"EN": "Drink one of %d battle wines?"},
                  "NOT_ENOUGH_WINE": {"EN": "No wine left"}, "NOT_ENOUGH_STAMINA": {"EN": "Drink one of %d wines?"}}
    })";
};

TEST(BattleReadyBudget, SeatsCardsWhileTheirForceFitsWhatIsLeft) {
    struct Case {
        Forces forces;
        int gauge;
        std::array<bool, 8> joins;
        int joining;
        int excluded;
    };
    const Case cases[] = {
        // A dear second card stays out, the cheaper third still joins.
        {{10, 25, 5, E, E, E, E, E}, 20, {true, false, true}, 2, 1},
        {{10, 10, E, 10, E, E, E, E}, 30, {true, true, false, true}, 3, 0},  // exactly the gauge
        {{31, 40, E, E, E, E, E, E}, 30, {}, 0, 2},                          // none fits
        {{E, E, E, E, E, E, E, E}, 30, {}, 0, 0},
        {{0, 5, E, E, E, E, E, 5}, 5, {true, true}, 2, 1},  // free card, later equal one no longer fits
    };
    for (const Case& c : cases) {
        const SceneBattleReady::Budget budget = SceneBattleReady::partyBudget(c.forces, c.gauge);
        EXPECT_EQ(budget.joins, c.joins) << c.gauge;
        EXPECT_EQ(budget.joining, c.joining) << c.gauge;
        EXPECT_EQ(budget.excluded, c.excluded) << c.gauge;
    }
}

TEST_F(BattleReadyTest, HeadingCountsTheNextWinAndACompletedStreakStartsOver) {
    for (auto [streak, shown] : {std::pair{0, "Challenge 1"}, {7, "Challenge 8"}, {8, "Challenge 1"}}) {
        SceneBattleReady* ready = enterReady(streak, 30);
        ASSERT_NE(ready, nullptr);
        EXPECT_TRUE(shows(ready, shown)) << streak;
        EXPECT_TRUE(shows(ready, "+25BP"));
        EXPECT_TRUE(shows(ready, "Rival"));
        EXPECT_TRUE(shows(ready, "30 / 30"));
    }
}

TEST_F(BattleReadyTest, ClosedBattlesSendNoReadyRequest) {
    BattleModel::inst().battleState = 0;
    enter(SceneBattleReady::scene());
    frame();
    EXPECT_EQ(sentTo("/vobrkdnn11/vobrkbattle/battleNew_readyBattle"), 0u);
}

TEST_F(BattleReadyTest, ReplyGaugeSeatsThePartyAndALeftOutCardAsksBeforeTheAttack) {
    seatParty({10, 25, 5});
    SceneBattleReady::m_checkItemKey[0] = 3;
    SceneBattleReady::m_checkItemKey[2] = 9;
    SceneBattleReady* ready = enterReady(2, 20, kFourItems);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(AccountModel::inst().battleGauge, 20);
    EXPECT_EQ(AccountModel::inst().battleGaugeBase, 20);
    EXPECT_TRUE(shows(ready, "20 / 30"));
    EXPECT_EQ(ready->getJoining(), 2);
    EXPECT_EQ(ready->getExcluded(), 1);

    ready->cbAttackCheck(nullptr);
    frame();
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getContent()->getString(), "Some cards stay out");
    EXPECT_EQ(sentTo("/vobrkdnn11/vobrkbattle/battleNew_attack"), 0u);
    tapNode(topDialog()->getButton(1));
    frame();
    EXPECT_EQ(lastPath(), "battleNew_attack");
    const std::string body = lastBattleCall().body;
    for (const char* field : {"bi1=3", "bi2=0", "bi3=9", "bi4=0"})
        EXPECT_NE(body.find(field), std::string::npos) << field << " in " << body;
}

TEST_F(BattleReadyTest, NoCardFittingAttacksWithoutAsking) {
    seatParty({25, 40});
    SceneBattleReady* ready = enterReady(0, 20);
    ready->cbAttackCheck(nullptr);
    frame();
    EXPECT_EQ(lastPath(), "battleNew_attack");
}

TEST_F(BattleReadyTest, ShortGaugeOffersTheRefillTheAccountCanPay) {
    struct Case {
        int battleWine;
        int wine;
        const char* text;
    };
    for (const Case& c : {Case{2, 0, "Drink one of 2 battle wines?"}, Case{0, 0, "No wine left"},
                          Case{0, 4, "Drink one of 4 wines?"}}) {
        SceneBattleReady* ready = enterReady(0, 0);
        AccountModel::inst().battleWine = c.battleWine;
        AccountModel::inst().wine = c.wine;
        ready->cbAttack(nullptr);
        frame();
        answerLast("{}", SceneBattleReady::kGaugeShortError);
        ASSERT_NE(topDialog(), nullptr) << c.text;
        EXPECT_EQ(topDialog()->getContent()->getString(), c.text);
    }
}

}  // namespace
}  // namespace battletest
