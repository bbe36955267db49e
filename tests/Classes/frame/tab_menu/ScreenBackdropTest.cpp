// The backdrop of the full-window pages: the dimmed menu background and the window-tall list, with the
// pre-battle, versus and battle-reward pages' own choices.
#include "frame/GameData.h"
#include "frame/ScreenBackdrop.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"
#include "tests/support/DrawnBox.h"
#include "ui/TableView.h"

namespace menutest {
namespace {

using KRV::ScreenBackdrop::addDimmedBackground;
using KRV::ScreenBackdrop::addWindowList;

// Adds nothing to the base; it gives these tests their own suite name.
class ScreenBackdropTest : public MenuFixture {};

TEST_F(ScreenBackdropTest, TheBackgroundIsDimmedCentredAndHalvedWithoutRetinaPictures) {
    for (int retina : {0, 1}) {
        SCOPED_TRACE(retina);
        // Set before the background is built, so that each round builds its own with the setting
        // in force.
        KRV::GameData::getInstance()->setRetina(retina);
        g2d::Layer* screen = g2d::Layer::create();
        g2d::Sprite* background = addDimmedBackground(screen, kWidth);
        ASSERT_EQ(background->getParent(), screen);
        const g2d::Color3B shade = background->getColor();
        EXPECT_EQ(shade,
                  g2d::Color3B(KRV::SceneTabMenuBase::kBackgroundTint, KRV::SceneTabMenuBase::kBackgroundTint,
                               KRV::SceneTabMenuBase::kBackgroundTint));
        // Without retina the picture is drawn at half size, with it at full size.
        EXPECT_FLOAT_EQ(background->getScale(), retina == 0 ? 0.5f : 1.0f);
        // The centre is taken from the drawn box, so it must come out at (160, 240) at either
        // scale and whatever the anchor point.
        const g2d::Rect box = krvtest::drawnBox(background);
        EXPECT_FLOAT_EQ(box.getMidX(), kWidth / 2);
        EXPECT_FLOAT_EQ(box.getMidY(), kHeight / 2);
    }
}

TEST_F(ScreenBackdropTest, TheListFillsTheWindowHeightClippedWhereThePageAsks) {
    struct Case {
        const char* page;
        float width;
        float gap;
        bool clipped;
    };
    // Both cases share width and gap, so clipping is the one thing that differs between them.
    const Case cases[] = {
        {"pre-battle and battle reward", 320, 5, true},
        {"versus", 320, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        g2d::Layer* screen = g2d::Layer::create();
        vu::TableView* list = addWindowList(screen, c.width, c.gap, c.clipped);
        // Stops the test here if the list was not attached, because the checks below go through
        // its parent.
        ASSERT_NE(list->getParent(), nullptr);
        if (c.clipped) {
            // With clipping there is one node between list and screen: the list sits in the clip
            // and the clip on the screen. Without it the list is the screen's direct child.
            EXPECT_NE(list->getParent(), screen);
            EXPECT_EQ(list->getParent()->getParent(), screen) << "the clip sits on the screen";
        } else {
            EXPECT_EQ(list->getParent(), screen);
        }
        EXPECT_FLOAT_EQ(list->getGap(), c.gap);
        // Clipped or not, the list must cover the window from its bottom left corner, 320 wide and
        // 480 high.
        const g2d::Rect box = krvtest::drawnBox(list);
        EXPECT_FLOAT_EQ(box.getMinX(), 0);
        EXPECT_FLOAT_EQ(box.getMinY(), 0);
        EXPECT_FLOAT_EQ(box.size.width, c.width);
        EXPECT_FLOAT_EQ(box.size.height, kHeight);
    }
}

}  // namespace
}  // namespace menutest
