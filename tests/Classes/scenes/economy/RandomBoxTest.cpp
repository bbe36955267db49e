// The random-box screen: its buttons and key row by what the player holds, the three openings from
// button to request, the tutorial gate, and the purchase reply with its hand-off.
#include <array>
#include <string>
#include <vector>

#include "data/model/AccountModel.h"
#include "frame/PopupDialog.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/economy/SceneRandomBox.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/entry/SceneTuto.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"
#include "tests/support/NodeTexts.h"
#include "ui/Button.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace menutest {
namespace {

using KRV::SceneRandomBox;

// The tests compare the screen's texts with these captions word for word, so a caption changed
// here has to be changed in the expectations too. The %d in BOX_OPEN_POPUP takes the gem price,
// which the request test reads back as "Open for 30 gems?".
constexpr const char* kBoxTexts = R"({
    "SHOP": {"BOX_OPEN": {"EN": "Open"}, "BOX_OPEN_NOW": {"EN": "Open now"}, "DIALOG_BUY": {"EN": "Buy"},
             "DIALOG_PREMIUN_TICKETCHEST": {"EN": "Open a box?"}, "S_RANDOMBOX_POPUP": {"EN": "Open a super box?"},
             "BOX_OPEN_POPUP": {"EN": "Open for %d gems?"}, "NOT_ENOUGH_MONEY": {"EN": "Too few gems"},
             "SHOP": {"EN": "Shop"}}
})";

// The first button under the node with the tag, depth first.
vu::Button* buttonTagged(g2d::Node* node, int tag) {
    // A null node gives a null button, and opensDialog turns that into false, so a row that is
    // missing fails an expectation and does not crash the run.
    if (node == nullptr) return nullptr;
    if (auto* button = dynamic_cast<vu::Button*>(node); button && button->getTag() == tag) return button;
    for (g2d::Node* child : node->getChildren())
        if (vu::Button* found = buttonTagged(child, tag)) return found;
    return nullptr;
}

class RandomBoxTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kBoxTexts);
        addFrame("spliter.png", 300, 3);  // the row's divider places its Open button
    }
    // Writes the holdings into the shared account model before the scene is created, because the
    // rows are built from that model. The result is null when another screen comes up, which the
    // callers check first.
    SceneRandomBox* show(int boxes, int superBoxes, std::array<int, 6> keys) {
        AccountModel& account = AccountModel::inst();
        account.randomBox = boxes;
        account.superRandomBox = superBoxes;
        account.superRandomKey = keys;
        return dynamic_cast<SceneRandomBox*>(enter(SceneRandomBox::scene()));
    }
    static g2d::Node* row(SceneRandomBox* screen, int index) {
        return screen->getList()->childAtIndex(index);
    }
    // Taps the button; whether it opened a dialog, which is closed again.
    static bool opensDialog(g2d::Node* screen, const vu::Button* button) {
        // An absent button counts as one that opens nothing, so a false result does not tell a
        // hidden button from a disabled one.
        if (button == nullptr) return false;
        tapNode(button);
        frame();
        KRV::PopupDialog* dialog = openDialog(screen);
        // Closing keeps the next tap on this screen honest: openDialog would find a dialog left
        // open and credit it to the second button.
        if (dialog) dialog->cbClose(nullptr);
        return dialog != nullptr;
    }
    // Looks only at the screen's direct children and asks isOpen, so a closed dialog that is still
    // attached does not count.
    static KRV::PopupDialog* openDialog(g2d::Node* screen) {
        for (g2d::Node* child : screen->getChildren())
            if (auto* dialog = dynamic_cast<KRV::PopupDialog*>(child); dialog && dialog->isOpen())
                return dialog;
        return nullptr;
    }
};

TEST_F(RandomBoxTest, ButtonsAndKeysFollowWhatThePlayerHolds) {
    struct Case {
        int boxes;
        int superBoxes;
        std::array<int, 6> keys;
        bool boxOpen;
        bool superOpen;
        std::vector<std::string> keyTexts;
    };
    // The first case has keys without boxes and the second boxes without keys, which shows that
    // the buttons and the key row follow separate fields. Two of the third key still read "1/1":
    // the text tells whether a key is held, not how many.
    const Case cases[] = {
        {0, 0, {1, 0, 2, 0, 0, 1}, false, false, {"1/1", "0/1", "1/1", "0/1", "0/1", "1/1"}},
        {1, 3, {0, 0, 0, 0, 0, 0}, true, true, {"0/1", "0/1", "0/1", "0/1", "0/1", "0/1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.boxes) + " boxes, " + std::to_string(c.superBoxes) + " super boxes");
        SceneRandomBox* screen = show(c.boxes, c.superBoxes, c.keys);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->getList()->childrenCount(), 4);
        EXPECT_EQ(opensDialog(screen, krvtest::buttonWithCaption(row(screen, 0), "Open")), c.boxOpen);
        // The super box row holds two buttons, one for an owned box and one for gems, so they are
        // told apart by tag.
        EXPECT_EQ(opensDialog(screen, buttonTagged(row(screen, 1), SceneRandomBox::kOwnedSuperBox)),
                  c.superOpen);
        // Opening at once for gems is always offered: the server decides.
        EXPECT_TRUE(opensDialog(screen, buttonTagged(row(screen, 1), SceneRandomBox::kSuperBoxForGems)));
        // Keeps just the three-character texts with a slash in the middle, such as "0/1", which
        // drops the row's other labels. The comparison also fixes the order in which the six keys
        // stand.
        std::vector<std::string> keyTexts;
        for (const std::string& text : krvtest::textsOf(row(screen, 2)))
            if (text.size() == 3 && text[1] == '/') keyTexts.push_back(text);
        EXPECT_EQ(keyTexts, c.keyTexts);
    }
}

TEST_F(RandomBoxTest, EachOpeningAsksItsQuestionAndSendsItsRequest) {
    struct Case {
        const char* name;
        void (SceneRandomBox::*dialog)(g2d::Ref*);
        // One callback serves both super box openings and picks between them by the sender's tag;
        // the held box has its own callback, and its case passes 0.
        int tag;
        const char* question;
        const char* path;
        const char* type;  // the body's opening type, or null when it has none
    };
    const Case cases[] = {
        {"held box", &SceneRandomBox::cbBuyRandomBoxDialog, 0, "Open a box?",
         "/vobrkdnn11/vobrkshop/shop_randombox", nullptr},
        {"held super box", &SceneRandomBox::cbBuySuperRandomBoxDialog, SceneRandomBox::kOwnedSuperBox,
         "Open a super box?", "/vobrkdnn11/vobrkshop/shop_superRandombox", "wlqdprkwk_type=2"},
        {"super box for gems", &SceneRandomBox::cbBuySuperRandomBoxDialog, SceneRandomBox::kSuperBoxForGems,
         "Open for 30 gems?", "/vobrkdnn11/vobrkshop/shop_superRandombox", "wlqdprkwk_type=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneRandomBox* screen = show(1, 1, {});
        ASSERT_NE(screen, nullptr);
        // A bare node with the right tag stands in for the button, so the question and the request
        // are tested apart from the rows' layout.
        g2d::Node* sender = g2d::Node::create();
        sender->setTag(c.tag);
        (screen->*c.dialog)(sender);
        frame();
        ASSERT_TRUE(krvtest::showsText(screen, c.question));
        KRV::PopupDialog* dialog = openDialog(screen);
        ASSERT_NE(dialog, nullptr);
        // Counted before the confirmation because the two super box cases share a path, and the
        // request of the earlier one must not pass for the later one's.
        const std::size_t before = sentTo(c.path);
        dialog->cbHander1(dialog->getButton(1));
        frame();
        ASSERT_EQ(sentTo(c.path), before + 1);
        const std::string body = host_.sent().back().body;
        if (c.type) {
            EXPECT_NE(body.find(c.type), std::string::npos) << body;
        } else {
            // For the held box the type field has to be absent altogether, not merely different
            // from the 1 and 2 of the super box.
            EXPECT_EQ(body.find("wlqdprkwk_type"), std::string::npos) << body;
        }
    }
}

TEST_F(RandomBoxTest, DuringTheTutorialNoButtonOpensADialog) {
    SceneRandomBox* screen = show(1, 1, {});
    ASSERT_NE(screen, nullptr);
    // Set once the screen is already up, so the gate has to be checked at the press and not while
    // the rows are built. One box of each kind is held, which rules out empty hands as the reason
    // for no dialog.
    KRV::SceneTuto::saveIndexTutorial = 4;
    g2d::Node* sender = g2d::Node::create();
    sender->setTag(SceneRandomBox::kSuperBoxForGems);
    screen->cbBuyRandomBoxDialog(sender);
    screen->cbBuySuperRandomBoxDialog(sender);
    frame();
    EXPECT_EQ(openDialog(screen), nullptr);
}

TEST_F(RandomBoxTest, AnOpenedBoxGoesToTheRewardScreenAndARefusalShowsItsAlert) {
    SceneRandomBox* screen = show(1, 1, {});
    ASSERT_NE(screen, nullptr);
    // The reply handler is called directly with the server's error text; the refusal has to become
    // the localized alert and leave this screen running.
    screen->ncbBuySuperRandomBox("not enough money", Json::Value());
    frame();
    EXPECT_TRUE(krvtest::showsText(screen, "Too few gems"));
    EXPECT_EQ(runningScreen(), screen);

    // The flag is static and may still be set from elsewhere, so it is cleared first; the last
    // check then shows that the hand-off to the reward screen does not raise it.
    KRV::SceneShop::isShopReward = false;
    screen->ncbBuyRandomBox("", Json::Value());
    frame();
    EXPECT_NE(dynamic_cast<KRV::SceneReward*>(runningScreen()), nullptr) << runningName();
    EXPECT_FALSE(KRV::SceneShop::isShopReward);
}

}  // namespace
}  // namespace menutest
