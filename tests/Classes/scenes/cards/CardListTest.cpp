/*
 * Drives the card list screen through its callbacks and checks what it shows, marks, sends and
 * leaves behind. Holdings, seats and trade flags go into the models first, then the screen is
 * entered and its popups, arrows and cards are worked by hand. Sale tests go on to read the
 * recorded request, deliver a reply to its id and run frames so that the screen can change. Page,
 * order, view and marks are read from the class, not from an instance, so they carry over between
 * screens.
 */
#include <functional>
#include <set>

#include "data/model/AccountModel.h"
#include "frame/PopupDialog.h"
#include "platform/engine/label/LabelTTF.h"
#include "tests/Classes/scenes/cards/CardListFixture.h"

namespace cardlisttest {
namespace {

using KRV::Card;
using KRV::UserInfo;

// The stat a sort order shows, for a card of the holdings.
std::int64_t statOf(const std::string& cardKey, int sort) {
    const Card* card = UserInfo::instance()->getCardByKey(cardKey);
    // Orders count from 0: newest, attack high, attack low, HP high, HP low. So 3 and 4 show HP
    // and the rest attack, newest included.
    return sort >= 3 ? card->totalHP : card->totalATK;
}

// The view's rule written out apart from the screen's own code. Of the ten types, heroes are 3, 4,
// 7 and 10, troops are 1 and 2, and the material-only types 5, 6, 8 and 9 show just under view 0.
bool keptByView(int n, int view) {
    const int type = 1 + n % 10;
    if (view == 1) return type > 2 && type != 5 && type != 6 && type != 8 && type != 9;
    if (view == 2) return type <= 2;
    return true;
}

class CardListTest : public CardListFixture {};

TEST_F(CardListTest, ListsEveryViewKindInEverySortOrderAndPagesThroughIt) {
    // No card, exactly one page, one card over a page, and 25 full pages.
    for (int owned : {0, 16, 17, 400}) {
        own(owned);
        SceneMyPageCardList* list = enterList();
        ASSERT_NE(list, nullptr);
        // From the second round on the statics still hold the last choices, view 0 and order 4, so
        // this shows that entering the list resets the order.
        EXPECT_EQ(SceneMyPageCardList::curSortType, 1);
        EXPECT_EQ(SceneMyPageCardList::curViewType, 0);
        for (int view = 0; view < 3; ++view) {
            for (int sort = 0; sort < 5; ++sort) {
                SCOPED_TRACE(testing::Message() << owned << " cards, view " << view << ", sort " << sort);
                choose(list, SceneMyPageCardList::kViewPopup, view);
                choose(list, SceneMyPageCardList::kSortPopup, sort);
                EXPECT_FALSE(list->isSortListOpen());
                std::set<std::string> expected;
                for (int n = 0; n < owned; ++n)
                    if (keptByView(n, view)) expected.insert(key(n));
                const std::vector<std::string>& keys = list->getCardKeys();
                EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected);
                const int count = static_cast<int>(keys.size());
                // Rounds up: 16 cards give 1 page, 17 give 2 and none gives 0, while the current
                // page is 1 even then.
                const int pages = (count + 15) / 16;
                EXPECT_EQ(SceneMyPageCardList::totalPage, pages);
                EXPECT_EQ(SceneMyPageCardList::curPage, 1);

                // Page 1 shows the first sixteen in order, with the sort's stat.
                const std::vector<std::int64_t> stats = shownStats(list);
                ASSERT_EQ(static_cast<int>(stats.size()), std::min(count, 16));
                for (std::size_t i = 0; i < stats.size(); ++i) EXPECT_EQ(stats[i], statOf(keys[i], sort));
                if (sort == 1 || sort == 3) {
                    // Walked from the back, a falling order is a rising one, and equal stats are
                    // allowed.
                    EXPECT_TRUE(std::is_sorted(stats.rbegin(), stats.rend()));
                }
                if (sort == 2 || sort == 4) {
                    EXPECT_TRUE(std::is_sorted(stats.begin(), stats.end()));
                }
                EXPECT_FALSE(list->getPrevArrow()->getOnOff());
                EXPECT_EQ(list->getNextArrow()->getOnOff(), pages > 1);
            }
        }
        // The last page holds the rest; the arrows stop at both ends.
        choose(list, SceneMyPageCardList::kViewPopup, 0);
        const int pages = SceneMyPageCardList::totalPage;
        for (int page = 1; page < pages; ++page) list->cbNextPage(nullptr);
        if (pages > 0) {
            EXPECT_EQ(SceneMyPageCardList::curPage, pages);
        }
        EXPECT_FALSE(list->getNextArrow()->getOnOff());
        EXPECT_EQ(list->getPrevArrow()->getOnOff(), pages > 1);
        // None owned needs its own branch: with 0 pages the formula would give 0 + 16. For 17
        // cards it gives 17 - 16 = 1.
        EXPECT_EQ(static_cast<int>(shownStats(list).size()), owned == 0 ? 0 : owned - 16 * (pages - 1));
        list->cbNextPage(nullptr);
        EXPECT_EQ(SceneMyPageCardList::curPage, std::max(pages, 1));
    }
}

TEST_F(CardListTest, RechoosingTheOrderOnlyClosesAndTheHistoryKeepsThePage) {
    own(40);
    SceneMyPageCardList* list = enterList();
    list->cbNextPage(nullptr);
    choose(list, SceneMyPageCardList::kSortPopup, 1);  // the order in force
    EXPECT_EQ(SceneMyPageCardList::curPage, 2);
    EXPECT_EQ(list->getSortPopup(), nullptr);
    choose(list, SceneMyPageCardList::kSortPopup, 3);
    EXPECT_EQ(SceneMyPageCardList::curPage, 1);

    // Back through the page history: the same page, sorted by attack, all kinds.
    list->cbNextPage(nullptr);
    list->cbNextPage(nullptr);
    // Order 4 is new and goes to page 1; view 0 is in force and only closes; views 1 and 0 are
    // then both new. The screen is left in order 4 with all kinds, and the return below must not
    // keep that order.
    choose(list, SceneMyPageCardList::kSortPopup, 4);
    choose(list, SceneMyPageCardList::kViewPopup, 0);
    choose(list, SceneMyPageCardList::kViewPopup, 1);
    choose(list, SceneMyPageCardList::kViewPopup, 0);
    EXPECT_EQ(SceneMyPageCardList::curPage, 1);
    list->cbNextPage(nullptr);
    // Position 16 is the first card of page 2, so it can be tapped only while that page is shown.
    tapCard(list, list->getCardKeys()[16]);
    frame();
    EXPECT_EQ(runningName(), "SceneCard");
    KRV::GameData::getInstance()->setPrevPage("SceneCard", 0);  // as the detail page records itself
    KRV::GameData::getInstance()->goPrevPage();
    frame();
    SceneMyPageCardList* again = runningList();
    ASSERT_NE(again, nullptr);
    // The page comes back as it was left, but order 4 does not: the list returns in order 1.
    EXPECT_EQ(SceneMyPageCardList::curPage, 2);
    EXPECT_EQ(SceneMyPageCardList::curSortType, 1);
    EXPECT_EQ(SceneMyPageCardList::curViewType, 0);
    EXPECT_EQ(again->getCardKeys().size(), 40u);
}

TEST_F(CardListTest, LockOverlayWinsOverPartyAndNeitherCanBeMarked) {
    own(10);
    CardListModel::inst().cards[key(1)].lock = true;
    CardListModel::inst().cards[key(2)].lock = true;
    // Seats 1 and 2 are members' seats; the leader's is 0. Card 2 is both locked and seated, to
    // show which overlay wins.
    QuestParty::inst().keys[1] = key(2);
    QuestParty::inst().keys[2] = key(3);
    CardListModel::inst().cards[key(4)].trade = true;
    SceneMyPageCardList* list = enterList();
    list->cbChangeSellMode(nullptr);
    ASSERT_TRUE(list->isSellMode());

    // The overlay is found by tag 3 on a child of the button; an empty name means there is none.
    // Cards 0 to 9 fit on page 1, so the button is there.
    const auto overlayOf = [&](int n) -> std::string {
        // The card's picture rides inside its button.
        vu::Button* button = buttonOfKey(list, key(n));
        for (g2d::Node* picture : button->getChildren())
            if (g2d::Node* overlay = picture->getChildByTag(3)) return overlay->getName();
        return "";
    };
    EXPECT_EQ(overlayOf(1), "cardlist_lock.png");
    EXPECT_EQ(overlayOf(2), "cardlist_lock.png");  // locked and seated
    EXPECT_EQ(overlayOf(3), "party_in_icon.png");
    EXPECT_EQ(overlayOf(5), "");

    // Cards 1 and 2 are locked and 3 is seated, so only 5 and 6 are marked, at prices 15 and 16.
    for (int n : {1, 2, 3, 5, 6}) tapCard(list, key(n));
    EXPECT_EQ(SceneMyPageCardList::markedKeys().size(), 2u);
    EXPECT_EQ(list->getSellCountLabel()->getString(), "Marked 2");
    EXPECT_EQ(list->getSellMoneyLabel()->getString(), "Gold " + std::to_string(15 + 16));
    EXPECT_TRUE(list->getSellButton()->getOnOff());
    // A card on trade takes no tap at all.
    tapCard(list, key(4));
    EXPECT_EQ(SceneMyPageCardList::markedKeys().size(), 2u);

    // Leaving sell mode takes the lock and party overlays away and shows the count.
    list->cbChangeSellMode(nullptr);
    EXPECT_EQ(overlayOf(1), "");
    EXPECT_EQ(overlayOf(3), "");
    EXPECT_EQ(list->getCountLabel()->getString(), "10/500");
}

class CardSaleTest : public CardListFixture {
  protected:
    SceneMyPageCardList* sellMode(int owned) {
        own(owned);
        SceneMyPageCardList* list = enterList();
        list->cbChangeSellMode(nullptr);
        return list;
    }
    std::vector<pipelinetest::FakeHost::Sent> sales() const {
        std::vector<pipelinetest::FakeHost::Sent> found;
        for (const auto& sent : host_.sent())
            if (sent.path.find("card_sells") != std::string::npos) found.push_back(sent);
        return found;
    }
    static std::string dialogText() {
        KRV::PopupDialog* dialog = topDialog();
        return dialog && dialog->getContent() ? dialog->getContent()->getString() : "<none>";
    }
};

TEST_F(CardSaleTest, MarksAcrossPagesAreSoldInOwnedOrderThenAFreshList) {
    SceneMyPageCardList* list = sellMode(40);
    // Troops only (types 1 and 2): no rare question.
    const std::vector<std::string> first = list->getCardKeys();
    std::vector<std::string> troops;
    for (unsigned page = 0; page < 2; ++page) {
        for (int i = 0; i < 16; ++i) {
            const std::string& cardKey = first[static_cast<std::size_t>(page * 16 + i)];
            // The cap is 2 on page 1 and 4 on page 2, so marks are made on both pages.
            if (UserInfo::instance()->getCardByKey(cardKey)->typeCode <= 2 &&
                troops.size() < 2u * (page + 1u)) {
                tapCard(list, cardKey);
                troops.push_back(cardKey);
            }
        }
        // tapCard() finds cards of the current page only, so the page has to turn between the two
        // rounds.
        if (page == 0) list->cbNextPage(nullptr);
    }
    ASSERT_EQ(troops.size(), 4u);
    EXPECT_EQ(list->getSellCountLabel()->getString(), "Marked 4");
    list->cbSell(nullptr);
    frame();
    ASSERT_EQ(sales().size(), 1u);
    std::vector<std::string> owned;
    for (const std::string& cardKey : SceneMyPageCardList::markedKeys()) owned.push_back(cardKey);
    std::string body;
    for (std::size_t i = 0; i < owned.size(); ++i)
        body += "goanftlfgdj_cardKey" + std::to_string(i + 1) + "=" + owned[i];
    for (std::size_t i = 0; i < owned.size(); ++i)
        EXPECT_NE(sales()[0].body.find("goanftlfgdj_cardKey" + std::to_string(i + 1) + "=" + owned[i]),
                  std::string::npos)
            << sales()[0].body;

    std::string sold = "[";
    for (std::size_t i = 0; i < owned.size(); ++i) sold += (i ? ",\"" : "\"") + owned[i] + "\"";
    // All stones are 0 in this reply, and the fresh list follows with no dialog between, unlike
    // the reply with stones in the refusal test.
    deliver(sales()[0].id, R"({"error":"","data":{"money":9000,"cardList":)" + sold +
                               R"(],"paymentMixStone":{"red":0,"blue":0,"green":0,"yellow":0}}})");
    frame(3);
    SceneMyPageCardList* fresh = runningList();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, list);
    EXPECT_FALSE(fresh->isSellMode());
    EXPECT_EQ(fresh->getCardKeys().size(), 36u);
    EXPECT_EQ(fresh->getCountLabel()->getString(), "36/500");
    EXPECT_EQ(AccountModel::inst().money, 9000);
}

TEST_F(CardSaleTest, RareCardsAskFirstAndTooFewLeftSendsNothing) {
    SceneMyPageCardList* list = sellMode(6);
    // Goes over a copy, so that a tap cannot disturb the loop whatever it does to the list's keys.
    // The test counts every type above 2 as rare.
    for (const std::string& cardKey : std::vector<std::string>(list->getCardKeys())) {
        if (UserInfo::instance()->getCardByKey(cardKey)->typeCode > 2) {
            tapCard(list, cardKey);
            break;
        }
    }
    list->cbSell(nullptr);
    EXPECT_EQ(dialogText(), "Sell rare cards?");
    EXPECT_TRUE(sales().empty());
    // With a rare card marked, cbSell() only asks; cbSellDialog() is what sends.
    list->cbSellDialog(nullptr);
    frame();
    EXPECT_EQ(sales().size(), 1u);  // six owned, one marked: five stay

    // Three more marked leave two: refused before asking the server.
    SceneMyPageCardList* again = sellMode(5);
    int marked = 0;
    for (const std::string& cardKey : std::vector<std::string>(again->getCardKeys())) {
        if (marked == 2) break;
        if (UserInfo::instance()->getCardByKey(cardKey)->typeCode <= 2) continue;
        tapCard(again, cardKey);
        ++marked;
    }
    // Two of five marked would leave three, and the sale needs more than three left. Calling
    // cbSellDialog() directly shows that the count is checked there too, past the rare question.
    again->cbSellDialog(nullptr);
    frame();
    EXPECT_EQ(dialogText(), "Keep more than three cards.");
    EXPECT_EQ(sales().size(), 1u);
}

TEST_F(CardSaleTest, ARefusalKeepsMarksAndAStonePaymentShowsTheStones) {
    SceneMyPageCardList* list = sellMode(10);
    const std::string troop = key(0);  // type 1
    tapCard(list, troop);
    list->cbSell(nullptr);
    frame();
    ASSERT_EQ(sales().size(), 1u);
    // An error leaves the same screen, still in sell mode with the mark in place, so the second
    // cbSell() below needs no new tap.
    deliver(sales()[0].id, R"({"error":"1","data":{}})");
    frame(3);
    EXPECT_EQ(runningList(), list);
    EXPECT_TRUE(list->isSellMode());
    EXPECT_EQ(SceneMyPageCardList::markedKeys(), std::vector<std::string>{troop});
    EXPECT_EQ(list->getChildByTag(1818), nullptr);  // no spinner

    KRV::GameData::getInstance()->closePopup();
    list->cbSell(nullptr);
    frame();
    ASSERT_EQ(sales().size(), 2u);
    // The two stone sets differ, red 2 against 5 and blue 0 against 1, so the check below shows
    // that the dialog takes its numbers from paymentMixStone.
    deliver(sales()[1].id, R"({"error":"","data":{"money":100,"cardList":[")" + troop +
                               R"("],"paymentMixStone":{"red":2,"blue":0,"green":1,"yellow":0},
                                  "mixStone":{"red":5,"blue":1,"green":1,"yellow":0}}})");
    frame(3);
    ASSERT_EQ(runningList(), list);  // the dialog over the rebuilt holdings
    KRV::PopupDialog* dialog = topDialog();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::pair<std::int64_t, bool>> stones;
    std::string caption;
    // A std::function held by name, so that the lambda can call itself on each child. It collects,
    // in tree order, the numbers whose name begins with stone, each with whether it is green, and
    // the text that begins with Stones.
    std::function<void(g2d::Node*)> scan = [&](g2d::Node* node) {
        for (g2d::Node* child : node->getChildren()) {
            if (auto* number = dynamic_cast<KRV::GxLabelNumber*>(child);
                number && number->getName().rfind("stone", 0) == 0)
                stones.emplace_back(number->getNumber(), number->getColor() == g2d::Color3B(0, 255, 0));
            if (auto* label = dynamic_cast<g2d::LabelTTF*>(child);
                label && label->getString().rfind("Stones", 0) == 0)
                caption = label->getString();
            scan(child);
        }
    };
    scan(dialog);
    EXPECT_EQ(stones,
              (std::vector<std::pair<std::int64_t, bool>>{{2, true}, {0, false}, {1, true}, {0, false}}));
    EXPECT_EQ(caption, "Stones: 20 per rare, 10 per hero");
    // The card is gone from the holdings while the dialog is still open; the new list comes after
    // the dialog's button.
    EXPECT_EQ(UserInfo::instance()->getCardCount(), 9);
    dialog->cbHander1(nullptr);
    frame(2);
    ASSERT_NE(runningList(), nullptr);
    EXPECT_NE(runningList(), list);
}

TEST_F(CardListTest, BackKeyClosesTheDialogThenThePopupThenLeaves) {
    // Undoes the fixture's setting so that the legend opens; the flag is true again once the list
    // is entered, which keeps the legend to one time.
    g2d::UserDefault::getInstance()->setBoolForKey(SceneMyPageCardList::kFirstOpenKey, false);
    own(20);
    SceneMyPageCardList* list = enterList();
    ASSERT_EQ(openDialogs(), 1u);  // the legend, once
    EXPECT_TRUE(g2d::UserDefault::getInstance()->getBoolForKey(SceneMyPageCardList::kFirstOpenKey, false));
    g2d::Node* selector = g2d::Node::create();
    selector->setTag(SceneMyPageCardList::kSortPopup);
    list->cbOpenSortList(selector);
    // The legend's first page leads to its second; each back closes one.
    list->keyBackClicked();
    frame();
    EXPECT_EQ(openDialogs(), 1u);
    list->keyBackClicked();
    frame();
    EXPECT_EQ(openDialogs(), 0u);
    EXPECT_TRUE(list->isSortListOpen());
    EXPECT_TRUE(sentPaths().empty());  // a pending request would hold the back key
    list->keyBackClicked();
    EXPECT_FALSE(list->isSortListOpen());
    EXPECT_EQ(runningList(), list);
    KRV::GameData::getInstance()->setPrevPage("SceneFAQ", 0);
    // The list is recorded on top of SceneFAQ, as going back first drops the page being left.
    KRV::GameData::getInstance()->setPrevPage(SceneMyPageCardList::kName, 0);
    list->keyBackClicked();
    frame();
    EXPECT_EQ(runningName(), "SceneFAQ");
}

}  // namespace
}  // namespace cardlisttest
