// The growth screens in the running game against the demo world: an enhancement from the chosen
// cards to the rebuilt card, and the growth tables fetched once a run.
#include "data/model/AccountModel.h"
#include "data/model/CardListModel.h"
#include "frame/GameData.h"
#include "host/server/DemoWorld.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/cards/SceneComposition.h"
#include "scenes/cards/SceneEnhance.h"
#include "scenes/cards/SceneInvolve.h"
#include "tests/Classes/frame/card_popups/CardPopupsFixture.h"
#include "ui/GxLabelNumber.h"

namespace growthroad {
namespace {

using cardpopups::CardPopupsTest;
using cardpopups::fusionPath;
using KRV::SceneEnhance;

// Sets the demo world's state beside the client's models, so that a test can check a growth call
// on both sides: what the server stored and what the game then shows.
class GrowthEndToEnd : public CardPopupsTest {
  protected:
    // The pointer leads into the demo world's own card list and outlives the callback, so read it
    // before anything changes that list. The scan goes on after a match, so the last one wins. No
    // match gives null, which the test takes as a card used up.
    const Json::Value* worldCard(const std::string& key) {
        const Json::Value* found = nullptr;
        game().server().withWorld([&](krvserver::DemoWorld& demo) {
            for (const Json::Value& card : demo.state().cards["cardList"])
                if (card["key"].asString() == key || card["cardKey"].asString() == key) found = &card;
        });
        return found;
    }
    // Copies the amount out, so unlike the pointer from worldCard it stays good when the world
    // changes later.
    int worldMoney() {
        int money = 0;
        game().server().withWorld(
            [&](krvserver::DemoWorld& demo) { money = demo.state().profile["money"].asInt(); });
        return money;
    }
    // The key-search event may greet a growth screen with a found key.
    void closeDialogs() {
        // Asks for the top dialog again after each tap, so stacked dialogs go one by one. The loop
        // ends only when none is left and relies on button 1 closing the dialog; the three frames
        // give it time to leave.
        while (KRV::PopupDialog* dialog = KRV::GameData::getInstance()->getTopDialog()) {
            game().tapNode(dialog->getButton(1));
            game().runFrames(3);
        }
    }
    // Searches depth first: a child is tested before its own descendants, and the first match
    // wins. The starting node itself is not tested.
    static const g2d::Node* named(const g2d::Node* node, const std::string& name) {
        for (const g2d::Node* child : node->getChildren()) {
            if (child->getName() == name) return child;
            if (const g2d::Node* inner = named(child, name)) return inner;
        }
        return nullptr;
    }
};

TEST_F(GrowthEndToEnd, AnEnhancementSendsTheChosenMaterialsAndShowsTheRebuiltCard) {
    // c0006 is a level-1 troop; c0007 and c0008 give 200 and 50 over a need of 100 at level 1.
    SceneEnhance::mainCardKey = "c0006";
    // The scene factory takes no arguments, so the selection goes in through statics that must be
    // set before the screen is shown. An empty string is a free slot; the one between the two
    // materials is there to test the numbering in the request.
    SceneEnhance::subCardKey = {"c0007", "", "c0008", "", "", "", "", ""};
    SceneEnhance::saveSelectedCards = true;
    g2d::UserDefault::getInstance()->setBoolForKey(SceneEnhance::kFirstEnhanceKey, true);
    SceneEnhance* screen = show<SceneEnhance>(SceneEnhance::scene());
    ASSERT_NE(screen, nullptr);
    closeDialogs();
    const KRV::Card* main = card("c0006");
    ASSERT_NE(main, nullptr);
    // Kept as a number because the card is rebuilt later and looked up anew, and the result has to
    // show the old attack beside the new one.
    const int atkBefore = main->totalATK;
    // The cost is the sum of the materials' own prices; the main card adds nothing.
    EXPECT_EQ(screen->getCostNumber()->getNumber(),
              card("c0007")->enhancePrice + card("c0008")->enhancePrice);
    EXPECT_EQ(screen->getGoldLabel()->getString(), KRV::GameData::insertCommaK(worldMoney()));
    const int moneyBefore = worldMoney();

    press(screen->getStartButton());
    // Wait for the answer before reading the request, the world or the models, as all of them
    // change with this call.
    ASSERT_TRUE(answered(fusionPath("fusion_card")));
    const auto sent = game().server().requestsTo(fusionPath("fusion_card"));
    ASSERT_EQ(sent.size(), 1u);
    // The free slot between them leaves no gap in the numbering.
    EXPECT_NE(sent[0].body.find("goanftlfgdj_mainCardKey=c0006&goanftlfgdj_subCardKey1=c0007"
                                "&goanftlfgdj_subCardKey2=c0008"),
              std::string::npos);
    EXPECT_EQ(sent[0].body.find("goanftlfgdj_subCardKey3"), std::string::npos);

    const Json::Value* grown = worldCard("c0006");
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ((*grown)["level"].asInt(), 2);
    // The materials give 200 + 50 = 250; level 1 takes 100 of it, which leaves 150 at level 2.
    EXPECT_EQ((*grown)["exp"].asInt(), 150);
    for (const char* gone : {"c0007", "c0008"}) {
        EXPECT_EQ(worldCard(gone), nullptr) << gone;
        EXPECT_EQ(CardListModel::inst().cards.count(gone), 0u) << gone;
    }
    // The world must charge exactly the cost the screen worked out, and the client's own money
    // must follow.
    EXPECT_EQ(worldMoney(), moneyBefore - screen->getCost());
    EXPECT_EQ(AccountModel::inst().money, worldMoney());

    // The temple plays; the card is rebuilt at the sixth face switch and the result counts the level up.
    ASSERT_TRUE(game().runUntil([&] { return screen->getStatBar() != nullptr; }, 600));
    EXPECT_EQ(screen->getShownLevel(), 2);
    ASSERT_NE(screen->getLevelUpLabel(), nullptr);
    EXPECT_EQ(screen->getLevelUpLabel()->getString(), text("ENHANCE", "LEVEL_UP"));
    // This rise shows the level-up label alone; the label for the highest level stays null.
    EXPECT_EQ(screen->getMaxLevelLabel(), nullptr);
    const KRV::Card* rebuilt = card("c0006");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->level, 2);
    // The cast gives null both for a missing name and for a node of another type, so the asserts
    // below cover either case.
    const auto* before = dynamic_cast<const g2d::LabelAtlas*>(named(screen->getStatBar(), "atkBefore"));
    const auto* after = dynamic_cast<const g2d::LabelAtlas*>(named(screen->getStatBar(), "atkAfter"));
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(before->getString(), std::to_string(atkBefore));
    EXPECT_EQ(after->getString(), std::to_string(rebuilt->totalATK));

    // A touch closes it to an empty screen; the gold shown is the world's.
    game().tapNode(screen);
    game().runFrames(3);
    // The new screen has the same class as the old one, so only the pointers tell them apart. The
    // old pointer is compared and no longer read, since its scene has been replaced.
    auto* again = dynamic_cast<SceneEnhance*>(game().runningScreen());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, screen);
    EXPECT_TRUE(SceneEnhance::mainCardKey.empty());
    EXPECT_EQ(again->getGoldLabel()->getString(), KRV::GameData::insertCommaK(worldMoney()));
}

TEST_F(GrowthEndToEnd, TheLimitBreakAndCompositionTablesAreFetchedOnceARun) {
    KRV::SceneInvolve::inxMenu = 1;
    // With one request expected in all, the wait on the second visit is met by the first visit's
    // answer. The count after the loop is what would show a second fetch.
    for (int visit = 0; visit < 2; ++visit) {
        show<KRV::SceneInvolve>(KRV::SceneInvolve::scene());
        ASSERT_TRUE(answered(fusionPath("fusion_getSuperEvolveTable")));
        game().runFrames(3);
        closeDialogs();
    }
    EXPECT_EQ(game().server().requestsTo(fusionPath("fusion_getSuperEvolveTable")).size(), 1u);
    EXPECT_TRUE(KRV::SceneInvolve::isBeyondTable);
    // The stones shown are the world's.
    auto* involve = dynamic_cast<KRV::SceneInvolve*>(game().runningScreen());
    ASSERT_NE(involve, nullptr);
    Json::Value stones;
    game().server().withWorld([&](krvserver::DemoWorld& demo) { stones = demo.state().profile["mixStone"]; });
    // The names follow the order of the screen's stone counts, so index 0 is compared with red and
    // index 3 with yellow. Reordering one side means reordering the other.
    const char* colours[] = {"red", "blue", "green", "yellow"};
    for (int colour = 0; colour < 4; ++colour) {
        const g2d::Node* count = involve->getStoneCounts()[static_cast<std::size_t>(colour)];
        ASSERT_NE(count, nullptr);
        const auto* owned = dynamic_cast<const KRV::GxLabelNumber*>(count->getChildByName("owned"));
        ASSERT_NE(owned, nullptr);
        EXPECT_EQ(owned->getNumber(), stones[colours[colour]].asInt()) << colours[colour];
    }
    // The same two visits for the other table: each opens a new screen, yet the request count must
    // stay at one.
    for (int visit = 0; visit < 2; ++visit) {
        auto* screen = show<KRV::SceneComposition>(KRV::SceneComposition::scene());
        ASSERT_TRUE(answered(fusionPath("fusion_getmixtable")));
        ASSERT_NE(screen, nullptr);
        game().runFrames(2);
        // Without both cards nothing costs and the stones stay put.
        EXPECT_EQ(screen->getCost(), 0);
        ASSERT_NE(screen->getPlusButton(), nullptr);
        EXPECT_FALSE(screen->getPlusButton()->getOnOff());
    }
    EXPECT_EQ(game().server().requestsTo(fusionPath("fusion_getmixtable")).size(), 1u);
}

}  // namespace
}  // namespace growthroad
