/*
 * These tests build single tabs with the two TabStrip functions, one giving a group and one a
 * button, and check the pictures, caption colour and placement that result. The tab pictures are
 * registered with different widths, so a measured width tells which look was chosen. Positions are
 * compared as drawn boxes, which lets a group and a bare button be checked in the same way. Each
 * test adds its tabs to a fresh parent layer.
 */
#include <gtest/gtest.h>

#include "platform/engine/layer/Layer.h"
#include "scenes/social/TabStrip.h"
#include "tests/Classes/scenes/battle/BattleLobbyFixture.h"
#include "tests/support/DrawnBox.h"
#include "ui/Button.h"
#include "ui/VuLayout.h"

namespace battletest {
namespace {

namespace TabStrip = KRV::TabStrip;

// The plain and the selected look differ in size, so a tab shows which one it wears.
constexpr float kPlainWidth = 100;
// The gap of 10 keeps the two looks well apart, and neither width is 0, the value that stands for
// no picture.
constexpr float kSelectedWidth = 110;

// Adds the two tab pictures and an empty parent layer to the lobby fixture.
class TabStripTest : public BattleLobbyFixture {
  protected:
    void SetUp() override {
        BattleLobbyFixture::SetUp();
        addFrame("tab.png", static_cast<int>(kPlainWidth), 30);
        addFrame("tab_selected.png", static_cast<int>(kSelectedWidth), 30);
        parent_ = g2d::Layer::create();
    }
    // A missing picture measures 0, so a tab without a pressed look can be compared with the table
    // like any other.
    static float widthOf(const g2d::Node* picture) { return picture ? picture->getContentSize().width : 0; }

    g2d::Layer* parent_ = nullptr;
};

// Lit or not, with or without the selected look on press (the world boss's strip), as a group or as a
// button: the pictures worn, the caption's colour, and the caption centred on the picture.
TEST_F(TabStripTest, ATabWearsTheLookOfItsPageAndCentresItsCaption) {
    const g2d::Color3B lit(199, 226, 241);
    const g2d::Color3B dim(198, 175, 163);
    struct Case {
        bool lit;
        bool pressedWhenLit;
        bool asButton;
        float normalWidth;
        float pressedWidth;  // 0: no pressed look
    };
    // A dim tab shows the selected look while pressed. A lit tab already wears it and has no
    // pressed picture, unless pressedWhenLit asks for one, as in the third case.
    const Case cases[] = {
        {true, false, false, kSelectedWidth, 0},
        {false, false, false, kPlainWidth, kSelectedWidth},
        {true, true, false, kSelectedWidth, kSelectedWidth},
        {true, false, true, kSelectedWidth, 0},
        {false, false, true, kPlainWidth, kSelectedWidth},
    };
    for (const Case& c : cases) {
        TabStrip::Look look;
        look.picture = "tab";
        look.pressedWhenLit = c.pressedWhenLit;
        const std::string trace =
            std::to_string(c.lit) + std::to_string(c.pressedWhenLit) + std::to_string(c.asButton);
        const g2d::Point at(80, 200);
        // The two functions return different pointer types, so one branch is cast to give the
        // conditional a common type.
        g2d::Node* tab = c.asButton
                             ? static_cast<g2d::Node*>(TabStrip::addButtonTab(parent_, look, "Daily", c.lit,
                                                                              nullptr, nullptr, at))
                             : TabStrip::addGroupTab(parent_, look, "Daily", c.lit, nullptr, nullptr, at);
        ASSERT_NE(tab, nullptr) << trace;
        vu::Button* button = buttonWith(tab, "Daily");
        // A group may hold its caption outside the button, where a search by caption finds no
        // button. The group's first child is then taken, so the button has to be added first.
        if (button == nullptr) button = dynamic_cast<vu::Button*>(tab->getChildren().front());
        ASSERT_NE(button, nullptr) << trace;
        EXPECT_EQ(widthOf(button->getNormalImage()), c.normalWidth) << trace;
        EXPECT_EQ(widthOf(button->getPressedImage()), c.pressedWidth) << trace;
        g2d::LabelTTF* caption = findLabel(tab, "Daily");
        ASSERT_NE(caption, nullptr) << trace;
        EXPECT_EQ(caption->getColor(), c.lit ? lit : dim) << trace;
        // The boxes are compared by their centres, within half a unit, and the picture's centre
        // must also lie on the requested point.
        const g2d::Rect picture = krvtest::drawnBox(button);
        const g2d::Rect text = krvtest::drawnBox(caption);
        EXPECT_NEAR(text.getMidX(), picture.getMidX(), 0.5f) << trace;
        EXPECT_NEAR(text.getMidY(), picture.getMidY(), 0.5f) << trace;
        EXPECT_NEAR(picture.getMidX(), at.x, 0.5f) << trace;
        EXPECT_NEAR(picture.getMidY(), at.y, 0.5f) << trace;
        // Clears the parent so that the next case starts without this tab.
        parent_->removeAllChildren();
    }
}

// Only the group squeezes a caption wider than its picture.
TEST_F(TabStripTest, TheGroupSqueezesALongCaptionIntoItsPicture) {
    TabStrip::Look look;
    look.picture = "tab";
    const std::string longCaption = "A caption far too long for a tab";
    g2d::Node* group = TabStrip::addGroupTab(parent_, look, longCaption, false, nullptr, nullptr, {80, 200});
    vu::Button* button =
        TabStrip::addButtonTab(parent_, look, longCaption, false, nullptr, nullptr, {80, 100});
    // The tab is not lit, so its picture is the plain one, 100 wide. The group's caption must fit
    // that with half a unit to spare for rounding, while the button's caption keeps its greater
    // width.
    EXPECT_LE(krvtest::drawnBox(findLabel(group, longCaption)).size.width, kPlainWidth + 0.5f);
    EXPECT_GT(krvtest::drawnBox(findLabel(button, longCaption)).size.width, kPlainWidth);
}

}  // namespace
}  // namespace battletest
