// The sell-mode header row the card and item lists share, with each list's layout.
#include "platform/engine/label/LabelTTF.h"
#include "scenes/cards/SaleBar.h"
#include "tests/Classes/scenes/cards/CardListFixture.h"
#include "tests/support/DrawnBox.h"

namespace cardlisttest {
namespace {

using KRV::SaleBar;
using KRV::SaleBarLayout;
using KRV::SaleTotals;

// The button of that name inside the half (captioned buttons sit in a layer of their own).
g2d::Node* namedButton(const g2d::Node* half, const std::string& name) {
    // Looks exactly one level below the half's children, so a button placed directly in the half
    // is not found. The first match wins, and null comes back when there is none.
    for (g2d::Node* group : half->getChildren())
        if (g2d::Node* button = group->getChildByName(name)) return button;
    return nullptr;
}

// Counts the taps the row's buttons send.
class SaleTarget : public g2d::Node {
  public:
    void onMode(g2d::Ref* /*sender*/) { ++modes; }
    void onSell(g2d::Ref* /*sender*/) { ++sells; }
    int modes = 0;
    int sells = 0;
};

// The smallest item the marking templates can work on: they need a key, a mark and a price.
struct Thing {
    std::string key;
    bool selected = false;
    int price = 0;
};

class SaleBarTest : public CardListFixture {
  protected:
    void SetUp() override {
        CardListFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(R"({
            "CARD": {"CARD_COUNT_TITLE": {"EN": "Cards"}, "CARD_SELL_COUNT": {"EN": "Marked"},
                     "CARD_SELL_MONEY": {"EN": "Gold"}},
            "ITEM": {"ITEM_COUNT_TITLE": {"EN": "A very long items caption"}, "ITEM_SELL_COUNT": {"EN": "Items"}},
            "BUTTON": {"SELL_MODE": {"EN": "Sell"}, "SELL": {"EN": "Sell!"}, "LOOK_MODE": {"EN": "Look"}}})");
        addFrame("rank_img_0.png", 300, 20);
        addFrame("button_blue_down.png", 80, 32);
        screen_ = enterMenu();
    }

    // The bar's row placed on the screen at the height, in the mode.
    vu::TableNode* place(SaleBar& bar, const SaleBarLayout& layout, bool selling) {
        // Both handlers go to the same target, and the mode handler serves the button of either
        // half.
        vu::TableNode* row =
            bar.build(layout, &target_, menu_selector(SaleTarget::onMode), menu_selector(SaleTarget::onSell));
        row->setPosition(g2d::Point(0, 200));
        screen_->addChild(row, 5);
        // The row holds both halves, so the mode has to be applied before anything is checked or
        // tapped.
        bar.showHalves(selling);
        return row;
    }

    KRV::SceneTabMenuBase* screen_ = nullptr;
    // Held by value and therefore not released here. The test framework builds a fresh fixture for
    // each test, so the counters start at zero.
    SaleTarget target_;
};

// The card list's and the item list's values, as their screens pass them.
const SaleBarLayout kCards{"CARD", "CARD_COUNT_TITLE", 0, 120, 0, "CARD", "CARD_SELL_COUNT"};
// 80 caps the title's width, 110 is the count's left edge and 40 the row height. In the card
// layout the height is 0, which gives a row 25 high.
const SaleBarLayout kItems{"ITEM", "ITEM_COUNT_TITLE", 80, 110, 40, "ITEM", "ITEM_SELL_COUNT"};

TEST_F(SaleBarTest, EachListsRowHasItsHeightCountPlaceAndCaptions) {
    struct Case {
        const SaleBarLayout* layout;
        float height;
        float countLeft;
        float titleWidthAtMost;
        const char* marked;
    };
    // The long items caption must shrink to 80, with half a unit of slack, while 1000 leaves the
    // card title practically unchecked.
    const Case cases[] = {{&kCards, 25, 120, 1000, "Marked 2"}, {&kItems, 40, 110, 80.5f, "Items 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout->countTitleGroup);
        SaleBar bar;
        vu::TableNode* row = place(bar, *c.layout, false);
        EXPECT_FLOAT_EQ(row->getContentSize().height, c.height);
        bar.drawCount(3, 500);
        EXPECT_EQ(bar.countLabel->getString(), "3/500");
        // The row stands at x = 0, so the label's drawn left edge equals the layout's offset.
        EXPECT_NEAR(krvtest::drawnBox(bar.countLabel).getMinX(), c.countLeft, 0.5f);
        // The count label is a label in the same half, so it is left out to compare just the title
        // with the width cap.
        for (g2d::Node* child : bar.browseHalf->getChildren()) {
            if (auto* label = dynamic_cast<g2d::LabelTTF*>(child); label && label != bar.countLabel) {
                EXPECT_LE(krvtest::drawnBox(label).size.width, c.titleWidthAtMost);
            }
        }

        bar.showHalves(true);
        EXPECT_FALSE(bar.browseHalf->isVisible());
        EXPECT_TRUE(bar.sellHalf->isVisible());
        bar.drawTotals(*c.layout, SaleTotals{2, 150});
        EXPECT_EQ(bar.sellCountLabel->getString(), c.marked);
        // Both lists expect this caption, although the ITEM texts loaded above have no money
        // entry: it comes from the CARD group in either layout.
        EXPECT_EQ(bar.sellMoneyLabel->getString(), "Gold 150");
        EXPECT_TRUE(bar.sellButton->getOnOff());
        // Empty totals mean nothing is marked, and that switches the sell button off again.
        bar.drawTotals(*c.layout, SaleTotals{});
        EXPECT_FALSE(bar.sellButton->getOnOff());
        // The next case places its own row at the same spot, so this one has to go first.
        row->removeFromParent();
    }
}

TEST_F(SaleBarTest, TheModeButtonsAndSellReachTheirHandlersInTheShownHalfOnly) {
    SaleBar bar;
    place(bar, kCards, false);
    tapNode(namedButton(bar.browseHalf, "sellMode"));
    EXPECT_EQ(target_.modes, 1);
    // The target just counts taps and does not change the mode, so the test turns the row over
    // itself.
    bar.showHalves(true);
    // The sell button is off while nothing is marked; without these totals the tap below would not
    // be counted.
    bar.drawTotals(kCards, SaleTotals{1, 10});
    tapNode(bar.sellButton);
    tapNode(namedButton(bar.sellHalf, "lookMode"));
    EXPECT_EQ(target_.sells, 1);
    // One tap came from the sell-mode button and one from the look-mode button.
    EXPECT_EQ(target_.modes, 2);
}

TEST(SaleTotalsTest, OnlyMarkedThingsCountAndMissingOnesAreSkipped) {
    const std::vector<Thing> held = {{"a", true, 10}, {"b", false, 99}, {"c", true, 5}};
    const auto at = [&held](int i) -> const Thing* {
        // The count passed below is 4 but three things are held, so index 3 yields null and must
        // be skipped.
        return i < static_cast<int>(held.size()) ? &held[static_cast<std::size_t>(i)] : nullptr;
    };
    const SaleTotals totals = KRV::markedTotals<Thing>(4, at);
    EXPECT_EQ(totals.marked, 2);
    // 10 + 5 from a and c; the 99 of the unmarked b stays out.
    EXPECT_EQ(totals.money, 15);
    EXPECT_EQ(KRV::markedKeysOf<Thing>(4, at), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(KRV::markedKeysOf<Thing>(0, at).empty());
}

}  // namespace
}  // namespace cardlisttest
