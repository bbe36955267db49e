/*
 * Plays the same scripted battle twice from one seed and compares the text snapshots taken along
 * the way. A run seeds the generator, opens the battle, walks in and then plays four turns, with
 * one snapshot after the walk and one after each turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/ZR_Math.h"
#include "tests/Classes/battle/clear/OpenBattleFixture.h"

namespace KRV {
namespace {

using battletest::card;

// The same seed gives the same battle: the walk in, the first fill and several turns of clears,
// falls and refills, frame by frame.
class SeededRunReplayTest : public battletest::OpenBattleFixture {
  protected:
    std::vector<std::string> playRun(std::uint64_t seed) {
        data->questParty = {
            {0, card(11, 100, 1000, 1)}, {1, card(12, 100, 1000, 2)}, {2, card(13, 90, 900, 3)}};
        // Seeded before open(), so that whatever the battle draws from this generator while
        // opening also repeats.
        ZR_ENGINE::ZR_Math::setState(seed);
        std::vector<std::string> record;
        // A battle that fails to open gives an empty record, which the size check in the test
        // catches.
        if (!open()) return record;
        battle->moveField();
        seconds(3.2f);
        record.push_back(snapshot());
        for (int turn = 0; turn < 4; ++turn) {
            battle->setState(ScenePuzzle::STATE_PLAYER_TURN);
            chain({{0, 0}, {0, 1}, {0, 2}});
            battle->clearSelectedBlock();
            seconds(1.5f);
            record.push_back(snapshot());
            // Clears the combo so that the next turn does not count on from this one.
            ScenePuzzle::curCombo = -1;
        }
        return record;
    }

    // Writes the cells of board 0 column by column: an advanced block of type 2 reads "2+,", an
    // empty cell "_,".
    std::string snapshot() const {
        std::string text = "combo " + std::to_string(ScenePuzzle::curCombo) + " blocks " +
                           std::to_string(battle->turnBlocks()) + " hp " + std::to_string(battle->partyHP()) +
                           ":";
        for (const auto& column : battle->board()[0])
            for (const Block* block : column)
                text +=
                    block ? std::to_string(block->blockType) + (block->isAdvanced ? "+" : "") + "," : "_,";
        return text;
    }
};

TEST_F(SeededRunReplayTest, TwoRunsFromOneSeedMatchFrameForFrame) {
    const std::vector<std::string> first = playRun(20260101);
    // One snapshot after the walk and four after the turns.
    ASSERT_EQ(first.size(), 5u);
    // Rebuilds the fixture by hand, so the second run does not start from the first one's battle.
    TearDown();
    SetUp();
    const std::vector<std::string> second = playRun(20260101);
    EXPECT_EQ(first, second);
    // Every turn refilled the board in full.
    for (const std::string& state : first) EXPECT_EQ(state.find("_,"), std::string::npos) << state;
}

}  // namespace
}  // namespace KRV
