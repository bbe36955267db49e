// The frame the shop and the summon share, with each screen's own values: the frame above the list
// (sale banner, tabs, back or help), the sale row's height and the countdown tick.
#include <string>
#include <vector>

#include "data/model/ShopNewPricesModel.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "scenes/economy/PriceScreenFrame.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"
#include "tests/support/DrawnBox.h"
#include "tests/support/NodeTexts.h"
#include "ui/Button.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace menutest {
namespace {

namespace Frame = KRV::PriceScreenFrame;

// These heights size the cached pictures and also enter the expected positions, so both sides
// follow a change here.
constexpr float kBannerHeight = 30;
constexpr float kSalePictureHeight = 40;

// The picture buttons right on the layer: back and help (a tab is a group of a button and its caption).
std::vector<vu::Button*> pictureButtons(g2d::Node* layer) {
    // Looks at direct children only, so the tab buttons inside their groups are left out. The
    // result keeps the layer's child order.
    std::vector<vu::Button*> found;
    for (g2d::Node* child : layer->getChildren())
        if (auto* button = dynamic_cast<vu::Button*>(child)) found.push_back(button);
    return found;
}

// The button of the tab group showing the caption.
vu::Button* tabButton(g2d::Node* layer, const std::string& caption) {
    // Finds the caption first, then takes the first button beside it in the same group. Null means
    // no such caption, a label without a parent or a group without a button.
    g2d::LabelTTF* label = krvtest::labelWithText(layer, caption);
    if (label == nullptr || label->getParent() == nullptr) return nullptr;
    for (g2d::Node* sibling : label->getParent()->getChildren())
        if (auto* button = dynamic_cast<vu::Button*>(sibling)) return button;
    return nullptr;
}

// Gives every picture the frame asks for a known size, so the positions in the tests can be worked
// out by hand.
class PriceScreenFrameTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The pictures are registered before any frame is built. The tabs, back and help share one
        // size, normal and pressed alike.
        for (const char* name : {"topic_tab1d3.png", "topic_tab1d3_selected.png", "button_back1.png",
                                 "button_back1_down.png", "button_help.png", "button_help_down.png"})
            g2d::testing::cacheSolidFrame(name, 80, 30);
        g2d::testing::cacheSolidFrame("top_sale_bar.png", 320, static_cast<int>(kBannerHeight));
        g2d::testing::cacheSolidFrame("bigsale_img.png", 100, 20);
        g2d::testing::cacheSolidFrame("list_shadow.png", 320, 10);
        g2d::testing::cacheSolidFrame("sale_img2.png", 100, static_cast<int>(kSalePictureHeight));
        g2d::testing::cacheSolidFrame("spliter.png", 300, 2);
    }
};

// Each case builds the frame twice on one layer, as a screen does when it refreshes. The second
// build gets the first one's list and has to replace it.
TEST_F(PriceScreenFrameTest, EachScreensFrameStandsWhereItsLockAndSaleSay) {
    struct Case {
        const char* screen;
        bool sale;
        bool pageLock;
        int page;
        float top;  // from the window's top
        // How far the lock moves the tabs sideways; 0 without a lock.
        float shift;
        bool back;  // else help
    };
    // A sale pushes the frame down by the banner's height plus the gap below it.
    const float bannerStep = kBannerHeight + Frame::kSaleBarGap;
    // The cases cross sale and lock: the lock alone decides the shift, the base offset and back or
    // help, while the sale only adds the banner step.
    const Case cases[] = {
        {"shop, gem page", false, false, 0, Frame::kTopOffset, 0, false},
        {"shop on sale, locked etc page", true, true, 2, Frame::kPageLockTopOffset + bannerStep,
         Frame::kPageLockShift, true},
        {"summon on sale, special page", true, false, 2, Frame::kTopOffset + bannerStep, 0, false},
        {"summon, locked card page", false, true, 0, Frame::kPageLockTopOffset, Frame::kPageLockShift, true},
    };
    const std::vector<std::string> captions = {"Tab A", "Tab B", "Tab C"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        g2d::Layer* layer = g2d::Layer::create();
        Frame::FrameLook look;
        look.sale = c.sale;
        look.pageLock = c.pageLock;
        look.page = c.page;
        const Frame::Tab tabs[3] = {{captions[0], nullptr}, {captions[1], nullptr}, {captions[2], nullptr}};
        // This first build exists to supply an old list for the next call.
        vu::TableView* old = Frame::buildFrame(layer, nullptr, look, tabs, layer).list;
        const Frame::BuiltFrame frame = Frame::buildFrame(layer, old, look, tabs, layer);

        EXPECT_FLOAT_EQ(frame.top, c.top);
        EXPECT_FLOAT_EQ(frame.shift, c.shift);
        // The old list still hangs in its clip, so its own parent is not null; the clip's missing
        // parent is what shows that both left the layer.
        ASSERT_NE(old->getParent(), nullptr);
        EXPECT_EQ(old->getParent()->getParent(), nullptr) << "the old list and its clip left the layer";
        ASSERT_NE(frame.list, nullptr);
        // The list takes the height left below the frame, so a banner makes it shorter by exactly
        // the banner step.
        EXPECT_FLOAT_EQ(frame.list->getContentSize().height, kHeight - Frame::kListHeightMargin - c.top);
        // Heights count up from the bottom while the case gives a distance from the top, hence the
        // subtraction.
        const float middle = kHeight - c.top;
        for (int tab = 0; tab < 3; ++tab) {
            vu::Button* button = tabButton(layer, captions[static_cast<std::size_t>(tab)]);
            ASSERT_NE(button, nullptr);
            const g2d::Rect box = krvtest::drawnBox(button);
            EXPECT_FLOAT_EQ(box.getMinX(), Frame::kTabX[tab] + c.shift) << "tab " << tab;
            EXPECT_FLOAT_EQ(box.getMidY(), middle) << "tab " << tab;
        }
        // The first frame's buttons stay; the last one drawn is this frame's back or help.
        const std::vector<vu::Button*> others = pictureButtons(layer);
        ASSERT_FALSE(others.empty());
        const g2d::Rect box = krvtest::drawnBox(others.back());
        // Back is placed by its left edge and help by its right edge, so each case checks the edge
        // that stays put whatever the picture's width.
        if (c.back)
            EXPECT_FLOAT_EQ(box.getMinX(), 12);
        else
            EXPECT_FLOAT_EQ(box.getMaxX(), 308);
        EXPECT_FLOAT_EQ(box.getMidY(), middle);
    }
}

// The row's height is the picture's plus the screen's own extra, never below 0, and outside the
// sale period no row is added at all.
TEST_F(PriceScreenFrameTest, TheSaleRowIsTheScreensHeightAndOnlyInTheSalePeriod) {
    struct Case {
        const char* screen;
        float extraHeight;
        bool salePeriod;
        float rowHeight;  // -1: no row
    };
    // With a picture 40 high, the shop gets 40 - 10 = 30 and the summon 40 + 10 = 50. The third
    // case would be 40 - 100 = -60 and is held at 0.
    const Case cases[] = {
        {"shop", -10, true, kSalePictureHeight - 10},
        {"summon", 10, true, kSalePictureHeight + 10},
        {"a shop picture shorter than its cut", -100, true, 0},
        {"outside the sale period", 10, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        vu::TableView* list = vu::TableView::create();
        list->initWithSize(g2d::Size(320, 400));
        ShopNewPriceInfoModel slot;
        slot.salePeriod = c.salePeriod;
        g2d::LabelTTF* countdown = Frame::addSaleRow(list, slot, c.extraHeight);
        // A negative height marks the case without a row; 0 is a real height and goes on to the
        // checks below. Without a row there is no label to look at.
        if (c.rowHeight < 0) {
            EXPECT_EQ(countdown, nullptr);
            EXPECT_EQ(list->childrenCount(), 0);
            continue;
        }
        ASSERT_EQ(list->childrenCount(), 1);
        g2d::Node* row = list->childAtIndex(0);
        EXPECT_FLOAT_EQ(row->getContentSize().height, c.rowHeight);
        ASSERT_NE(countdown, nullptr);
        EXPECT_EQ(countdown->getParent(), row);
        // Until the first tick the label shows this fixed caption instead of a time.
        EXPECT_EQ(countdown->getString(), vu::text("SHOP", "S_RANDOMBOX_TIME"));
        EXPECT_FLOAT_EQ(countdown->getPositionX(), 120);
        // The label is a child of the row and hangs 11 below its top: at 19 in the shop's row of
        // 30 and at 39 in the summon's of 50. In the row of height 0 it lands at -11.
        EXPECT_FLOAT_EQ(countdown->getPositionY(), c.rowHeight - 11);
    }
}

// The tick reports the end through its result and clears the running flag it was given. A later
// tick then matches the stopped case, which neither reports nor writes, so the caller hears of the
// end once.
TEST_F(PriceScreenFrameTest, ACountdownEndsOnceAndOnlyWhileItRuns) {
    struct Case {
        const char* name;
        bool running;
        const char* endDate;
        bool ended;
        bool runningAfter;
        bool written;
    };
    // The dates lie far to either side of the present, so the day of the run does not matter. An
    // end that cannot be read counts as run out.
    const Case cases[] = {
        {"stopped", false, "2000-01-01 00:00:00", false, false, false},
        {"time left", true, "2099-01-01 00:00:00", false, true, true},
        {"ran out", true, "2000-01-01 00:00:00", true, false, true},
        {"unreadable end", true, "soon", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker text shows whether the tick wrote to the label, without tying the test to the
        // format of the time.
        g2d::LabelTTF* label = g2d::LabelTTF::create("untouched", "", 10);
        bool running = c.running;
        // The flag is changed by this call, so it is a copy of the case's value and is checked
        // right after.
        EXPECT_EQ(Frame::countdownEnded(running, label, c.endDate), c.ended);
        EXPECT_EQ(running, c.runningAfter);
        EXPECT_EQ(label->getString() != "untouched", c.written);
    }
}

}  // namespace
}  // namespace menutest
