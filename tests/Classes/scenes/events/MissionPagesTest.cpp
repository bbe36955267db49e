// The mission pages, headless: the key-search page's board and reward text, the social-network
// missions' buttons and host answers (the invited friends counted once each), the daily page's frame.
#include <string>
#include <vector>

#include "Engine/ZR_Engine.h"
#include "data/model/AccountModel.h"
#include "data/model/EventMissionModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "net/JNIController.h"
#include "net/JNISend.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/jni/MethodRegistry.h"
#include "scenes/events/SceneMissionCommon.h"
#include "scenes/events/SceneMissionDaily.h"
#include "scenes/events/SceneMissionEvent.h"
#include "scenes/social/SceneFacebook.h"
#include "tests/Classes/scenes/entry/EntryScreenFixture.h"
#include "ui/Button.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace entrytest {
namespace {

using KRV::SceneMissionCommon;
using KRV::SceneMissionDaily;
using KRV::SceneMissionEvent;

// Used both to count the requests sent to this path and to read the body of the last one.
const std::string kCheck = "/vobrkdnn11/vobrkaccount/account_checkFacebookEventCleared";

// Opens the mission pages with known texts and pictures, and stands in for the host's friend
// request so that a test can read what was asked.
class MissionPagesTest : public EntryScreenFixture {
  protected:
    void SetUp() override {
        EntryScreenFixture::SetUp();
        // The counts are part of the texts, so a test can read a number off the page by looking
        // for the finished sentence, such as "3 of 7".
        vu::Localization::instance()->loadLocalizationText(R"({
            "EVENTMISSION": {"ACHIEVEMENT1": {"EN": "%d of %d"}, "COMPLETE": {"EN": "Complete"},
                             "REWARD": {"EN": "Reward"}, "GOBACK": {"EN": "Back to news"}},
            "DAILYMISSION": {"REWARD1": {"EN": "%d card"}, "REWARD2": {"EN": "%d gold"},
                             "REWARD3": {"EN": "%d item"}, "REWARD5": {"EN": "%d gems"},
                             "GOBACK": {"EN": "Daily back"}},
            "COMMONMISSION": {"FV_DES2": {"EN": "Invited %d of 3"}, "FV_INVITE": {"EN": "Invite"},
                              "FL_LIKE": {"EN": "Like"}, "POPUP_DES": {"EN": "Link first?"}},
            "FACEBOOK": {"FEED_INVITE": {"EN": "Come and play"}}})");
        for (const char* name : {"banner_box.png", "banner_box1.png", "banner_box2.png"})
            addFrame(name, 300, 130);
        addFrame("banner_checkbox.png", 20, 20);
        addFrame("banner_check.png", 16, 16);
        addFrame("keyicon.png", 20, 20);
        auto& registry = jni::MethodRegistry::getInstance();
        // The host call is replaced by one that records its text, with a null string kept as "".
        // The lambda writes into this fixture's own requests_, so it is registered anew for each
        // test.
        registry.registerStatic(JNISend::kHostClass, "facebookRequest", "(Ljava/lang/String;)V",
                                [this](jni::Env&, const std::vector<jni::Value>& args) {
                                    requests_.push_back(args[0].asString() ? args[0].asString()->utf8 : "");
                                    return jni::Value();
                                });
        // Settings, models and scene statics outlive a single test, so each one a page reads is
        // put back here. Otherwise keys or friends stored by one test would be counted by the
        // next.
        settings()->setIntegerForKey(SceneMissionCommon::kFriendCountKey, 0);
        for (int key = 1; key <= SceneMissionEvent::kKeyCount; ++key)
            settings()->setBoolForKey("KEYSEARCHEVENT" + std::to_string(key), false);
        AccountModel::inst().facebook = true;
        AccountModel::inst().openEvent = false;
        AccountModel::inst().facebookEvent = {};
        EventMissionModel::inst().totals = {};
        KRV::SceneFacebook::resetStatics();
    }
    static g2d::UserDefault* settings() { return g2d::UserDefault::getInstance(); }
    // Searches depth first, the node itself before its children, and needs the whole text to
    // match. It also returns hidden labels, which is why shows() asks for visibility separately.
    static const g2d::LabelTTF* labelShowing(const g2d::Node* node, const std::string& text) {
        if (const auto* label = dynamic_cast<const g2d::LabelTTF*>(node); label && label->getString() == text)
            return label;
        for (const g2d::Node* child : node->getChildren())
            if (const g2d::LabelTTF* found = labelShowing(child, text)) return found;
        return nullptr;
    }
    // Only the first matching label is asked, so a hidden label ahead of a visible one with the
    // same text gives false.
    static bool shows(const g2d::Node* node, const std::string& text) {
        const g2d::LabelTTF* label = labelShowing(node, text);
        return label != nullptr && label->isVisible();
    }
    // Adds one for each visible node that shows the tick picture, then goes on into the children,
    // even below a hidden node.
    static int visibleChecks(const g2d::Node* node) {
        int count = showsFrame(node, "banner_check.png") && node->isVisible() ? 1 : 0;
        for (const g2d::Node* child : node->getChildren()) count += visibleChecks(child);
        return count;
    }
    // Enters the page and runs one frame. The result is null when another kind of screen came up,
    // so callers assert on it before use.
    template <class Page>
    Page* open() {
        enter(Page::scene());
        frame();
        return dynamic_cast<Page*>(runningScreen());
    }
    // The picture that fills a list row (the row's only child).
    static const g2d::Node* rowPicture(const vu::TableView* list, int index) {
        const vu::TableNode* row = list->childAtIndex(index);
        return row && !row->getChildren().empty() ? row->getChildren().front() : nullptr;
    }
    // The texts passed to facebookRequest, in call order.
    std::vector<std::string> requests_;
};

TEST_F(MissionPagesTest, TheKeySearchPageShowsTheKeysFoundAndTheRewardsThatAreThere) {
    struct Case {
        bool openEvent;
        int found;
        std::string count;
        bool complete;
    };
    // In the last case no key is added, but keys 1 to 3 are still stored from the case before. The
    // account's flag overrides them: the page shows 7 of 7, seven ticks and the Complete text.
    const Case cases[] = {
        {false, 0, "0 of 7", false}, {false, 3, "3 of 7", false}, {true, 0, "7 of 7", true}};
    EventMissionModel::inst().totals[0] = 2;  // kind 1, cards
    EventMissionModel::inst().totals[2] = 5;  // kind 3: listed second, so worded by the second text
    EventMissionModel::inst().totals[1] = 0;  // kind 2, gold: none, so not listed
    EventMissionModel::inst().totals[4] = 9;  // kind 5, gems
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        AccountModel::inst().openEvent = c.openEvent;
        // Keys stored in one round stay for the next, so the cases must not go down in their
        // number of keys unless the account's flag is set.
        for (int key = 1; key <= c.found; ++key)
            settings()->setBoolForKey("KEYSEARCHEVENT" + std::to_string(key), true);
        SceneMissionEvent* page = open<SceneMissionEvent>();
        ASSERT_NE(page, nullptr);
        // No banner of page 1 in the list: the empty row, then straight the key board.
        EXPECT_TRUE(showsFrame(rowPicture(page->getList(), 1), "banner_box1.png"));
        EXPECT_EQ(visibleChecks(page), c.complete ? 7 : c.found);
        EXPECT_TRUE(shows(page, c.count));
        EXPECT_EQ(shows(page, "Complete"), c.complete);
        // Kind 2 drops out for having no amount. Kind 5 is third in the list but still reads "9
        // gems", not the third text's "item".
        EXPECT_TRUE(shows(page, "2 card, 5 gold, 9 gems"));
    }
    EventMissionModel::inst().totals = {};
    EXPECT_EQ(SceneMissionEvent::rewardText(), "");
    // A button's caption is a child label, so the button is reached as the label's parent. It
    // stays null if the caption is missing, and the assertion then stops the test before the tap.
    const vu::Button* back = nullptr;
    if (const g2d::LabelTTF* label = labelShowing(runningScreen(), "Back to news"))
        back = dynamic_cast<const vu::Button*>(label->getParent());
    ASSERT_NE(back, nullptr);
    tapNode(back);
    frame(2);
    EXPECT_EQ(runningName(), "SceneNotice");
}

// New, the same again, two more (the fourth beyond the three wanted) and an empty id.
TEST_F(MissionPagesTest, InvitedFriendsCountOnceEachAndTheInviteEventIsClaimedOncePerVisit) {
    // The mode is static and is set before the page is opened, since scene() takes no argument
    // that could say which mission to show.
    SceneMissionCommon::mode = SceneMissionCommon::kInviteMission;
    SceneMissionCommon* page = open<SceneMissionCommon>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(shows(page, "Invited 0 of 3"));
    tapNode(labelShowing(page, "Invite")->getParent());
    frame();
    ASSERT_EQ(requests_, std::vector<std::string>{"Come and play"});
    // The static pointer names the open page here; the end of the test checks that it is cleared
    // once another page has taken over.
    EXPECT_EQ(SceneMissionCommon::staticSceneMissionCommon, page);
    struct Case {
        const char* id;
        int count;
        bool complete;
        size_t checks;
    };
    // The repeated f-1 leaves the count at 1. f-3 brings it to 3, which completes the mission and
    // sends the one check request. f-4 and the empty id then change neither the count nor the
    // number of requests.
    const Case cases[] = {
        {"f-1", 1, false, 0}, {"f-1", 1, false, 0}, {"f-2", 2, false, 0},
        {"f-3", 3, true, 1},  {"f-4", 3, true, 1},  {"", 3, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        page->facebookFriendIdReceive(c.id);
        frame(2);
        EXPECT_EQ(settings()->getIntegerForKey(SceneMissionCommon::kFriendCountKey), c.count);
        EXPECT_TRUE(shows(page, "Invited " + std::to_string(c.count) + " of 3"));
        EXPECT_EQ(shows(page, "Complete"), c.complete);
        // This is a running total over the visit, so a 1 in the last three cases means that no
        // second request went out.
        EXPECT_EQ(sentTo(kCheck), c.checks);
    }
    // A null id must be taken without a crash and, like the empty one, store nothing.
    page->facebookFriendIdReceive(nullptr);
    // The stored friends are numbered from 0, so FRIEND2 is the third and last one. An empty
    // FRIEND3 shows that f-4 was not kept.
    EXPECT_EQ(settings()->getStringForKey("FACEBOOK_FRIEND2"), "f-3");
    EXPECT_EQ(settings()->getStringForKey("FACEBOOK_FRIEND3"), "");
    EXPECT_TRUE(AccountModel::inst().facebookEvent[2]);

    // The page that leaves hears no more answers.
    enter(SceneMissionDaily::scene());
    EXPECT_EQ(SceneMissionCommon::staticSceneMissionCommon, nullptr);
}

TEST_F(MissionPagesTest, TheLikeMissionOpensTheGamesPageAndALikeClaimsItsEvent) {
    SceneMissionCommon::mode = SceneMissionCommon::kLikeMission;
    // Without a linked account the tap must lead to the question about linking, not to the web
    // page.
    AccountModel::inst().facebook = false;
    SceneMissionCommon* page = open<SceneMissionCommon>();
    ASSERT_NE(page, nullptr);
    tapNode(labelShowing(page, "Like")->getParent());
    frame();
    KRV::PopupDialog* dialog = KRV::GameData::getInstance()->getTopDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getContent()->getString(), "Link first?");
    // The dialog is taken away unanswered, so that the second tap starts from the bare page with
    // the account linked.
    dialog->removeFromParent();

    AccountModel::inst().facebook = true;
    tapNode(labelShowing(page, "Like")->getParent());
    frame();
    ASSERT_FALSE(hostCallsNamed("showWeb").empty());
    // A search backwards from position 0 can match only at the very start, so a result of 0 means
    // that the address begins with the secure scheme.
    EXPECT_EQ(hostCallsNamed("showWeb").back().text.rfind("https://", 0), 0u);
    EXPECT_EQ(KRV::SceneFacebook::m_eventType, 2);
    // A reported like sends the check request with event id 2, the same number that m_eventType
    // held after the tap. The page is then left, which clears the static pointer.
    page->facebookLikeReceive(true);
    frame(2);
    EXPECT_NE(lastBody(kCheck).find("goanftlfgdj_eventId=2"), std::string::npos);
    EXPECT_EQ(SceneMissionCommon::staticSceneMissionCommon, nullptr);
}

TEST_F(MissionPagesTest, TheDailyPageDrawsItsFrameEvenOnAnError) {
    SceneMissionDaily* page = open<SceneMissionDaily>();
    ASSERT_NE(page, nullptr);
    // The list stays empty until the reply comes. An error reply with null data must still add the
    // one row that holds the frame and the back button, or the player would have no way back.
    EXPECT_EQ(page->getList()->childrenCount(), 0);
    ASSERT_TRUE(answer("/vobrkdnn11/vobrkevent/event_getdailymission", R"({"error": "1", "data": null})"));
    EXPECT_EQ(page->getList()->childrenCount(), 1);
    EXPECT_TRUE(shows(page, "Daily back"));
}

}  // namespace
}  // namespace entrytest
