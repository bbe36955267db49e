// The reward reveal and the bonus roulette in the desktop host with the sample content: a grant goes
// through the game's reward parser as a granting reply would, each reward is revealed in turn by the
// player's touches, and the roulette the grant carried is pulled by a drag on its lever.
#include <json/json.h>

#include "data/BaseCard.h"
#include "data/model/AccountModel.h"
#include "data/model/SpinOfWheelModel.h"
#include "frame/GameData.h"
#include "net/RewardObject.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/battle/SceneLandMap.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/battle/SceneRoulette.h"
#include "tests/Classes/battle/e2e/EndToEndBattle.h"
#include "tests/support/NodeTexts.h"
#include "ui/Button.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"

namespace krvtest::e2e {
namespace {

using krvtest::nodeNamed;

std::string shownText(g2d::Node* screen, const std::string& name) {
    return krvtest::shownTextOf(screen, name);
}

// A design point of the 320-point-wide screen as the phone's 640 x 960 touch, origin top left.
g2d::Point screenPixels(const g2d::Point& design) {
    return g2d::Point(design.x * 2, (480 - design.y) * 2);
}

class RewardEndToEndTest : public EndToEndBattleTest {
  protected:
    KRV::SceneReward* reward() { return dynamic_cast<KRV::SceneReward*>(game().runningScreen()); }
    // The running reveal once it is done, its entry gone.
    bool revealDone() {
        return game().runUntil(
            [this] { return reward() && reward()->state() == KRV::SceneReward::kStateDone; }, 240);
    }
};

TEST_F(RewardEndToEndTest, AGrantIsRevealedInOrderAndItsSpinPlaysOnTheMachine) {
    if (contentDir().empty()) GTEST_SKIP() << "sample content not generated";
    reachHomeScreen();
    AccountModel& account = AccountModel::inst();
    const int gold = account.money;
    const int wine = account.wine;
    Json::Value grant;
    Json::Reader().parse(R"({"card": {"key": "e2e-card", "cardId": 13, "level": 1, "atk": 230, "hp": 560,
                                       "force": 6},
                             "money": 500, "wine": 2, "gem": {"count": 5, "total": 777},
                             "slotMachine": {"number": 10, "gold": 500,
                                             "rewardList": [20000, 10000, 5000, 3000, 2000, 1000, 500]}})",
                         grant);
    getRewards(grant);
    SpinOfWheelModel::inst().parse(grant["slotMachine"]);
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneReward::scene());
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneReward>(10));

    // The card after its intro: its name and its values on the plates.
    const KRV::BaseCard* card = KRV::GameData::getInstance()->getBaseCard(13);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(revealDone());
    EXPECT_EQ(shownText(reward(), "name"), card->name);
    EXPECT_EQ(shownText(reward(), "atk"), "230");
    EXPECT_EQ(shownText(reward(), "hp"), "560");
    EXPECT_NE(nodeNamed(reward(), "figure"), nullptr);
    struct Counted {
        std::string caption;
        std::string amount;
    };
    const Counted counted[] = {{vu::text("REWARD", "GETGOLD"), "500"},
                               {vu::text("REWARD", "GETWINE"), "2"},
                               {vu::text("REWARD", "GETGEM"), "5"}};
    for (const Counted& next : counted) {
        game().tap(320, 300);
        ASSERT_TRUE(revealDone()) << next.caption;
        EXPECT_EQ(shownText(reward(), "name"), next.caption);
        EXPECT_EQ(shownText(reward(), "amount"), next.amount) << next.caption;
    }
    EXPECT_FALSE(KRV::SceneReward::isExist());
    EXPECT_EQ(account.money, gold + 500);
    EXPECT_EQ(account.wine, wine + 2);
    EXPECT_EQ(account.cash, 777);

    // The spin: the lever pulled past its travel by the player's finger, the reels, the prize.
    game().tap(320, 300);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneRoulette>(10));
    auto* machine = dynamic_cast<KRV::SceneRoulette*>(game().runningScreen());
    game().runFrames(20);
    const g2d::Point lever = screenPixels(nodeNamed(machine, "lever")->getPosition());
    game().host().touchDown(lever.x, lever.y);
    for (int step = 0; step <= 8; ++step) {
        game().host().touchMove(lever.x, lever.y + 20.0f * step);
        game().runFrames(1);
    }
    game().host().touchUp(lever.x, lever.y + 160);
    EXPECT_TRUE(machine->isSpinning());
    ASSERT_TRUE(game().runUntil([machine] { return nodeNamed(machine, "popup") != nullptr; }, 240));
    const auto reels = machine->stoppedSymbols();
    EXPECT_EQ(reels[0], 3);
    EXPECT_EQ(reels[1], 3);
    EXPECT_NE(reels[2], 3);
    auto* prize = dynamic_cast<g2d::Sprite*>(nodeNamed(machine, "prize"));
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->getDisplayFrame(),
              g2d::SpriteFrameCache::getInstance()->spriteFrameByName("roulette_item_7.png"));
    EXPECT_EQ(shownText(machine, "amount"), "X 500");
    game().tapNode(krvtest::buttonWithCaption(nodeNamed(machine, "popup"), vu::text("ROULETTE", "BTN_OK")));
    EXPECT_TRUE(game().runUntilScreen<KRV::SceneLandMap>(10));
}

}  // namespace
}  // namespace krvtest::e2e
