/*
 * Checks what the battle screen shows around the board: life bars and their numbers, the area
 * counter, the visiting friend, field effects, card set titles and the field's layers. SetUp()
 * installs a data source whose quest field and friend request a test can change, so such settings
 * must be made before open() builds the screen. Tests then call the battle's methods directly or
 * walk the field with moveField() and walkFrames(), and read the nodes back through accessors,
 * names or z-order. A second fixture adds picture sheets for the tests that need real field layers
 * and a leader card.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Engine/SpriteManager.h"
#include "battle/ScenePuzzle.h"
#include "data/model/QuestInfoModel.h"
#include "data/model/SetEffectList.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/effects/Camera2D.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/UserDefault.h"
#include "tests/Classes/Engine/SdtWriter.h"
#include "tests/Classes/battle/clear/OpenBattleFixture.h"

namespace KRV {
namespace {

using battletest::card;

// The fixture's source with the quest field and the friend request a test chooses.
class HudDataSource : public battletest::FakeDataSource {
  public:
    // Field 3 has no effect in a quest, so tests that do not care about effects get none.
    int background = 3;
    bool friendRequest = false;
    // Ignores the stage it is asked about, so the whole battle sees the one field the test chose.
    int stageBackground(int) const override { return background; }
    bool questFriendRequest() const override { return friendRequest; }
};

class ScenePuzzleHudTest : public battletest::OpenBattleFixture {
  protected:
    void SetUp() override {
        OpenBattleFixture::SetUp();
        auto source = std::make_unique<HudDataSource>();
        // Both pointers are taken before the source is moved away. They name the same object: hud
        // reaches the settings added here, and data is redirected so that tests fill this source
        // and not the one the base fixture put in place.
        hud = source.get();
        data = source.get();
        PuzzleDataSource::setCurrent(std::move(source));
        addCharMap("number_4.png");
        // Two cards of 1000 life each make the pool of 2000 that the party tests count from.
        data->questParty = {{0, card(11, 100, 1000, 1)}, {1, card(12, 100, 1000, 2)}};
    }

    static void walkFrames(float time) {
        // Adding a half rounds to the nearest frame, so 3.1 s gives 186 frames even if the float
        // product falls just below 186. Plain truncation could lose one.
        for (int i = 0; i < static_cast<int>(time * 60 + 0.5f); ++i)
            g2d::Director::getInstance()->mainLoop(1.0f / 60);
    }

    // A missing label gives a text that matches no expected number, so the check fails readably
    // instead of reading through a null pointer.
    std::string shownPool(bool opponent) const {
        g2d::LabelAtlas* label = battle->poolLabel(opponent);
        return label ? label->getString() : "<no label>";
    }

    // Looks at direct children only; a node of that name deeper in the tree is not counted.
    int childrenNamed(const std::string& name) const {
        int count = 0;
        for (g2d::Node* child : battle->getChildren())
            if (child->getName() == name) ++count;
        return count;
    }

    // Writes a small particle file and the picture it names. The test for the missing file leaves
    // this call out and uses the same field.
    void writeBatEyeFile() const {
        g2d::testing::writeSolidPng(folder, "spark.png", 4, 4);
        folder.write("bateye.plist",
                     "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                     "<key>maxParticles</key><real>20</real><key>particleLifespan</key><real>1</real>"
                     "<key>duration</key><real>-1</real>"
                     "<key>textureFileName</key><string>spark.png</string></dict></plist>");
    }

    HudDataSource* hud = nullptr;
};

TEST_F(ScenePuzzleHudTest, ThePartyBarAndNumberFollowABlowAndAHeal) {
    ASSERT_NE(open(), nullptr);
    // A reference, so the later checks see the bar as it is after each blow or heal.
    const ScenePuzzle::PoolBar& bar = battle->partyBar();
    ASSERT_TRUE(bar.normalFill && bar.lowFill && bar.trailFill && bar.flashFill);
    EXPECT_EQ(shownPool(false), "2000/2000");
    EXPECT_EQ(battle->poolLabel(true), nullptr);  // only a player-against-player battle has a second pool
    ASSERT_NE(battle->damageFlash(), nullptr);
    EXPECT_FALSE(battle->damageFlash()->isVisible());

    // 2000 - 1500 = 500, a quarter of the pool, which is low enough for the low fill to take the
    // place of the normal one.
    battle->damageParty(1500);
    EXPECT_EQ(shownPool(false), "500/2000");
    EXPECT_TRUE(bar.lowFill->isVisible());
    EXPECT_FALSE(bar.normalFill->isVisible());
    EXPECT_FLOAT_EQ(bar.lowFill->getScaleX(), 0.25f);
    EXPECT_TRUE(battle->damageFlash()->isVisible());
    // The trailing fill is checked only after 0.6 s because it follows the blow gradually. The
    // damage flash has faded by then too, though its node is not removed.
    seconds(0.6f);
    EXPECT_FLOAT_EQ(bar.trailFill->getScaleX(), 0.25f);  // the trailing fill has caught up
    EXPECT_EQ(battle->damageFlash()->getOpacity(), 0);

    // 500 + 1000 = 1500, three quarters of the pool, so the normal fill is shown again.
    battle->healParty(1000);
    EXPECT_EQ(shownPool(false), "1500/2000");
    EXPECT_TRUE(bar.normalFill->isVisible());
    EXPECT_FALSE(bar.lowFill->isVisible());
    EXPECT_FLOAT_EQ(bar.normalFill->getScaleX(), 0.75f);
    EXPECT_TRUE(bar.flashFill->isVisible());
}

TEST_F(ScenePuzzleHudTest, APlayerAgainstPlayerBattleShowsBothPoolsAsPlainNumbers) {
    data->baseCards = {{21, BaseCardRecord{}}, {31, BaseCardRecord{}}};
    // In this mode the pools come out at one and a half times the card's life: 1000 gives 1500 and
    // 2000 gives 3000.
    data->myPvp = {{21, 100, 1000}};
    data->enemyPvp = {{31, 100, 2000}};
    ASSERT_NE(open(ScenePuzzle::MODE_PVP), nullptr);
    EXPECT_EQ(shownPool(false), "1500");
    EXPECT_EQ(shownPool(true), "3000");
    ASSERT_TRUE(battle->enemyBar().normalFill);
    EXPECT_TRUE(battle->enemyBar().normalFill->isFlipX());

    // 3000 - 2400 = 600, a fifth of the pool, so the low fill is at 0.2. The heal then gives 900,
    // and the player's own 1500 must stay as it was.
    battle->damageParty_E(2400);
    EXPECT_EQ(shownPool(true), "600");
    EXPECT_FLOAT_EQ(battle->enemyBar().lowFill->getScaleX(), 0.2f);
    battle->healParty_E(300);
    EXPECT_EQ(shownPool(true), "900");
    EXPECT_EQ(shownPool(false), "1500");
}

TEST_F(ScenePuzzleHudTest, TheAreaCounterShowsTheAreaReached) {
    data->areas = 3;
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(battle->areaNumberLabel(), nullptr);
    EXPECT_EQ(battle->areaNumberLabel()->getString(), "1");
    battle->moveField();
    // The walk ends within these 3.1 s. It leads to the first area, so the counter still shows 1.
    walkFrames(3.1f);
    EXPECT_EQ(battle->areaNumberLabel()->getString(), "1");
}

TEST_F(ScenePuzzleHudTest, TheFriendWaitsOffTheFieldComesInWithTheWalkAndLeavesAtTheFarewell) {
    // Must be set before open(), since the friend's nodes are built or left out there.
    hud->friendRequest = true;
    QuestInfoModel::inst().assistingFriend.nick = "Ally";
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(battle->friendCard(), nullptr);
    ASSERT_NE(battle->friendCardShadow(), nullptr);
    // One screen width of 320 to the right of x = 160, the place the friend takes after the walk.
    EXPECT_EQ(battle->friendCard()->getPosition(), g2d::Vec2(480, 320));

    battle->moveField();
    walkFrames(3.1f);
    // The friend's dialog, not the first area, comes next and holds the battle until the farewell.
    ASSERT_NE(battle->dialogRoot(), nullptr);
    EXPECT_NE(battle->getState(), ScenePuzzle::STATE_WALK);
    seconds(0.6f);
    // The cast gives both entries one pointer type, which the braced list needs for its type to be
    // deduced.
    for (g2d::Node* picture : {battle->friendCard(), static_cast<g2d::Node*>(battle->friendCardShadow())}) {
        EXPECT_EQ(picture->getPosition(), g2d::Vec2(160, 320));
        EXPECT_EQ(picture->getOpacity(), 255);
    }
    // Saying goodbye closes the dialog and sets the field moving again, so the walk to the first
    // area begins here. The friend's nodes remain and are merely made transparent.
    battle->cbGoodByeFriend();
    EXPECT_EQ(battle->dialogRoot(), nullptr);
    EXPECT_TRUE(battle->isFieldMoving());
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_WALK);
    EXPECT_EQ(battle->friendCard()->getOpacity(), 0);
    EXPECT_EQ(battle->friendCardShadow()->getOpacity(), 0);
}

TEST_F(ScenePuzzleHudTest, WithoutAFriendRequestNoFriendIsBuilt) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(battle->friendCard(), nullptr);
    EXPECT_EQ(battle->friendCardShadow(), nullptr);
}

TEST_F(ScenePuzzleHudTest, FieldEffectsBelongToTheQuestFieldsThatNameThem) {
    struct Case {
        int mode;
        int background;
        int effect;
    };
    // Fields 1 and 2 have an effect in quest mode. The last two rows use the same fields in other
    // modes to show that the mode decides as well.
    const Case cases[] = {
        {ScenePuzzle::MODE_QUEST, 0, ScenePuzzle::FIELD_EFFECT_NONE},
        {ScenePuzzle::MODE_QUEST, 1, ScenePuzzle::FIELD_EFFECT_FIREFLY},
        {ScenePuzzle::MODE_QUEST, 2, ScenePuzzle::FIELD_EFFECT_BAT_EYE},
        {ScenePuzzle::MODE_QUEST, 3, ScenePuzzle::FIELD_EFFECT_NONE},
        {ScenePuzzle::MODE_DEVIL, 1, ScenePuzzle::FIELD_EFFECT_NONE},
        {ScenePuzzle::MODE_DAILY, 2, ScenePuzzle::FIELD_EFFECT_NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScenePuzzle::fieldEffectFor(c.mode, c.background), c.effect)
            << c.mode << "/" << c.background;
    // Seen through the ground camera the six-fold stretched front layer keeps a little over its height.
    const float shown = 6 * g2d::Camera2D::tiltFactor(ScenePuzzle::groundTiltDegrees());
    EXPECT_GT(shown, 1.0f);
    EXPECT_LT(shown, 2.0f);
}

TEST_F(ScenePuzzleHudTest, AFireflyFieldGetsItsSwarm) {
    hud->background = 1;
    g2d::UserDefault::getInstance()->setIntegerForKey("DUNGEON", 4);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(childrenNamed(ScenePuzzle::kFieldEffectName), 1);
}

TEST_F(ScenePuzzleHudTest, ABatEyeFieldShowsItsEyesFromTheParticleFile) {
    hud->background = 2;
    // The file has to be there before open(), which is when the effect is built.
    writeBatEyeFile();
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(childrenNamed(ScenePuzzle::kFieldEffectName), 1);
    EXPECT_EQ(battle->getChildByName(ScenePuzzle::kFieldEffectName)->getPosition(), g2d::Vec2(160, 480 - 45));
}

TEST_F(ScenePuzzleHudTest, AMissingParticleFileLeavesTheFieldRunning) {
    hud->background = 2;
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(childrenNamed(ScenePuzzle::kFieldEffectName), 0);
    // The effect is simply left out, and the walk still has to end in the arrival state.
    battle->moveField();
    walkFrames(3.1f);
    EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_ARRIVAL);
}

TEST_F(ScenePuzzleHudTest, TheFirstArrivalNamesTheCardSetsOfTheModeForTwoSeconds) {
    SetEffect first;
    first.key = 3;
    SetEffect second;
    second.key = 8;
    // The two lists differ in length on purpose: two bars below show that a quest reads the quest
    // list, as the battle list would give one.
    SetEffectList::inst().quest = {first, second};
    SetEffectList::inst().battle = {first};
    ASSERT_NE(open(), nullptr);
    battle->moveField();
    walkFrames(3.1f);
    EXPECT_EQ(childrenNamed(ScenePuzzle::kCardSetTitleName), 1);
    EXPECT_EQ(childrenNamed(ScenePuzzle::kCardSetBarName), 2);
    // Waits a second longer than the titles are meant to stay, so the check does not depend on the
    // exact moment they go.
    seconds(3.0f);
    EXPECT_EQ(childrenNamed(ScenePuzzle::kCardSetTitleName), 0);
    EXPECT_EQ(childrenNamed(ScenePuzzle::kCardSetBarName), 0);
}

TEST_F(ScenePuzzleHudTest, TheDevilsCastleNamesNoCardSets) {
    SetEffect set;
    set.key = 3;
    SetEffectList::inst().quest = {set};
    ASSERT_NE(open(ScenePuzzle::MODE_DEVIL), nullptr);
    // Called directly, without a walk, with the quest list filled. No title may appear, so the
    // mode itself must hold it back.
    battle->displayCardSet();
    EXPECT_EQ(childrenNamed(ScenePuzzle::kCardSetTitleName), 0);
    EXPECT_EQ(childrenNamed(ScenePuzzle::kCardSetBarName), 0);
}

// Sheets 1 and 2 hold one picture in four modules; frame 4 lays them as the four layers of a field
// (the fixture's quest field) and is also the friend's leader card.
class ScenePuzzleHudSheetTest : public ScenePuzzleHudTest {
  protected:
    void SetUp() override {
        ScenePuzzleHudTest::SetUp();
        g2d::testing::writeSolidPng(folder, "field.png", 64, 16);
        const SdtWriter sheet = SdtWriter::fourModuleFrame("field.png");
        folder.write("map.sdt", std::string(sheet.bytes().begin(), sheet.bytes().end()));
        // Sheets are numbered in the order they are set, so ui.sdt has to come first for the two
        // map sheets to become 1 and 2.
        for (const char* name : {"ui.sdt", "map.sdt", "map.sdt"}) SpriteManager::instance()->setSprite(name);
    }
    // Finds a layer by its z-order, which is the layer number plus 2: layer 0 is at 2 and the
    // front layer 3 at 5. Any other direct child at the same z-order would be returned too.
    std::vector<g2d::Node*> fieldLayer(int layer) const {
        std::vector<g2d::Node*> found;
        for (g2d::Node* child : battle->getChildren())
            if (child->getZOrder() == layer + 2) found.push_back(child);
        return found;
    }
};

TEST_F(ScenePuzzleHudSheetTest, TheFrontLayerLiesFlatAsAGroundAndTheOthersStandUpright) {
    ASSERT_NE(open(), nullptr);
    const std::vector<g2d::Node*> ground = fieldLayer(3);
    // The front layer consists of two halves, and both must be tilted alike.
    ASSERT_EQ(ground.size(), 2u);
    const float tilt = g2d::Camera2D::tiltFactor(ScenePuzzle::groundTiltDegrees());
    for (const g2d::Node* half : ground) {
        // The unturned scale is the plain sixfold stretch. The node's own scale is that stretch
        // times the tilt factor, so the flattening is already part of getScaleY().
        EXPECT_FLOAT_EQ(g2d::Camera2D::unturnedScaleOf(half).y, 6.0f);
        EXPECT_FLOAT_EQ(half->getScaleY(), 6.0f * tilt);
    }
    for (const g2d::Node* back : fieldLayer(0)) EXPECT_FLOAT_EQ(back->getScaleY(), 1.0f);
}

TEST_F(ScenePuzzleHudSheetTest, TheFriendsLeaderCardShowsMirroredAndFadesInWithItsHolder) {
    hud->friendRequest = true;
    // Frame 4 is the four-module picture written in SetUp(), so the card must be built from four
    // parts.
    QuestInfoModel::inst().assistingFriend.slot[0] = 4;
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(battle->friendCard(), nullptr);
    ASSERT_EQ(battle->friendCard()->getChildrenCount(), 4u);
    // Called directly instead of walking the field, so the part can be read before the fade has
    // begun.
    battle->tickMoveEndField();
    g2d::Node* part = battle->friendCard()->getChildren()[0];
    // The displayed opacity takes the holder's into account, so it shows that fading the holder
    // reaches its parts.
    EXPECT_EQ(part->getDisplayedOpacity(), 0);
    seconds(0.6f);
    EXPECT_EQ(part->getDisplayedOpacity(), 255);
}

}  // namespace
}  // namespace KRV
