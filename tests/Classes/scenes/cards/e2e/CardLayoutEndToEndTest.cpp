// The card screens as drawn with the sample pictures, in screen points: a card cell is its button,
// the list's header pieces and stats stay apart, the materials picker leaves the enhancement bar its
// strip, the growth slots take touches where their pictures are and the composition's boxes keep off
// the slots.
#include <algorithm>
#include <vector>

#include "Engine/ZR_Engine.h"
#include "platform/engine/effects/ClippingNode.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/cards/SceneComposition.h"
#include "scenes/cards/SceneEnhance.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "tests/Classes/frame/card_popups/CardPopupsFixture.h"
#include "ui/Button.h"
#include "ui/GxLabelNumber.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"

namespace cardlayout {
namespace {

using cardpopups::CardPopupsTest;
using KRV::SceneMyPageCardList;

// Tolerance in points for float rounding. Boxes that run into each other by up to half a point do
// not count as overlapping, and a box may stick out by as much and still count as inside.
constexpr float kSlack = 0.5f;

// The node's box on the screen (no rotation on these screens).
g2d::Rect worldBox(const g2d::Node* node) {
    // The rectangle is in the parent's space, so the node must have a parent. Converting both
    // corners brings in the scale of the nodes above: a box 100 wide under a parent at half scale
    // comes out 50 wide.
    const g2d::Rect box = vu::getRect(node);
    const g2d::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
    const g2d::Vec2 high = node->getParent()->convertToWorldSpace(g2d::Vec2(box.getMaxX(), box.getMaxY()));
    return g2d::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// Where a number's visible digits are drawn: the number lays them out from its own anchor.
g2d::Rect digitsBox(const g2d::Node* number) {
    // The first visible digit sets the box and later ones widen it. Starting from the zeros would
    // stretch the box to the screen's corner. With no visible digit the result is an empty box at
    // 0,0.
    bool any = false;
    float left = 0, bottom = 0, right = 0, top = 0;
    for (const g2d::Node* digit : number->getChildren()) {
        // A hidden digit is not drawn, so counting it would make the number look wider than it is.
        if (!digit->isVisible()) continue;
        const g2d::Rect box = worldBox(digit);
        left = any ? std::min(left, box.getMinX()) : box.getMinX();
        bottom = any ? std::min(bottom, box.getMinY()) : box.getMinY();
        right = any ? std::max(right, box.getMaxX()) : box.getMaxX();
        top = any ? std::max(top, box.getMaxY()) : box.getMaxY();
        any = true;
    }
    return g2d::Rect(left, bottom, right - left, top - bottom);
}

// The boxes must meet on both axes to overlap; a gap on one is enough to part them. If one box
// ends at x = 100 and the next starts at 99.6, they count as apart, since 99.6 is not below 99.5.
bool overlaps(const g2d::Rect& a, const g2d::Rect& b) {
    return a.getMinX() < b.getMaxX() - kSlack && b.getMinX() < a.getMaxX() - kSlack &&
           a.getMinY() < b.getMaxY() - kSlack && b.getMinY() < a.getMaxY() - kSlack;
}

// Asked both ways round, this tells whether two boxes are the same within the slack, which is how
// the tests compare a picture with its tap area.
bool inside(const g2d::Rect& outer, const g2d::Rect& inner) {
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

// Text for failure messages: left and bottom edge, then width by height.
std::string boxText(const g2d::Rect& r) {
    return std::to_string(r.getMinX()) + "," + std::to_string(r.getMinY()) + " " +
           std::to_string(r.size.width) + "x" + std::to_string(r.size.height);
}

// The pictures a button carries besides its own images.
std::vector<const g2d::Node*> carried(const vu::Button* button) {
    // Children are told apart by pointer, so what is left is anything attached to the button that
    // is neither its normal nor its pressed image, in child order.
    std::vector<const g2d::Node*> found;
    for (const g2d::Node* child : button->getChildren())
        if (child != button->getNormalImage() && child != button->getPressedImage()) found.push_back(child);
    return found;
}

// The tests set a screen's statics, show it and measure where its nodes lie. Those whose screens
// may open with a dialog call closeDialogs first, so that taps and layout are those of the screen
// itself.
class CardLayoutTest : public CardPopupsTest {
  protected:
    // Presses button 1 of the top dialog until none is left, so stacked dialogs go one by one. The
    // frames in between let one close before the next is looked up. It suits only dialogs that
    // button 1 closes.
    void closeDialogs() {
        while (KRV::PopupDialog* dialog = KRV::GameData::getInstance()->getTopDialog()) {
            game().tapNode(dialog->getButton(1));
            game().runFrames(3);
        }
    }
};

TEST_F(CardLayoutTest, CardCellsAreTheirButtonsAndTheHeaderAndStatsStayApart) {
    SceneMyPageCardList::type = 0;
    auto* list = show<SceneMyPageCardList>(SceneMyPageCardList::scene());
    ASSERT_NE(list, nullptr);
    closeDialogs();
    int cells = 0;
    // Each row is checked on its own, first its card buttons and then its stats, so an icon is
    // never compared with a number from another row.
    for (int r = 0; r < list->getList()->childrenCount(); ++r) {
        const g2d::Node* row = list->getList()->childAtIndex(r);
        for (const g2d::Node* child : row->getChildren()) {
            const auto* button = dynamic_cast<const vu::Button*>(child);
            // Other buttons in a row have tags below the base, so the tag tells a card cell from
            // them.
            if (!button || button->getTag() < SceneMyPageCardList::kCardButtonTagBase) continue;
            ++cells;
            // The card's picture rides inside the button and covers exactly its tap area.
            const std::vector<const g2d::Node*> pictures = carried(button);
            // Exactly one picture is needed before pictures[0] is read below.
            ASSERT_EQ(pictures.size(), 1u) << "cell " << button->getTag();
            EXPECT_TRUE(inside(worldBox(pictures[0]), worldBox(button)) &&
                        inside(worldBox(button), worldBox(pictures[0])))
                << boxText(worldBox(pictures[0])) << " vs " << boxText(worldBox(button));
        }
        // Each stat's icon leads its number on the same line, whatever its digits.
        std::vector<const g2d::Node*> icons, numbers;
        for (const g2d::Node* child : row->getChildren()) {
            if (child->getName() == "statIcon") icons.push_back(child);
            if (child->getName() == "stat") numbers.push_back(child);
        }
        // Icons and numbers are paired by their order among the row's children. Unequal counts
        // would pair them wrongly and could index past the end, so the test stops here.
        ASSERT_EQ(icons.size(), numbers.size());
        for (std::size_t i = 0; i < icons.size(); ++i) {
            const g2d::Rect icon = worldBox(icons[i]), number = digitsBox(numbers[i]);
            EXPECT_FALSE(overlaps(icon, number)) << boxText(icon) << " over " << boxText(number);
            // The icon has to end before the first digit starts, which a mere lack of overlap
            // would not prove: an icon to the right of its number would pass that too.
            EXPECT_LE(icon.getMaxX(), number.getMinX() + kSlack);
            // Their middles may differ by one point in height and still count as one line.
            EXPECT_NEAR(icon.getMidY(), number.getMidY(), 1);
        }
    }
    // Guards the loops above, which would pass without checking anything if no cell were found.
    EXPECT_GT(cells, 4);

    // The title leads the header; each selector holds its label and arrows, apart from the title.
    const g2d::Node* header = list->getHeader();
    ASSERT_NE(header, nullptr);
    const g2d::LabelTTF* title = nullptr;
    std::vector<const vu::Button*> selectors;
    for (const g2d::Node* child : header->getChildren()) {
        // The title is known by its type, as the header's direct text label, while the selectors
        // are known by their tags. Labels inside a selector are not direct children and are not
        // mistaken for the title.
        if (auto* label = dynamic_cast<const g2d::LabelTTF*>(child)) title = label;
        if (auto* button = dynamic_cast<const vu::Button*>(child);
            button && (button->getTag() == SceneMyPageCardList::kViewPopup ||
                       button->getTag() == SceneMyPageCardList::kSortPopup))
            selectors.push_back(button);
    }
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(selectors.size(), 2u);
    // Leading means that the title's middle lies left of the header's middle.
    EXPECT_LT(worldBox(title).getMidX(), worldBox(header).getMidX());
    for (const vu::Button* selector : selectors) {
        SCOPED_TRACE(selector->getTag());
        EXPECT_FALSE(overlaps(worldBox(title), worldBox(selector)));
        const std::vector<const g2d::Node*> pieces = carried(selector);
        // At least two pieces must be there, or the loop below could pass on a bare button.
        EXPECT_GE(pieces.size(), 2u);
        for (const g2d::Node* piece : pieces) {
            // A hidden piece is not drawn, so where it lies does not matter.
            if (!piece->isVisible()) continue;
            EXPECT_TRUE(inside(worldBox(selector), worldBox(piece)))
                << boxText(worldBox(piece)) << " outside " << boxText(worldBox(selector));
        }
    }
}

TEST_F(CardLayoutTest, TheMaterialsPickerEndsItsListAboveTheEnhancementBar) {
    // A static that the picker shares with the enhancement screen, set before the list is built
    // and put back to -1 at the end for the tests that follow.
    KRV::SceneEnhance::curCardIndex = 0;
    SceneMyPageCardList::type = 2;
    auto* list = show<SceneMyPageCardList>(SceneMyPageCardList::scene());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->getEnhanceCountLabel(), nullptr);
    // The bar is reached through its count label, whose parent it is.
    const g2d::Node* bar = list->getEnhanceCountLabel()->getParent();
    // The clipping node around the list decides what part of it is drawn, so its rectangle is
    // measured and not the list's own size.
    const auto* clipper = dynamic_cast<const g2d::ClippingNode*>(list->getList()->getParent());
    ASSERT_NE(clipper, nullptr);
    const g2d::Rect clip = clipper->getWorldClippingRect();
    // The list's window starts 60 points above the bottom and ends 40 below the top. On a screen
    // 480 high it would run from 60 to 440.
    EXPECT_FLOAT_EQ(clip.getMinY(), 60);
    EXPECT_FLOAT_EQ(clip.getMaxY(), ZR_ENGINE::ZR_Engine::WIN_SIZE.height - 40);
    // The bar's top may reach 60.5 at most, so no row is drawn over it.
    EXPECT_LE(worldBox(bar).getMaxY(), clip.getMinY() + kSlack);
    KRV::SceneEnhance::curCardIndex = -1;
}

TEST_F(CardLayoutTest, GrowthSlotsTakeTouchesWhereTheirPicturesAreDrawn) {
    // The chosen cards are statics, filled in before the scene is built so that it opens with them
    // already in the slots.
    KRV::SceneEnhance::mainCardKey = "c0006";
    KRV::SceneEnhance::subCardKey = {"c0007", "", "", "", "", "", "", ""};
    KRV::SceneEnhance::saveSelectedCards = true;
    auto* enhance = show<KRV::SceneEnhance>(KRV::SceneEnhance::scene());
    ASSERT_NE(enhance, nullptr);
    closeDialogs();
    // The main slot joins the material slots in one list, so they all go through the same checks.
    std::vector<const vu::Button*> slots = {enhance->getMainSlot()};
    for (const vu::Button* slot : enhance->getMaterialSlots()) slots.push_back(slot);
    for (const vu::Button* slot : slots) {
        ASSERT_NE(slot, nullptr);
        const g2d::Node* picture = slot->getNormalImage();
        ASSERT_NE(picture, nullptr);
        // The drawn picture is the scaled one inside the slot's image, which is as large as it.
        g2d::Rect drawn = worldBox(picture);
        // Only the first child is looked at. If it is missing or its scale is exactly 1, the
        // slot's image itself is what is drawn and its box stands.
        if (!picture->getChildren().empty() && picture->getChildren().front()->getScale() != 1)
            drawn = worldBox(picture->getChildren().front());
        // Checked both ways, so a touch area that is too large fails just as one that is too
        // small.
        EXPECT_TRUE(inside(drawn, worldBox(slot)) && inside(worldBox(slot), drawn))
            << "slot " << slot->getTag() << " takes " << boxText(worldBox(slot)) << " but draws "
            << boxText(drawn);
    }
}

TEST_F(CardLayoutTest, TheCompositionBoxesKeepOffTheSlots) {
    // As with the enhancement, both cards are put in the statics before the scene is built.
    KRV::SceneComposition::mainCardKey = "c0006";
    KRV::SceneComposition::subCardKey = "c0007";
    KRV::SceneComposition::saveSelectedCards = true;
    auto* screen = show<KRV::SceneComposition>(KRV::SceneComposition::scene());
    ASSERT_NE(screen, nullptr);
    // The start button is null until the screen has built its content, so the boxes and slots are
    // measured only after it appears.
    ASSERT_TRUE(game().runUntil([&] { return screen->getStartButton() != nullptr; }, 120));
    closeDialogs();
    ASSERT_NE(screen->getGradeBox(), nullptr);
    ASSERT_NE(screen->getStoneBox(), nullptr);
    // Each of the two slots is held against both boxes, four pairs in all.
    for (const vu::Button* slot : {screen->getMainSlot(), screen->getPartnerSlot()}) {
        ASSERT_NE(slot, nullptr);
        for (const g2d::Node* box : {screen->getGradeBox(), screen->getStoneBox()})
            EXPECT_FALSE(overlaps(worldBox(box), worldBox(slot)))
                << boxText(worldBox(box)) << " covers the slot at " << boxText(worldBox(slot));
    }
    // START lies below the list's fold; the list takes it into reach.
    EXPECT_TRUE(game().dragIntoReach(screen->getStartButton()));
}

}  // namespace
}  // namespace cardlayout
