// The card page: its button states by lock, party and partners, the sale's dialogs, the lock kept in
// the settings store and the stat line split between the card and its items.
#include "data/Item.h"
#include "frame/PopupDialog.h"
#include "platform/engine/label/LabelTTF.h"
#include "scenes/cards/SceneCard.h"
#include "tests/Classes/scenes/cards/CardListFixture.h"

namespace cardlisttest {
namespace {

using KRV::SceneCard;
using KRV::UserInfo;

// Adds a recipe card and one item to the master tables, so that evolving and item bonuses have
// data to work on. A test fills the holdings, sets locks, seats or items, and then opens the page.
class CardDetailTest : public CardListFixture {
  protected:
    void SetUp() override {
        // The base comes first, as it loads a table of ten nameless cards and its own texts.
        // SELL_WARNING_COUNT is in both text sets, and the sale test expects the wording loaded
        // last.
        CardListFixture::SetUp();
        // Ids 1 to 10 as the fixture's, and 11 made from 3 and 4: 3 and 4 are evolution partners.
        Json::Value cards(Json::objectValue);
        for (int id = 1; id <= 11; ++id) {
            Json::Value card(Json::objectValue);
            card["CARD_ID"] = id;
            card["CLASS"] = 1 + id % 4;
            card["C_TYPE"] = id == 11 ? 4 : id;
            card["NAME_EN"] = "Card " + std::to_string(id);
            if (id == 11) {
                card["INV_1A"] = 3;
                card["INV_1B"] = 4;
            }
            cards["CARDS"].append(card);
        }
        KRV::GameData::getInstance()->getMasterTables().loadCards(cards, "EN");
        Json::Value items(Json::objectValue);
        Json::Value item(Json::objectValue);
        item["ITEM_ID"] = 1;
        item["CLASS"] = 1;
        item["ATK"] = 40;
        items["ITEMS"].append(item);
        KRV::GameData::getInstance()->getMasterTables().loadItems(items, "EN");
        vu::Localization::instance()->loadLocalizationText(kDetailTexts);
        for (const char* name : {"cardinfobox.png", "card_lock.png", "card_unlock.png", "num_stat_plus.png"})
            addFrame(name, 40, 40);
    }

    // Owned cards 0 .. count-1 (card id 1 + n % 10), seated as each case wants, then the page of key(n).
    SceneCard* showCard(int n) {
        // own() writes only to CardListModel, while card() looks cards up through UserInfo, so
        // this call goes between the two.
        UserInfo::instance()->sortCardList(0);
        // curCardKey and mode are static inputs of the scene and must be set before scene() builds
        // it. Mode 0 is the page with the info box, mode 1 the card alone.
        SceneCard::curCardKey = key(n);
        SceneCard::mode = 0;
        return dynamic_cast<SceneCard*>(enter(SceneCard::scene()));
    }
    // Static, so that the case tables can call it from lambdas without captures, which is what
    // lets those convert to plain function pointers.
    static KRV::Card* card(int n) { return UserInfo::instance()->getCardByKey(key(n)); }
    // A missing dialog, or one without content, gives a fixed text, so the comparison fails
    // readably and no null is followed.
    static std::string dialogText() {
        KRV::PopupDialog* dialog = topDialog();
        return dialog && dialog->getContent() ? dialog->getContent()->getString() : "<none>";
    }
    static std::vector<bool> shownStates(const SceneCard* page) {
        return {page->getSellButton()->getOnOff(), page->getEnhanceButton()->getOnOff(),
                page->getEvolveButton()->getOnOff()};
    }

    // The Chinese party warning puts the price before the name, the reverse of the English one.
    // The arguments have to follow the language, since a text handed to %d is undefined behaviour
    // in printf-style formatting.
    static constexpr const char* kDetailTexts = R"({
        "CARD": {"SELL_WARNING_COUNT": {"EN": "Keep more cards."}, "CARD_LOCKPOPUP_DESC": {"EN": "Lock it?"},
                 "SELL_REJECT_LEADER": {"EN": "%s leads a party."},
                 "SELL_WARNING_PARTY": {"EN": "Sell %s for %d? It is in the %s.",
                                        "S_CN": "%d gold for %s? It is in the %s."},
                 "SELL_CONFIRM": {"EN": "Sell %s for %d?"}},
        "PARTY": {"QUEST_PARTY": {"EN": "quest party"}, "HELLGATE_PARTY": {"EN": "hell-gate party"},
                  "BATTLE_PARTY": {"EN": "battle party"}}
    })";
};

// Card n has id 1 + n % 10: n = 2 is id 3 (partner of 4), n = 4 id 5 (material-only), n = 0 id 1
// (no partner), n = 12 another id 3.
TEST_F(CardDetailTest, ButtonStatesFollowTheLockThePartiesAndThePartners) {
    struct Case {
        const char* name;
        int shown;
        // Runs after the seats are cleared, so a case states only what differs from a free,
        // unlocked card.
        void (*setUp)();
        bool sell, enhance, evolve;
    };
    // Slot 0 is the leader's seat: a card there can be neither sold nor evolved but can still be
    // enhanced, while the member's seat blocks nothing. In the last case n = 12 shares card id 3
    // with the leader n = 2 but has its own key. It may be sold, yet not evolved, so for evolving
    // the leader's card id alone is enough to refuse.
    const Case cases[] = {
        {"free card with a partner", 2, [] {}, true, true, true},
        {"locked", 2, [] { card(2)->lock = true; }, false, false, false},
        {"quest leader", 2, [] { UserInfo::instance()->setQuestPartyWithoutNetwork(0, card(2)); }, false,
         true, false},
        {"hell-gate leader", 2, [] { UserInfo::instance()->setHellGatePartyWithoutNetwork(0, card(2)); },
         false, true, false},
        {"battle leader", 2, [] { UserInfo::instance()->setBattlePartyWithoutNetwork(0, card(2)); }, false,
         true, false},
        {"quest member", 2, [] { UserInfo::instance()->setQuestPartyWithoutNetwork(2, card(2)); }, true, true,
         true},
        {"material-only", 4, [] {}, true, false, false},
        {"no partner", 0, [] {}, true, true, false},
        {"a copy of the leader's card id", 12,
         [] { UserInfo::instance()->setBattlePartyWithoutNetwork(0, card(2)); }, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        own(20);
        UserInfo::instance()->sortCardList(0);
        // Seats outlive a case, as own() does not touch the parties. Four quest seats and eight in
        // each of the other two are emptied before setUp fills any.
        for (int slot = 0; slot < 4; ++slot) UserInfo::instance()->setQuestPartyWithoutNetwork(slot, nullptr);
        for (int slot = 0; slot < 8; ++slot) {
            UserInfo::instance()->setHellGatePartyWithoutNetwork(slot, nullptr);
            UserInfo::instance()->setBattlePartyWithoutNetwork(slot, nullptr);
        }
        c.setUp();
        const SceneCard::ButtonStates states = SceneCard::buttonStates(*card(c.shown));
        EXPECT_EQ((std::vector<bool>{states.sell, states.enhance, states.evolve}),
                  (std::vector<bool>{c.sell, c.enhance, c.evolve}));
    }
}

TEST_F(CardDetailTest, LockingTurnsTheButtonsOffKeepsTheLockInTheSettingsAndTheListReadsItBack) {
    own(20);
    SceneCard* page = showCard(2);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shownStates(page), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(page->getLockButton()->getName(), "unlocked");

    page->cbLockPopup(nullptr);
    EXPECT_EQ(dialogText(), "Lock it?");
    page->cbLockCard(nullptr);
    EXPECT_EQ(page->getLockButton()->getName(), "locked");
    EXPECT_EQ(shownStates(page), (std::vector<bool>{false, false, false}));
    // The default is false, so a true can only come from a stored value.
    EXPECT_TRUE(g2d::UserDefault::getInstance()->getBoolForKey("card_lock_k0002", false));
    EXPECT_TRUE(CardListModel::inst().cards[key(2)].lock);
    // Taps on the buttons of a locked card do nothing.
    page->cbButtonSell(nullptr);
    page->cbEnhance(nullptr);
    // The calls above go straight to the handlers and pass by the buttons' off state, so the
    // handlers must check the lock themselves. The frames give a scene change time to show.
    frame(2);
    EXPECT_EQ(runningScreen(), page);

    // A fresh parse of the card list (another reply, a restart) keeps the lock.
    g2d::UserDefault::reset();
    CardModel again;
    // The record carries a key and no lock, so the true below has to come from the settings store.
    Json::Value record(Json::objectValue);
    record["key"] = "k0002";
    again.parse(record);
    EXPECT_TRUE(again.lock);

    page->cbUnlockCard(nullptr);
    EXPECT_EQ(page->getLockButton()->getName(), "unlocked");
    EXPECT_EQ(shownStates(page), (std::vector<bool>{true, true, true}));
    // Default true this time: a false proves that unlocking wrote the value.
    EXPECT_FALSE(g2d::UserDefault::getInstance()->getBoolForKey("card_lock_k0002", true));
}

TEST_F(CardDetailTest, TheSaleAsksByCountLeaderPartyAndLanguage) {
    struct Case {
        const char* name;
        int owned;
        int shown;
        void (*setUp)();
        const char* language;  // option index text; null for English
        const char* dialog;
    };
    // Four owned would leave three, which is refused; five leave four, which is allowed. Card n =
    // 2 has id 3 and price 10 + 2 = 12, hence Card 3 and 12 in the texts.
    const Case cases[] = {
        {"four cards", 4, 2, [] {}, nullptr, "Keep more cards."},
        {"five cards", 5, 2, [] {}, nullptr, "Sell Card 3 for 12?"},
        {"quest leader", 20, 2, [] { UserInfo::instance()->setQuestPartyWithoutNetwork(0, card(2)); },
         nullptr, "Card 3 leads a party."},
        {"hell-gate and battle member", 20, 2,
         [] {
             // With a seat in both parties the dialog names just one, the hell-gate party.
             UserInfo::instance()->setHellGatePartyWithoutNetwork(3, card(2));
             UserInfo::instance()->setBattlePartyWithoutNetwork(2, card(2));
         },
         nullptr, "Sell Card 3 for 12? It is in the hell-gate party."},
        {"quest member in Chinese", 20, 2,
         [] { UserInfo::instance()->setQuestPartyWithoutNetwork(1, card(2)); }, "2",
         "12 gold for Card 3? It is in the quest party."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // setLanguage() comes after the write so that it can work from the new value. Each case
        // sets it, since the stored choice outlasts the case.
        g2d::UserDefault::getInstance()->setIntegerForKey("language", c.language ? std::stoi(c.language) : 0);
        KRV::GameData::getInstance()->setLanguage();
        own(c.owned);
        UserInfo::instance()->sortCardList(0);
        for (int slot = 0; slot < 4; ++slot) UserInfo::instance()->setQuestPartyWithoutNetwork(slot, nullptr);
        for (int slot = 0; slot < 8; ++slot) {
            UserInfo::instance()->setHellGatePartyWithoutNetwork(slot, nullptr);
            UserInfo::instance()->setBattlePartyWithoutNetwork(slot, nullptr);
        }
        c.setUp();
        SceneCard::curCardKey = key(c.shown);
        SceneCard::mode = 0;
        SceneCard* page = dynamic_cast<SceneCard*>(enter(SceneCard::scene()));
        ASSERT_NE(page, nullptr);
        page->cbButtonSell(nullptr);
        EXPECT_EQ(dialogText(), c.dialog);
        // Closes the dialog so that the next case's topDialog() cannot read this one's.
        KRV::GameData::getInstance()->closePopup();
    }
    // Nothing was sent: every request waits for the dialog's OK.
    for (const auto& sent : host_.sent()) EXPECT_EQ(sent.path.find("card_sells"), std::string::npos);
}

TEST_F(CardDetailTest, AnItemOfAnotherClassAddsHalfAndTheStatLineSplitsIt) {
    own(6);
    // Card 2 is id 3, class 4; item 1 suits class 1: its 40 ATK count 20.
    CardListModel::inst().cards[key(2)].itemSlot1.itemId = 1;
    CardListModel::inst().cards[key(2)].itemSlot1.atk = 40;
    SceneCard* page = showCard(2);
    ASSERT_NE(page, nullptr);
    const int total = page->getCard()->totalATK;
    // From here the local own hides the fixture's function of that name.
    const auto* own = dynamic_cast<KRV::GxLabelNumber*>(page->getInfoBox()->getChildByName("atk"));
    const auto* items = dynamic_cast<KRV::GxLabelNumber*>(page->getInfoBox()->getChildByName("atkItems"));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->getNumber(), 20);
    EXPECT_EQ(own->getNumber(), total - 20);
    EXPECT_FLOAT_EQ(items->getPositionX(), 298);
    EXPECT_LT(own->getPositionX(), items->getPositionX());
    // No item adds HP: the HP line is the total alone.
    EXPECT_EQ(page->getInfoBox()->getChildByName("hpItems"), nullptr);
    // These names count slots from 0 while the model counts from 1: itemSlot1 is slot 0 and is
    // filled, so the empty mark and the add animation belong to slot 1.
    EXPECT_NE(page->getInfoBox()->getChildByName("emptySlot1"), nullptr);
    EXPECT_NE(page->getInfoBox()->getChildByName("addAnimation1"), nullptr);
    EXPECT_EQ(page->getInfoBox()->getChildByName("addAnimation0"), nullptr);
}

TEST_F(CardDetailTest, AKeyThatNamesNoCardGoesBackAndTheCardOnlyViewsBackKeyReturnsToTheDescription) {
    own(6);
    UserInfo::instance()->sortCardList(0);
    KRV::GameData::getInstance()->setPrevPage("SceneMyPageCardList", 0);
    SceneCard::curCardKey = "gone";
    enter(SceneCard::scene());
    frame(3);
    EXPECT_EQ(runningName(), SceneMyPageCardList::kName);

    SceneCard::curCardKey = key(3);
    SceneCard::mode = 1;
    SceneCard* only = dynamic_cast<SceneCard*>(enter(SceneCard::scene()));
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->getInfoBox(), nullptr);
    only->keyBackClicked();
    // The back key resets the static mode and leads to a new page, so the running screen is
    // fetched again after the change instead of using the old pointer.
    frame(20);
    auto* described = dynamic_cast<SceneCard*>(runningScreen());
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(SceneCard::mode, 0);
    EXPECT_NE(described->getInfoBox(), nullptr);
}

}  // namespace
}  // namespace cardlisttest
