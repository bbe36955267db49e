// The new-account screen and the beta sign-up headless: a stored key skips the form, a refused
// nickname keeps the form and the stored nickname, the social-network restore with and without a key,
// and the beta address's limits and storage.
#include <string>
#include <vector>

#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "net/JNIController.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/entry/SceneBetaEmail.h"
#include "scenes/entry/SceneNewGame.h"
#include "scenes/entry/SceneTitle.h"
#include "tests/Classes/scenes/entry/EntryScreenFixture.h"

namespace entrytest {
namespace {

using KRV::SceneBetaEmail;
using KRV::SceneNewGame;

const std::string kAdd = "/vobrkdnn11/vobrkaccount/account_add";
const std::string kLogin = "/vobrkdnn11/vobrkaccount/account_login";
const std::string kSetEmail = "/vobrkdnn11/vobrkaccount/account_setEmail";

class SceneNewGameTest : public EntryScreenFixture {
  protected:
    void SetUp() override {
        EntryScreenFixture::SetUp();
        // The %s in the two questions takes what the player typed. The ERROR entry is keyed by the
        // server's error code, so a reply with error "3" shows "Bad nickname".
        vu::Localization::instance()->loadLocalizationText(R"({
            "COMMON": {"NOTICE": {"EN": "Notice"}},
            "BUTTON": {"OK": {"EN": "OK"}, "CANCEL": {"EN": "Cancel"}},
            "INTRO": {"NICK_NONE": {"EN": "No name"}, "NICK_RECONFIRM": {"EN": "Play as %s?"}},
            "BETA_TEST": {"CONFIRM_EMAIL": {"EN": "Send %s?"}},
            "FACEBOOK": {"FB_FAILPOPUP_TITLE": {"EN": "No account found"}},
            "ERROR": {"3": {"EN": "Bad nickname"}}})");
    }
    static g2d::UserDefault* settings() { return g2d::UserDefault::getInstance(); }
    static KRV::PopupDialog* topDialog() { return KRV::GameData::getInstance()->getTopDialog(); }
    // Gives an empty string when there is no dialog or it has no content, so a missing dialog
    // shows up as a failed comparison and not as a crash.
    static std::string dialogText() {
        KRV::PopupDialog* dialog = topDialog();
        return dialog && dialog->getContent() ? dialog->getContent()->getString() : "";
    }
    // What the host's text box answers, handed over on the game thread.
    static void type(const std::string& text) {
        JNIController::sharedJNIcontroller()->editboxReceive(text.c_str());
        // The screen takes the text during this frame. A test calls cbEditCode first, so that the
        // screen is the one waiting for it.
        frame();
    }
    // Does nothing to dialogs when none is open, but still runs the two frames.
    static void closeTopDialog() {
        if (KRV::PopupDialog* dialog = topDialog()) dialog->closeForBackKey();
        frame(2);
    }
    // Button 1 is the confirming one. A dialog must be up, because topDialog() is used here
    // without a null check.
    static void confirmTopDialog() {
        tapNode(topDialog()->getButton(1));
        frame();
    }
};

TEST_F(SceneNewGameTest, AStoredKeyGoesToTheTitleWithoutTheForm) {
    // The key has to be stored before entering, since the screen decides at once whether to build
    // the form. The null label shows that it did not.
    settings()->setStringForKey("accountkey", "acc-1");
    auto* screen = dynamic_cast<SceneNewGame*>(enter(SceneNewGame::scene()));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getNicknameLabel(), nullptr);
    frame();
    EXPECT_NE(dynamic_cast<KRV::SceneTitle*>(runningScreen()), nullptr);
}

// Walks one form through an empty name, a refused one and an accepted one. The nickname is stored
// when the player confirms it, before the server answers, while the account key is stored on
// success alone.
TEST_F(SceneNewGameTest, ARefusedNicknameKeepsTheFormAndTheStoredNicknameThenASuccessLogsIn) {
    auto* screen = dynamic_cast<SceneNewGame*>(enter(SceneNewGame::scene()));
    ASSERT_NE(screen->getNicknameLabel(), nullptr);

    screen->cbNickConfirm(nullptr);  // nothing typed yet
    EXPECT_EQ(dialogText(), "No name");
    EXPECT_EQ(sentTo(kAdd), 0u);
    closeTopDialog();

    screen->cbEditCode(nullptr);
    type("Ann & Bo");
    EXPECT_EQ(screen->getNicknameLabel()->getString(), "Ann & Bo");
    screen->cbNickConfirm(nullptr);
    EXPECT_EQ(dialogText(), "Play as Ann & Bo?");
    confirmTopDialog();
    EXPECT_EQ(settings()->getStringForKey("nickname", ""), "Ann & Bo");
    // The space becomes %20 and the ampersand %26; sent as it is, the ampersand would end the
    // field at "Ann ". Searching from position 0 makes this a check that the body starts with the
    // field.
    EXPECT_EQ(lastBody(kAdd).rfind("goanftlfgdj_nickName=Ann%20%26%20Bo&", 0), 0u) << lastBody(kAdd);

    ASSERT_TRUE(answer(kAdd, R"({"error": "3", "data": {}})"));
    EXPECT_EQ(runningName(), "SceneNewGame");
    EXPECT_EQ(dialogText(), "Bad nickname");
    EXPECT_EQ(settings()->getStringForKey("accountkey", ""), "");
    EXPECT_EQ(settings()->getStringForKey("nickname", ""), "Ann & Bo");
    EXPECT_NE(screen->getNicknameLabel(), nullptr);
    closeTopDialog();

    // Calls the step behind the question's OK directly, so the same nickname is sent again without
    // a second dialog.
    screen->cbNickReConfirm(nullptr);
    ASSERT_TRUE(
        answer(kAdd, R"({"error": "", "data": {"accountInfo": {"key": "acc-9", "nick": "Ann & Bo"}}})"));
    EXPECT_EQ(settings()->getStringForKey("accountkey", ""), "acc-9");
    // The log-in follows the new account without another tap and carries the key just received,
    // with its hyphen sent as %2D.
    EXPECT_EQ(lastBody(kLogin).rfind("fhrmdlsgkwk_accountKey=acc%2D9&", 0), 0u) << lastBody(kLogin);
    ASSERT_TRUE(answer(kLogin, R"({"error": "", "data": {"loginInfo": {"key": "login-1"}}})"));
    frame();
    EXPECT_EQ(runningName(), "SceneFacebook");
    std::vector<std::string> flows;
    // Keeps the START events in the order they were sent: opening the form, the refusal, then the
    // success. The at() call throws if one of them lacks FLOW.
    for (const auto& record : analytics::AnalyticsClient::getInstance()->getEvents())
        if (record.value == "START") flows.push_back(record.parameters.at("FLOW"));
    EXPECT_EQ(flows,
              (std::vector<std::string>{"1. NEW_GAME", "2. FAIL_MAKE_ACCOUNT", "2. SUCC_MAKE_ACCOUNT"}));
}

TEST_F(SceneNewGameTest, ARestoreWithoutAKeyIsAFailureAndOneWithAKeySkipsTheTutorial) {
    // Both settings start away from their reset values, so the failed restore can be seen to leave
    // them alone and the good one to clear them.
    settings()->setIntegerForKey("saveIndexTutorial", 3);
    settings()->setBoolForKey("tuto_card", true);
    auto* screen = dynamic_cast<SceneNewGame*>(enter(SceneNewGame::scene()));
    screen->cbJniFacebookConnect();
    frame();
    EXPECT_EQ(runningName(), "SceneNewGame");
    EXPECT_EQ(dialogText(), "No account found");
    // The fallbacks here and below differ from the expected values, so a setting that is absent
    // fails the check instead of matching it by accident.
    EXPECT_EQ(settings()->getIntegerForKey("saveIndexTutorial", -1), 3);
    EXPECT_TRUE(settings()->getBoolForKey("tuto_card", false));
    closeTopDialog();

    settings()->setStringForKey("accountkey", "restored");  // the bridge's reply handler stored it
    screen->cbJniFacebookConnect();
    frame();
    EXPECT_NE(dynamic_cast<KRV::SceneTitle*>(runningScreen()), nullptr);
    EXPECT_EQ(settings()->getIntegerForKey("saveIndexTutorial", -1), 0);
    EXPECT_FALSE(settings()->getBoolForKey("tuto_card", true));
}

TEST_F(SceneNewGameTest, TheBetaAddressIsSentUpToOneHundredBytesAndKeptOnlyOnceTheServerTookIt) {
    LoginInfoModel::inst().key = "login-7";
    auto* beta = dynamic_cast<SceneBetaEmail*>(enter(SceneBetaEmail::scene()));
    ASSERT_NE(beta->getEmailLabel(), nullptr);
    // 88 letters plus the 12 characters of "@example.org" make exactly the longest address
    // accepted.
    const std::string hundred = std::string(88, 'a') + "@example.org";
    ASSERT_EQ(hundred.size(), 100u);

    beta->cbEditCode(nullptr);
    type("b" + hundred);  // 101 bytes: nothing happens
    // With the overlong text refused there is nothing to confirm, so not even the question
    // appears.
    beta->cbNickConfirm(nullptr);
    EXPECT_EQ(topDialog(), nullptr);

    beta->cbEditCode(nullptr);
    type(hundred);
    beta->cbNickConfirm(nullptr);
    EXPECT_EQ(dialogText(), "Send " + hundred + "?");
    confirmTopDialog();
    // The @ is sent as %40 and the dot as %2E, while all 88 letters arrive uncut.
    EXPECT_NE(lastBody(kSetEmail).find("goanftlfgdj_email=" + std::string(88, 'a') + "%40example%2Eorg"),
              std::string::npos)
        << lastBody(kSetEmail);
    ASSERT_TRUE(answer(kSetEmail, R"({"error": "1", "data": {}})"));
    EXPECT_EQ(runningName(), "SceneBetaEmail");
    // Unlike the nickname, the address is not stored at confirmation, so a refusal leaves the
    // setting empty and the player is asked again next time.
    EXPECT_EQ(settings()->getStringForKey("beta_email", ""), "");
    closeTopDialog();

    beta->cbNickReConfirm(nullptr);
    // Stage 0 means the tutorial is over, so the accepted address leads on to the notices. It must
    // be set before the reply, which picks the next screen.
    settings()->setIntegerForKey("saveIndexTutorial", 0);
    ASSERT_TRUE(answer(kSetEmail, R"({"error": "", "data": {}})"));
    EXPECT_EQ(settings()->getStringForKey("beta_email", ""), hundred);
    frame();
    EXPECT_EQ(runningName(), "SceneNotice");

    enter(SceneBetaEmail::scene());  // a stored address: straight to the title
    frame();
    EXPECT_NE(dynamic_cast<KRV::SceneTitle*>(runningScreen()), nullptr);
}

}  // namespace
}  // namespace entrytest
