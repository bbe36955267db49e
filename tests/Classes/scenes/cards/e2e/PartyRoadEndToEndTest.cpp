// The party editor, its picker and the card sets in the running game against the demo world.
#include "data/MasterRecords.h"
#include "data/MasterTables.h"
#include "data/model/SetEffectList.h"
#include "host/server/DemoWorld.h"
#include "host/server/world/Holdings.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/cards/SceneMyParty.h"
#include "scenes/cards/SceneSetInfo.h"
#include "tests/Classes/frame/card_popups/CardPopupsFixture.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace partyroad {
namespace {

using cardpopups::partyPath;
using KRV::SceneMyPageCardList;
using KRV::SceneMyParty;

// Drives the editor and picker by calling their handlers directly, then compares the request sent,
// the world's seats and the screen. Seats count from 0 in tags, slots and the world's array but
// from 1 in the calls, so tag 3 goes out as position 4.
class PartyRoadTest : public cardpopups::CardPopupsTest {
  protected:
    void SetUp() override {
        CardPopupsTest::SetUp();
        g2d::UserDefault::getInstance()->setBoolForKey(SceneMyPageCardList::kFirstOpenKey, true);
    }
    // The mode is a static that picks the party to edit; set it before the scene is made.
    SceneMyParty* openEditor(int kind) {
        SceneMyParty::mode = kind;
        return show<SceneMyParty>(SceneMyParty::scene());
    }
    // The handlers learn which seat or button was tapped from the sender's tag, so a bare node
    // with that tag can take the place of a tap.
    static g2d::Node* withTag(int tag) {
        g2d::Node* node = g2d::Node::create();
        node->setTag(tag);
        return node;
    }
    // Returns a copy of the seats, so a value taken before a call can be compared with one taken
    // after it. An empty seat reads as an empty string.
    Json::Value worldSeats(const char* party) {
        Json::Value seats;
        game().server().withWorld(
            [&](krvserver::DemoWorld& demo) { seats = demo.state().parties[party]["party"]["slot"]; });
        return seats;
    }
    // Gives an empty text when nothing was sent, so a search for a parameter simply finds nothing.
    std::string lastBody(const char* call) {
        const auto sent = game().server().requestsTo(partyPath(call));
        return sent.empty() ? "" : sent.back().body;
    }
    // The first card of the picker's page it lets the player tap (not too costly, not on trade).
    std::string firstSeatable(const SceneMyPageCardList* list) {
        for (const std::string& key : list->getCardKeys()) {
            // A key without a card in the client's holdings is passed over like one that may not
            // be seated.
            const KRV::Card* shown = card(key);
            if (shown && !shown->trade && !SceneMyPageCardList::tooCostly(*shown)) return key;
        }
        return "";
    }
    // The picker's grid button of a card on its first page.
    static g2d::Node* gridButton(const SceneMyPageCardList* list, const std::string& key) {
        const auto& keys = list->getCardKeys();
        const auto at = std::find(keys.begin(), keys.end(), key) - keys.begin();
        // The position in the key list becomes the tag: index 2 gives the tag base plus 2. A card
        // beyond the first page has no button there and gives null.
        return at < SceneMyPageCardList::kCardsPerPage
                   ? withTag(static_cast<int>(at) + SceneMyPageCardList::kCardButtonTagBase)
                   : nullptr;
    }
    // Picks the card for the editor's selected slot through the compare popup.
    SceneMyPageCardList* pick(const std::string& key) {
        // Gives null when the picker is not the running screen. Otherwise the first handler opens
        // the compare popup and the second confirms it, which sends the call; the caller has to
        // wait for the answer.
        auto* list = dynamic_cast<SceneMyPageCardList*>(game().runningScreen());
        if (!list) return nullptr;
        list->cbSelectCard(gridButton(list, key));
        EXPECT_NE(list->getComparePopup(), nullptr);
        list->cbSelectCardOk(nullptr);
        return list;
    }
};

// One long walk through the quest party in which each step starts from the seats the step before
// left behind: remove, seat, swap, refused seat, auto set. Moving or dropping a step changes what
// the later ones expect.
TEST_F(PartyRoadTest, SeatsRemovesSwapsAndAutoSetsThroughTheServer) {
    SceneMyParty* editor = openEditor(SceneMyParty::kQuest);
    ASSERT_NE(editor, nullptr);
    // The quest party's ids 9, 10, 15 and 21 complete the all-party set 1 first.
    EXPECT_EQ(
        editor->getSetLabel()->getString(),
        text("SETINFO", "SET_NAME") + " : " + vu::Localization::instance()->getValue("CARD_SET", "SET_1"));
    // The party uses 17 of its limit of 20; the same 20 is handed to the auto-set choice further
    // down.
    EXPECT_EQ(editor->getForceNumber()->getNumber(), 17);
    EXPECT_EQ(editor->getLimitNumber()->getNumber(), 20);

    // REMOVE on the last seat: the call counts seats from 1, the world and the slot empty.
    editor->cbSelectParty(withTag(3));
    ASSERT_TRUE(editor->getRemoveButton()->isVisible());
    editor->cbSelectRemove(nullptr);
    ASSERT_TRUE(answered(partyPath("party_removequest")));
    EXPECT_NE(lastBody("party_removequest").find("goanftlfgdj_pos=4"), std::string::npos);
    EXPECT_EQ(worldSeats("questParty")[3].asString(), "");
    EXPECT_EQ(editor->getSlot(3)->getName(), "empty");
    // A removal also drops the selection back to the first seat and hides the button, so the seat
    // has to be chosen again.
    EXPECT_EQ(SceneMyParty::m_iPartyIndex, 0);
    EXPECT_FALSE(editor->getRemoveButton()->isVisible());

    // The empty slot opens the picker at once; a card seated there comes back selected.
    editor->cbSelectParty(withTag(3));
    game().runFrames(2);
    auto* list = dynamic_cast<SceneMyPageCardList*>(game().runningScreen());
    ASSERT_NE(list, nullptr);
    // Kept as a copied key, because the picker closes and its list goes with it while the checks
    // go on.
    const std::string chosen = firstSeatable(list);
    ASSERT_FALSE(chosen.empty());
    pick(chosen);
    ASSERT_TRUE(answered(partyPath("party_setquest")));
    EXPECT_NE(lastBody("party_setquest").find("goanftlfgdj_pos=4&goanftlfgdj_cardKey=" + chosen),
              std::string::npos);
    ASSERT_TRUE(game().runUntilScreen<SceneMyParty>(30));
    // Fetch the editor again after every return from the picker: a new screen has been built and
    // the earlier pointer belongs to the old one.
    editor = dynamic_cast<SceneMyParty*>(game().runningScreen());
    EXPECT_EQ(worldSeats("questParty")[3].asString(), chosen);
    EXPECT_EQ(SceneMyParty::m_iPartyIndex, 3);
    EXPECT_EQ(editor->getSlot(3)->getName(), chosen);
    EXPECT_EQ(editor->getNameLabel()->getString(), card(chosen)->name);

    // A member of the same party chosen for another seat swaps the two.
    const std::string second = worldSeats("questParty")[1].asString();
    editor->cbSelectParty(withTag(1));
    // An occupied seat needs the change button to open the picker, unlike the empty one above.
    editor->cbSelectChange(nullptr);
    game().runFrames(2);
    list = dynamic_cast<SceneMyPageCardList*>(game().runningScreen());
    ASSERT_NE(list, nullptr);
    g2d::Node* partySlot = withTag(3);
    // The name marks the sender as a seat of the party rather than a grid button, so its tag is
    // read as a seat index: 3 becomes the second position, 4.
    partySlot->setName("partySlot");
    list->cbSelectCard(partySlot);
    list->cbSelectCardOk(nullptr);
    ASSERT_TRUE(answered(partyPath("party_swapquest")));
    EXPECT_NE(lastBody("party_swapquest").find("goanftlfgdj_pos1=2&goanftlfgdj_pos2=4"), std::string::npos);
    EXPECT_EQ(worldSeats("questParty")[1].asString(), chosen);
    EXPECT_EQ(worldSeats("questParty")[3].asString(), second);
    ASSERT_TRUE(game().runUntilScreen<SceneMyParty>(30));

    // A seat the server refuses (the card went meanwhile) leaves the old card shown and the picker open.
    editor = dynamic_cast<SceneMyParty*>(game().runningScreen());
    // The client's key for the seat, saved so that both the holdings and the world can be checked
    // for no change.
    const std::string seatedBefore = holdings()->getQuestParty(2)->key;
    editor->cbSelectParty(withTag(2));
    editor->cbSelectChange(nullptr);
    game().runFrames(2);
    list = dynamic_cast<SceneMyPageCardList*>(game().runningScreen());
    ASSERT_NE(list, nullptr);
    const std::string gone = firstSeatable(list);
    Json::Value goneRecord;
    // The card goes from the world only, so the client still offers it and the refusal comes from
    // the server. The record is copied before the removal, as it could not be read from the list
    // afterwards.
    game().server().withWorld([&](krvserver::DemoWorld& demo) {
        krvserver::Holdings holdingsOfWorld(demo.state());
        goneRecord = *holdingsOfWorld.card(gone);
        holdingsOfWorld.removeCard(gone);
    });
    pick(gone);
    // The count of 2 matters: the seating further up already made one such call, and waiting for
    // one answer would pass at once.
    ASSERT_TRUE(answered(partyPath("party_setquest"), 2));
    game().runFrames(3);
    ASSERT_EQ(game().runningScreen(), list);
    EXPECT_EQ(list->getComparePopup(), nullptr);
    EXPECT_EQ(holdings()->getQuestParty(2)->key, seatedBefore);
    EXPECT_EQ(worldSeats("questParty")[2].asString(), seatedBefore);
    EXPECT_FALSE(spinnerShown());
    // Puts the card back so that the client's holdings and the world agree again before the auto
    // set picks from them.
    game().server().withWorld(
        [&](krvserver::DemoWorld& demo) { demo.state().cards["cardList"].append(goneRecord); });
    // The popup left open after the refusal has to go before the picker is told to step back.
    KRV::GameData::getInstance()->closePopup();
    list->cbBack(nullptr);
    ASSERT_TRUE(game().runUntilScreen<SceneMyParty>(30));

    // AUTO SET: the strongest cards under the limit, one call, seats from the reply.
    editor = dynamic_cast<SceneMyParty*>(game().runningScreen());
    std::vector<const KRV::Card*> candidates;
    for (int i = 0; i < holdings()->getCardCount(); ++i)
        if (!KRV::Card::isOnlySourceCard(*holdings()->getCard(i)))
            candidates.push_back(holdings()->getCard(i));
    // The stable sort keeps cards of equal attack in holding order, so a tie falls the same way on
    // every run.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const KRV::Card* a, const KRV::Card* b) { return a->totalATK > b->totalATK; });
    // Uses the editor's own choice function for four seats and a limit of 20. What is tested is
    // therefore the sorting, the request and the reply, not the choice rule itself.
    const std::vector<std::string> expected = SceneMyParty::autoSetChoice(candidates, 4, 20);
    ASSERT_FALSE(expected.empty());
    editor->cbSelectAutoSet(nullptr);
    ASSERT_TRUE(
        game().runUntil([&] { return !game().server().requestsTo(partyPath("party_setquestall")).empty(); }));
    std::string body;
    // Keys are numbered from 1 and joined in order, so one search proves both the cards and their
    // sequence.
    for (std::size_t i = 0; i < expected.size(); ++i)
        body += "&goanftlfgdj_cardKey" + std::to_string(i + 1) + "=" + expected[i];
    EXPECT_NE(lastBody("party_setquestall").find(body), std::string::npos);
    ASSERT_TRUE(game().runUntil([&] { return !spinnerShown(); }, 90));
    game().runFrames(2);  // the rebuilt editor on stage
    ASSERT_TRUE(game().runUntilScreen<SceneMyParty>(30));
    const Json::Value seats = worldSeats("questParty");
    // Checks just the seats that were chosen, since the limit may leave fewer than four.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seats[static_cast<Json::ArrayIndex>(i)].asString(), expected[i]);
        EXPECT_EQ(holdings()->getQuestParty(static_cast<int>(i))->key, expected[i]);
    }
    editor = dynamic_cast<SceneMyParty*>(game().runningScreen());
    // The set depends on the cards picked, so null is a valid result and the label then shows the
    // text for none.
    const KRV::tag_setInfo* inForce = KRV::SceneSetInfo::getSortListMyParty(4);
    EXPECT_EQ(editor->getSetLabel()->getString(),
              text("SETINFO", "SET_NAME") + " : " +
                  (inForce ? vu::Localization::instance()->getValue("CARD_SET", inForce->NAME)
                           : text("BATTLE_SK_NEW", "BA_NOTHING")));
}

// The client chooses by its own limit and sends the call, and the lowered limit in the world makes
// the server refuse. Neither the stored seats nor the eight slots on screen may change.
TEST_F(PartyRoadTest, AnAutoSetTheServerRefusesKeepsTheOldParty) {
    SceneMyParty* editor = openEditor(SceneMyParty::kHellGate);
    ASSERT_NE(editor, nullptr);
    const Json::Value before = worldSeats("hellgateParty");
    // Copies the slot names now, because the editor is rebuilt after the reply and its old slots
    // are gone by then.
    std::vector<std::string> shownBefore;
    for (int slot = 0; slot < 8; ++slot) shownBefore.push_back(editor->getSlot(slot)->getName());
    // The server's limit is lower than the one the game knows.
    game().server().withWorld([](krvserver::DemoWorld& demo) { demo.state().profile["hellgateForce"] = 1; });
    editor->cbSelectAutoSet(nullptr);
    ASSERT_TRUE(game().runUntil(
        [&] { return !game().server().requestsTo(partyPath("party_sethellgateall")).empty(); }));
    ASSERT_TRUE(game().runUntil([&] { return !spinnerShown(); }, 90));
    game().runFrames(2);  // the rebuilt editor on stage
    // The popup is closed before the editor is looked up and its slots are compared.
    KRV::GameData::getInstance()->closePopup();
    ASSERT_TRUE(game().runUntilScreen<SceneMyParty>(30));
    editor = dynamic_cast<SceneMyParty*>(game().runningScreen());
    EXPECT_EQ(worldSeats("hellgateParty"), before);
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(editor->getSlot(slot)->getName(), shownBefore[static_cast<std::size_t>(slot)]);
}

// The mode and the category are statics that outlast a screen, so the test sets both before
// opening one.
TEST_F(PartyRoadTest, TheSetListPagesAndFiltersItsCategories) {
    KRV::SceneSetInfo::m_mode = 0;
    KRV::SceneSetInfo::m_sortCategoryHash = 15;
    auto* sets = show<KRV::SceneSetInfo>(KRV::SceneSetInfo::scene());
    ASSERT_NE(sets, nullptr);
    // Twenty sets: eight a page, three pages.
    EXPECT_EQ(sets->shownSetKeys().size(), 8u);
    // Pages count from 0: twenty sets split into 8, 8 and 4, so the last page is 2.
    EXPECT_EQ(sets->getLastPage(), 2);
    sets->cbNextPage(nullptr);
    sets->cbNextPage(nullptr);
    // The third step has no page to go to and must leave the screen on page 2.
    sets->cbNextPage(nullptr);
    EXPECT_EQ(sets->getPage(), 2);
    EXPECT_EQ(sets->shownSetKeys().size(), 4u);
    // The quest category: the quest sets and the all-party sets only.
    g2d::Node* selector = g2d::Node::create();
    selector->setTag(0);
    sets->cbShowSortMenu(selector);
    ASSERT_NE(sets->getMenu(), nullptr);
    g2d::Node* questRow = g2d::Node::create();
    questRow->setTag(2);
    sets->cbHideSortMenu(questRow);
    // Choosing a category goes back to the first page; page 2 might not exist in the shorter list.
    EXPECT_EQ(sets->getPage(), 0);
    EXPECT_EQ(KRV::SceneSetInfo::m_sortCategoryHash, 4);
    // The list holds keys only, so each set is looked up in the master tables to read its
    // category.
    for (int key : KRV::SceneSetInfo::m_mySetSortList) {
        const KRV::tag_setInfo* set = KRV::GameData::getInstance()->getMasterTables().getSetInfo(key);
        ASSERT_NE(set, nullptr);
        EXPECT_TRUE(set->CAG == 3 || set->CAG == 5) << key;
    }
    EXPECT_EQ(sets->getCategoryLabel()->getString(), text("HELP", "TITLE_QUEST"));
}

}  // namespace
}  // namespace partyroad
