/*
 * Checks the battle ready screen in two ways: tables run against its static helpers, and whole
 * visits to the scene played through a lobby fixture. A visit prepares the shared models, enters
 * the scene, waits for its ready request, answers it with JSON, then reads labels, dialogs and the
 * requests sent. The account, battle and card models and the chosen item keys outlive a scene, so
 * a test that needs a party, a choice or a closed battle sets it before entering. Wine and heart
 * counts are set after the reply and before the button that reads them.
 */
#include <gtest/gtest.h>

#include "data/Card.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/CardListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneBattleReady.h"
#include "scenes/battle/SceneReward.h"
#include "tests/Classes/scenes/battle/BattleLobbyFixture.h"
#include "ui/TableView.h"

namespace battletest {
namespace {

using KRV::SceneBattleReady;
using Forces = std::array<int, SceneBattleReady::kPartySlots>;
// Marks a slot without a card. It counts neither as joining nor as excluded, unlike a force of 0,
// which is a seated card that costs nothing.
constexpr int E = SceneBattleReady::kEmptySlot;

// Brings the account, the texts and the card table into a known state, then offers two steps for a
// test to build on: seatParty fills the party and enterReady plays the opening request and reply.
// The order matters, because the gauge in the reply decides which of the seated cards join.
class BattleReadyTest : public BattleLobbyFixture {
  protected:
    // The base fixture goes first; the lines after it write into the shared models and the loaded
    // tables that the scene reads when it is built.
    void SetUp() override {
        BattleLobbyFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kReadyTexts);
        loadMasterCard();
        // This is the right-hand number of labels such as "20 / 30", and the mark at which a
        // refill answers "Already full".
        AccountModel::inst().maxBattleGauge = 30;
        AccountModel::inst().level = 12;
    }
    // Seats cards of the given forces in slots 0.. of the battle party.
    static void seatParty(const std::vector<int>& forces) {
        // The slot number also makes the card key, "c0", "c1" and so on, so each seated card is a
        // distinct entry although they share card id 1.
        for (std::size_t slot = 0; slot < forces.size(); ++slot) {
            CardModel record;
            record.key = "c" + std::to_string(slot);
            record.cardId = 1;
            record.force = forces[slot];
            CardListModel::inst().cards.emplace(record.key, record);
            KRV::UserInfo::instance()->addCard(KRV::Card::createFromRecord(record));
            // The card seated is the one the user info finds under the key, so the party and the
            // collection refer to the same entry.
            KRV::Card* card = KRV::UserInfo::instance()->getCardByKey(record.key);
            // The force is written on the card as well, so the budget sees the test's number
            // whatever the card was built with.
            if (card) card->force = forces[slot];
            KRV::UserInfo::instance()->setBattlePartyWithoutNetwork(static_cast<int>(slot), card);
        }
    }
    // Enters the screen with battles open, checks that it asked for the ready data, and answers
    // with the given streak, gauge, items and coins. The result is null when the scene entered is
    // of another type, so callers that go on to use it assert first or rely on the cast holding.
    // Wine and heart counts are not part of this reply.
    SceneBattleReady* enterReady(int streak, int gauge, const std::string& items = "[]", int coins = 5) {
        // State 1 makes the scene send its ready request; with 0 it shows the wait page and sends
        // none, and the path check below would fail.
        BattleModel::inst().battleState = 1;
        auto* ready = dynamic_cast<SceneBattleReady*>(enter(SceneBattleReady::scene()));
        // The request is looked for after one frame, not straight after entering.
        frame();
        EXPECT_EQ(lastPath(), "battleNew_readyBattle");
        // The enemy block is the same for every visit; "Rival" and the 25 points are what the
        // heading test looks for as "Rival" and "+25BP".
        answerLast(R"({"battleItems":)" + items + R"(,"myBattleInfo":{"battleCoin":)" +
                   std::to_string(coins) + R"(,"battleGauge":)" + std::to_string(gauge) +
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

    // The expected strings in the tests are built from these formats. SKILL1_DES holds a number
    // and an escaped percent sign, so an item value of 20 reads "Attack +20%", while SKILL3_DES
    // has no placeholder and must come out unchanged.
    static constexpr const char* kReadyTexts = R"({
        "BATTLE": {"CHALLENGE": {"EN": "Challenge %d"}, "IFWIN": {"EN": "If you win"}, "ATTACK": {"EN": "Attack"},
                   "GIVEUP": {"EN": "Give up"}, "BATTLE_MY_PARTY": {"EN": "My party"},
                   "SKILL1_NAME": {"EN": "Attack potion"}, "SKILL1_DES": {"EN": "Attack +%d%%"},
                   "SKILL2_NAME": {"EN": "Health potion"}, "SKILL3_DES": {"EN": "Skill blocks"},
                   "SKILL_DES3": {"EN": "Coins short, up to %d"}, "CHALLENGE_COMPLETE": {"EN": "%d wins in a row"},
                   "HEART": {"EN": "Hearts"}, "HEART_USE_SUCCESS": {"EN": "%d hearts, +%d"},
                   "NOW_CLOSE_DES": {"EN": "Closed"}},
        "COMMON": {"NOTICE": {"EN": "Notice"}, "OK": {"EN": "OK"}, "CANCEL": {"EN": "Cancel"}},
        "SETINFO": {"SET_WARNING": {"EN": "Some cards stay out"}},
        "STAMINA": {"STAMINAFULL_DES": {"EN": "Already full"}, "HEARTLESS_DES": {"EN": "No hearts"}},
        "SHOP": {"DIALOG_WINE_NONE": {"EN": "Buy wine?"}, "BUY": {"EN": "Buy"}},
        "BUTTON": {"CHARGE_FROM_HEART": {"EN": "Hearts"}},
        "QUEST": {"ATTACK_DENY": {"EN": "Cannot attack"}, "NOT_ENOUGH_BATTLE_STAMINA": {"EN": "Drink one of %d battle wines?"},
                  "NOT_ENOUGH_WINE": {"EN": "No wine left"}, "NOT_ENOUGH_STAMINA": {"EN": "Drink one of %d wines?"}}
    })";
};

// The budget walks the slots in order and lets a card join when its force fits the gauge still
// left. With gauge 20, the 10 joins and leaves 10, the 25 is passed over, and the 5 joins and
// leaves 5: two joining, one excluded.
TEST(BattleReadyBudget, SeatsCardsWhileTheirForceFitsWhatIsLeft) {
    struct Case {
        Forces forces;
        int gauge;
        // Rows list just the leading flags; the remaining ones are filled with false, so {} means
        // that no slot joins.
        std::array<bool, 8> joins;
        int joining;
        int excluded;
    };
    // A force equal to what is left still fits: 10 + 10 + 10 uses up a gauge of 30. In the last
    // row the free card leaves 5, slot 1 takes it, and the 5 in slot 7 meets an empty gauge.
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

// The heading names the win now being played for, one more than the streak: 0 shows 1 and 7 shows
// 8. A streak of 8 is complete, so the count begins again at 1 and does not show 9.
TEST_F(BattleReadyTest, HeadingCountsTheNextWinAndACompletedStreakStartsOver) {
    // Spelling out the first pair gives the list its element type, which lets the other rows be
    // bare braces.
    for (auto [streak, shown] : {std::pair{0, "Challenge 1"}, {7, "Challenge 8"}, {8, "Challenge 1"}}) {
        SceneBattleReady* ready = enterReady(streak, 30);
        ASSERT_NE(ready, nullptr);
        EXPECT_TRUE(shows(ready, shown)) << streak;
        EXPECT_TRUE(shows(ready, "+25BP"));
        EXPECT_TRUE(shows(ready, "Rival"));
        // The left number comes from the reply and the right one from the account's maximum set in
        // SetUp.
        EXPECT_TRUE(shows(ready, "30 / 30"));
    }
}

// The scene is entered directly, because enterReady opens battles and expects the very request
// that must be absent here.
TEST_F(BattleReadyTest, ClosedBattlesSendNoReadyRequest) {
    BattleModel::inst().battleState = 0;
    enter(SceneBattleReady::scene());
    frame();
    EXPECT_EQ(sentTo("/vobrkdnn11/vobrkbattle/battleNew_readyBattle"), 0u);
}

// Follows one visit from reply to attack. A gauge of 20 seats the 10 and the 5 and leaves the 25
// out, and because some cards join while another stays behind, the attack has to be confirmed
// first.
TEST_F(BattleReadyTest, ReplyGaugeSeatsThePartyAndALeftOutCardAsksBeforeTheAttack) {
    seatParty({10, 25, 5});
    // The keys are static, so a choice made before the scene exists is still there when it opens.
    // Keys 3 and 9 belong to slots 0 and 2 and both items are owned, which is why they survive the
    // reply.
    SceneBattleReady::m_checkItemKey[0] = 3;
    SceneBattleReady::m_checkItemKey[2] = 9;
    SceneBattleReady* ready = enterReady(2, 20, kFourItems);
    ASSERT_NE(ready, nullptr);
    // The reply writes the current gauge and its base value alike; a refill or countdown that read
    // a stale base would start from the wrong number.
    EXPECT_EQ(AccountModel::inst().battleGauge, 20);
    EXPECT_EQ(AccountModel::inst().battleGaugeBase, 20);
    EXPECT_TRUE(shows(ready, "20 / 30"));
    EXPECT_EQ(ready->getJoining(), 2);
    EXPECT_EQ(ready->getExcluded(), 1);

    ready->cbAttackCheck(nullptr);
    frame();
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getContent()->getString(), "Some cards stay out");
    // The warning must come before the request: nothing may be sent until the player confirms.
    EXPECT_EQ(sentTo("/vobrkdnn11/vobrkbattle/battleNew_attack"), 0u);
    // Button 1 is the confirming one; the tests below use it the same way.
    tapNode(topDialog()->getButton(1));
    frame();
    EXPECT_EQ(lastPath(), "battleNew_attack");
    const std::string body = lastBattleCall().body;
    // Fields bi1 to bi4 carry the keys of slots 0 to 3, with 0 for a slot where nothing is chosen,
    // so the four are always present in this body.
    for (const char* field : {"bi1=3", "bi2=0", "bi3=9", "bi4=0"})
        EXPECT_NE(body.find(field), std::string::npos) << field << " in " << body;
}

// With gauge 20 neither 25 nor 40 fits, so nobody joins and two are excluded. The question about
// cards staying out is asked when at least one card joins, so here the attack is sent at once.
TEST_F(BattleReadyTest, NoCardFittingAttacksWithoutAsking) {
    seatParty({25, 40});
    SceneBattleReady* ready = enterReady(0, 20);
    ready->cbAttackCheck(nullptr);
    frame();
    EXPECT_EQ(lastPath(), "battleNew_attack");
}

// The server turns the attack down for want of gauge, and the dialog depends on what the account
// holds: battle wine is offered if there is some, ordinary wine if that is all there is, and with
// neither the text says that none is left.
TEST_F(BattleReadyTest, ShortGaugeOffersTheRefillTheAccountCanPay) {
    struct Case {
        int battleWine;
        int wine;
        const char* text;
    };
    for (const Case& c : {Case{2, 0, "Drink one of 2 battle wines?"}, Case{0, 0, "No wine left"},
                          Case{0, 4, "Drink one of 4 wines?"}}) {
        SceneBattleReady* ready = enterReady(0, 0);
        // Both counts are set after the ready reply and before the failing answer, since the
        // dialog text is chosen when that answer arrives.
        AccountModel::inst().battleWine = c.battleWine;
        AccountModel::inst().wine = c.wine;
        ready->cbAttack(nullptr);
        frame();
        // The attack is answered with the error code and an empty body, so the dialog can draw on
        // nothing but the account model.
        answerLast("{}", SceneBattleReady::kGaugeShortError);
        ASSERT_NE(topDialog(), nullptr) << c.text;
        EXPECT_EQ(topDialog()->getContent()->getString(), c.text);
    }
}

// --- battle items -----------------------------------------------------------------------------------------

TEST(BattleReadyItems, EachSlotTakesTheLastItemOfItsTypeAndTheRowStopsAtAMissingType) {
    // Key and type are enough here, because the expected slots follow from the types and the order
    // of the list.
    auto item = [](int key, int type) {
        BattleItem entry;
        entry.key = key;
        entry.type = type;
        return entry;
    };
    struct Case {
        std::vector<BattleItem> items;
        std::array<int, SceneBattleReady::kItemSlots> keys;  // 0 = slot not drawn
    };
    // Slots 0 to 3 stand for types 1 to 4 and are filled from the left until a type is missing.
    // Without type 1 the whole row stays empty, even though types 2 and 3 are in the list.
    const Case cases[] = {
        {{item(1, 1), item(5, 2), item(9, 3), item(13, 4)}, {1, 5, 9, 13}},
        {{item(1, 1), item(5, 2), item(13, 4)}, {1, 5, 0, 0}},  // no type 3: the booster is not drawn
        {{item(1, 1), item(7, 1), item(5, 2)}, {7, 5, 0, 0}},   // the later of two attack items
        {{item(5, 2), item(9, 3)}, {0, 0, 0, 0}},
        {{}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A slot that is not drawn holds null, which the comparison below reads as key 0.
        const auto slots = SceneBattleReady::itemsBySlot(c.items);
        for (std::size_t slot = 0; slot < slots.size(); ++slot)
            EXPECT_EQ(slots[slot] ? slots[slot]->key : 0, c.keys[slot]) << "slot " << slot;
    }
}

// Adds two shortcuts for the item row: one plays a tap on a slot, the other reads how visible its
// check mark is.
class BattleReadyItemsTest : public BattleReadyTest {
  protected:
    // The handler takes the slot from the sender's tag, so a bare node can stand in for the
    // button. That also allows a tap on a slot that was never drawn.
    static void tapSlot(SceneBattleReady* ready, int slot) {
        g2d::Node* sender = g2d::Node::create();
        sender->setTag(slot);
        ready->cbUseItem(sender);
        // Six frames let the check mark finish fading before its opacity is read; after a single
        // frame it could still be somewhere between 0 and 255.
        frame(6);
    }
    // A slot with no check mark reads as 0, the same as an unchecked one. Where the difference
    // matters, look at getCheckMark itself.
    static int checkOpacity(SceneBattleReady* ready, int slot) {
        return ready->getCheckMark(slot) ? ready->getCheckMark(slot)->getOpacity() : 0;
    }
};

// The first tap stores the item's key and fades the check in, the second puts the key back to 0
// and fades it out. Name and description of the tapped item are shown along the way.
TEST_F(BattleReadyItemsTest, AnOwnedItemTogglesItsKeyWithAFadingCheckAndShowsItsDescription) {
    SceneBattleReady* ready = enterReady(0, 30, kFourItems);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(checkOpacity(ready, 0), 0);
    // Counts are padded to two digits, so 2 owned reads "02".
    EXPECT_EQ(ready->getCountLabel(0)->getString(), "02");
    tapSlot(ready, 0);
    EXPECT_EQ(SceneBattleReady::m_checkItemKey[0], 3);
    EXPECT_EQ(checkOpacity(ready, 0), 255);
    EXPECT_EQ(ready->getSelectedSlot(), 0);
    EXPECT_TRUE(shows(ready, "Attack potion"));
    EXPECT_TRUE(shows(ready, "Attack +20%"));
    EXPECT_EQ(topDialog(), nullptr) << "an owned item opens no buy dialog";
    tapSlot(ready, 0);
    EXPECT_EQ(SceneBattleReady::m_checkItemKey[0], 0);
    EXPECT_EQ(checkOpacity(ready, 0), 0);
    // The skill blocks' description is plain text.
    tapSlot(ready, 2);
    EXPECT_TRUE(shows(ready, "Skill blocks"));
}

// The purchase runs in steps: tap, buy dialog, request, reply. The key is stored after the reply,
// not at the tap, so an abandoned purchase leaves no unowned item chosen.
TEST_F(BattleReadyItemsTest, AnItemNotOwnedOpensTheBuyDialogAndTheBoughtItemIsChosen) {
    SceneBattleReady* ready = enterReady(0, 30, kFourItems, 100);
    tapSlot(ready, 1);
    EXPECT_EQ(SceneBattleReady::m_checkItemKey[1], 0) << "tapping an item owned 0 times chooses nothing";
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_TRUE(shows(topDialog(), "Health potion"));
    tapNode(topDialog()->getButton(1));
    frame();
    EXPECT_EQ(lastPath(), "battleNew_buyBattleItem");
    // The request names the item by its key, 5, and not by its slot, 1.
    EXPECT_NE(lastBattleCall().body.find("key=5"), std::string::npos) << lastBattleCall().body;
    // The reply carries the new coin total and a fresh item list. 100 coins less the price of 30
    // gives 70, and the bundle of 3 turns the count from 0 into 3.
    answerLast(
        R"({"battleCoin":70,"battleItems":[{"key":3,"type":1,"bundle":1,"price":30,"hasCount":2,"value":20},
                  {"key":5,"type":2,"bundle":3,"price":30,"hasCount":3,"value":20}]})");
    EXPECT_EQ(ready->getCountLabel(1)->getString(), "03");
    // The bought item is chosen without a second tap, check mark included.
    EXPECT_EQ(SceneBattleReady::m_checkItemKey[1], 5);
    EXPECT_EQ(checkOpacity(ready, 1), 255);
    EXPECT_TRUE(shows(ready, "70"));
}

// The item costs 30 and the account has 20. Confirming the purchase replaces the buy dialog with
// the coin shop offer, decided on the client before anything is sent.
TEST_F(BattleReadyItemsTest, CoinsBelowThePriceOfferTheCoinShopWithoutARequest) {
    SceneBattleReady* ready = enterReady(0, 30, kFourItems, 20);
    tapSlot(ready, 1);
    ASSERT_NE(topDialog(), nullptr);
    tapNode(topDialog()->getButton(1));
    frame();
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_TRUE(shows(topDialog(), "Coins short, up to 999"));
    EXPECT_EQ(sentTo("/vobrkdnn11/vobrkbattle/battleNew_buyBattleItem"), 0u);
}

// Choices outlive a visit, so a reply can find keys that no longer apply. Key 3 is dropped because
// its count is 0, key 9 because it is not listed, key 13 because its slot is not drawn; key 5
// stays.
TEST_F(BattleReadyItemsTest, AChoiceUsedUpSinceAndSlotsNotDrawnSendNoKey) {
    SceneBattleReady::m_checkItemKey[0] = 3;
    SceneBattleReady::m_checkItemKey[1] = 5;
    SceneBattleReady::m_checkItemKey[2] = 9;
    SceneBattleReady::m_checkItemKey[3] = 13;
    // The attack item is used up; no skill blocks are listed, so the booster after them is not drawn.
    SceneBattleReady* ready =
        enterReady(0, 30, R"([{"key":3,"type":1,"bundle":1,"price":30,"hasCount":0,"value":20},
        {"key":5,"type":2,"bundle":1,"price":30,"hasCount":1,"value":20},
        {"key":13,"type":4,"bundle":1,"price":40,"hasCount":2,"value":10}])");
    EXPECT_EQ(checkOpacity(ready, 0), 0);
    EXPECT_EQ(checkOpacity(ready, 1), 255);
    // The type 4 item is owned twice, yet the row ended at the missing type 3, so slot 3 has no
    // check mark at all.
    EXPECT_EQ(ready->getCheckMark(3), nullptr);
    ready->cbAttack(nullptr);
    frame();
    const std::string body = lastBattleCall().body;
    // The body must agree with what the player sees: an undrawn slot sends 0 even though its key
    // was set before the visit.
    for (const char* field : {"bi1=0", "bi2=5", "bi3=0", "bi4=0"})
        EXPECT_NE(body.find(field), std::string::npos) << field << " in " << body;
}

// A tap on a slot without an item must return early; no slot is selected and no dialog opens.
TEST_F(BattleReadyItemsTest, NoItemsDrawNoSlotAndATapChangesNothing) {
    SceneBattleReady* ready = enterReady(0, 30);
    tapSlot(ready, 0);
    EXPECT_EQ(ready->getSelectedSlot(), SceneBattleReady::kNoSlot);
    EXPECT_EQ(topDialog(), nullptr);
}

// --- refills and the streak reward
// --------------------------------------------------------------------------

TEST_F(BattleReadyTest, RefillsThatCannotHelpAnswerWithoutARequest) {
    // The member pointer lets one table drive both refill buttons through the same steps.
    struct Case {
        int gauge;
        int battleWine;
        int heart;
        void (SceneBattleReady::*button)(g2d::Ref*);
        const char* text;
    };
    // The first two rows have wine and hearts to spend but a full gauge. The last two have room in
    // the gauge and lack just the means their own button uses, with the other one in stock.
    const Case cases[] = {
        {30, 3, 50, &SceneBattleReady::cbUseBattleWine, "Already full"},
        {30, 3, 50, &SceneBattleReady::cbUseHeart, "Already full"},
        {10, 0, 50, &SceneBattleReady::cbUseBattleWine, "Buy wine?"},
        {10, 3, 0, &SceneBattleReady::cbUseHeart, "No hearts"},
    };
    for (const Case& c : cases) {
        SceneBattleReady* ready = enterReady(0, c.gauge);
        // Counted after the visit has begun, so the ready request is not mistaken for a refill.
        const std::size_t before = host_.sent().size();
        AccountModel::inst().battleWine = c.battleWine;
        AccountModel::inst().heart = c.heart;
        (ready->*c.button)(nullptr);
        frame();
        ASSERT_NE(topDialog(), nullptr) << c.text;
        EXPECT_EQ(topDialog()->getContent()->getString(), c.text);
        EXPECT_EQ(host_.sent().size(), before) << c.text;
    }
}

// With gauge 12 the 10 joins and leaves 2, too little for the 15. The refill to 30 covers both, 25
// in all, and the party has to be worked out again without a new ready request.
TEST_F(BattleReadyTest, AHeartRefillRedrawsTheGaugeAndTellsTheHeartsSpent) {
    seatParty({10, 15});
    SceneBattleReady* ready = enterReady(0, 12);
    EXPECT_EQ(ready->getJoining(), 1);
    AccountModel::inst().heart = 150;
    ready->cbUseHeartDialog(nullptr);
    frame();
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_TRUE(shows(topDialog(), "Hearts 150/200"));
    tapNode(topDialog()->getButton(1));
    frame();
    EXPECT_EQ(lastPath(), "battle_chargebattlegaugebyheart");
    // The reply leaves the hearts as they were: the text says 0.
    answerLast(R"({"battleGauge":30,"heart":150})");
    ASSERT_NE(topDialog(), nullptr);
    // The hearts spent are the difference between the count before and after the reply, here 150 -
    // 150 = 0.
    EXPECT_EQ(topDialog()->getContent()->getString(), "0 hearts, +0");
    EXPECT_TRUE(shows(ready, "30 / 30"));
    EXPECT_EQ(ready->getJoining(), 2) << "the refilled gauge seats the dear card too";
    EXPECT_EQ(ready->getExcluded(), 0);
}

// Two things prepared before entry bring up the dialog: the stored flag and the static reward.
// Confirming hands the reward to the reveal screen's queue.
TEST_F(BattleReadyTest, ACompletedStreakOffersItsRewardOnceAndLeadsToTheRevealScreen) {
    g2d::UserDefault::getInstance()->setBoolForKey(SceneBattleReady::kChallengeCompleteKey, true);
    Json::Value reward;
    reward["newbattleCoin"]["count"] = 300;
    reward["newbattleCoin"]["total"] = 420;
    SceneBattleReady::streakReward = reward;
    SceneBattleReady* ready = enterReady(8, 30);
    ASSERT_NE(ready, nullptr);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getContent()->getString(), "8 wins in a row");
    // The default passed is true, so this holds when false was really stored and fails when the
    // key is merely missing. A flag left on would offer the reward again on the next visit.
    EXPECT_FALSE(
        g2d::UserDefault::getInstance()->getBoolForKey(SceneBattleReady::kChallengeCompleteKey, true));
    tapNode(topDialog()->getButton(1));
    frame(2);
    EXPECT_EQ(runningName(), "SceneReward");
    // The queue receives the count won, 300, and not the new total of 420.
    EXPECT_EQ(KRV::SceneReward::battleCoin, KRV::SceneReward::Queue{300});
    // The history was cleared down to this screen, which the reward screen returns to.
    const auto& pages = KRV::GameData::getInstance()->pageHistory().getPages();
    // Checked first and fatally, because front() on an empty list is undefined.
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front().name, SceneBattleReady::kName);
}

// --- the wait page
// --------------------------------------------------------------------------------------------

TEST(BattleReadyCountdown, ShowsHoursMinutesAndSecondsLeft) {
    // 3723 = 1 x 3600 + 2 x 60 + 3.
    EXPECT_EQ(SceneBattleReady::countdownText(3723), "01:02:03");
    // Hours are not carried over into days, so the first field may grow past two digits.
    EXPECT_EQ(SceneBattleReady::countdownText(100 * 3600), "100:00:00");
    // An opening time already passed gives a negative rest, which is shown as zero.
    EXPECT_EQ(SceneBattleReady::countdownText(-5), "00:00:00");
}

TEST_F(BattleReadyTest, ClosedBattlesCountDownToTheOpeningAndShowTheRewardCard) {
    BattleModel::inst().battleState = 0;
    // The opening time travels as local time text, so the scene has to parse it back before it can
    // work out the 3723 seconds left.
    BattleModel::inst().openTime = localTime(KRV::GameData::getInstance()->getGlovalTime() + 3723);
    BattleModel::inst().rewardCard = 1;
    auto* ready = dynamic_cast<SceneBattleReady*>(enter(SceneBattleReady::scene()));
    ASSERT_NE(ready, nullptr);
    // Three ticks build the page within the first second, so the clock still shows its starting
    // value; the thirty further down carry it over one second.
    tick(3);
    EXPECT_TRUE(shows(ready, "01:02:03"));
    EXPECT_TRUE(shows(ready, "Closed"));
    EXPECT_EQ(ready->getList()->childrenCount(), 5);
    tick(30);
    EXPECT_TRUE(shows(ready, "01:02:02"));
}

// "soon" cannot be read as a time, so the clock stays at zero and no countdown is scheduled. The
// unknown card must not cost the list a row either: it has five, as with a known card.
TEST_F(BattleReadyTest, AnOpeningTimeNotReadableOrAnUnknownRewardCardLeavesAPlainPage) {
    BattleModel::inst().battleState = 0;
    BattleModel::inst().openTime = "soon";
    BattleModel::inst().rewardCard = 999;
    auto* ready = dynamic_cast<SceneBattleReady*>(enter(SceneBattleReady::scene()));
    ASSERT_NE(ready, nullptr);
    tick(30);
    EXPECT_EQ(ready->getCountdownLabel()->getString(), "00:00:00");
    EXPECT_FALSE(ready->isScheduled(schedule_selector(SceneBattleReady::tickClose)));
    EXPECT_EQ(ready->getList()->childrenCount(), 5) << "an unknown card gets the empty row";
}

}  // namespace
}  // namespace battletest
