// The player-against-player road through the host against the demo server: the lobby's attack, the
// pre-battle screen with items chosen and one bought, the versus page with the server's parties, the
// battle in its own mode, the result with the server's record and back to the pre-battle screen; and a
// drained gauge refilled with battle wine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ScenePuzzle.h"
#include "data/model/AccountModel.h"
#include "data/model/BattleModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"
#include "platform/engine/label/LabelTTF.h"
#include "scenes/battle/SceneBattleReady.h"
#include "scenes/battle/SceneBattleVersus.h"
#include "scenes/battle/SceneResult.h"
#include "tests/support/NodeTexts.h"
#include "tests/support/StartRoadFixture.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuFormat.h"

namespace {

using KRV::SceneBattleReady;
using KRV::SceneBattleVersus;
using KRV::SceneResult;

constexpr const char* kBattlePath = "/vobrkdnn11/vobrkbattle/";
constexpr int kEntranceFrames = 60;

// Home, the more-menu's battle entry (the intro popup closed when it shows), the lobby's attack.
constexpr const char* kToReady = R"(expect SceneMyPage
tap 585 920
wait 25
tap 255 640
wait 30
press-if-shown POPUP_BATTLE/CLOSE
wait 40
expect SceneBattle
press BATTLE/ATTACK
wait 60
expect SceneBattleReady
)";

class PvpReadyEndToEndTest : public krvtest::StartRoadFixture {
  protected:
    SceneBattleReady* ready() const { return dynamic_cast<SceneBattleReady*>(harness_->runningScreen()); }
    int worldRecord(const char* member) {
        int value = 0;
        harness_->server().withWorld([&value, member](krvserver::DemoWorld& world) {
            value = world.state().part("battle")[member].asInt();
        });
        return value;
    }
    krvserver::FormBody lastTo(const std::string& action) const {
        const auto sent = harness_->server().requestsTo(std::string(kBattlePath) + action);
        return sent.empty() ? krvserver::FormBody() : krvserver::FormBody::parse(sent.back().body);
    }
};

TEST_F(PvpReadyEndToEndTest, ItemsChosenAndBoughtGoIntoTheBattleAndTheResultLeadsBackWithTheRecord) {
    ASSERT_EQ(play(kToReady), "");
    ASSERT_NE(ready(), nullptr);
    // The attack item (owned), the health item (none owned: bought, which chooses it), the skill blocks.
    ASSERT_EQ(
        play("tap 136 810\nwait 10\ntap 240 810\nwait 20\npress COMMON/OK\nwait 30\ntap 344 810\nwait 10\n"),
        "");
    EXPECT_EQ(lastTo("battleNew_buyBattleItem").getInt("key", 0), 5);
    ASSERT_NE(ready()->getCountLabel(1), nullptr);
    EXPECT_EQ(ready()->getCountLabel(1)->getString(), "03") << "one bundle of three";
    const std::vector<int> chosen(std::begin(SceneBattleReady::m_checkItemKey),
                                  std::end(SceneBattleReady::m_checkItemKey));
    EXPECT_EQ(chosen, (std::vector<int>{1, 5, 9, 0}));

    const int pointsBefore = worldRecord("battlePoint");
    ASSERT_EQ(play("press BATTLE/ATTACK\nwait 30\nexpect SceneBattleVersus\n"), "");
    const krvserver::FormBody attack = lastTo("battleNew_attack");
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(attack.getInt("bi" + std::to_string(slot + 1), -1), chosen[static_cast<std::size_t>(slot)]);
    // The versus page lays out the reply's rival party.
    auto* versus = dynamic_cast<SceneBattleVersus*>(harness_->runningScreen());
    ASSERT_NE(versus, nullptr);
    const auto& rivals = BattleModel::inst().enemyParty;
    ASSERT_FALSE(rivals.empty());
    for (std::size_t slot = 0; slot < rivals.size() && slot < SceneBattleVersus::kSlots; ++slot)
        EXPECT_NE(versus->getEnemyCards()[slot], nullptr) << "rival card " << slot;

    ASSERT_TRUE(harness_->runUntilScreen<KRV::ScenePuzzle>(400));
    EXPECT_EQ(KRV::ScenePuzzle::gameMode, KRV::ScenePuzzle::MODE_PVP);
    ASSERT_EQ(play("play-battle 20000\nexpect SceneResult\n", 22000), "");
    const int won = SceneResult::BattleResult == SceneResult::RESULT_WON ? 1 : 2;
    EXPECT_EQ(lastTo("battleNew_attackEnd").getInt("win", 0), won) << "the outcome as the battle ended";

    // The strip shows the points the server granted.
    harness_->runFrames(kEntranceFrames);
    const int granted = worldRecord("battlePoint") - pointsBefore;
    EXPECT_GT(granted, 0);
    g2d::Node* strip = harness_->runningScreen()->getChildByTag(SceneResult::kTagStrip);
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(krvtest::showsText(strip, "+" + std::to_string(granted)));
    if (won == 1) {
        const std::string streak =
            std::to_string(worldRecord("winningStreak")) + vu::text("BATTLE", "WINNING_STREAK");
        EXPECT_TRUE(krvtest::showsText(strip, streak)) << streak;
    }
    g2d::Node* next = harness_->runningScreen()->getChildByName(SceneResult::kContinueName);
    ASSERT_NE(next, nullptr);
    harness_->tapNode(next);
    ASSERT_EQ(play("wait 15\npress-if-shown RESULT/WYRDGEM_BTN_CANCEL\nwait 40\nexpect SceneBattleReady\n"),
              "");
    // The chosen items were used up on the server; the screen shows what is left.
    ASSERT_NE(ready(), nullptr);
    EXPECT_EQ(ready()->getCountLabel(2)->getString(), "00");
    EXPECT_EQ(SceneBattleReady::m_checkItemKey[2], 0) << "a used-up choice is cleared";
}

TEST_F(PvpReadyEndToEndTest, ADrainedGaugeOffersBattleWineWhoseRefillRedrawsTheGaugeAndTheParty) {
    harness_->server().withWorld(
        [](krvserver::DemoWorld& world) { world.state().profile["battleGauge"] = 0; });
    ASSERT_EQ(play(kToReady), "");
    ASSERT_NE(ready(), nullptr);
    EXPECT_EQ(ready()->getJoining(), 0);
    EXPECT_GT(ready()->getExcluded(), 0);
    // No card fits: the attack goes out without asking and the server answers "1113".
    ASSERT_EQ(play("press BATTLE/ATTACK\nwait 20\nexpect SceneBattleReady\n"), "");
    KRV::PopupDialog* offer = KRV::GameData::getInstance()->getTopDialog();
    ASSERT_NE(offer, nullptr);
    const int wines = AccountModel::inst().battleWine;
    ASSERT_GT(wines, 0);
    EXPECT_EQ(offer->getContent()->getString(),
              vu::formatText(vu::text("QUEST", "NOT_ENOUGH_BATTLE_STAMINA"), wines));
    harness_->tapNode(offer->getButton(1));
    harness_->runFrames(20);
    EXPECT_TRUE(harness_->requestSent("/vobrkdnn11/vobrkstamina/stamina_battleWine"));
    EXPECT_EQ(AccountModel::inst().battleWine, wines - 1);
    const AccountModel& account = AccountModel::inst();
    EXPECT_EQ(account.battleGauge, account.maxBattleGauge);
    EXPECT_TRUE(
        krvtest::showsText(ready(), vu::format("%d / %d", account.maxBattleGauge, account.maxBattleGauge)));
    EXPECT_GT(ready()->getJoining(), 0) << "the filled gauge seats the party again";
    EXPECT_EQ(ready()->getExcluded(), 0);
}

}  // namespace
