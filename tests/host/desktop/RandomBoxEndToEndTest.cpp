// The random boxes through the host against the demo server: the more-menu's first shortcut opens
// the world's boxes and keys; a held box and a super box bought at once for gems are opened into the
// reward screen, and the world spends the box or the gems.
#include <gtest/gtest.h>

#include <string>

#include "data/model/AccountModel.h"
#include "host/server/FormBody.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/economy/SceneRandomBox.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/entry/SceneMyPage.h"
#include "tests/support/NodeTexts.h"
#include "tests/support/StartRoadFixture.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace {

using KRV::SceneRandomBox;

constexpr int kRandomBoxShortcut = 0;
constexpr int kPageFrames = 60;
constexpr const char* kSuperBoxPath = "/vobrkdnn11/vobrkshop/shop_superRandombox";

// Searches depth first, a node before its children, and returns the first button that has both the
// caption and the tag. A null node or no match gives null, which the caller has to check.
vu::Button* buttonCaptioned(g2d::Node* node, const std::string& caption, int tag) {
    if (node == nullptr) return nullptr;
    if (auto* button = dynamic_cast<vu::Button*>(node);
        button && button->getTag() == tag && krvtest::showsText(button, caption))
        return button;
    for (g2d::Node* child : node->getChildren())
        if (vu::Button* found = buttonCaptioned(child, caption, tag)) return found;
    return nullptr;
}

class RandomBoxEndToEndTest : public krvtest::StartRoadFixture {
  protected:
    // Goes from home through the more-menu to the boxes, running frames after each step so that
    // the page has settled before the next tap. Returns null if the start is not the home screen
    // or the boxes do not come up in time; callers assert on it before use.
    SceneRandomBox* openBoxes() {
        auto* home = dynamic_cast<KRV::SceneMyPage*>(harness_->runningScreen());
        if (home == nullptr) return nullptr;
        harness_->runFrames(kPageFrames);
        home->cbMoreMenu(nullptr);
        harness_->runFrames(kPageFrames);
        harness_->tapNode(home->getMoreButtons()[kRandomBoxShortcut]);
        if (!harness_->runUntilScreen<SceneRandomBox>(kPageFrames)) return nullptr;
        harness_->runFrames(kPageFrames);
        return dynamic_cast<SceneRandomBox*>(harness_->runningScreen());
    }
};

TEST_F(RandomBoxEndToEndTest, TheWorldsBoxesAndKeysShowAndAHeldBoxOpensIntoTheRewardScreen) {
    SceneRandomBox* boxes = openBoxes();
    ASSERT_NE(boxes, nullptr);
    vu::TableView* list = boxes->getList();
    // The rows are addressed by position below: 0 is the held boxes, 1 the super box and 2 the
    // keys. A change in their order breaks these lookups.
    ASSERT_EQ(list->childrenCount(), 4);
    const int held = worldInt("randomBox");
    // At least one box must be held, or there would be nothing to open and the count could not
    // fall by one.
    ASSERT_GE(held, 1);
    EXPECT_TRUE(
        krvtest::showsText(list->childAtIndex(0), vu::formatText(vu::text("SHOP", "RANDOMBOX_NUM"), {held})))
        << ::testing::PrintToString(krvtest::textsOf(list->childAtIndex(0)));
    // The first key is the new world's.
    EXPECT_TRUE(krvtest::showsText(list->childAtIndex(2), "1/1"));
    // The same row must also show a key not yet held, at 0/1, beside the held one.
    EXPECT_TRUE(krvtest::showsText(list->childAtIndex(2), "0/1"));

    // The tap only opens a question; the box is spent after the OK. The question is looked for
    // under the boxes screen itself.
    harness_->tapNode(krvtest::buttonWithCaption(list->childAtIndex(0), vu::text("SHOP", "BOX_OPEN")));
    harness_->runFrames(5);
    ASSERT_TRUE(krvtest::showsText(boxes, vu::text("SHOP", "DIALOG_PREMIUN_TICKETCHEST")))
        << ::testing::PrintToString(krvtest::textsOf(boxes));
    ASSERT_EQ(play("press COMMON/OK\n"), "");
    ASSERT_TRUE(harness_->runUntilScreen<KRV::SceneReward>(kPageFrames));
    EXPECT_FALSE(KRV::SceneShop::isShopReward);
    // The server's count and the game's copy must agree after opening: with 3 held, both read 2.
    EXPECT_EQ(worldInt("randomBox"), held - 1);
    EXPECT_EQ(AccountModel::inst().randomBox, held - 1);
}

TEST_F(RandomBoxEndToEndTest, ASuperBoxOpenedForGemsLowersTheWorldsCashByThirty) {
    SceneRandomBox* boxes = openBoxes();
    ASSERT_NE(boxes, nullptr);
    const int cash = worldInt("cash");
    // The world has to afford the price, otherwise the purchase could not reach the reward screen.
    ASSERT_GE(cash, SceneRandomBox::kGemPrice);
    // Caption and tag are matched together, so that the button found is the one paying with gems
    // and not another in this row.
    vu::Button* now = buttonCaptioned(boxes->getList()->childAtIndex(1), vu::text("SHOP", "BOX_OPEN_NOW"),
                                      SceneRandomBox::kSuperBoxForGems);
    ASSERT_NE(now, nullptr);
    harness_->tapNode(now);
    harness_->runFrames(5);
    ASSERT_TRUE(krvtest::showsText(
        boxes, vu::formatText(vu::text("SHOP", "BOX_OPEN_POPUP"), {SceneRandomBox::kGemPrice})));
    ASSERT_EQ(play("press COMMON/OK\n"), "");
    ASSERT_TRUE(harness_->runUntilScreen<KRV::SceneReward>(kPageFrames));
    const auto sent = harness_->server().requestsTo(kSuperBoxPath);
    // Exactly one request may go out, so a box is not paid for twice; the size is asserted before
    // sent[0] is read.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(krvserver::FormBody::parse(sent[0].body).getInt("wlqdprkwk_type"), 1);
    EXPECT_EQ(worldInt("cash"), cash - SceneRandomBox::kGemPrice);
    EXPECT_EQ(AccountModel::inst().cash, cash - SceneRandomBox::kGemPrice);
}

}  // namespace
