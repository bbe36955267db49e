/*
 * Checks DefaultCallBack::checkError, which turns a server error code into a result, a dialog, a
 * spinner state and in some cases a change of screen. A table covers what can be seen right after
 * the call; the single tests go on to press OK and run frames. Success gives 0 and the error codes
 * tested give 1, whether or not a dialog opens. The fixture loads its own texts and shows the
 * spinner first.
 */
#include <string>

#include "data/model/AccountModel.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequestAccount.h"
#include "scenes/entry/SceneTitle.h"
#include "tests/Classes/net/pipeline/PipelineFixture.h"

namespace dispatchtest {
namespace {

// Codes 777 and 1113 have no text here on purpose: the first must show its own number, the second
// no dialog at all. The %d in 51 must reach the player unformatted.
constexpr const char* kErrorTexts = R"({
    "COMMON": {"NOTICE": {"EN": "Notice"}},
    "ERROR": {"2": {"EN": "Logged out"}, "42": {"EN": "Banned"}, "95": {"EN": "Maintenance"},
              "1101": {"EN": "Other device"}, "86": {"EN": "Session lost"}, "51": {"EN": "No stamina %d"}}
})";

class CheckErrorTest : public pipelinetest::PipelineFixture {
  protected:
    void SetUp() override {
        PipelineFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kErrorTexts);
        screen_ = showScreen();
        // The spinner is up before each test, so a hidden one can only come from the call under
        // test.
        vu::showLoadingBar(screen_);
    }
    static Json::Value parsed(const std::string& text) {
        Json::Value value;
        Json::Reader().parse(text, value);
        return value;
    }
    template <typename Screen>
    static bool runningScreenIs() {
        // Looks at the first child of the running scene. No scene, or a scene without children,
        // counts as false.
        g2d::Scene* scene = g2d::Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty() && dynamic_cast<Screen*>(scene->getChildren().front());
    }

    KRV::SceneBase* screen_ = nullptr;
};

// One row of the table: the input and all that must be visible right after the call. dialogText is
// not read when dialogKind is negative.
struct ErrorCase {
    const char* name;
    std::string error;
    std::string data;  // empty: null
    int result;
    int dialogKind;  // -1: none
    std::string dialogText;
    bool spinnerHidden;
};

class CheckErrorTableTest : public CheckErrorTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(CheckErrorTableTest, ResultDialogAndSpinner) {
    const ErrorCase& row = GetParam();
    const Json::Value data = row.data.empty() ? Json::Value() : parsed(row.data);
    EXPECT_EQ(DefaultCallBack::checkError(row.error, data), row.result);
    KRV::PopupDialog* dialog = topDialog();
    if (row.dialogKind < 0) {
        EXPECT_EQ(dialog, nullptr);
    } else {
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(openDialogs(), 1u);
        EXPECT_EQ(dialog->getType(), row.dialogKind);
        EXPECT_EQ(dialog->getTitle()->getString(), "Notice");
        EXPECT_EQ(dialog->getContent()->getString(), row.dialogText);
        EXPECT_EQ(dialog->getParent(), screen_);
    }
    EXPECT_EQ(vu::isVisibleLoadingBar(), !row.spinnerHidden);
}

// Code 86 depends on its data: a msg is shown as sent and hides the spinner, a msg that is not a
// text gives an empty dialog, and data without msg falls back to the loaded text and leaves the
// spinner. The names become part of the test names, so GoogleTest needs them unique and free of
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Codes, CheckErrorTableTest,
    ::testing::Values(
        ErrorCase{"Success", "", "", 0, -1, "", false},
        ErrorCase{"ServerMessage", "86", R"({"msg":"Come back at 5 %s%n"})", 1, KRV::PopupDialog::kAlert,
                  "Come back at 5 %s%n", true},
        ErrorCase{"ServerMessageNotText", "86", R"({"msg":7})", 1, KRV::PopupDialog::kAlert, "", true},
        ErrorCase{"SessionLostWithOtherData", "86", R"({"other":1})", 1, KRV::PopupDialog::kAlert,
                  "Session lost", false},
        ErrorCase{"LoggedOut", "2", "", 1, KRV::PopupDialog::kOK, "Logged out", true},
        ErrorCase{"Maintenance", "95", "", 1, KRV::PopupDialog::kOK, "Maintenance", true},
        ErrorCase{"Banned", "42", "", 1, KRV::PopupDialog::kOK, "Banned", true},
        ErrorCase{"OtherDevice", "1101", "", 1, KRV::PopupDialog::kOK, "Other device", true},
        ErrorCase{"BattleGaugeLeftToTheScreen", "1113", "", 1, -1, "", false},
        ErrorCase{"KnownCodeShowsItsTextUnformatted", "51", "", 1, KRV::PopupDialog::kAlert, "No stamina %d",
                  false},
        ErrorCase{"UnknownCodeShowsItself", "777", "", 1, KRV::PopupDialog::kAlert, "777", false}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST_F(CheckErrorTest, LoggedOutLogsInAgainOnTheSameScreenAfterOK) {
    AccountModel::inst().key = "AK7";
    DefaultCallBack::checkError("2");
    // Stands for the player's press on OK, which is what sends the login request.
    topDialog()->cbHander1(nullptr);
    const auto& calls = HttpRequest::Account::sentCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path, "/vobrkdnn11/vobrkaccount/account_login");
    EXPECT_EQ(calls[0].key, "AK7");
    EXPECT_EQ(calls[0].receiver, screen_);
    EXPECT_TRUE(vu::isVisibleLoadingBar());
    frame();
    EXPECT_TRUE(runningScreenIs<KRV::SceneBase>());
    EXPECT_FALSE(runningScreenIs<KRV::SceneTitle>());
}

TEST_F(CheckErrorTest, SessionEndingCodesGoToTheTitleAfterOK) {
    for (const char* code : {"95", "42", "1101"}) {
        // The pass before ended on the title, so each code needs a fresh screen.
        screen_ = showScreen();
        DefaultCallBack::checkError(code);
        // Without this frame a scene change made too early would not show yet.
        frame();
        EXPECT_FALSE(runningScreenIs<KRV::SceneTitle>()) << code;  // not before the player's OK
        topDialog()->cbHander1(nullptr);
        frame();
        EXPECT_TRUE(runningScreenIs<KRV::SceneTitle>()) << code;
    }
}

// Code 86 with null data is the case the table leaves out. The dialog's parent must be the new
// title, not the screen it replaces.
TEST_F(CheckErrorTest, SessionLostWithoutDataOpensTheTitleWithTheGeneralDialogOnIt) {
    EXPECT_EQ(DefaultCallBack::checkError("86"), 1);
    frame();
    EXPECT_TRUE(runningScreenIs<KRV::SceneTitle>());
    KRV::PopupDialog* dialog = topDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dynamic_cast<KRV::SceneTitle*>(dialog->getParent()), nullptr);
}

TEST_F(CheckErrorTest, WithoutACurrentLayerNoDialogOpensAndTheResultIsStillOne) {
    // Dialogs are attached to the current layer; without one, checkError must skip the dialog and
    // still report the error to its caller.
    ZR_ENGINE::ZR_Engine::setCurrentLayer(nullptr);
    EXPECT_EQ(DefaultCallBack::checkError("777"), 1);
    EXPECT_EQ(DefaultCallBack::checkError("2"), 1);
    EXPECT_EQ(topDialog(), nullptr);
}

}  // namespace
}  // namespace dispatchtest
