// The social-network feeds and one-time event rewards, headless: the invitation popup by event type,
// the post, the report to the server and its reward dialog; the claim check's roads; the custom feed.
#include <string>
#include <vector>

#include "Engine/ZR_Engine.h"
#include "data/BaseCard.h"
#include "data/model/AccountModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/SceneBase.h"
#include "net/JNIController.h"
#include "net/JNISend.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/jni/MethodRegistry.h"
#include "scenes/social/SceneFacebook.h"
#include "tests/Classes/scenes/entry/EntryScreenFixture.h"
#include "ui/Button.h"

namespace entrytest {
namespace {

using KRV::SceneFacebook;

// Asked first by the claim check; in the last test case that uses it, a reply with an empty error
// and data false is what leads on to kReport.
const std::string kCheck = "/vobrkdnn11/vobrkaccount/account_checkFacebookEventCleared";
// Receives the event number as goanftlfgdj_eventId once a post has succeeded or a check has found
// the reward still open.
const std::string kReport = "/vobrkdnn11/vobrkaccount/account_facebookEvent";

// Told when a custom feed has been posted.
class FeedListener : public g2d::Layer {
  public:
    // The object is autoreleased, so the caller owns no reference. A test that reads calls after
    // taking the listener off its parent has to hold a RefPtr of its own.
    static FeedListener* create() { return g2d::autoreleased(new FeedListener()); }
    void posted() { ++calls; }
    int calls = 0;
};

// Runs the popups on a bare page and plays both outside parties itself. The Java calls are caught
// by lambdas that write into feeds_ and logouts_; post() stands for the host's answer to a feed,
// and answer() for the server's reply to a request. A test therefore goes popup, tap, post(),
// answer(), and checks between the steps which effect belongs to which one.
class SceneFacebookFeedTest : public EntryScreenFixture {
  protected:
    void SetUp() override {
        EntryScreenFixture::SetUp();
        // The texts differ from one another so that a label or dialog found by its text also tells
        // which branch chose it. They have to be loaded before a popup is built.
        vu::Localization::instance()->loadLocalizationText(R"({
            "FACEBOOK": {"NOTI1": {"EN": "Post it?"}, "NOTI2": {"EN": "First post"},
                         "NOTI3": {"EN": "Rare card"}, "NOTI4": {"EN": "Level %d"},
                         "YES": {"EN": "Yes"}, "NO": {"EN": "No"}, "REWARD": {"EN": "Reward"},
                         "REWARD1": {"EN": "Ticket given"}, "REWARD2": {"EN": "Like given"},
                         "REWARD3": {"EN": "Gems given"}, "FEED_NAME": {"EN": "Game"},
                         "FEED_CAPTION": {"EN": "Caption"}, "FEED_DES": {"EN": "I play"},
                         "FEED_CARD": {"EN": "%s drew %s"}, "FEED_LEVEL": {"EN": "%s reached %d"},
                         "FB_FAILPOPUP_TITLE": {"EN": "Posting failed"}},
            "COMMON": {"NOTICE": {"EN": "Notice"}},
            "COMMONMISSION": {"POPUP_TITLE": {"EN": "Link first"}, "POPUP_DES": {"EN": "Link?"}}})");
        for (const char* name :
             {"facebook_bg.png", "facebook_b_0.png", "facebook_b_0_down.png", "facebook_b_1.png",
              "facebook_b_1_down.png", "icon_reward_gem.png", "icon_ticket.png"})
            addFrame(name, std::string(name) == "facebook_bg.png" ? 280 : 60,
                     std::string(name) == "facebook_bg.png" ? 200 : 30);
        auto& registry = jni::MethodRegistry::getInstance();
        // The signature takes six strings, and the tests read them by position: 1 name, 2 caption,
        // 3 description, 5 picture.
        registry.registerStatic(JNISend::kHostClass, "facebookFeed",
                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                                "Ljava/lang/String;Ljava/lang/String;)V",
                                [this](jni::Env&, const std::vector<jni::Value>& args) {
                                    std::vector<std::string> texts;
                                    // A null string is stored as "" instead of being skipped, so
                                    // the positions of the later texts do not shift.
                                    for (const jni::Value& arg : args)
                                        texts.push_back(arg.asString() ? arg.asString()->utf8 : "");
                                    feeds_.push_back(texts);
                                    return jni::Value();
                                });
        registry.registerStatic(JNISend::kHostClass, "facebookLogout", "()V",
                                [this](jni::Env&, const std::vector<jni::Value>&) {
                                    ++logouts_;
                                    return jni::Value();
                                });
        // This name fills the first %s of FEED_CARD and FEED_LEVEL, hence "Ann drew Dragon" and
        // "Ann reached 10" in the cases.
        g2d::UserDefault::getInstance()->setStringForKey(JNIController::kFacebookNameKey, "Ann");
        // The popup's state lives in statics that outlast a test, so it is reset here as well as
        // in TearDown. The reset comes before a test sets its own card, type or feed data.
        SceneFacebook::resetStatics();
        // Linked is the starting state; an unlinked account is asked to link instead, as the end
        // of the last test shows.
        AccountModel::inst().facebook = true;
        // These flags sit in a shared model, so one left set by an earlier test would spoil the
        // checks on them. The slot is the event type minus one.
        AccountModel::inst().facebookEvent = {};
        g2d::Scene* scene = g2d::Scene::create();
        page_ = KRV::SceneBase::create();
        scene->addChild(page_);
        ZR_ENGINE::ZR_Engine::setCurrentLayer(page_);
        enter(scene);
    }
    void TearDown() override {
        SceneFacebook::resetStatics();
        EntryScreenFixture::TearDown();
    }
    // Searches depth first and returns the first label whose whole text matches, so "Level 1" does
    // not find "Level 10". The node must not be null.
    static const g2d::LabelTTF* labelShowing(const g2d::Node* node, const std::string& text) {
        if (const auto* label = dynamic_cast<const g2d::LabelTTF*>(node); label && label->getString() == text)
            return label;
        for (const g2d::Node* child : node->getChildren())
            if (const g2d::LabelTTF* found = labelShowing(child, text)) return found;
        return nullptr;
    }
    // Relies on the caption being a direct child of its button. With a wrapper node between them
    // the cast fails and the result is null.
    const vu::Button* popupButton(const std::string& caption) const {
        const g2d::LabelTTF* label = labelShowing(popup(), caption);
        return label ? dynamic_cast<const vu::Button*>(label->getParent()) : nullptr;
    }
    // Looked up by name at each call, so a null result shows that the popup has been closed.
    g2d::Node* popup() const { return page_->getChildByName(SceneFacebook::kPopupName); }
    // Gives "" both for no dialog and for a dialog without content, so a missing dialog fails the
    // text comparison instead of crashing the test.
    static std::string dialogText() {
        KRV::PopupDialog* dialog = KRV::GameData::getInstance()->getTopDialog();
        return dialog && dialog->getContent() ? dialog->getContent()->getString() : "";
    }
    // Keeps the order in which the events were recorded. A FACEBOOK record without an EVENT
    // parameter makes at() throw, which fails the test.
    static std::vector<std::string> facebookEvents() {
        std::vector<std::string> found;
        for (const auto& record : analytics::AnalyticsClient::getInstance()->getEvents())
            if (record.value == "FACEBOOK") found.push_back(record.parameters.at("EVENT"));
        return found;
    }
    // The frame is run here so that callers can check the outcome straight away.
    void post(bool posted) {
        JNIController::sharedJNIcontroller()->facebookFeedReceive(posted);
        frame();
    }

    KRV::SceneBase* page_ = nullptr;
    std::vector<std::vector<std::string>> feeds_;
    int logouts_ = 0;
};

TEST_F(SceneFacebookFeedTest, EachEventTypeShowsItsPopupPostsAndIsRewardedByItsDialog) {
    KRV::BaseCard card;
    card.id = 7;
    card.name = "Dragon";
    // The static keeps the address of a local, so the card is declared ahead of the loop and
    // outlives the popups that may read it.
    SceneFacebook::m_currentRareCard = &card;
    struct Case {
        int type;
        const char* popupText;
        const char* icon;
        const char* amount;
        const char* feedDescription;
        const char* dialog;
        std::vector<std::string> analytics;
    };
    // NOTI4 takes the level from the type: 5 gives "Level 10" and 7 gives "Level 30". Those two
    // expect no analytics record. The event texts are compared letter for letter, so the client
    // and this table must keep the same spelling.
    const Case cases[] = {
        {1, "First post", "icon_reward_gem.png", "x 3", "I play", "Gems given", {"FIRST PURBLIC"}},
        {4, "Rare card", "icon_ticket.png", "x 1", "Ann drew Dragon", "Ticket given", {"SR CARD"}},
        {5, "Level 10", "icon_ticket.png", "x 1", "Ann reached 10", "Ticket given", {}},
        {7, "Level 30", "icon_ticket.png", "x 1", "Ann reached 30", "Ticket given", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Without this the second case would list the first case's event ahead of "SR CARD".
        analytics::AnalyticsClient::getInstance()->clearRecords();
        feeds_.clear();
        SceneFacebook::showFacebookPopup(page_, c.type);
        frame();
        ASSERT_NE(popup(), nullptr);
        EXPECT_NE(labelShowing(popup(), c.popupText), nullptr);
        // The icon is then searched for under the amount's own parent, so the same picture
        // elsewhere in the popup would not count.
        const g2d::LabelTTF* amount = labelShowing(popup(), c.amount);
        ASSERT_NE(amount, nullptr);
        EXPECT_TRUE(showsFrame(amount->getParent(), c.icon));
        tapNode(popupButton("Yes"));
        frame();
        EXPECT_EQ(popup(), nullptr);
        ASSERT_EQ(feeds_.size(), 1u);
        // Holds for a null argument as well as an empty one, since the recorder stores both as "".
        EXPECT_EQ(feeds_[0][0], "");
        EXPECT_EQ(feeds_[0][3], c.feedDescription);
        // Type 4 has to send the drawn card's own picture, with id 7 padded to three digits as
        // 007. The other types send the logo.
        EXPECT_EQ(feeds_[0][5].find(c.type == 4 ? "/ew_card_007.jpg" : "/ew_logo.jpg") != std::string::npos,
                  true)
            << feeds_[0][5];
        post(true);
        // Checked before the server has answered: the successful post sets the flag, not the
        // reply. Type 7 lands in slot 6.
        EXPECT_TRUE(AccountModel::inst().facebookEvent[static_cast<size_t>(c.type - 1)]);
        EXPECT_NE(lastBody(kReport).find("goanftlfgdj_eventId=" + std::to_string(c.type)), std::string::npos);
        ASSERT_TRUE(answer(kReport, R"({"error": "", "data": true})"));
        EXPECT_EQ(dialogText(), c.dialog);
        EXPECT_EQ(facebookEvents(), c.analytics);
        // Closed so that the next case cannot read this case's text from a dialog left open.
        KRV::GameData::getInstance()->getTopDialog()->removeFromParent();
    }
    // The default is false, so the key must really have been stored during the loop.
    EXPECT_TRUE(g2d::UserDefault::getInstance()->getBoolForKey(SceneFacebook::kFirstPublishKey, false));
}

TEST_F(SceneFacebookFeedTest, NoClosesThePopupAndAFailedPostLogsOutAndReportsNothing) {
    SceneFacebook::showFacebookPopup(page_, 1);
    frame();
    tapNode(popupButton("No"));
    frame();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(feeds_.empty());

    SceneFacebook::showFacebookPopup(page_, 5);
    frame();
    tapNode(popupButton("Yes"));
    frame();
    // A refused post must stop before the report, so the server hears nothing and slot 4, which
    // belongs to type 5, stays open for a later try.
    post(false);
    EXPECT_EQ(dialogText(), "Posting failed");
    EXPECT_EQ(logouts_, 1);
    EXPECT_EQ(sentTo(kReport), 0u);
    EXPECT_FALSE(AccountModel::inst().facebookEvent[4]);
}

// Linked or not, rewarded already or not, and a failed check (which is not "not yet rewarded").
TEST_F(SceneFacebookFeedTest, TheClaimCheckReportsOnlyALinkedEventNotYetRewarded) {
    struct Case {
        bool linked;
        // Null means that no check is expected, so there is nothing to answer.
        const char* checkReply;
        size_t reports;
    };
    const Case cases[] = {
        {false, nullptr, 0},
        {true, R"({"error": "", "data": true})", 0},
        {true, R"({"error": "1", "data": false})", 0},
        {true, R"({"error": "", "data": false})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkReply ? c.checkReply : "unlinked");
        // The request counts run on through the loop, so each case compares against its own start.
        // Before the fourth case two checks are already counted, and the third makes a difference
        // of 1.
        const size_t checks = sentTo(kCheck);
        const size_t reports = sentTo(kReport);
        AccountModel::inst().facebook = c.linked;
        SceneFacebook::setType(2);
        SceneFacebook::checkSendFacebookEvent(page_, 2);
        frame(2);
        EXPECT_EQ(sentTo(kCheck) - checks, c.linked ? 1u : 0u);
        if (c.checkReply) {
            ASSERT_TRUE(answer(kCheck, c.checkReply));
        }
        frame(2);
        EXPECT_EQ(sentTo(kReport) - reports, c.reports);
        if (c.reports) {
            ASSERT_TRUE(answer(kReport, R"({"error": "", "data": true})"));
            // Type 2 is rewarded with REWARD2, a text that none of the popup types in the first
            // test leads to.
            EXPECT_EQ(dialogText(), "Like given");
        }
        // Closes whatever dialogs the case left, however many, before the next one starts.
        while (KRV::PopupDialog* dialog = KRV::GameData::getInstance()->getTopDialog())
            dialog->removeFromParent();
    }
}

TEST_F(SceneFacebookFeedTest, ACustomFeedTellsItsScreenReportsNothingAndSkipsAScreenThatLeft) {
    FeedListener* listener = FeedListener::create();
    // Keeps the listener alive after removeFromParent() below, so that its counter can still be
    // read.
    const g2d::RefPtr<FeedListener> keep(listener);
    page_->addChild(listener);
    // The three texts come out as arguments 1, 2 and 3 of the feed, in the same order.
    SceneFacebook::setFacebookFeedData("Code", "Join me", "My code is AB12");
    SceneFacebook::showFacebookCustomPopup(page_, SceneFacebook::kCustomFeed, "Share", "Share your code?",
                                           listener, callfunc_selector(FeedListener::posted));
    frame();
    // The custom feed asks through the common dialog, not through the popup that popup() looks up.
    EXPECT_EQ(dialogText(), "Share your code?");
    // The callback is called directly, and the feed has reached the host by the time it returns,
    // with no frame in between.
    SceneFacebook::cbfacebookYes(nullptr);
    ASSERT_EQ(feeds_.size(), 1u);
    EXPECT_EQ(feeds_[0][1], "Code");
    EXPECT_EQ(feeds_[0][2], "Join me");
    EXPECT_EQ(feeds_[0][3], "My code is AB12");
    post(true);
    EXPECT_EQ(listener->calls, 1);
    // Two more frames give a late report the chance to show up before the count is taken.
    frame(2);
    EXPECT_EQ(sentTo(kReport), 0u);

    // The screen is gone by the time the post is answered: nobody is called.
    SceneFacebook::showFacebookCustomPopup(page_, SceneFacebook::kCustomFeed, "Share", "Again?", listener,
                                           callfunc_selector(FeedListener::posted));
    SceneFacebook::cbfacebookYes(nullptr);
    // The order matters: the feed is already out, but its answer has not come. The listener still
    // exists through keep, so an unchanged count shows that leaving the tree is enough to stop the
    // call.
    listener->removeFromParent();
    post(true);
    EXPECT_EQ(listener->calls, 1);

    // Without a link the caller's question "Once more?" is replaced by the offer to link the
    // account.
    AccountModel::inst().facebook = false;
    SceneFacebook::showFacebookCustomPopup(page_, SceneFacebook::kCustomFeed, "Share", "Once more?", listener,
                                           callfunc_selector(FeedListener::posted));
    frame();
    EXPECT_EQ(dialogText(), "Link?");
}

}  // namespace
}  // namespace entrytest
