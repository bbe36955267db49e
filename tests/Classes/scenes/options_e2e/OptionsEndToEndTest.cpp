// The options page played end to end in the desktop host against the demo server and the sample
// content: a change of language and the withdrawal, refused and then accepted.
#include <functional>

#include "data/BaseCard.h"
#include "frame/SceneTabMenuBase.h"
#include "host/desktop/ScreenQuery.h"
#include "host/server/Envelope.h"
#include "platform/engine/label/LabelTTF.h"
#include "scenes/entry/SceneLogo.h"
#include "scenes/entry/SceneNewGame.h"
#include "scenes/entry/SceneOption.h"
#include "scenes/social/SceneFacebook.h"
#include "tests/Classes/battle/e2e/EndToEndBattle.h"
#include "ui/Localization.h"
#include "ui/TableView.h"

namespace krvtest::e2e {
namespace {

constexpr const char* kLeaveGame = "/vobrkdnn11/vobrkaccount/account_leavegame";
// Index among the More tab's buttons of the one that opens the options page.
constexpr int kMoreOption = 11;
// Tags in the language panel are one above the stored code: choosing tag 9 leaves language 8 in
// the settings.
constexpr int kFrenchTag = 9;

// Searches depth first and stops at the first label whose whole string equals the text. A longer
// caption that merely contains it is no match.
bool showsText(const g2d::Node* node, const std::string& text) {
    if (const auto* label = dynamic_cast<const g2d::LabelTTF*>(node); label && label->getString() == text)
        return true;
    for (const g2d::Node* child : node->getChildren())
        if (showsText(child, text)) return true;
    return false;
}

class OptionsEndToEndTest : public EndToEndBattleTest {
  protected:
    // Goes from a running tab-menu screen through its last tab to the options page, so a test must
    // have reached the home screen first. The frames run in between give each step time to settle
    // before the next tap. Null means that the running screen has no such tab bar or that the
    // options page did not come up in time.
    KRV::SceneOption* openOptions() {
        auto* screen = dynamic_cast<KRV::SceneTabMenuBase*>(game().runningScreen());
        if (!screen) return nullptr;
        vu::Button* moreTab = nullptr;
        for (g2d::Node* child : screen->getTabBar()->getChildren())
            if (auto* tab = dynamic_cast<vu::Button*>(child)) moreTab = tab;  // the last tab
        game().tapNode(moreTab);
        game().runFrames(25);
        game().tapNode(screen->getMoreButtons()[kMoreOption]);
        if (!game().runUntilScreen<KRV::SceneOption>(10)) return nullptr;
        game().runFrames(20);
        return dynamic_cast<KRV::SceneOption*>(game().runningScreen());
    }
    // Finds the button by its localized caption, so the keys stay the same whatever language is
    // on. When several buttons show that caption the last one found is tapped, and it is dragged
    // into reach first because a tap outside the visible part of the list would miss it.
    void press(const std::string& group, const std::string& key) {
        const auto shown = krvhost::ScreenQuery::buttonsShowing(vu::text(group, key));
        ASSERT_FALSE(shown.empty()) << group << "/" << key << ": " << krvhost::ScreenQuery::describe();
        ASSERT_TRUE(game().dragIntoReach(shown.back().node));  // a row further down the list
        game().tapNode(shown.back().node);
        game().runFrames(2);
    }
    // Button 1 is the one these tests use to agree. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    void answerTopDialog(int button) {
        KRV::PopupDialog* dialog = KRV::GameData::getInstance()->getTopDialog();
        ASSERT_NE(dialog, nullptr);
        game().tapNode(dialog->getButton(button));
        game().runFrames(2);
    }
};

TEST_F(OptionsEndToEndTest, ASecondLanguageRedrawsThePageAndTheCardNamesFollow) {
    reachHomeScreen();
    KRV::SceneOption* page = openOptions();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(showsText(page->getList(), "Sound"));
    ASSERT_EQ(KRV::GameData::getInstance()->getBaseCard(1)->name, "Knight Brina");

    press("OPTION", "LANGUAGE");
    ASSERT_NE(page->getLanguagePanel(), nullptr);
    game().tapNode(page->getLanguagePanel()->getChildByTag(kFrenchTag));
    game().runFrames(1);
    press("COMMON", "OK");
    // Confirming the language replaces the screen, so from here the old pointer serves for
    // comparison only, until the new page is fetched below.
    ASSERT_TRUE(game().runUntil([&] { return game().runningScreen() != page; }, 10));
    game().runFrames(20);
    page = dynamic_cast<KRV::SceneOption*>(game().runningScreen());
    ASSERT_NE(page, nullptr);
    // The fallback -1 is no value the choice could store, so a setting that was never written
    // fails here: 9 - 1 = 8 is expected.
    EXPECT_EQ(game().settings().getIntegerForKey("language", -1), kFrenchTag - 1);
    EXPECT_TRUE(showsText(page->getList(), "Son"));
    EXPECT_FALSE(showsText(page->getList(), "Sound"));
    EXPECT_TRUE(showsText(page->getList(), "Francais"));  // the language line names the new one
    // The same card id gave "Knight Brina" before the change, so the card data itself must have
    // been loaded again in the new language.
    EXPECT_EQ(KRV::GameData::getInstance()->getBaseCard(1)->name, "Chevalier Brina");
}

TEST_F(OptionsEndToEndTest, ARefusedWithdrawalKeepsTheAccountAndAnAcceptedOneStartsANewPlayer) {
    reachHomeScreen();
    const std::string accountKey = game().settings().getStringForKey("accountkey", "");
    ASSERT_FALSE(accountKey.empty());
    const int resourceVersion = game().settings().getIntegerForKey("resource_version", 0);
    ASSERT_GT(resourceVersion, 0);
    ASSERT_NE(openOptions(), nullptr);

    // Refused: the policy's dialog, and the device keeps everything.
    game().server().queueReply(kLeaveGame, krvserver::Envelope::error("1"));
    // The error reply is queued before the withdrawal is confirmed, since it has to be waiting
    // when the request reaches the server. Otherwise the demo server would answer by itself and
    // the account would go at this point already.
    press("OPTION", "WITHDRAW");
    answerTopDialog(1);
    ASSERT_TRUE(game().runUntil([&] { return game().requestSent(kLeaveGame); }, 10));
    game().runFrames(5);
    EXPECT_TRUE(game().screenIs<KRV::SceneOption>());
    ASSERT_NE(KRV::GameData::getInstance()->getTopDialog(), nullptr);
    EXPECT_EQ(game().settings().getStringForKey("accountkey", ""), accountKey);
    bool kept = false;
    game().server().withWorld(
        [&](krvserver::DemoWorld& world) { kept = world.accounts().count(accountKey) > 0; });
    EXPECT_TRUE(kept);
    answerTopDialog(1);  // the alert's OK

    // Accepted: the demo world forgets the account, the device keeps only the resource version and the
    // game starts over at the logo, through the story to the new-account screen, fetching nothing.
    const std::size_t fetchedBefore = game().host().contentServer()->requestedPaths().size();
    // Nothing is queued this time, so the demo server handles the request itself and drops the
    // account from its world.
    press("OPTION", "WITHDRAW");
    answerTopDialog(1);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneLogo>(20));
    // One request comes from the refused attempt and one from this one.
    EXPECT_EQ(game().server().requestsTo(kLeaveGame).size(), 2u);
    game().server().withWorld(
        [&](krvserver::DemoWorld& world) { kept = world.accounts().count(accountKey) > 0; });
    EXPECT_FALSE(kept);
    EXPECT_EQ(game().settings().getStringForKey("accountkey", ""), "");
    EXPECT_EQ(game().settings().getIntegerForKey("resource_version", 0), resourceVersion);
    // The odd fallback -7 comes back because the key is gone; a fallback of 0 could not be told
    // from a stored 0.
    EXPECT_EQ(game().settings().getIntegerForKey("saveIndexTutorial", -7), -7);

    tapThroughStory(game());
    game().tap(320, 480);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneNewGame>(120));
    // An unchanged count shows that the kept resource version spared the restarted game a new
    // download.
    EXPECT_EQ(game().host().contentServer()->requestedPaths().size(), fetchedBefore);

    // The new player's account becomes the world's player.
    game().runFrames(5);
    auto* form = dynamic_cast<KRV::SceneNewGame*>(game().runningScreen());
    // The text is handed to the host before the edit callback runs, because that callback is what
    // asks for typed input.
    game().typeNextText("Newcomer");
    form->cbEditCode(nullptr);
    game().runFrames(3);
    form->cbNickConfirm(nullptr);
    answerTopDialog(1);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneFacebook>(30));
    std::string player;
    // The key on the device must be the very one the world holds as its player, so both sides are
    // compared and not just checked for being filled.
    game().server().withWorld([&](krvserver::DemoWorld& world) { player = world.primaryAccountKey(); });
    EXPECT_FALSE(player.empty());
    EXPECT_EQ(game().settings().getStringForKey("accountkey", ""), player);
}

}  // namespace
}  // namespace krvtest::e2e
