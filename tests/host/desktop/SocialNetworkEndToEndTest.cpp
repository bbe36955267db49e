// The social network through the host against the demo server, for an account linked with it: a
// custom share posts one feed and reports nothing; the level-10 event is posted, rewarded once, and a
// second claim sends nothing; the key-search page reached from the notices' banner shows the keys found.
#include <gtest/gtest.h>

#include <string>

#include "Engine/ZR_Engine.h"
#include "data/model/AccountModel.h"
#include "host/desktop/HostServices.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/events/SceneMissionEvent.h"
#include "scenes/social/SceneFacebook.h"
#include "tests/support/NodeTexts.h"
#include "tests/support/StartRoadFixture.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"

namespace {

using KRV::SceneFacebook;

// Where an event's reward is claimed. The path below only asks whether the event was cleared, so
// the tests count the two apart.
constexpr const char* kReportPath = "/vobrkdnn11/vobrkaccount/account_facebookEvent";
constexpr const char* kCheckPath = "/vobrkdnn11/vobrkaccount/account_checkFacebookEventCleared";
// Events are numbered from 1: the request carries 5, while the account's flag for the same event
// sits at index 4.
constexpr int kLevelTenEvent = 5;

// Counts the custom feed's call-back.
class ShareListener : public g2d::Layer {
  public:
    // The listener is autoreleased, so it must be added to a parent at once to stay alive until
    // the call-back arrives.
    static ShareListener* create() { return g2d::autoreleased(new ShareListener()); }
    void shared() { ++calls; }
    int calls = 0;
};

class SocialNetworkEndToEndTest : public krvtest::StartRoadFixture {
  protected:
    // Gives every account of the world a network id of its own, built from its key: the key a1
    // becomes desk-fb-a1. Without one the account would not count as linked.
    void prepareWorld(krvserver::DemoWorld& world) override {
        for (auto& [key, account] : world.state().accounts) account.facebookId = "desk-fb-" + key;
    }
    void SetUp() override {
        StartRoadFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from there, so it is asked for
        // here before the harness is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The host answers in the network's place; with this setting a post counts as made.
        harness_->services().setSocialAnswer("success");
    }
    static std::string text(const char* group, const char* key) {
        return vu::Localization::instance()->getValue(group, key);
    }
    size_t requestsTo(const char* path) const { return harness_->server().requestsTo(path).size(); }
    g2d::Layer* screen() const { return ZR_ENGINE::ZR_Engine::getCurrentLayer(); }
};

TEST_F(SocialNetworkEndToEndTest, AShareAndTheLevelTenEventArePostedAndTheEventIsRewardedOnce) {
    ASSERT_TRUE(AccountModel::inst().facebook) << "the world's account is linked";
    ShareListener* listener = ShareListener::create();
    screen()->addChild(listener);
    // The feed's data must be set before the popup is shown, as the popup is not given it. The
    // third text is the one found in the posted feed below.
    SceneFacebook::setFacebookFeedData("My code", "Join me", "Type AB12 to be my friend");
    SceneFacebook::showFacebookCustomPopup(screen(), SceneFacebook::kCustomFeed, "Share", "Share your code?",
                                           listener, callfunc_selector(ShareListener::shared));
    ASSERT_EQ(play("wait 5\npress BUTTON/OK\nwait 20\n"), "");
    ASSERT_EQ(harness_->services().feedsPosted().size(), 1u);
    EXPECT_EQ(harness_->services().feedsPosted()[0], "Type AB12 to be my friend");
    EXPECT_EQ(listener->calls, 1);
    // A custom feed calls its listener back but claims no reward, so the report path stays
    // untouched until the event.
    EXPECT_EQ(requestsTo(kReportPath), 0u);

    SceneFacebook::showFacebookPopup(screen(), kLevelTenEvent);
    ASSERT_EQ(play("wait 5\npress FACEBOOK/YES\nwait 40\n"), "");
    ASSERT_EQ(harness_->services().feedsPosted().size(), 2u);
    // The list keeps the custom feed at index 0, so the event's post is at index 1; its text has
    // to name the level reached.
    EXPECT_NE(harness_->services().feedsPosted()[1].find("10"), std::string::npos);
    ASSERT_EQ(requestsTo(kReportPath), 1u);
    EXPECT_NE(harness_->server().requestsTo(kReportPath)[0].body.find("goanftlfgdj_eventId=5"),
              std::string::npos);
    EXPECT_TRUE(krvtest::showsText(harness_->runningScreen(), text("FACEBOOK", "REWARD1")));
    // Set in the app as soon as the reward is shown, at index 4 for event 5.
    EXPECT_TRUE(AccountModel::inst().facebookEvent[kLevelTenEvent - 1]);
    ASSERT_EQ(play("press BUTTON/OK\nwait 5\n"), "");

    SceneFacebook::checkSendFacebookEvent(screen(), kLevelTenEvent);
    harness_->runFrames(40);
    // Counted over the whole test, from the first claim to this second one: one question about the
    // event and still one report.
    EXPECT_EQ(requestsTo(kCheckPath), 1u);
    EXPECT_EQ(requestsTo(kReportPath), 1u) << "rewarded already: nothing more is sent";
}

TEST_F(SocialNetworkEndToEndTest, TheKeySearchBannerOpensThePageWithTheKeysFound) {
    g2d::UserDefault& settings = harness_->settings();
    // Marks two keys as found straight in the settings, without visiting the places that hide
    // them.
    settings.setBoolForKey("KEYSEARCHEVENT2", true);
    settings.setBoolForKey("KEYSEARCHEVENT5", true);
    const int found = KRV::SceneMissionEvent::foundKeys();
    // A lower limit, not an exact count, since the start road may have found keys of its own. The
    // page is then compared with the real number: 3 found keys are formatted as 3 and 7.
    ASSERT_GE(found, 2);
    // The key search heads the notices' event banners.
    ASSERT_EQ(play("open SceneNotice\nwait 40\ntap 320 230\nwait 30\nexpect SceneMissionEvent\n"), "");
    g2d::Node* page = harness_->runningScreen();
    EXPECT_TRUE(krvtest::showsText(page, vu::formatText(text("EVENTMISSION", "ACHIEVEMENT1"), found, 7)));
    EXPECT_TRUE(krvtest::showsText(page, text("EVENTMISSION", "SOCIAL")));
    // Going back must lead to the notices the page was opened from, not to home.
    ASSERT_EQ(play("press EVENTMISSION/GOBACK\nwait 30\nexpect SceneNotice\n"), "");
}

}  // namespace
