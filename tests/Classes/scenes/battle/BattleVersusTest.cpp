/*
 * Checks the versus screen shown before a player battle: the card flip and the hand-over to the
 * battle. Each case fills the two parties in the battle model, enters the scene and steps it by
 * frames, reading card tags, remaining covers and playing sounds at chosen moments. The moments
 * follow the scene's own timing at 30 frames a second, so a change to the animation lengths moves
 * them. The parties, the puzzle settings and the scene pointer are shared state that outlasts one
 * scene.
 */
#include <gtest/gtest.h>

#include "battle/ScenePuzzle.h"
#include "data/MasterTables.h"
#include "frame/GameData.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/system/FileUtils.h"
#include "scenes/battle/SceneBattleVersus.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "tests/Classes/scenes/battle/BattleLobbyFixture.h"

namespace battletest {
namespace {

using KRV::SceneBattleVersus;

// Prepares cards, frames, the flip sound and both players' names and levels, and adds counters
// that reduce the card rows to numbers a test can compare.
class BattleVersusTest : public BattleLobbyFixture {
  protected:
    void SetUp() override {
        BattleLobbyFixture::SetUp();
        Json::Value cards;
        Json::Reader().parse(R"({"CARDS": [{"CARD_ID": 1, "CLASS": 1, "C_TYPE": 1, "GRADE": 2},
                                           {"CARD_ID": 2, "CLASS": 1, "C_TYPE": 2, "GRADE": 3}]})",
                             cards);
        KRV::GameData::getInstance()->getMasterTables().loadCards(cards, "EN");
        addFrame("card_back.png", 120, 160);
        addFrame("battle_vs_bar.png", 320, 40);
        addFrame("battle_vs.png", 60, 40);
        // The sound is written to a temporary folder which then joins the search paths, so the
        // scene can find and play it.
        folder_.write(SceneBattleVersus::kFlipSound, "sound");
        g2d::FileUtils::getInstance()->addSearchPath(folder_.file(""), true);
        AccountModel::inst().level = 12;
        BattleModel::inst().enemyBattleInfo.nick = "Rival";
        BattleModel::inst().enemyBattleInfo.level = 31;
    }
    // Clears the party first, since the model still holds the one from the previous case.
    static void seat(std::vector<BattleAttack>& party, int count) {
        party.clear();
        for (int i = 0; i < count; ++i) {
            BattleAttack entry;
            entry.cardId = 2;
            party.push_back(entry);
        }
    }
    static int realCards(const std::array<g2d::Node*, SceneBattleVersus::kSlots>& cards) {
        int real = 0;
        for (const g2d::Node* card : cards) real += card && card->getTag() == SceneBattleVersus::kRealCardTag;
        return real;
    }
    // A cover counts as long as it hangs in the scene; one whose card has turned is detached from
    // its parent.
    static int coversLeft(const std::array<g2d::Node*, SceneBattleVersus::kSlots>& covers) {
        int left = 0;
        for (const g2d::Node* cover : covers) left += cover && cover->getParent() != nullptr;
        return left;
    }
    static int flipSounds() {
        int played = 0;
        for (const g2d::PlayingEffect& effect : g2d::AudioEngine::getInstance()->getPlayingEffects())
            played += effect.name == SceneBattleVersus::kFlipSound;
        return played;
    }
};

TEST_F(BattleVersusTest, RealCardsTurnFaceUpOnceAndEmptySlotsStayCovered) {
    struct Case {
        int mine;
        int theirs;
    };
    // 10 and 12 exceed the eight slots and 0 leaves a side empty, so both ends of the range are
    // covered.
    for (const Case c : {Case{3, 5}, Case{10, 8}, Case{0, 12}}) {
        seat(BattleModel::inst().myParty, c.mine);
        seat(BattleModel::inst().enemyParty, c.theirs);
        // Sounds still playing from the last pass would otherwise be counted in this one.
        g2d::AudioEngine::getInstance()->stopAllEffects();
        auto* versus = dynamic_cast<SceneBattleVersus*>(enter(SceneBattleVersus::scene()));
        ASSERT_NE(versus, nullptr);
        const int mine = std::min(c.mine, 8);
        const int theirs = std::min(c.theirs, 8);
        EXPECT_EQ(realCards(versus->getMyCards()), mine) << c.mine;
        EXPECT_EQ(realCards(versus->getEnemyCards()), theirs) << c.theirs;
        // Before the first flip all eight slots of each side are covered, empty ones included.
        EXPECT_EQ(coversLeft(versus->getMyCovers()), 8);
        EXPECT_EQ(coversLeft(versus->getEnemyCovers()), 8);
        EXPECT_TRUE(shows(versus, "Level12"));
        EXPECT_TRUE(shows(versus, "Level31"));
        EXPECT_TRUE(shows(versus, "Hero"));
        EXPECT_TRUE(shows(versus, "Rival"));
        EXPECT_EQ(flipSounds(), 0);

        frame(75);  // 2.5 s: past the last card settling (0.75 s + 7 x 0.1 s + 0.8 s)
        // The sound plays once for the whole turn, not per card, even when one side has no cards.
        EXPECT_EQ(flipSounds(), 1) << c.mine;
        EXPECT_EQ(versus->getFlipCount(), 1);
        // Empty slots keep their covers: with 3 cards, 5 remain.
        EXPECT_EQ(coversLeft(versus->getMyCovers()), 8 - mine) << c.mine;
        EXPECT_EQ(coversLeft(versus->getEnemyCovers()), 8 - theirs) << c.theirs;
        // A horizontal scale of 1 shows that the turn has finished and the card is not stuck
        // edge-on.
        for (int slot = 0; slot < mine; ++slot)
            EXPECT_FLOAT_EQ(versus->getMyCards()[static_cast<std::size_t>(slot)]->getScaleX(), 1);
        EXPECT_EQ(SceneBattleVersus::statiacSceneBattleVersus, versus);
    }
}

// The puzzle settings are filled with leftovers of a quest, and the scene has to clear them when
// the curtain has closed. Until then they stay untouched.
TEST_F(BattleVersusTest, TheCurtainStartsAPvpBattleWithNothingLeftFromTheLastOne) {
    seat(BattleModel::inst().myParty, 2);
    seat(BattleModel::inst().enemyParty, 2);
    KRV::ScenePuzzle::gameMode = KRV::ScenePuzzle::MODE_QUEST;
    KRV::ScenePuzzle::totalArea = 3;
    KRV::ScenePuzzle::enemyCardID[7] = 41;
    KRV::ScenePuzzle::itemType[1] = 2;
    KRV::ScenePuzzle::itemValue[1] = 500;
    KRV::SceneEyeCatch::mode = KRV::SceneEyeCatch::kModeChapter;
    enter(SceneBattleVersus::scene());
    frame(100);  // 3.3 s: the curtain is still closing
    EXPECT_EQ(runningName(), SceneBattleVersus::kName);
    EXPECT_EQ(KRV::ScenePuzzle::gameMode, KRV::ScenePuzzle::MODE_QUEST);

    // 108 frames are 3.6 s, enough for the curtain to close and the next scene to run.
    frame(8);
    EXPECT_EQ(runningName(), KRV::SceneEyeCatch::kName);
    EXPECT_EQ(KRV::SceneEyeCatch::mode, KRV::SceneEyeCatch::kModeLoading);
    EXPECT_EQ(KRV::ScenePuzzle::gameMode, KRV::ScenePuzzle::MODE_PVP);
    EXPECT_EQ(KRV::ScenePuzzle::totalArea, 1);
    // Entry 7 was set to 41 above; the loop covers the whole array, so no stale enemy is carried
    // into the battle.
    for (int id : KRV::ScenePuzzle::enemyCardID) EXPECT_EQ(id, 0);
    for (int type : KRV::ScenePuzzle::itemType) EXPECT_EQ(type, 0);
    for (int value : KRV::ScenePuzzle::itemValue) EXPECT_EQ(value, 0);
    // The page to go back to is the one before the versus screen, which leaves no entry of its own
    // on top.
    EXPECT_EQ(KRV::GameData::getInstance()->getPrevPage(false).name, "SceneMyPage");
    // The static pointer is reset with its scene, so later code cannot reach a scene that is gone.
    EXPECT_EQ(SceneBattleVersus::statiacSceneBattleVersus, nullptr);
}

}  // namespace
}  // namespace battletest
