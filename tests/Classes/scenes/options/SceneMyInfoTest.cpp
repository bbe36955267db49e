/*
 * Plays the player-info page against a fake host: its rows, the three wines, the social-network
 * event check and the ticket exchange. SetUp fills the shared account, friend and stone models
 * before a page is built, because the expected labels derive from them. Tests then call the page's
 * callbacks directly or tap buttons, answer the recorded requests through reply, and look at
 * labels, dialogs and models. TearDown empties the friend and stone lists and sets the market flag
 * back, since those outlive a single test.
 */
#include "data/model/AttendanceModel.h"
#include "data/model/FriendListModel.h"
#include "data/model/StoneModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "net/JNIController.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/entry/SceneMyInfo.h"
#include "scenes/social/SceneFacebook.h"
#include "tests/Classes/scenes/options/OptionsFixture.h"
#include "ui/Button.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace optionstest {
namespace {

using KRV::SceneMyInfo;

// Keeps the shared model data and the request and dialog helpers that the tests below build on.
class SceneMyInfoTest : public OptionsFixture {
  protected:
    // The wine counts differ on purpose: 2, 0 and 1 let a test tell the counters apart and give
    // the battle wine an empty stock.
    void SetUp() override {
        OptionsFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kInfoTexts);
        addInfoFrames();
        AccountModel& model = AccountModel::inst();
        model.nick = "Hero";
        model.frCode = "FR123";
        model.maxFriend = 30;
        model.wine = 2;
        model.battleWine = 0;
        model.hellWine = 1;
        // Keys f0 to f11 make twelve friends, which with maxFriend 30 gives the label 12/30. The
        // three stones below give 3/12.
        for (int i = 0; i < 12; ++i) FriendListModel::inst().friends["f" + std::to_string(i)] = {};
        StoneModel::inst().stones = {1, 2, 3};
        JNIController::m_marketInfo = 0;  // not the T-store build
    }
    // The page's data is cleared before the base fixture is torn down.
    void TearDown() override {
        FriendListModel::inst().friends.clear();
        StoneModel::inst().stones.clear();
        JNIController::m_marketInfo = 1;
        OptionsFixture::TearDown();
    }
    // Null if the factory delivers another kind of page, so a test that checks for null reports
    // that instead of crashing.
    SceneMyInfo* enterInfo() {
        return dynamic_cast<SceneMyInfo*>(enter(KRV::PageFactories::build("SceneMyInfo", 0)));
    }
    static g2d::Node* row(SceneMyInfo* page, int index) { return page->getList()->childAtIndex(index); }
    // Runs a frame first so that a request just queued by a callback is sent, then answers each
    // recorded request whose path contains the given text. The two frames afterwards let the page
    // act on the answer.
    void reply(const std::string& path, const std::string& body) {
        frame();
        for (const auto& sent : host_.sent())
            if (sent.path.find(path) != std::string::npos) deliver(sent.id, body);
        frame(2);
    }
    // Does nothing but run a frame when no dialog is open, so tests may call it without knowing
    // whether one appeared.
    void closeDialog() {
        if (topDialog()) topDialog()->cbClose(nullptr);
        frame();
    }

    static constexpr const char* kInfoTexts = R"json({
        "COMMON": {"NOTICE": {"EN": "Notice"}, "OK": {"EN": "OK"}, "CANCEL": {"EN": "Cancel"}},
        "BUTTON": {"USE": {"EN": "Use"}, "COPY": {"EN": "Copy"}},
        "MYINFO": {"TITLE": {"EN": "My info"}, "FB_NOTI2": {"EN": "Connect"}, "FB_NOTI3": {"EN": "Claim"},
                   "FB_NOTI4": {"EN": "Done"}, "FRIEND": {"EN": "Friends"}, "STONE": {"EN": "Stones"}},
        "STAMINA": {"STAMINAFULL_DES": {"EN": "Stamina is full"}},
        "SHOP": {"DIALOG_WINE_NONE": {"EN": "No wine left"}, "WINE_SUCCESS": {"EN": "Refilled"}},
        "SOCIAL": {"COPY_FRCODE": {"EN": "Code copied"}},
        "FACEBOOK": {"ERROR1": {"EN": "Already taken"}}
    })json";
};

TEST_F(SceneMyInfoTest, PageFrameRowsAndResourceValues) {
    SceneMyInfo* page = enterInfo();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(SceneMyInfo::staticSceneMyInfo, page);
    EXPECT_EQ(KRV::SceneTabMenuBase::_viewType, 1);
    // This page is view type 1, and entering it leaves one earlier page in the history.
    EXPECT_EQ(KRV::GameData::getInstance()->pageHistory().getPrevPageCount(), 1);
    EXPECT_EQ(page->getList()->getContentSize(), g2d::Size(320, kHeight - 123));
    EXPECT_EQ(page->getList()->getGap(), 10);
    ASSERT_EQ(page->getList()->childrenCount(), 6);
    EXPECT_EQ(row(page, 2)->getContentSize(), g2d::Size(320, 219));
    EXPECT_EQ(row(page, 5)->getContentSize(), g2d::Size(320, 150));
    // Friends read count/maxFriend on the right of line 3, stones always end in /12 on its left.
    g2d::LabelTTF* friends = findLabel(row(page, 2), "12/30");
    ASSERT_NE(friends, nullptr);
    // The y value is written as row height minus distance from the top: 219 - 86 = 133 above the
    // row's bottom edge.
    EXPECT_EQ(friends->getPosition(), g2d::Vec2(299, 219 - 86));
    ASSERT_NE(findLabel(row(page, 2), "3/12"), nullptr);
    EXPECT_EQ(findLabel(row(page, 2), "3/12")->getPosition(), g2d::Vec2(153, 219 - 86));
    ASSERT_NE(findLabel(row(page, 3), "X 2"), nullptr);
    EXPECT_EQ(findLabel(row(page, 3), "X 2")->getPosition(), g2d::Vec2(165, 26));
    EXPECT_NE(findLabel(row(page, 1), "Hero"), nullptr);
    EXPECT_NE(findLabel(row(page, 1), "Lv 7"), nullptr);

    // The social-network panel's three states.
    EXPECT_NE(findLabel(row(page, 0), "Connect"), nullptr);
    // facebookState is asked directly and reads the live models, so no redraw is needed between
    // these changes. Connected with the event still open gives 3.
    AccountModel::inst().facebook = true;
    EXPECT_EQ(SceneMyInfo::facebookState(), 3);
    JNIController::m_marketInfo = 1;
    EXPECT_EQ(SceneMyInfo::facebookState(), 4);
    // Back to 0 so that the next 4 can come only from the event flag and not from the market
    // setting.
    JNIController::m_marketInfo = 0;
    AccountModel::inst().facebookEvent[0] = true;
    EXPECT_EQ(SceneMyInfo::facebookState(), 4);

    // The tap must both pass the friend code to the host's clipboard call and tell the player
    // about it in a dialog.
    tapNode(buttonWithCaption(row(page, 1), "Copy"));
    EXPECT_EQ(copied, (std::vector<std::string>{"FR123"}));
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getContent()->getString(), "Code copied");

    // Leaving the page has to clear the static pointer, otherwise it would still point at a page
    // that is no longer shown.
    enter(KRV::PageFactories::build("SceneOption", 0));
    EXPECT_EQ(SceneMyInfo::staticSceneMyInfo, nullptr);
}

TEST_F(SceneMyInfoTest, WinesFollowTheirOwnRulesAndAReplyRedrawsOnlyItsCount) {
    // Each wine meets a different condition: hell is refused for its full gauge, battle for its
    // empty stock, and quest is allowed although stamina is full, because the battle gauge still
    // has room.
    grantNow(30, 3, 5);  // quest stamina full, battle gauge below its maximum, hell gauge full
    SceneMyInfo* page = enterInfo();
    // Hell gauge full: refused.
    page->cbUseHellWine(nullptr);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getContent()->getString(), "Stamina is full");
    closeDialog();
    // No battle wine: the shop is offered, nothing is sent.
    page->cbUseBattleWine(nullptr);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getContent()->getString(), "No wine left");
    closeDialog();
    // closeDialog has already run a frame, so a request queued by the refused wine would have been
    // recorded by now.
    EXPECT_EQ(sentTo("/vobrkdnn11/vobrkstamina/stamina_battleWine"), 0u);
    // Quest wine with a battle gauge to fill: used.
    page->cbUseWine(nullptr);
    // The answer carries the new stock: the quest counter goes from X 2 to X 1. It has no hell
    // wine value, and that counter keeps the X 1 it started with.
    reply("stamina_wine", R"({"error":"","data":{"wine":1,"stamina":30,"battleGauge":10}})");
    EXPECT_EQ(page->getWineCount(0)->getString(), "X 1");
    EXPECT_EQ(page->getWineCount(2)->getString(), "X 1");
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getContent()->getString(), "Refilled");
}

TEST_F(SceneMyInfoTest, ANegativeWineCountOffersTheShopAndSendsNothing) {
    // Pointers to members let one loop body cover the three wines: which count to spoil, which
    // callback to call and which path must stay unused.
    struct Case {
        int AccountModel::*count;
        void (SceneMyInfo::*use)(g2d::Ref*);
        const char* path;
    };
    const Case cases[] = {
        {&AccountModel::wine, &SceneMyInfo::cbUseWine, "stamina_wine"},
        {&AccountModel::battleWine, &SceneMyInfo::cbUseBattleWine, "stamina_battleWine"},
        {&AccountModel::hellWine, &SceneMyInfo::cbUseHellWine, "stamina_hellWine"},
    };
    for (const Case& c : cases) {
        // With room in the pools, a refusal can only come from the count and not from the
        // full-gauge rule.
        grantNow(10, 3, 2);  // no pool full
        AccountModel::inst().*c.count = -1;
        SceneMyInfo* page = enterInfo();
        (page->*c.use)(nullptr);
        // Gives a wrongly queued request the chance to go out before the check that none did.
        frame();
        ASSERT_NE(topDialog(), nullptr) << c.path;
        EXPECT_EQ(topDialog()->getContent()->getString(), "No wine left") << c.path;
        EXPECT_EQ(sentTo(std::string("/vobrkdnn11/vobrkstamina/") + c.path), 0u) << c.path;
        closeDialog();
        // Set to 1 again so that the next pass has just its own count negative.
        AccountModel::inst().*c.count = 1;
    }
}

TEST_F(SceneMyInfoTest, EventCheckStopsOnAnErrorAndOpensThePopupOnlyWhenNotTaken) {
    AccountModel::inst().facebook = true;
    // The first case carries data false, which without the error would open the popup; it shows
    // that the error is looked at first. The other two differ only in data: true means already
    // taken, false means still open.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"error":"1","data":false})", "none"},
        {R"({"error":"","data":true})", "Already taken"},
        {R"({"error":"","data":false})", "popup"},
    };
    for (const auto& [body, expected] : cases) {
        // The popup flag is static and would otherwise carry over from one pass to the next.
        KRV::SceneFacebook::resetStatics();
        SceneMyInfo* page = enterInfo();
        EXPECT_NE(findLabel(row(page, 0), "Claim"), nullptr);
        page->cbfacebookConnect(nullptr);
        reply("account_checkFacebookEventCleared", body);
        // Both signs are required: the popup hangs on this page under its name, and it is marked
        // as opened from here.
        const bool popup = page->getChildByName(KRV::SceneFacebook::kPopupName) != nullptr &&
                           KRV::SceneFacebook::m_isMyInfo == 1;
        EXPECT_EQ(popup, expected == "popup") << body;
        if (expected == "Already taken") {
            ASSERT_NE(topDialog(), nullptr);
            EXPECT_EQ(topDialog()->getContent()->getString(), "Already taken");
        }
        closeDialog();
    }
}

TEST_F(SceneMyInfoTest, TicketExchangeNeedsItsTicketsGivesThemBackOnARefusalAndRevealsTheCard) {
    SceneMyInfo* page = enterInfo();
    // The panel is added as the last row, which is why it is fetched with childrenCount() - 1.
    page->drawAttendancePanel();
    g2d::Node* panel = row(page, page->getList()->childrenCount() - 1);
    ASSERT_NE(findLabel(panel, "X 0"), nullptr);
    AttendanceModel& attendance = AttendanceModel::inst();
    // Empties what earlier tests may have left, so that the single card counted at the end is the
    // one won here.
    KRV::SceneReward::resetStatics();
    g2d::Node* cardReward = nullptr;
    // Buttons are told apart by tag; tag 2 becomes the chosen reward when it is passed to
    // cbIsUseTicket.
    for (g2d::Node* child : panel->getChildren())
        if (dynamic_cast<vu::Button*>(child) && child->getTag() == 2) cardReward = child;
    ASSERT_NE(cardReward, nullptr);

    attendance.Ticket = 40;  // 50 are needed
    page->cbIsUseTicket(cardReward);
    EXPECT_EQ(page->getChosenTicketReward(), 2);
    page->cbUseTicket(nullptr);
    EXPECT_EQ(attendance.Ticket, 40);
    // Earlier page requests are allowed here; what matters is that the last one is not an
    // exchange.
    EXPECT_TRUE(host_.sent().empty() ||
                host_.sent().back().path.find("event_new_buy_attendance") == std::string::npos);
    // Called twice because the question and the refusal may lie on top of each other; a surplus
    // call is harmless.
    closeDialog();
    closeDialog();

    attendance.Ticket = 60;
    page->cbUseTicket(nullptr);
    // The 50 tickets are taken at once, before the server has answered: 60 - 50 = 10.
    EXPECT_EQ(attendance.Ticket, 10);
    frame();
    ASSERT_FALSE(host_.sent().empty());
    EXPECT_NE(host_.sent().back().path.find("event_new_buy_attendance"), std::string::npos);
    // The number sent is one higher than the button's tag: choice 2 goes out as 3.
    EXPECT_NE(host_.sent().back().body.find("goanftlfgdj_buy_num=3"), std::string::npos)
        << host_.sent().back().body;
    // A refusal returns the tickets taken in advance: 10 + 50 = 60.
    reply(host_.sent().back().path, R"({"error":"1","data":{}})");
    EXPECT_EQ(attendance.Ticket, 60);
    closeDialog();

    // No new choice is made here; the reward picked earlier stays chosen after the refusal.
    page->cbUseTicket(nullptr);
    reply(host_.sent().back().path,
          R"({"error":"","data":{"Select_Buy_Result":{"Card":{"key":"won","cardId":1}}}})");
    ASSERT_EQ(KRV::SceneReward::cardModels.size(), 1u);
    EXPECT_EQ(KRV::SceneReward::cardModels.front().key, "won");
    EXPECT_EQ(runningName(), "SceneReward");
}

}  // namespace
}  // namespace optionstest
