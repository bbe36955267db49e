// The steps of the loop around an area: its banner when it is reached, the arrival's checks (ready
// skills, boss meetings, the healer notice), the judgement at its end, the combo tutorial's hold on
// the first turn and the pause button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/Classes/battle/clear/OpenBattleFixture.h"

namespace KRV {
namespace {

using battletest::card;
using battletest::monster;

class ScenePuzzleAreaStepsTest : public battletest::OpenBattleFixture {
  protected:
    void SetUp() override {
        OpenBattleFixture::SetUp();
        addCharMap("number_4.png");
        g2d::UserDefault::getInstance()->setBoolForKey("combo_tuto", false);
        data->questParty = {{0, card(11, 100, 1000, 1)}, {1, card(12, 100, 1000, 2)}};
    }

    // State 22 acts on its 30th tick: the area counts on and, short of the last, the next walk starts.
    void clearArea() {
        battle->setState(ScenePuzzle::STATE_AREA_CLEARED);
        const int before = battle->areaIndex();
        for (int tick = 0; tick < 40 && battle->areaIndex() == before; ++tick) battle->timerPerformed();
        battle->unschedule("ScenePuzzle::tickMoveEndField");
    }

    static std::string counterOf(const g2d::Layer* banner) {
        const auto* counter = dynamic_cast<const g2d::LabelAtlas*>(
            banner ? banner->getChildByTag(ScenePuzzle::kBannerAreaTag) : nullptr);
        return counter ? counter->getString() : "";
    }

    static g2d::Node* bannerText(g2d::Layer* banner) {
        const std::vector<g2d::Node*> found = battletest::named(banner, ScenePuzzle::kBannerTextName);
        return found.empty() ? nullptr : found.front();
    }

    // The banner rests at the top centre for `stay` seconds after its 0.5 s slide, then leaves right.
    void expectStay(g2d::Layer* banner, float stay) {
        const g2d::Vec2 rest(160, 480 - 100);
        EXPECT_FLOAT_EQ(banner->getPositionX(), rest.x - 320);
        seconds(0.5f + stay - 0.1f);
        EXPECT_EQ(banner->getPosition(), rest);
        seconds(0.3f);
        EXPECT_GT(banner->getPositionX(), rest.x);
    }
};

TEST_F(ScenePuzzleAreaStepsTest, EachAreasBannerCountsTheAreaReachedAndStaysItsOwnTime) {
    struct Row {
        const char* name;
        int mode;
        float openingStay;
        bool textOnPlate;  // the dungeon's text stands on its plate, the castle's beside it
    };
    for (const Row& row : {Row{"quest", ScenePuzzle::MODE_QUEST, 1.5f, false},
                           Row{"devil's castle", ScenePuzzle::MODE_DEVIL, 4.0f, false},
                           Row{"daily dungeon", ScenePuzzle::MODE_DAILY, 1.5f, true}}) {
        SCOPED_TRACE(row.name);
        data->areas = 6;
        ScenePuzzle::enemyCardID.fill(501);
        ASSERT_NE(open(row.mode), nullptr);
        g2d::Layer* opening = battle->stageBanner();
        EXPECT_EQ(counterOf(opening), "1/6");
        expectStay(opening, row.openingStay);
        for (int area = 2; area <= 6; ++area) {
            SCOPED_TRACE(area);
            clearArea();
            ASSERT_EQ(battle->areaIndex(), area - 1);
            EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_WALK);
            g2d::Layer* banner = battle->stageBanner();
            ASSERT_NE(banner, opening);
            EXPECT_EQ(banner->getParent(), battle);
            EXPECT_EQ(banner->getZOrder(), 17);
            EXPECT_EQ(counterOf(banner), std::to_string(area) + "/6");
            ASSERT_NE(battle->areaNumberLabel(), nullptr);
            EXPECT_EQ(battle->areaNumberLabel()->getString(), std::to_string(area));
            g2d::Node* text = bannerText(banner);
            if (row.mode == ScenePuzzle::MODE_QUEST) {
                EXPECT_EQ(text, nullptr);
            } else {
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->getParent() == banner, !row.textOnPlate);
                if (!row.textOnPlate) {
                    EXPECT_EQ(text->getPosition(), g2d::Vec2(0, 20));
                }
            }
            expectStay(banner, 1.5f);
        }
        // The last area's end is the victory, without a banner.
        g2d::Layer* last = battle->stageBanner();
        clearArea();
        EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_VICTORY);
        EXPECT_EQ(battle->stageBanner(), last);
    }
}

}  // namespace
}  // namespace KRV
