// The card list and its sale in the running game against the demo world full of cards.
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "host/server/DemoWorld.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "tests/Classes/frame/card_popups/CardPopupsFixture.h"
#include "tests/support/CardListReads.h"
#include "ui/GxLabelNumber.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace cardroad {
namespace {

using krvtest::cardButton;
using krvtest::shownStats;

using cardpopups::cardPath;
using cardpopups::CardPopupsTest;
using KRV::SceneMyPageCardList;

// The helpers work the list through its own callbacks. Type, current page, page count and marks
// are statics of the scene, so they hold across page turns and outlive a single list object.
class CardRoadTest : public CardPopupsTest {
  protected:
    SceneMyPageCardList* openList() {
        // Marks the list as opened before, so that its first-visit legend does not cover the page.
        g2d::UserDefault::getInstance()->setBoolForKey(SceneMyPageCardList::kFirstOpenKey, true);
        SceneMyPageCardList::type = 0;
        return show<SceneMyPageCardList>(SceneMyPageCardList::scene());
    }
    void chooseSort(SceneMyPageCardList* list, int sort) {
        // A bare node with the sort selector's tag is passed as the sender in place of the real
        // button.
        g2d::Node* selector = g2d::Node::create();
        selector->setTag(SceneMyPageCardList::kSortPopup);
        list->cbOpenSortList(selector);
        // The popup's options are buttons whose tag is the sort number. The loop ends right after
        // the choice, since closing the popup may take away the children it walks over.
        for (g2d::Node* child : list->getSortPopup()->getChildren())
            if (dynamic_cast<vu::Button*>(child) && child->getTag() == sort) {
                list->cbCloseSortList(child);
                break;
            }
        game().runFrames(1);
    }
    // Marks the first cards of the page that the sale takes without asking: troops in no party.
    std::vector<std::string> markTroops(SceneMyPageCardList* list, std::size_t count) {
        // May come back shorter than asked when the page has too few fitting cards; the test's
        // count of three catches that.
        std::vector<std::string> marked;
        for (int i = 0; i < 16 && marked.size() < count; ++i) {
            // Turns a place on the page into an index in the whole list, with pages counted from
            // 1: place 3 on page 2 is (2 - 1) * 16 + 3 = 19. The button below is still found by
            // the place on the page.
            const auto at = static_cast<std::size_t>((SceneMyPageCardList::curPage - 1) * 16 + i);
            const KRV::Card* shown = card(list->getCardKeys()[at]);
            if (shown->typeCode > 2 || shown->trade || shown->lock || SceneMyPageCardList::inParty(*shown))
                continue;
            list->cbSelectCardOk(cardButton(list, i));
            marked.push_back(shown->key);
        }
        return marked;
    }
    // Hands back a copy, so nothing read from the world is used outside withWorld.
    Json::Value world(const std::function<Json::Value(krvserver::DemoWorld&)>& read) {
        Json::Value value;
        game().server().withWorld([&](krvserver::DemoWorld& demo) { value = read(demo); });
        return value;
    }
};

TEST_F(CardRoadTest, TheListOfTheWorldSortsAndSellsMarksFromTwoPages) {
    SceneMyPageCardList* list = openList();
    ASSERT_NE(list, nullptr);
    // 400 cards at 16 to a page fill exactly 25 pages.
    EXPECT_EQ(SceneMyPageCardList::totalPage, 25);
    EXPECT_EQ(list->getCountLabel()->getString(), "400/500");
    for (int sort : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(sort);
        chooseSort(list, sort);
        // Sorting reorders the holdings themselves, so their first 16 cards are what page one must
        // show. Sorts 3 and 4 show HP, the others attack.
        std::vector<std::int64_t> expected;
        for (int i = 0; i < 16; ++i) {
            const KRV::Card* shown = holdings()->getCard(i);
            expected.push_back(sort >= 3 ? shown->totalHP : shown->totalATK);
        }
        EXPECT_EQ(shownStats(list), expected);
    }
    chooseSort(list, 2);  // weakest first: troops on both pages

    list->cbChangeSellMode(nullptr);
    std::vector<std::string> marked = markTroops(list, 2);
    list->cbNextPage(nullptr);
    for (const std::string& key : markTroops(list, 1)) marked.push_back(key);
    ASSERT_EQ(marked.size(), 3u);
    // Taken from the list's own marks, because their order gives the numbering of the keys in the
    // request.
    const std::vector<std::string> owned = SceneMyPageCardList::markedKeys();
    const int moneyBefore =
        world([](krvserver::DemoWorld& demo) { return demo.state().profile["money"]; }).asInt();
    int prices = 0;
    // Added up before the sale, while the cards can still be looked up.
    for (const std::string& key : owned) prices += card(key)->price;

    list->cbSell(nullptr);
    ASSERT_TRUE(answered(cardPath("card_sells")));
    const auto sent = game().server().requestsTo(cardPath("card_sells"));
    ASSERT_EQ(sent.size(), 1u);
    std::string body = "loginKey=demo%2Dlogin%2D0001";  // the form escapes the key's dashes
    ASSERT_EQ(LoginInfoModel::inst().key, "demo-login-0001");
    // Keys are numbered from 1, so owned[0] goes out as cardKey1.
    for (std::size_t i = 0; i < owned.size(); ++i)
        body += "&goanftlfgdj_cardKey" + std::to_string(i + 1) + "=" + owned[i];
    // Only the start of the body is compared, so fields after the card keys do not matter here.
    EXPECT_EQ(sent[0].body.substr(0, body.size()), body);

    game().runFrames(3);
    SceneMyPageCardList* fresh = dynamic_cast<SceneMyPageCardList*>(game().runningScreen());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getCountLabel()->getString(), "397/500");
    // 397 cards still need 25 pages: 24 full ones hold 384 and the last holds 13.
    EXPECT_EQ(SceneMyPageCardList::totalPage, 25);
    // The world let the cards go and paid their prices.
    const Json::Value cards =
        world([](krvserver::DemoWorld& demo) { return demo.state().cards["cardList"]; });
    EXPECT_EQ(cards.size(), 397u);
    for (const Json::Value& record : cards)
        for (const std::string& key : owned) EXPECT_NE(record["key"].asString(), key);
    EXPECT_EQ(world([](krvserver::DemoWorld& demo) { return demo.state().profile["money"]; }).asInt(),
              moneyBefore + prices);
    EXPECT_EQ(AccountModel::inst().money, moneyBefore + prices);
    const Json::Value quest =
        world([](krvserver::DemoWorld& demo) { return demo.state().parties["questParty"]["party"]["slot"]; });
    // The quest party must keep its four cards in their order, which shows that the sale left the
    // party alone.
    ASSERT_EQ(quest.size(), 4u);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(quest[slot].asString(), cardpopups::kPartyKeys[slot]);
}

}  // namespace
}  // namespace cardroad
