/*
 * Drives the battle gauge refill page against a faked server: a test sets the account's pools,
 * enters the page, answers its requests by hand, and then reads the drawn texts, the open dialog
 * and the requests sent. Requests are matched by the end of their path, so other traffic does not
 * disturb the counts. A page entered through enterPage() has its friend list answered before the
 * test goes on, and a refill that succeeds replaces the page, which then asks for the list again.
 * The last test comes in through the pre-battle screen instead, to check the link and the page
 * history.
 */
#include <gtest/gtest.h>

#include "data/MasterTables.h"
#include "data/model/FriendListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "scenes/battle/SceneBattleGaugeCharge.h"
#include "scenes/battle/SceneBattleReady.h"
#include "tests/Classes/scenes/battle/BattleLobbyFixture.h"
#include "ui/Button.h"
#include "ui/TableView.h"

namespace battletest {
namespace {

using KRV::SceneBattleGaugeCharge;

// Adds the gauge page's texts, pictures and account values to the lobby fixture, with helpers that
// find requests, buttons and analytics events.
class BattleGaugeChargeTest : public BattleLobbyFixture {
  protected:
    void SetUp() override {
        BattleLobbyFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kGaugeTexts);
        loadMasterCard();
        for (const char* name : {"box_common.png", "spliter.png"}) addFrame(name, 300, 60);
        addFrame("b_bar_0.png", 70, 14);  // the gauge bar's own size, so it stays on the screen
        // These numbers come back in the expected texts: 20 hearts in "Hearts 20/200", 5 wine in
        // "x 5" and 2 battle wine in "x 2". The two maxima of 30 decide when a pool counts as full
        // in the refusal table.
        AccountModel& account = AccountModel::inst();
        account.heart = 20;
        account.wine = 5;
        account.battleWine = 2;
        account.maxBattleGauge = 30;
        account.maxStamina = 30;
    }
    // The account's quest stamina and battle gauge as the page finds them.
    static void pools(int stamina, int gauge) { grantNow(stamina, gauge, 0); }
    // Walks from the newest request to the oldest and returns the first whose path ends in
    // `action`. The size check comes first because the subtraction would wrap round for a path
    // shorter than the action. With no match a default record comes back, so a caller that uses
    // its id relies on the request having gone out.
    pipelinetest::FakeHost::Sent lastCallTo(const std::string& action) const {
        const auto sent = host_.sent();
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->path.size() >= action.size() &&
                it->path.compare(it->path.size() - action.size(), action.size(), action) == 0)
                return *it;
        return {};
    }
    // Same suffix rule as lastCallTo(), each comparison adding 0 or 1. The count covers the whole
    // test so far, which is why several tests take a count before the step they examine.
    size_t callsTo(const std::string& action) const {
        size_t count = 0;
        for (const auto& sent : host_.sent())
            count += sent.path.size() >= action.size() &&
                     sent.path.compare(sent.path.size() - action.size(), action.size(), action) == 0;
        return count;
    }
    // Replies to the newest request for `action`. `data` goes in as raw JSON and must be valid,
    // while `error` is put in quotes: "{}" with "9999" gives {"error":"9999","data":{}}. The two
    // frames let the page act on the reply before the caller looks.
    void answer(const std::string& action, const std::string& data, const std::string& error = "") {
        deliver(lastCallTo(action).id, R"({"error":")" + error + R"(","data":)" + data + "}");
        frame(2);
    }
    // One frame passes before the answer so that the page's list request is there to be answered.
    // An empty `hearts` leaves that request open. The result is null when the entered screen is of
    // another type.
    SceneBattleGaugeCharge* enterPage(const std::string& hearts = kTwoHearts) {
        auto* page = dynamic_cast<SceneBattleGaugeCharge*>(enter(SceneBattleGaugeCharge::scene()));
        frame();
        if (!hearts.empty()) answer("friends_heartlist", hearts);
        return page;
    }
    // Depth-first, testing the node itself before its children. `node` must not be null; a null
    // result means that no button in the subtree has the name.
    static vu::Button* buttonNamed(g2d::Node* node, const std::string& name) {
        if (auto* button = dynamic_cast<vu::Button*>(node); button && button->getName() == name)
            return button;
        for (g2d::Node* child : node->getChildren())
            if (vu::Button* found = buttonNamed(child, name)) return found;
        return nullptr;
    }
    // Counts the BATTLE events that carry a REFILL STAMINA parameter; an empty `how` accepts
    // whatever value it has. The iterator is compared with end() before it is read, so events
    // without the parameter add 0.
    static int refillEvents(const std::string& how = "") {
        int count = 0;
        for (const auto& record : analytics::AnalyticsClient::getInstance()->getEvents()) {
            const auto refill = record.parameters.find("REFILL STAMINA");
            count += record.value == "BATTLE" && refill != record.parameters.end() &&
                     (how.empty() || refill->second == how);
        }
        return count;
    }
    // Gives "" when no dialog is open, which lets the refusal table use an empty text for "no
    // dialog expected".
    static std::string dialogText() { return topDialog() ? topDialog()->getContent()->getString() : ""; }

    // One friend for each state of didUseLike: the first test expects tag 0 on Aria's button and
    // tag 1 on Bram's.
    static constexpr const char* kTwoHearts = R"({"list": [
        {"key": "f-aria", "nick": "Aria", "level": 24, "slot": [1, 1, 1, 1], "didUseLike": false},
        {"key": "f-bram", "nick": "Bram", "level": 17, "slot": [1, 1, 1, 1], "didUseLike": true}]})";
    // Texts with %d are formats filled in by the page: "%d heart fills %d gauge" is expected on
    // screen as "1 heart fills 1 gauge".
    static constexpr const char* kGaugeTexts = R"({
        "BATTLE": {"BATTLE_GAUGE_CHARGE": {"EN": "Gauge"}, "HEART": {"EN": "Hearts"},
                   "HEART_DES": {"EN": "%d heart fills %d gauge"}, "WINE_DES": {"EN": "%d wine, %d%%"},
                   "HEART_TO_ME": {"EN": "Hearts to me"}, "HEART_TODAY": {"EN": "Today %d"},
                   "TIP!": {"EN": "TIP!"}, "TIP": {"EN": "Send hearts back"}},
        "BUTTON": {"CHARGE_FROM_HEART": {"EN": "Use heart"}, "CHARGE_FROM_WINE": {"EN": "Use wine"},
                   "SEND_HEART": {"EN": "Send heart"}, "USE": {"EN": "Use"}},
        "COMMON": {"NOTICE": {"EN": "Notice"}, "OK": {"EN": "OK"}, "LEVEL_NUM": {"EN": "Lv.%d"}},
        "STAMINA": {"HEARTLESS_DES": {"EN": "No hearts"}, "BATTLEFULL_DES": {"EN": "Gauge full"},
                    "STAMINAFULL_DES": {"EN": "All full"}}
    })";
};

TEST_F(BattleGaugeChargeTest, ShowsThePoolsAndTheFriendsWhoSentAHeart) {
    pools(10, 12);
    SceneBattleGaugeCharge* page = enterPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(KRV::GameData::getInstance()->getPrevPage(false).name, SceneBattleGaugeCharge::kName);
    EXPECT_TRUE(shows(page, "Hearts 20/200"));
    EXPECT_TRUE(shows(page, "1 heart fills 1 gauge"));
    EXPECT_TRUE(shows(page, "x 5"));
    EXPECT_TRUE(shows(page, "x 2"));
    EXPECT_TRUE(shows(page, "Today 2"));
    EXPECT_TRUE(shows(page, "Aria"));
    EXPECT_TRUE(shows(page, "Lv.17"));
    vu::Button* aria = buttonNamed(page, "f-aria");
    vu::Button* bram = buttonNamed(page, "f-bram");
    ASSERT_NE(aria, nullptr);
    ASSERT_NE(bram, nullptr);
    EXPECT_EQ(aria->getTag(), 0);
    EXPECT_EQ(bram->getTag(), 1);
    // The friend already sent a heart back has a greyed button that sends nothing.
    tapNode(bram);
    frame();
    EXPECT_EQ(callsTo("friends_like"), 0u);
    // Refill row, tip, header and one row per friend.
    EXPECT_EQ(page->getList()->childrenCount(), 5);

    // Without friends the three fixed rows remain: 5 rows less the two friends.
    SceneBattleGaugeCharge* empty = enterPage(R"({"list": []})");
    EXPECT_TRUE(shows(empty, "Today 0"));
    EXPECT_EQ(empty->getList()->childrenCount(), 3);
}

// The row leaves the list while the server has yet to reply. A refusal makes the page fetch the
// friend list again, and the row returns from that reply.
TEST_F(BattleGaugeChargeTest, ASentHeartRemovesItsRowAndARefusedOneBringsItBack) {
    pools(10, 12);
    SceneBattleGaugeCharge* page = enterPage();
    tapNode(buttonNamed(page, "f-aria"));
    frame();
    // The key is URL-encoded in the body, so the hyphen of "f-aria" is sent as %2D.
    EXPECT_NE(lastCallTo("friends_like").body.find("goanftlfgdj_friendCode=f%2Daria"), std::string::npos);
    // Thirty frames give the removal time to finish; the count falls from 5 to 4 with friends_like
    // still unanswered.
    frame(30);
    EXPECT_EQ(page->getList()->childrenCount(), 4);
    EXPECT_FALSE(shows(page, "Aria"));

    const size_t listsBefore = callsTo("friends_heartlist");
    answer("friends_like", "{}", "9999");
    EXPECT_EQ(callsTo("friends_heartlist"), listsBefore + 1);
    answer("friends_heartlist", kTwoHearts);
    EXPECT_TRUE(shows(page, "Aria"));
    EXPECT_EQ(page->getList()->childrenCount(), 5);
}

// Enters the page afresh for each case and presses one refill, expecting either a dialog or one
// new request. Hearts and battle wine are refused at gauge 30 even with stamina at 10, while wine
// still goes out there and is refused with both pools at 30.
TEST_F(BattleGaugeChargeTest, RefillsFullPoolsOrNoHeartsAreRefusedWithoutARequest) {
    struct Case {
        const char* button;  // which refill
        int heart;
        int stamina;
        int gauge;
        const char* dialog;  // empty: the request goes out
        const char* action;
    };
    const Case cases[] = {
        {"heart", 0, 10, 12, "No hearts", "battle_chargebattlegaugebyheart"},
        {"heart", -1, 10, 12, "No hearts", "battle_chargebattlegaugebyheart"},  // a hostile count
        {"heart", 3, 10, 30, "Gauge full", "battle_chargebattlegaugebyheart"},
        {"heart", 3, 10, 12, "", "battle_chargebattlegaugebyheart"},
        {"wine", 0, 30, 30, "All full", "stamina_wine"},
        {"wine", 0, 10, 30, "", "stamina_wine"},  // wine also refills quest stamina
        {"battleWine", 0, 10, 30, "All full", "stamina_battleWine"},
        {"battleWine", 0, 30, 12, "", "stamina_battleWine"},
    };
    for (const Case& c : cases) {
        pools(c.stamina, c.gauge);
        AccountModel::inst().heart = c.heart;
        SceneBattleGaugeCharge* page = enterPage();
        // Several cases share an action and requests pile up over the loop, so only the difference
        // from this count tells what the press did.
        const size_t before = callsTo(c.action);
        if (std::string(c.button) == "heart") page->cbChargeFromHeart(nullptr);
        if (std::string(c.button) == "wine") page->cbChargeFromWine(nullptr);
        if (std::string(c.button) == "battleWine") page->cbChargeFromBattleWine(nullptr);
        frame();
        EXPECT_EQ(dialogText(), c.dialog) << c.button << " " << c.gauge;
        // `*c.dialog` is the first character of the text: non-zero for a real message, so no new
        // request is expected, and the zero terminator for "", so one is.
        EXPECT_EQ(callsTo(c.action), before + (*c.dialog ? 0 : 1)) << c.button << " " << c.gauge;
        // A dialog left open could be read by dialogText() in the next case.
        if (topDialog()) topDialog()->removeFromParent();
    }
}

// Refuses the first refill and grants the second on the same page, so that a refusal is seen to
// leave the page usable and to report no event.
TEST_F(BattleGaugeChargeTest, ADoneRefillIsReportedAndRebuildsThePage) {
    pools(10, 12);
    SceneBattleGaugeCharge* page = enterPage();
    page->cbChargeFromHeart(nullptr);
    frame();
    answer("battle_chargebattlegaugebyheart", "{}", "9999");
    EXPECT_EQ(runningScreen(), page);  // refused: the shared policy has spoken, nothing rebuilt
    EXPECT_EQ(refillEvents(), 0);

    page->cbChargeFromHeart(nullptr);
    frame();
    // Taken after the press, so the one further list request belongs to the rebuilt page.
    const size_t lists = callsTo("friends_heartlist");
    answer("battle_chargebattlegaugebyheart",
           R"({"battleGauge": 30, "heart": 19, "updateTime": "2026-01-01 00:00:00"})");
    frame();
    // The old page is compared by address only and not used again. The same name with another
    // address means a new instance of the same screen.
    EXPECT_NE(runningScreen(), page);
    EXPECT_EQ(runningName(), SceneBattleGaugeCharge::kName);
    EXPECT_EQ(callsTo("friends_heartlist"), lists + 1);
    EXPECT_EQ(refillEvents("REFILL WITH HEART"), 1);
    // The rebuilt page's list is answered before its texts are read. The 19 hearts match the count
    // in the refill's reply.
    answer("friends_heartlist", kTwoHearts);
    EXPECT_TRUE(shows(runningScreen(), "Hearts 19/200"));
}

// The label "12 / 30" joins the gauge of 12 from the battle reply with the maximum of 30 from
// SetUp(), and a tap on it opens the page.
TEST_F(BattleGaugeChargeTest, TheGaugeBarOfThePreBattleScreenOpensThePage) {
    BattleModel::inst().battleState = 1;
    enter(KRV::SceneBattleReady::scene());
    frame();
    deliver(lastBattleCall().id, R"({"error":"","data":{"myBattleInfo":{"battleGauge":12}}})");
    frame(2);
    g2d::LabelTTF* gauge = findLabel(runningScreen(), "12 / 30");
    ASSERT_NE(gauge, nullptr);
    tapNode(gauge);
    frame(2);
    EXPECT_EQ(runningName(), SceneBattleGaugeCharge::kName);
    // Back from the page leads to the pre-battle screen.
    EXPECT_EQ(KRV::GameData::getInstance()->getPrevPage(false).name, SceneBattleGaugeCharge::kName);
    // Asked with false, the history names the page itself; asked with true, it names the one
    // before. The order of these two checks therefore matters.
    EXPECT_EQ(KRV::GameData::getInstance()->getPrevPage(true).name, KRV::SceneBattleReady::kName);
}

}  // namespace
}  // namespace battletest
