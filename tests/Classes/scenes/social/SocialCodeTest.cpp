// The friend-code page: what it draws, the typed code checked before it is sent, the code request's
// answers, the reward buttons by state and a claim that the server refuses.
#include <gtest/gtest.h>

#include <utility>

#include "battle/ScenePuzzle.h"
#include "data/MasterTables.h"
#include "data/model/AccountModel.h"
#include "data/model/FriendRequestListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Scale9Sprite.h"
#include "scenes/social/SceneSocialCode.h"
#include "tests/Classes/scenes/events/HellGateFixture.h"
#include "ui/Button.h"
#include "ui/VuLayout.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace socialcodetest {
namespace {

using KRV::SceneSocialCode;

// The four dialog texts are repeated in dialogText(), so a change here has to be made there too.
constexpr const char* kCodeTexts = R"({
  "SOCIAL": {"CODE_SHARE": {"EN": "Your code"}, "CODE_INPUT": {"EN": "Their code"}, "INVITE": {"EN": "Invite"},
             "WRONG_CODE": {"EN": "No such code"}, "WARN_SELFINVITE": {"EN": "Your own code"},
             "DIALOG_INVITE_SUCCESS": {"EN": "Request sent"}, "COPY_FRCODE": {"EN": "Copied"},
             "CUR_FRIEND": {"EN": "%d/%d friends"}, "CODE": {"EN": "Code"}},
  "BUTTON": {"COPY": {"EN": "Copy"}, "INPUT": {"EN": "Send"}},
  "ACHIEVEMENT": {"ACHIEVEMENT_DOING": {"EN": "Doing"}, "ACHIEVEMENT_GETREWARD": {"EN": "Take"},
                  "ACHIEVEMENT_DONE": {"EN": "Done"}}})";

// Eight characters, the longest code the field takes, so the test of the player's own code is not
// cut short by the length check.
constexpr const char* kOwnCode = "ABCD1234";

// Drives the page through its own callbacks and plays the server with answer(). Opening the page
// sends the request for the reward states; states() builds the reply to it, and rewardCaptions()
// reads back the row that results. The account and reward models are shared singletons, so the
// tests check them as well as the page.
class SocialCodeTest : public hellgatetest::HellGateFixture {
  protected:
    void SetUp() override {
        HellGateFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kCodeTexts);
        for (const char* name : {"box_glass.png", "box_glass1.png", "topic_sub.png"}) addFrame(name, 300, 60);
        // Smaller than the 84 by 22 field, so the box has to be stretched to fill it.
        addFrame("text_box.png", 30, 12);
        AccountModel::inst().frCode = kOwnCode;
        AccountModel::inst().maxFriend = 30;
        jni::MethodRegistry::getInstance().registerStatic(
            JNISend::kHostClass, "copyClipboard", "(Ljava/lang/String;)V",
            [this](jni::Env&, const std::vector<jni::Value>& args) {
                copied_.push_back(args[0].asString()->utf8);
                return jni::Value();
            });
    }
    // Gives null when the screen that came up is not this page. Opening again replaces the page,
    // so pointers into the earlier one must be dropped.
    SceneSocialCode* openPage() {
        auto* page = dynamic_cast<SceneSocialCode*>(enter(SceneSocialCode::scene()));
        frame(2);
        return page;
    }
    // The reward states of the three columns as (clear, received) pairs.
    static std::string states(int codeFriends, const std::vector<std::pair<bool, bool>>& entries) {
        // states(12, {{true, false}}) gives
        // {"codeFriendCount":12,"state":[{"rewardId":1,"clear":true,"received":false}]}.
        std::string list;
        // Reward ids start at 1 while slots start at 0, so slot 1 carries id 2.
        for (std::size_t i = 0; i < entries.size(); ++i)
            list += std::string(i ? "," : "") + R"({"rewardId":)" + std::to_string(i + 1) + R"(,"clear":)" +
                    (entries[i].first ? "true" : "false") + R"(,"received":)" +
                    (entries[i].second ? "true" : "false") + "}";
        return R"({"codeFriendCount":)" + std::to_string(codeFriends) + R"(,"state":[)" + list + "]}";
    }
    // The caption of each button of the reward row, left to right.
    static std::vector<std::string> rewardCaptions(SceneSocialCode* page) {
        std::vector<std::string> captions;
        vu::TableNode* row = page->getRewardButtonRow();
        // An empty result means that the page has no reward row, as opposed to a row whose buttons
        // lack text, which yields "" entries.
        if (row == nullptr) return captions;
        for (g2d::Node* child : row->getChildren())
            if (dynamic_cast<vu::Button*>(child)) {
                const auto shown = texts(child);
                captions.push_back(shown.empty() ? "" : shown.front());
            }
        return captions;
    }
    std::string dialogText() const {
        KRV::PopupDialog* dialog = topDialog();
        if (dialog == nullptr) return "";
        for (const char* text : {"No such code", "Your own code", "Request sent", "Copied"})
            if (shows(dialog, text)) return text;
        // An unknown dialog gives "?" and not "", so it cannot pass for no dialog.
        return "?";
    }
    void closeDialogs() const {
        while (KRV::PopupDialog* dialog = topDialog()) dialog->removeFromParentAndCleanup(true);
    }

    std::vector<std::string> copied_;
};

TEST_F(SocialCodeTest, ThePageShowsFourTabsItsCodeAndTheFieldAndCopiesTheCode) {
    AccountModel::inst().reviewServer = true;  // the code page keeps its own tab regardless
    SceneSocialCode* page = openPage();
    ASSERT_NE(page, nullptr);
    for (vu::Button* tab : page->getTabs()) EXPECT_NE(tab, nullptr);
    EXPECT_TRUE(shows(page->getList(), kOwnCode));
    ASSERT_NE(page->getCodeField(), nullptr);
    auto* field = dynamic_cast<g2d::Scale9Sprite*>(page->getCodeField()->getNormalImage());
    ASSERT_NE(field, nullptr) << "the field is the stretched text box";
    EXPECT_EQ(field->getContentSize(), g2d::Size(84, 22));
    EXPECT_EQ(page->getCodeLabel()->getString(), "");
    // rfind from position 0 tests a prefix: the body must begin with the login key. The request
    // goes out on opening, without a tap.
    EXPECT_EQ(lastCall("friends_getCodeFriendRewardState").body.rfind("loginKey=LK&", 0), 0u);

    page->cbCopyCode(nullptr);
    EXPECT_EQ(copied_, std::vector<std::string>{kOwnCode});
    EXPECT_EQ(dialogText(), "Copied");
}

TEST_F(SocialCodeTest, ATypedCodeIsTrimmedAndCheckedBeforeItIsSent) {
    struct Case {
        const char* typed;
        const char* sent;    // null: nothing reaches the server
        const char* dialog;  // "" none
    };
    // Blank input is dropped in silence. Trimming comes before the comparison with the player's
    // own code, so " ABCD1234 " is still recognised. "ABCDEFGH9" has nine characters, one too
    // many, and "A&B=1" holds signs that would split the request body; both are turned down on the
    // spot.
    const Case cases[] = {
        {"", nullptr, ""},
        {"   ", nullptr, ""},
        {"  AB12  ", "AB12", ""},
        {kOwnCode, nullptr, "Your own code"},
        {" ABCD1234 ", nullptr, "Your own code"},
        {"ABCDEFGH9", nullptr, "No such code"},
        {"A&B=1", nullptr, "No such code"},
    };
    SceneSocialCode* page = openPage();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        closeDialogs();
        const size_t before = sentCount("invite_friend");
        page->getCodeLabel()->setString(c.typed);
        page->cbInputCode(page->getInputButton());
        frame();
        ASSERT_EQ(sentCount("invite_friend"), before + (c.sent ? 1 : 0));
        if (c.sent) {
            // The closing & pins the end of the value, so "AB12" with its trailing blanks would
            // not match.
            EXPECT_NE(
                lastCall("invite_friend").body.find(std::string("goanftlfgdj_friendCode=") + c.sent + "&"),
                std::string::npos);
            EXPECT_NE(lastCall("invite_friend").body.find("goanftlfgdj_codeFriend=1"), std::string::npos);
            // The request has to be answered, because the page holds back further input while one
            // is out.
            answer("invite_friend", "{}");
        }
        // A sent code is left out of the dialog check, since its answer opens a dialog of its own.
        EXPECT_EQ(c.sent ? "" : dialogText(), c.dialog);
    }
}

TEST_F(SocialCodeTest, TheHostsEntryFillsTheFieldAndOneRequestIsOutAtATime) {
    SceneSocialCode* page = openPage();
    ASSERT_NE(page, nullptr);
    // Eight characters at most; the newline sends what the field holds.
    page->cbEditCode(page->getCodeField());
    // Ten characters stand before the newline: the first eight stay, X and Y are dropped, the
    // newline sends the code and ZZ is not added.
    JNIController::sharedJNIcontroller()->editboxReceive("QX7M2KPAXY\nZZ");
    frame(2);
    // Read before the answer, since a success empties the field.
    EXPECT_EQ(page->getCodeLabel()->getString(), "QX7M2KPA");
    ASSERT_EQ(sentCount("invite_friend"), 1u);
    EXPECT_TRUE(page->isRequestOut());
    page->cbInputCode(page->getInputButton());
    EXPECT_EQ(sentCount("invite_friend"), 1u) << "INPUT waits for the answer";

    answer("invite_friend", "{}");
    EXPECT_EQ(page->getCodeLabel()->getString(), "");
    EXPECT_EQ(dialogText(), "Request sent");
    closeDialogs();

    page->getCodeLabel()->setString("ZZZZ0000");
    page->cbInputCode(page->getInputButton());
    frame();
    // The third argument turns the reply into a refusal. The field is emptied all the same, and
    // the page is free for another request.
    answer("invite_friend", "{}", "1");
    EXPECT_EQ(page->getCodeLabel()->getString(), "");
    EXPECT_EQ(dialogText(), "No such code");
    EXPECT_FALSE(page->isRequestOut());
    // A lone newline on an empty field sends nothing.
    EXPECT_TRUE(page->onTextFieldInsertText(nullptr, "\n", 1));
    // Still the two requests from above, so the newline added none.
    EXPECT_EQ(sentCount("invite_friend"), 2u);
}

TEST_F(SocialCodeTest, AWideTypedCodeStaysInsideItsFieldClearOfTheRim) {
    SceneSocialCode* page = openPage();
    ASSERT_NE(page, nullptr);
    page->cbEditCode(page->getCodeField());
    // Eight of the letter W make about the widest text the field can be given.
    JNIController::sharedJNIcontroller()->editboxReceive("WWWWWWWW");
    frame(2);
    ASSERT_EQ(page->getCodeLabel()->getString(), "WWWWWWWW");
    // Returns the left and right edges in world space, so that nodes with different parents can be
    // compared.
    auto box = [](const g2d::Node* node) {
        const g2d::Vec2 low = node->convertToWorldSpace(g2d::Vec2(0, 0));
        const g2d::Size size = node->getContentSize();
        const g2d::Vec2 high = node->convertToWorldSpace(g2d::Vec2(size.width, size.height));
        return std::pair{low.x, high.x};
    };
    // The field is a button: it is drawn and touched in its rectangle about its anchor.
    const g2d::Rect field = vu::getRect(page->getCodeField());
    // The rectangle is in the coordinates of the field's parent, so it is the parent that converts
    // its origin.
    const float fieldLeft = page->getCodeField()->getParent()->convertToWorldSpace(field.origin).x;
    const float fieldRight = fieldLeft + field.size.width;
    const auto [textLeft, textRight] = box(page->getCodeLabel());
    EXPECT_NEAR(fieldRight - fieldLeft, 84, 0.01);
    // A rim of 6 on both sides leaves 72 of the 84 units for the text; 0.01 allows for float
    // rounding.
    EXPECT_GE(textLeft, fieldLeft + 6 - 0.01);
    EXPECT_LE(textRight, fieldRight - 6 + 0.01);
    EXPECT_NEAR((textLeft + textRight) / 2, (fieldLeft + fieldRight) / 2, 0.01);
}

TEST_F(SocialCodeTest, TheRewardButtonsFollowTheStatesAndTheCountItsTarget) {
    SceneSocialCode* page = openPage();
    ASSERT_NE(page, nullptr);
    // Five entries: only the first three are read.
    answer("friends_getCodeFriendRewardState",
           states(12, {{true, true}, {true, false}, {false, false}, {true, false}, {true, false}}));
    // Received gives "Done", cleared but not received "Take", and neither "Doing". The fourth and
    // fifth entries would have added two more "Take" buttons.
    EXPECT_EQ(rewardCaptions(page), (std::vector<std::string>{"Done", "Take", "Doing"}));
    EXPECT_EQ(buttonWith(page->getRewardButtonRow(), "Take")->getTag(), 1);  // its slot
    EXPECT_EQ(page->getCountLabel()->getString(), "12/20");

    // The target is the first of 1, 10 and 20 that lies above the count: reaching 1 moves it to
    // 10, and reaching 10 moves it to 20. From 20 on it stays there, so 27 reads "27/20".
    const std::pair<int, const char*> targets[] = {{0, "0/1"},    {1, "1/10"},   {9, "9/10"},
                                                   {10, "10/20"}, {20, "20/20"}, {27, "27/20"}};
    for (const auto& [count, shown] : targets) {
        page = openPage();
        answer("friends_getCodeFriendRewardState",
               states(count, {{true, false}, {false, false}, {false, false}}));
        EXPECT_EQ(page->getCountLabel()->getString(), shown);
        EXPECT_EQ(rewardCaptions(page), (std::vector<std::string>{"Take", "Doing", "Doing"})) << count;
    }
}

TEST_F(SocialCodeTest, ARefusedClaimStaysOnThePageAndAPaidOneOpensTheReward) {
    SceneSocialCode* page = openPage();
    ASSERT_NE(page, nullptr);
    answer("friends_getCodeFriendRewardState", states(10, {{true, false}, {true, false}, {false, false}}));
    // A reference into the shared model, so the checks below see what the claims change.
    auto& rewards = CodeFriendRewardInfoListModel::inst().rewards;

    page->cbGetCodeFriendReward(buttonWith(page->getRewardButtonRow(), "Take"));
    frame();
    EXPECT_NE(lastCall("friends_getCodeFriendReward").body.find("goanftlfgdj_rewardId=1&"),
              std::string::npos);
    answer("friends_getCodeFriendReward", "{}", "1");
    // A refusal must leave the reward open, so that it can be claimed again.
    EXPECT_FALSE(rewards[0].received);
    EXPECT_EQ(runningName(), SceneSocialCode::kName);

    // Set to another value first, so the 6 found below must come from the paid claim.
    KRV::ScenePuzzle::gameMode = 0;
    std::vector<vu::Button*> claims;
    buttonsWith(page->getRewardButtonRow(), "Take", claims);
    // Both are still on offer, because the refused claim did not use up the first one.
    ASSERT_EQ(claims.size(), 2u);
    page->cbGetCodeFriendReward(claims[1]);
    frame();
    answer("friends_getCodeFriendReward", R"({"reward":{"gold":{"count":100,"total":2600}}})");
    EXPECT_TRUE(rewards[1].received);
    // The paid claim marks its own slot and leaves its neighbour alone.
    EXPECT_FALSE(rewards[0].received);
    EXPECT_EQ(KRV::ScenePuzzle::gameMode, 6);
    EXPECT_EQ(runningName(), "SceneReward");
}

TEST_F(SocialCodeTest, AHugeRewardIdIsSentAsItCameAndTheClaimMarksItsOwnSlot) {
    SceneSocialCode* page = openPage();
    ASSERT_NE(page, nullptr);
    std::string reply = states(10, {{true, true}, {true, false}, {false, false}});
    // The 12 characters replaced are exactly "rewardId":2 with its quotes, so the rest of the
    // entry stays as it was. The new id is the largest signed 32-bit number.
    reply.replace(reply.find(R"("rewardId":2)"), 12, R"("rewardId":2147483647)");
    answer("friends_getCodeFriendRewardState", reply);
    page->cbGetCodeFriendReward(buttonWith(page->getRewardButtonRow(), "Take"));
    frame();
    EXPECT_NE(lastCall("friends_getCodeFriendReward").body.find("goanftlfgdj_rewardId=2147483647&"),
              std::string::npos);
    answer("friends_getCodeFriendReward", R"({"reward":{"gold":{"count":100,"total":2600}}})");
    // The slot has to come from the button's position: taking the id minus one as an index would
    // point far beyond the three columns.
    EXPECT_TRUE(CodeFriendRewardInfoListModel::inst().rewards[1].received);
}

TEST_F(SocialCodeTest, TheSharesCompletionReachesOnlyALivePage) {
    SceneSocialCode* page = openPage();
    ASSERT_EQ(SceneSocialCode::livePage(), page);
    // The callback only queues its work, which is why no dialog exists until a frame has run.
    page->cbfacebookFeedComplete();
    EXPECT_EQ(topDialog(), nullptr) << "the dialog follows on the game thread's next frame";
    frame(2);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getParent(), page);

    // A completion that comes after the page was left is dropped.
    page->cbfacebookFeedComplete();
    // The page is left before a frame has run, so the completion is still waiting when its page
    // goes.
    menutest::MenuScreen* other = enterMenu();
    frame(3);
    EXPECT_EQ(SceneSocialCode::livePage(), nullptr);
    // Passes with no dialog at all or with one that belongs elsewhere; what it rules out is a
    // dialog on the menu that took the page's place.
    EXPECT_EQ(topDialog() != nullptr && topDialog()->getParent() == other, false);
}

}  // namespace
}  // namespace socialcodetest
