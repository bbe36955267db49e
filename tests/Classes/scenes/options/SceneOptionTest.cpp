/*
 * Checks the settings page: its rows, the sound and push switches, the language popup and the
 * withdrawal. Switches and icons are found by position and by what they show, so the tests follow
 * a line's state as the player sees it. Sound, world boss and language choices end up in the local
 * store, while the emblem switch and the withdrawal send a request first and take effect only
 * after an answer without an error. The store has to be filled before enterOptions, since the page
 * reads it while being built.
 */
#include "Engine/ZR_Sound.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "net/ResourceDocu.h"
#include "scenes/entry/SceneLogo.h"
#include "scenes/entry/SceneOption.h"
#include "tests/Classes/scenes/options/OptionsFixture.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace optionstest {
namespace {

using KRV::SceneOption;

// Adds lookups by row and line to the fixture's searches; y 75 and y 30 are the two switch lines
// of the sound and push rows.
class SceneOptionTest : public OptionsFixture {
  protected:
    SceneOption* enterOptions() {
        return dynamic_cast<SceneOption*>(enter(KRV::PageFactories::build("SceneOption", 0)));
    }
    static g2d::UserDefault* settings() { return g2d::UserDefault::getInstance(); }
    static g2d::Node* row(SceneOption* page, int index) { return page->getList()->childAtIndex(index); }
    // The switch on a row line, found by the caption it shows.
    static g2d::Node* switchAt(g2d::Node* row, float y, const std::string& caption) {
        // Position and caption must both match exactly. Null therefore also means that the switch
        // is there but currently shows the other caption.
        for (g2d::Node* child : row->getChildren()) {
            if (child->getPositionY() != y || child->getPositionX() != 260) continue;
            if (findLabel(child, caption)) return child;
        }
        return nullptr;
    }
    // Gives the name of the picture at x 37 on the line, or an empty string if none of the six
    // icons is there, so a failed comparison prints what was found.
    static std::string lineIcon(g2d::Node* row, float y) {
        for (g2d::Node* child : row->getChildren()) {
            if (child->getPosition() != g2d::Vec2(37, y)) continue;
            for (const char* name :
                 {"option_bgm_on.png", "option_bgm_off.png", "option_hellboss_on.png",
                  "option_hellboss_off.png", "option_emblem_on.png", "option_emblem_off.png"})
                if (shows(child, name)) return name;
        }
        return "";
    }
    // The last analytics report of the page, as "KEY=value".
    static std::string lastReport() {
        // Looks at the newest record only and returns its first parameter. An empty string means
        // no records, no parameters, or a newest record that belongs to something other than
        // OPTION.
        const auto records = analytics::AnalyticsClient::getInstance()->getEvents();
        if (records.empty() || records.back().parameters.empty()) return "";
        const auto& [key, value] = *records.back().parameters.begin();
        return records.back().value == "OPTION" ? key + "=" + value : "";
    }
    // Runs no frame before searching, so the caller must have called frame() after the action for
    // its request to be found.
    void reply(const std::string& path, const std::string& text) {
        for (const auto& sent : host_.sent())
            if (sent.path.find(path) != std::string::npos) deliver(sent.id, text);
        frame(2);
    }
};

TEST_F(SceneOptionTest, PageFrameAndRowsFromTheStore) {
    // Written before the page is built, as the row takes its first state from the store.
    settings()->setBoolForKey("option_music", false);
    SceneOption* page = enterOptions();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(runningName(), "SceneOption");
    EXPECT_EQ(KRV::GameData::getInstance()->pageHistory().getPrevPageCount(), 1);
    EXPECT_EQ(page->getList()->getContentSize(), g2d::Size(320, kHeight - 123));
    EXPECT_EQ(page->getList()->getPosition(), g2d::Vec2(0, 56));
    ASSERT_EQ(page->getList()->childrenCount(), 3);
    EXPECT_EQ(row(page, 0)->getContentSize(), g2d::Size(320, 140));
    EXPECT_EQ(row(page, 2)->getContentSize(), g2d::Size(320, 200));
    ASSERT_NE(findLabel(row(page, 0), "Sound"), nullptr);
    EXPECT_EQ(findLabel(row(page, 0), "Sound")->getPosition(), g2d::Vec2(160, 125));

    // Music off: the off icon and a switch that turns it on; effects on: a switch that turns them off.
    EXPECT_EQ(lineIcon(row(page, 0), 75), "option_bgm_off.png");
    // The caption names what a tap will do, not the current state: music is off, so the switch
    // reads On.
    g2d::Node* musicOn = switchAt(row(page, 0), 75, "On");
    ASSERT_NE(musicOn, nullptr);
    EXPECT_TRUE(shows(dynamic_cast<vu::Button*>(musicOn)->getNormalImage(), "button_option_disable.png"));
    EXPECT_NE(switchAt(row(page, 0), 30, "Off"), nullptr);
    // No language chosen: no flag and no language name under the push row, the button is there.
    EXPECT_EQ(findPicture(row(page, 1), "english.png"), nullptr);
    EXPECT_EQ(findLabel(row(page, 1), "English"), nullptr);
    EXPECT_NE(findLabel(row(page, 1), "Language"), nullptr);
    EXPECT_EQ(findLabel(row(page, 2), "Support")->getParent()->getPositionY(), 125);
    EXPECT_EQ(findLabel(row(page, 2), "Withdraw")->getParent()->getPositionY(), 75);
    // The host hears the emblem push state after each push line.
    EXPECT_EQ(pushAccepts, (std::vector<bool>{true, true}));

    // One tap has to reach the store, the player, the icon, the switch caption and the analytics
    // report; each is checked below.
    tapNode(musicOn);
    // The fallback is the opposite of the expected value, so a key that was never written fails
    // the check.
    EXPECT_TRUE(settings()->getBoolForKey("option_music", false));
    EXPECT_EQ(ZR_ENGINE::ZR_Sound::GetInstance()->getCurrentBGM(), "ui_bgm.mp3");
    EXPECT_EQ(lineIcon(row(page, 0), 75), "option_bgm_on.png");
    EXPECT_NE(switchAt(row(page, 0), 75, "Off"), nullptr);
    EXPECT_EQ(lastReport(), "ONOFF=BGM ON");
}

TEST_F(SceneOptionTest, WorldBossIsLocalEmblemGoesToTheServerAndRedrawsOnSuccessOnly) {
    SceneOption* page = enterOptions();
    tapNode(switchAt(row(page, 1), 75, "Off"));
    EXPECT_FALSE(settings()->getBoolForKey("isHellBossPushNoti", true));
    EXPECT_EQ(lineIcon(row(page, 1), 75), "option_hellboss_off.png");
    // World boss notices are kept locally, so this switch must not cause a request.
    EXPECT_TRUE(host_.sent().empty());

    tapNode(switchAt(row(page, 1), 30, "Off"));
    frame();
    ASSERT_EQ(sentTo("/vobrkdnn11/vobrkaccount/account_setpushemblem"), 1u);
    // Turning the emblem notices off is sent as flag 0.
    EXPECT_NE(host_.lastSent().body.find("goanftlfgdj_flag=0"), std::string::npos);
    reply("account_setpushemblem", R"({"error":"1","data":{}})");
    // After a refusal both the model and the icon keep the old state; nothing is switched in
    // advance.
    EXPECT_TRUE(AccountModel::inst().pushEmblem);
    EXPECT_EQ(lineIcon(row(page, 1), 30), "option_emblem_on.png");
    ASSERT_NE(topDialog(), nullptr);  // the shared error policy's dialog
    // The dialog is closed first so that it does not lie over the switch for the next tap.
    topDialog()->cbClose(nullptr);
    frame();

    tapNode(switchAt(row(page, 1), 30, "Off"));
    frame();
    reply("account_setpushemblem", R"({"error":"","data":{"flag":false}})");
    EXPECT_FALSE(AccountModel::inst().pushEmblem);
    EXPECT_EQ(lineIcon(row(page, 1), 30), "option_emblem_off.png");
    EXPECT_NE(switchAt(row(page, 1), 30, "On"), nullptr);
    // The host is told the new push state as well, after the two true values from building the
    // page.
    EXPECT_EQ(pushAccepts.back(), false);
}

TEST_F(SceneOptionTest, LanguagePopupPlacesFourteenChoicesAndOkStoresTheOneTapped) {
    const g2d::Size panel(280, 300);
    // Tags fill two columns row by row, 34 apart: odd ones at x 87, even ones at x 217. Tag 14 is
    // in the seventh row, so y is 263 - 6 * 34 = 59. Tag 0 stands for no choice and lies off the
    // panel at x -100.
    const std::vector<std::pair<int, g2d::Point>> places = {
        {1, {87, 263}}, {2, {217, 263}}, {3, {87, 229}}, {14, {217, 59}}, {0, {-100, 263}}};
    for (const auto& [tag, point] : places)
        EXPECT_EQ(SceneOption::languageButtonPlace(tag, panel), point) << tag;

    SceneOption* page = enterOptions();
    tapNode(findLabel(row(page, 1), "Language")->getParent());
    ASSERT_NE(page->getLanguagePanel(), nullptr);
    // Without a stored language nothing is pending, and the marker waits at the place of tag 0.
    EXPECT_EQ(page->getPendingLanguage(), 0);
    EXPECT_EQ(page->getLanguageMarker()->getPositionX(), -100);
    EXPECT_EQ(lastReport(), "EVENT=SELECT LANGUAGE");
    // Choosing the old Chinese moves the marker; OK stores it and the rebuilt page shows its flag.
    g2d::Node* chinaOld = page->getLanguagePanel()->getChildByTag(4);
    ASSERT_NE(chinaOld, nullptr);
    tapNode(chinaOld);
    // Tag 4 is the right column of the second row: 263 - 34 = 229.
    EXPECT_EQ(page->getLanguageMarker()->getPosition(), g2d::Point(217, 229));
    tapNode(buttonWithCaption(page->getLanguagePanel(), "OK"));
    frame();
    // The stored number is the button's tag minus one, so tag 4 is saved as 3. The fallback -1
    // keeps a missing entry apart from a stored 0.
    EXPECT_EQ(settings()->getIntegerForKey("language", -1), 3);
    EXPECT_EQ(SceneOption::language(), 3);
    // OK replaces the page, so the new one is fetched here and the old pointer is not used any
    // more.
    auto* rebuilt = dynamic_cast<SceneOption*>(runningScreen());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(findPicture(row(rebuilt, 1), "chinese.png"), nullptr);
    ASSERT_NE(findLabel(row(rebuilt, 1), "Traditional Chinese"), nullptr);
    EXPECT_EQ(findLabel(row(rebuilt, 1), "Traditional Chinese")->getPosition(), g2d::Vec2(101, -32));

    // CANCEL rebuilds and stores nothing.
    tapNode(findLabel(row(rebuilt, 1), "Language")->getParent());
    SceneOption* again = rebuilt;
    // Tag 1 would be stored as 0, so the 3 read below shows that the tap was dropped on Cancel.
    tapNode(again->getLanguagePanel()->getChildByTag(1));
    tapNode(buttonWithCaption(again->getLanguagePanel(), "Cancel"));
    frame();
    EXPECT_EQ(settings()->getIntegerForKey("language", -1), 3);
}

TEST_F(SceneOptionTest, RefusedWithdrawalKeepsTheAccountAcceptedOneRestartsAtTheLogo) {
    // Two entries that a refused withdrawal must leave alone and an accepted one must remove.
    settings()->setStringForKey("accountkey", "AK-1");
    settings()->setBoolForKey("intro", true);
    settings()->flush();
    SceneOption* page = enterOptions();
    // The button sits in the last row and may lie outside the visible part of the list, so it is
    // dragged into reach before the tap.
    ASSERT_TRUE(dragIntoReach(findLabel(row(page, 2), "Withdraw")->getParent()));
    tapNode(findLabel(row(page, 2), "Withdraw")->getParent());
    KRV::PopupDialog* confirm = topDialog();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getTitle()->getString(), "Leave the game?");
    frame();
    // Button 1 is the one that confirms; only then does the request go out.
    tapNode(confirm->getButton(1));
    frame();
    ASSERT_EQ(sentTo("/vobrkdnn11/vobrkaccount/account_leavegame"), 1u);
    EXPECT_FALSE(logged("LK"));
    reply("account_leavegame", R"({"error":"1","data":{}})");
    EXPECT_EQ(hostCallCount("userDefaultRemove"), 0u);
    EXPECT_EQ(settings()->getStringForKey("accountkey"), "AK-1");
    EXPECT_EQ(runningName(), "SceneOption");
    EXPECT_NE(topDialog(), nullptr);  // the shared error policy's dialog

    topDialog()->cbClose(nullptr);
    frame();
    // Calls the callback directly, which sends the request without going through the confirmation
    // dialog again.
    page->cbWithdraw(nullptr);
    frame();
    reply("account_leavegame", R"({"error":"","data":{}})");
    frame(2);
    // One call in total: the accepted withdrawal made it and the refused one did not.
    EXPECT_EQ(hostCallCount("userDefaultRemove"), 1u);
    EXPECT_FALSE(settings()->hasKey("accountkey"));
    EXPECT_FALSE(settings()->hasKey("intro"));
    // The resource version has to be written after the wipe, or it would be gone with the other
    // entries.
    EXPECT_TRUE(settings()->hasKey("resource_version"));
    EXPECT_EQ(settings()->getIntegerForKey("resource_version", -1),
              HttpRequest::ResourceDocu::inst().getServerVer());
    EXPECT_EQ(ZR_ENGINE::ZR_Sound::GetInstance()->getCurrentBGM(), "");
    EXPECT_NE(dynamic_cast<KRV::SceneLogo*>(runningScreen()), nullptr);
}

}  // namespace
}  // namespace optionstest
