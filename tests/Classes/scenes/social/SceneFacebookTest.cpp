// The social-network page after a new account, headless: what it draws, skip to the title, and the
// connect road (linked → title; cancelled → the page stays).
#include <string>

#include "Engine/ZR_Engine.h"
#include "net/JNIController.h"
#include "net/JNISend.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/jni/MethodRegistry.h"
#include "scenes/entry/SceneTitle.h"
#include "scenes/social/SceneFacebook.h"
#include "tests/Classes/scenes/entry/EntryScreenFixture.h"
#include "ui/Button.h"

namespace entrytest {
namespace {

// The connect road sends the new id here, and the page waits for the answer before it moves on.
const std::string kSetFacebookId = "/vobrkdnn11/vobrkaccount/account_setFacebookId";

// Opens the page as the running scene and stands in for the host. The fake facebookConnect counts
// the call and answers nothing, so a test decides when and how the link ends by calling
// facebookConnectReceive itself, and then answers the server request that follows.
class SceneFacebookTest : public EntryScreenFixture {
  protected:
    void SetUp() override {
        EntryScreenFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(R"({
            "FACEBOOK": {"INTRO1": {"EN": "Welcome"}, "INTRO2": {"EN": "Link to play with friends"},
                         "BTN1": {"EN": "Connect"}, "BTN2": {"EN": "Later"}}})");
        addFrame("join_des.png", 280, 80);
        addFrame("joinbox.png", 280, 200);
        for (const char* name :
             {"joinbutton0.png", "joinbutton0_ov.png", "joinbutton1.png", "joinbutton1_ov.png"})
            addFrame(name, 200, 60);
        jni::MethodRegistry::getInstance().registerStatic(JNISend::kHostClass, "facebookConnect", "()V",
                                                          [this](jni::Env&, const std::vector<jni::Value>&) {
                                                              ++connects_;
                                                              return jni::Value();
                                                          });
        // Set to true beforehand so that the first test can see the page switch it off.
        g2d::UserDefault::getInstance()->setBoolForKey("is_gcm_reg", true);
        g2d::UserDefault::getInstance()->setStringForKey("accountkey", "acc-1");
        ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneFacebook::scene());
        frame(2);
    }
    // Returns the first exact match in depth-first order, or null; the four texts loaded above
    // differ, so the order does not decide which one is found.
    static const g2d::LabelTTF* labelShowing(const g2d::Node* node, const std::string& text) {
        if (const auto* label = dynamic_cast<const g2d::LabelTTF*>(node); label && label->getString() == text)
            return label;
        for (const g2d::Node* child : node->getChildren())
            if (const g2d::LabelTTF* found = labelShowing(child, text)) return found;
        return nullptr;
    }
    // Searches the screen that is running at the time of the call. Buttons have to be fetched
    // while their page is still up, and the caption must be a direct child of the button.
    static const vu::Button* buttonCaptioned(const std::string& caption) {
        const g2d::LabelTTF* label = labelShowing(runningScreen(), caption);
        return label ? dynamic_cast<const vu::Button*>(label->getParent()) : nullptr;
    }
    int connects_ = 0;
};

TEST_F(SceneFacebookTest, DrawsTheIntroAndTheJoinBoxAndSkipGoesToTheTitle) {
    ASSERT_EQ(runningName(), "SceneFacebook");
    // The default is true, so a missing key would fail here too: the page must have stored false.
    EXPECT_FALSE(g2d::UserDefault::getInstance()->getBoolForKey("is_gcm_reg", true));
    const g2d::LabelTTF* intro = labelShowing(runningScreen(), "Welcome");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->getColor(), g2d::Color3B(255, 255, 0));
    const g2d::LabelTTF* description = labelShowing(runningScreen(), "Link to play with friends");
    ASSERT_NE(description, nullptr);
    // The text's own parent must draw the panel, which ties the two together and not merely to the
    // same page.
    EXPECT_TRUE(showsFrame(description->getParent(), "join_des.png"));
    const vu::Button* connect = buttonCaptioned("Connect");
    const vu::Button* later = buttonCaptioned("Later");
    ASSERT_NE(connect, nullptr);
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(showsFrame(connect->getParent(), "joinbox.png"));
    // Connect sits above skip in the box.
    EXPECT_GT(centreOf(connect).y, centreOf(later).y);
    tapNode(later);
    frame(2);
    // Checked by type, so it holds whatever name the title screen carries.
    EXPECT_NE(dynamic_cast<KRV::SceneTitle*>(runningScreen()), nullptr);
    // Skip must not start the link on its way out.
    EXPECT_EQ(connects_, 0);
}

TEST_F(SceneFacebookTest, ConnectLinksTheAccountThenGoesToTheTitleAndACancelKeepsThePage) {
    tapNode(buttonCaptioned("Connect"));
    frame();
    EXPECT_EQ(connects_, 1);
    // An empty id with "-1" for the name is how the host reports a cancelled link.
    JNIController::sharedJNIcontroller()->facebookConnectReceive("", "-1");
    // One frame more than the skip road needs to reach the title, so a wrongly started change of
    // screen would show.
    frame(3);
    EXPECT_EQ(runningName(), "SceneFacebook");

    // The second tap also proves that a cancel leaves the button usable.
    tapNode(buttonCaptioned("Connect"));
    frame();
    JNIController::sharedJNIcontroller()->facebookConnectReceive("fb-12345", "Ann Lee");
    frame();
    // The hyphen is percent-encoded in the body, so "fb-12345" has to be looked for as
    // "fb%2D12345".
    EXPECT_NE(lastBody(kSetFacebookId).find("fb%2D12345"), std::string::npos) << lastBody(kSetFacebookId);
    // The id has been sent but not confirmed: the page must hold until the server accepts it.
    EXPECT_EQ(runningName(), "SceneFacebook");
    ASSERT_TRUE(answer(kSetFacebookId, R"({"error": "", "data": true})"));
    frame(2);
    EXPECT_NE(dynamic_cast<KRV::SceneTitle*>(runningScreen()), nullptr);
}

}  // namespace
}  // namespace entrytest
