// The book's chooser as the collection, recipe book, set list and item list style it.
#include "platform/engine/label/LabelTTF.h"
#include "scenes/cards/CardBookParts.h"
#include "scenes/cards/CardScreenParts.h"
#include "tests/Classes/scenes/cards/CardListFixture.h"
#include "tests/support/DrawnBox.h"
#include "ui/VuMenus.h"

namespace cardlisttest {
namespace {

using KRV::cardbook::ChooserStyle;

// Counts which of its handlers a tap reached.
class ChooserTarget : public g2d::Node {
  public:
    void onRow(g2d::Ref* /*sender*/) { ++rows; }
    void onBelow(g2d::Ref* /*sender*/) { ++below; }
    void onNothing(g2d::Ref* /*sender*/) {}
    int rows = 0;
    int below = 0;
};

class ChooserTest : public CardListFixture {
  protected:
    void SetUp() override {
        CardListFixture::SetUp();
        addFrame("quest_button_ov.png", 160, 40);
        addFrame("button_red.png", 100, 30);
        addFrame("button_red_down.png", 100, 30);
        addFrame("button_blue_down.png", 80, 32);
        // The screen is entered last, once all the frames above are registered. The choosers are
        // then added to it as children.
        screen_ = enterMenu();
    }

    KRV::SceneTabMenuBase* screen_ = nullptr;
    // A member of the fixture, so it outlives the test body in which buttons call its handlers.
    ChooserTarget target_;
};

TEST_F(ChooserTest, EachStyleShrinksItsCaptionsDrawsItsCancelAndTakesTouchesAtItsPriority) {
    // One caller's style with what it should lead to. The last field tells whether the chooser's
    // row should win a tap against an arrow at priority -135 lying under it.
    struct Case {
        const char* caller;
        ChooserStyle style;
        float captionAtMost;  // the long caption's drawn width
        float cancelWidth;
        bool aboveAnArrowAt135;
    };
    // The lower priority number gets the touch first: a chooser at -140 beats the arrow at -135,
    // and one at -130 loses to it. The widths of 150.5 and 120.5 leave half a unit for rounding,
    // and 10000 is a bound the caption does not reach.
    const Case cases[] = {
        {"collection and recipe book", ChooserStyle{}, 150.5f, 100, false},
        {"set list", ChooserStyle{-130, -131, 120, "button_red"}, 120.5f, 100, false},
        {"item list", ChooserStyle{-140, -141, 0, "button_blue"}, 10000, 80, true},
    };
    const std::string longCaption = "A caption far too long for any chooser row";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        // The counts are cleared for each case because the check below expects exactly one call.
        target_.rows = target_.below = 0;
        // A pager arrow under the chooser's first row, at the priority between the two families.
        vu::Button* arrow = vu::addButton(screen_, KRV::CardScreenParts::picture("quest_button.png"), nullptr,
                                          &target_, menu_selector(ChooserTarget::onBelow),
                                          g2d::Point(160, 300), 60, vu::kAlignCenter, -135, true);
        vu::Button* shade = KRV::cardbook::addChooserShade(screen_, &target_,
                                                           menu_selector(ChooserTarget::onNothing), c.style);
        vu::Button* row = KRV::cardbook::addChooserRow(shade, longCaption, 0, 300, &target_,
                                                       menu_selector(ChooserTarget::onRow), c.style);
        KRV::cardbook::addChooserCancel(shade, 9, &target_, menu_selector(ChooserTarget::onNothing), c.style);

        // The caption is taken as the row's last child, so adding another child after it in the
        // row would break this lookup.
        const auto* caption = dynamic_cast<g2d::LabelTTF*>(row->getChildren().back());
        ASSERT_NE(caption, nullptr);
        EXPECT_LE(krvtest::drawnBox(caption).size.width, c.captionAtMost);
        // The lower bound catches a caption shrunk far more than its limit asks for.
        EXPECT_GT(krvtest::drawnBox(caption).size.width, 100);
        // The cancel button sits two levels below the shade and is found by tag 9, the number it
        // was added with.
        vu::Button* cancel = nullptr;
        for (g2d::Node* group : shade->getChildren())
            for (g2d::Node* child : group->getChildren())
                if (auto* button = dynamic_cast<vu::Button*>(child); button && button->getTag() == 9)
                    cancel = button;
        ASSERT_NE(cancel, nullptr);
        // The drawn width tells which picture was used: 100 for the red button and 80 for the blue
        // one.
        EXPECT_FLOAT_EQ(krvtest::drawnBox(cancel).size.width, c.cancelWidth);

        tap(centreOf(row));
        // The sum shows that the tap reached one handler and not both or neither; the next line
        // tells which of the two it was.
        EXPECT_EQ(target_.rows + target_.below, 1);
        EXPECT_EQ(target_.rows == 1, c.aboveAnArrowAt135);
        // Both are removed before the next case puts its own arrow and chooser in the same place,
        // where leftovers would compete for the tap.
        shade->removeFromParent();
        arrow->removeFromParent();
        tick();
    }
}

}  // namespace
}  // namespace cardlisttest
