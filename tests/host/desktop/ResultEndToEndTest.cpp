// The battle result through the host against the demo server: the newest stage won reaches the reward
// reveal by way of its level-up panel, and a lost first battle offers the ways to get stronger.
#include <gtest/gtest.h>

#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "data/model/AccountModel.h"
#include "data/model/QuestListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "host/desktop/ScreenQuery.h"
#include "host/desktop/ScriptBattle.h"
#include "host/desktop/ScriptPlayer.h"
#include "host/server/FormBody.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/ScenePopupStrong.h"
#include "scenes/battle/SceneResult.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/entry/SceneMyPage.h"
#include "tests/support/HostHarness.h"
#include "tests/support/StartRoadFixture.h"
#include "tests/support/TempFolder.h"
#include "ui/Localization.h"

namespace {

using KRV::SceneResult;

constexpr const char* kClearPath = "/vobrkdnn11/vobrkquest/quest_clear";
constexpr int kEntranceFrames = 60;

// Gathers label texts depth first, a node's own before its children's, and appends to what out
// already holds. Only LabelTTF nodes count; other kinds of label are passed over. Callers compare
// whole strings, so a search for "+10" is not met by "+100".
void collectTexts(const g2d::Node* node, std::vector<std::string>& out) {
    if (node == nullptr) return;
    if (auto* label = dynamic_cast<const g2d::LabelTTF*>(node)) out.push_back(label->getString());
    for (g2d::Node* child : node->getChildren()) collectTexts(child, out);
}

class ResultEndToEndTest : public krvtest::StartRoadFixture {
  protected:
    // Hides the base version to give battles their own default limit. The call has to name
    // StartRoadFixture, or it would call itself without end.
    std::string play(const std::string& lines, int maxFrames = 7000) {
        return StartRoadFixture::play(lines, maxFrames);
    }
    // Null whenever another screen is running, which is why conditions polled across a screen
    // change test it first.
    SceneResult* result() const { return dynamic_cast<SceneResult*>(harness_->runningScreen()); }
    // The continue touch once the entrance has played.
    void touchToContinue() {
        // The page is looked up after the entrance frames, not before, so the pointer belongs to
        // the screen now running. The button is found by name, and a few frames follow the tap to
        // let it act.
        harness_->runFrames(kEntranceFrames);
        SceneResult* page = result();
        ASSERT_NE(page, nullptr);
        g2d::Node* button = page->getChildByName(SceneResult::kContinueName);
        ASSERT_NE(button, nullptr);
        harness_->tapNode(button);
        harness_->runFrames(3);
    }
    // Returns the first button with this caption that can be used, skipping those shown but not
    // usable; null if there is none.
    g2d::Node* shownButton(const char* group, const char* key) const {
        for (const auto& button : krvhost::ScreenQuery::buttonsShowing(vu::text(group, key)))
            if (button.usable) return button.node;
        return nullptr;
    }
};

TEST_F(ResultEndToEndTest, AWonStageShowsItsClearAndReachesTheRewards) {
    ASSERT_EQ(play("battle quest 7\nplay-battle\n"), "");
    ASSERT_NE(result(), nullptr) << krvhost::ScreenQuery::runningScreenName();
    const auto clears = harness_->server().requestsTo(kClearPath);
    // A win must be reported exactly once. The size is asserted first because front() on an empty
    // list is undefined.
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(krvserver::FormBody::parse(clears.front().body).getInt("goanftlfgdj_worldId", -1), 0);
    // World 0 is the same one the clear request named, so this reads back the stage just fought.
    const QuestModel* cleared = QuestListModel::CreateInstance(0)->getQuest(7);
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(cleared->clearCount, 1) << "the server counted the stage fought";

    harness_->runFrames(kEntranceFrames);
    EXPECT_EQ(result()->panel(), SceneResult::Panel::Win);
    // The strip is read only after the entrance frames, and the texts must match entirely: the
    // experience with its plus sign, the gold without.
    std::vector<std::string> strip;
    collectTexts(result()->getChildByTag(SceneResult::kTagStrip), strip);
    EXPECT_NE(std::find(strip.begin(), strip.end(), "+10"), strip.end()) << "the stage's experience";
    EXPECT_NE(std::find(strip.begin(), strip.end(), "100"), strip.end()) << "the stage's gold";

    // The seed's experience crosses a level on this stage.
    touchToContinue();
    // One continue does not leave the result page: it moves from the win panel to the level-up
    // panel, and the second one leads on to the rewards.
    ASSERT_TRUE(
        harness_->runUntil([this] { return result() && result()->panel() == SceneResult::Panel::LevelUp; }));
    EXPECT_EQ(AccountModel::inst().level, 11);
    touchToContinue();
    ASSERT_TRUE(harness_->runUntilScreen<KRV::SceneReward>());
    // The stage's 100 and its first clear's bonus, as one gold reward.
    EXPECT_EQ(KRV::SceneReward::goldValues, KRV::SceneReward::Queue{150});
    // Each queue must hold just one entry: the gold is joined as 100 + 50 = 150, not queued as two
    // amounts, and item 7 comes once.
    EXPECT_EQ(KRV::SceneReward::itemIDs, KRV::SceneReward::Queue{7}) << "the stage's item on its first clear";
}

TEST_F(ResultEndToEndTest, ALostFirstBattleOffersTheWaysToGetStronger) {
    // The script waits for ScenePuzzle because the units changed below exist only once the battle
    // is set up. Empty slots are null and are skipped.
    ASSERT_EQ(play("battle quest 3\nexpect ScenePuzzle\n"), "");
    // A party that cannot hurt and falls at the first blow, without gems to continue.
    for (KRV::Unit* fighter : KRV::ScenePuzzle::userUnit)
        if (fighter) fighter->setATK(0);
    for (KRV::Unit* monster : KRV::ScenePuzzle::enemyUnit)
        if (monster) monster->setATK(1000000);
    // Only the game's own model is emptied; the server keeps its cash.
    AccountModel::inst().cash = 0;
    ASSERT_EQ(play("play-battle\n"), "");
    ASSERT_NE(result(), nullptr) << krvhost::ScreenQuery::runningScreenName();
    EXPECT_EQ(SceneResult::mode, SceneResult::MODE_DEFEAT);
    EXPECT_EQ(harness_->server().requestsTo("/vobrkdnn11/vobrkquest/quest_fail").size(), 1u);

    touchToContinue();
    // The default passed is false, so a flag that was not stored fails here too.
    EXPECT_TRUE(harness_->settings().getBoolForKey("firstdefeat", false));
    g2d::Node* go = shownButton("RESULT", "WYRDGEM_BTN_GO");
    ASSERT_NE(go, nullptr) << "the first defeat's offer";
    harness_->tapNode(go);
    ASSERT_TRUE(harness_->runUntilScreen<KRV::ScenePopupStrong>());
    harness_->runFrames(5);
    g2d::Node* close = shownButton("POPUP_BATTLE", "CLOSE");
    ASSERT_NE(close, nullptr);
    // The button can lie outside the visible part of the list, where a tap would miss it, so it is
    // dragged into reach first.
    ASSERT_TRUE(harness_->dragIntoReach(close));  // the CLOSE ends the list of ways
    harness_->tapNode(close);
    EXPECT_TRUE(harness_->runUntilScreen<KRV::SceneMyPage>()) << "CLOSE returns to the page before";
}

}  // namespace
