// The rows the event screens share, with their callers' pictures, heights and priorities: where each
// piece is drawn on the screen, and that a row's button is a finger's to tap.
#include <string>

#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/events/EventRows.h"
#include "scenes/events/SceneDailyDungeonReward.h"
#include "scenes/events/SceneDevilCastle.h"
#include "scenes/events/SceneHellBossReward.h"
#include "scenes/events/SceneHellGateReward.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"
#include "tests/support/DrawnBox.h"
#include "ui/Button.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace menutest {
namespace {

using KRV::EventRows::kWidth;
namespace EventRows = KRV::EventRows;

// A page outside the menu frame that counts its button's presses.
class RowsPage : public g2d::Layer {
  public:
    // The page is handed out through autoreleased, so the caller does not delete it but adds it to
    // a parent that keeps it.
    static RowsPage* create() {
        auto* page = new RowsPage();
        page->init();
        return g2d::autoreleased(page);
    }
    // Has the signature menu_selector needs. Counting, rather than setting a flag, also shows a
    // tap that fires twice.
    void cbPressed(g2d::Ref* /*sender*/) { ++presses; }
    int presses = 0;
};

// The page is put into a running scene before any row is made, because boxes are measured as drawn
// on the screen and taps go through the real touch path.
class EventRowsTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        g2d::Scene* scene = g2d::Scene::create();
        page_ = RowsPage::create();
        scene->addChild(page_);
        enter(scene);
        list_ = EventRows::addPageList(page_, 5);
    }

    // Both pointers only borrow: the scene holds the page, and the page's tree holds the list.
    RowsPage* page_ = nullptr;
    vu::TableView* list_ = nullptr;
};

TEST_F(EventRowsTest, APictureRowIsAsHighAsItsPictureAndCentresIt) {
    const struct {
        const char* frame;
        int width, height;
        float extra;
    } cases[] = {
        {"hellgatebox_2.png", 310, 80, 0},    // a gate's ranked result
        {"topic.png", 295, 31, 10},           // a reward pass's heading
        {"daily_rewardbox.png", 300, 50, 0},  // a prize day
        {"devil_banner.png", 320, 64, 0},     // the castle's banner, as wide as the list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        addFrame(c.frame, c.width, c.height);
        vu::TableNode* row = EventRows::pushPictureRow(list_, c.frame, c.extra);
        ASSERT_EQ(row->getChildren().size(), 1u);
        EXPECT_EQ(row->getContentSize(), g2d::Size(kWidth, static_cast<float>(c.height) + c.extra));
        const g2d::Rect rowBox = krvtest::drawnBox(row);
        const g2d::Rect picture = krvtest::drawnBox(row->getChildren().front());
        // Centres are compared in screen coordinates, so a wrong anchor or offset anywhere between
        // row and picture would show.
        EXPECT_FLOAT_EQ(picture.getMidX(), rowBox.getMidX());
        EXPECT_FLOAT_EQ(picture.getMidY(), rowBox.getMidY());
        EXPECT_FLOAT_EQ(picture.size.width, static_cast<float>(c.width));
        EXPECT_EQ(row->getChildren().front()->getZOrder(), 0);
    }
    // A picture that no sheet holds leaves an empty row, not a crash.
    vu::TableNode* missing = EventRows::pushPictureRow(list_, "no_such_picture.png");
    // With no picture and no extra there is nothing to add up, so the row takes no room in the
    // list.
    EXPECT_EQ(missing->getContentSize().height, 0);
}

TEST_F(EventRowsTest, AHeadingRowCentresItsCaptionOnItsPicture) {
    addFrame("topic_sub.png", 300, 24);
    vu::TableNode* row =
        EventRows::pushHeadingRow(list_, "topic_sub.png", "Lv 7-11", g2d::Color3B(227, 203, 131));
    const g2d::LabelTTF* caption = nullptr;
    // The caption is found by its type, while the picture is taken as the row's first child; the
    // row must keep adding the picture first.
    for (g2d::Node* child : row->getChildren())
        if (auto* label = dynamic_cast<g2d::LabelTTF*>(child)) caption = label;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "Lv 7-11");
    EXPECT_EQ(caption->getColor(), g2d::Color3B(227, 203, 131));
    const g2d::Rect box = krvtest::drawnBox(row->getChildren().front());
    EXPECT_FLOAT_EQ(krvtest::drawnBox(caption).getMidX(), box.getMidX());
    EXPECT_FLOAT_EQ(krvtest::drawnBox(caption).getMidY(), box.getMidY());
    // The caption needs the higher order, or the picture could cover it.
    EXPECT_GT(caption->getZOrder(), row->getChildren().front()->getZOrder());
}

TEST_F(EventRowsTest, AButtonRowCentresItsButtonWhereAFingerCanTapIt) {
    const struct {
        const char* caller;
        float height;
        int priority;
    } cases[] = {
        {"gate reward close", 60, KRV::SceneHellGateReward::kButtonTouchPriority},
        {"boss reward close", 60, KRV::SceneHellBossReward::kRowTouchPriority},
        {"dungeon prizes OK", 60, KRV::SceneDailyDungeonReward::kTouchPriority},
        {"castle story", 40, KRV::SceneDevilCastle::kTouchPriority},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caller);
        // The list is emptied and the counter reset for each case, so a press can only come from
        // the button just added.
        list_->clearAllcreate();
        page_->presses = 0;
        vu::Button* button = EventRows::pushButtonRow(list_, c.height, "Close", page_,
                                                      menu_selector(RowsPage::cbPressed), c.priority);
        ASSERT_NE(button, nullptr);
        // The button must be a direct child of its row, since the row is reached through
        // getParent.
        const vu::TableNode* row = dynamic_cast<const vu::TableNode*>(button->getParent());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getContentSize(), g2d::Size(kWidth, c.height));
        const g2d::Rect rowBox = krvtest::drawnBox(row);
        const g2d::Rect buttonBox = krvtest::drawnBox(button);
        EXPECT_FLOAT_EQ(buttonBox.getMidX(), rowBox.getMidX());
        EXPECT_FLOAT_EQ(buttonBox.getMidY(), rowBox.getMidY());
        tick();
        // A real tap is sent instead of calling the handler, so a priority that kept the touch
        // from reaching the button would leave the count at 0.
        tapNode(button);
        EXPECT_EQ(page_->presses, 1);
    }
}

// The scale is limit divided by width, 100 / 200 = 0.5, and is used only when the width exceeds a
// limit above zero. Taking a limit of 0 literally would scale the node to nothing, so it counts as
// no limit.
TEST_F(EventRowsTest, FitWidthOnlyEverShrinks) {
    const struct {
        float shown, limit, scale;
    } cases[] = {
        {200, 100, 0.5f},  // too wide: scaled to the limit
        {80, 100, 1},      // narrower: left as it is
        {100, 100, 1},     // exactly as wide
        {0, 100, 1},       // empty
        {200, 0, 1},       // no limit given
    };
    for (const auto& c : cases) {
        g2d::Node* node = g2d::Node::create();
        node->setContentSize(g2d::Size(c.shown, 10));
        EventRows::fitWidth(node, c.limit);
        EXPECT_FLOAT_EQ(node->getScale(), c.scale) << c.shown << " in " << c.limit;
    }
    // A null node is accepted; there is nothing to compare, and the test only needs the call to
    // return.
    EventRows::fitWidth(nullptr, 10);
}

TEST_F(EventRowsTest, ATablePageListFillsTheWindowOverTheDimmedMenuBackground) {
    // A fresh page is used because the fixture's page already has a list, and the checks below
    // read the first and last child as background and list.
    RowsPage* page = RowsPage::create();
    page_->addChild(page);
    vu::TableView* list = EventRows::addBackdropList(page, 5);
    EXPECT_EQ(list->getContentSize(), g2d::Size(kWidth, kHeight));
    // The drawn box is checked as well as the size: a list of the right size in the wrong place
    // would leave part of the window uncovered.
    EXPECT_EQ(krvtest::drawnBox(list), g2d::Rect(0, 0, kWidth, kHeight));
    auto* background = dynamic_cast<g2d::Sprite*>(page->getChildren().front());
    ASSERT_NE(background, nullptr);
    // One value serves all three channels, so the background is darkened without a change of hue.
    const unsigned char tint = KRV::SceneTabMenuBase::kBackgroundTint;
    EXPECT_EQ(background->getColor(), g2d::Color3B(tint, tint, tint));
    EXPECT_FLOAT_EQ(krvtest::drawnBox(background).getMidX(), kWidth / 2);
    EXPECT_FLOAT_EQ(krvtest::drawnBox(background).getMidY(), kHeight / 2);
    // The list is drawn over the background.
    EXPECT_LT(background->getZOrder(), page->getChildren().back()->getZOrder());
}

}  // namespace
}  // namespace menutest
