// Gimmick stages played end to end: the game asks the demo server for the stage with the quest
// attack, the battle lays the stage's and the monsters' obstacles when the area opens, and a
// player's touches use the hammer, meet the holy water's blast and the devils' strike.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "EndToEndBattle.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/BoardCell.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/QuestInfoModel.h"
#include "host/server/FormBody.h"
#include "net/HttpRequest/HttpRequestQuest.h"
#include "net/HttpRequest/RequestBuilder.h"

namespace {

using KRV::Block;
using KRV::ScenePuzzle;

constexpr int kGimmickWorld = 1;
constexpr int kHolyHammerStage = 101;
constexpr int kDevilStage = 112;
constexpr int kFrameLimit = 3000;

struct Laid {
    int type;
    int status;
    int count;  // -1: any
};

// A board cell as its code names it.
std::pair<int, int> cell(int code) {
    return {code / 10 - 1, code % 10 - 1};
}

class GimmickStageEndToEndTest : public krvtest::e2e::EndToEndBattleTest {
  protected:
    // The quest screen's road: the attack request, its reply in the quest model, the inputs.
    void attackStage(int stageId, int stageIndex) {
        QuestInfoModel::inst().stageId = 0;
        HttpRequest::Quest::attack(LoginInfoModel::inst().key, kGimmickWorld, stageId, nullptr, nullptr);
        ASSERT_TRUE(game().runUntil([stageId] { return QuestInfoModel::inst().stageId == stageId; }, 120))
            << "no quest attack reply";
        fillQuestInputs(kGimmickWorld, stageIndex);
    }

    // The area opens: the board as it stood before its gimmicks, and the battle once they are laid.
    ScenePuzzle* openArea(std::vector<int>& before) {
        ScenePuzzle* battle = openBattle();
        if (!battle) return nullptr;
        // The stage's monsters are new to the collection: their cards are passed first.
        game().runUntil(
            [this, battle] {
                answerDialogs(battle);
                return battle->getState() == ScenePuzzle::STATE_AREA_LOCKS;
            },
            kFrameLimit);
        EXPECT_EQ(battle->getState(), ScenePuzzle::STATE_AREA_LOCKS);
        before = types(battle);
        game().runUntil(
            [this, battle] {
                answerDialogs(battle);
                return waitsForChain(battle);
            },
            kFrameLimit);
        EXPECT_TRUE(waitsForChain(battle));
        return battle;
    }

    static std::vector<int> types(const ScenePuzzle* battle) {
        std::vector<int> found;
        for (const auto& column : battle->board()[0])
            for (const Block* block : column) found.push_back(block ? block->blockType : -2);
        return found;
    }

    static Block* at(const ScenePuzzle* battle, int code) {
        const auto [column, row] = cell(code);
        return battle->board()[0][column][row];
    }

    // Every cell holds what the gimmicks laid there, and every other cell what it held before.
    void expectExactly(const ScenePuzzle* battle, const std::vector<int>& before,
                       const std::map<int, Laid>& laid) {
        for (int column = 0; column < KRV::BoardCell::kColumns; ++column)
            for (int row = 0; row < KRV::BoardCell::kRows; ++row) {
                if (!KRV::BoardCell::isOnBoard(column, row)) continue;
                const int code = (column + 1) * 10 + row + 1;
                const Block* block = battle->board()[0][column][row];
                ASSERT_NE(block, nullptr) << code;
                SCOPED_TRACE("cell " + std::to_string(code));
                EXPECT_FALSE(KRV::BattleSprite::isPlaceholder(block->sprBlock.get()));
                const auto found = laid.find(code);
                if (found == laid.end()) {
                    EXPECT_EQ(block->blockType, before[column * KRV::BoardCell::kRows + row]);
                    EXPECT_EQ(block->status, Block::STATUS_NONE);
                    continue;
                }
                const int type = found->second.type < 0 ? before[column * KRV::BoardCell::kRows + row]
                                                        : found->second.type;
                EXPECT_EQ(block->blockType, type);
                EXPECT_EQ(block->status, found->second.status);
                if (found->second.count >= 0) {
                    EXPECT_EQ(block->count, found->second.count);
                }
                if (found->second.status != Block::STATUS_NONE) {
                    ASSERT_TRUE(block->sprOverlay);
                    EXPECT_FALSE(KRV::BattleSprite::isPlaceholder(block->sprOverlay.get()));
                }
            }
    }

    void tapBlock(ScenePuzzle* battle, const Block* block) {
        const g2d::Vec2 point = onScreen(battle, block);
        game().host().touchDown(point.x, point.y);
        game().runFrames(1);
        game().host().touchUp(point.x, point.y);
        game().runFrames(1);
    }

    // One chain traced; then frames until the board waits again or the battle is over.
    bool playTurn(ScenePuzzle* battle, const std::function<void()>& watch = {}) {
        const std::vector<Block*> chain = findChain(battle);
        if (chain.empty()) return false;
        int frames = 0;
        trace(battle, chain, frames);
        game().runUntil(
            [&] {
                if (watch) watch();
                answerDialogs(battle);
                return battle->outcome() != ScenePuzzle::Outcome::None || waitsForChain(battle);
            },
            kFrameLimit);
        return waitsForChain(battle);
    }

    static Laid colourWith(int status, int count = -1) { return Laid{-1, status, count}; }
};

TEST_F(GimmickStageEndToEndTest, AStageFromTheQuestAttackLaysItsObstaclesAndTheHammerAndHolyWaterPlay) {
    reachHomeScreen();
    ASSERT_FALSE(HasFatalFailure());
    attackStage(kHolyHammerStage, 1);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<krvserver::RecordedRequest> sent =
        game().server().requestsTo(HttpRequest::apiPath("quest", "quest_attack"));
    ASSERT_EQ(sent.size(), 1u);
    const krvserver::FormBody form = krvserver::FormBody::parse(sent[0].body);
    EXPECT_EQ(form.getInt("goanftlfgdj_questId"), kHolyHammerStage);
    EXPECT_EQ(form.getInt("goanftlfgdj_worldId"), kGimmickWorld);
    EXPECT_EQ(form.get("loginKey"), LoginInfoModel::inst().key);

    std::vector<int> before;
    ScenePuzzle* battle = openArea(before);
    ASSERT_NE(battle, nullptr);
    // Monsters 1 to 4 (locks, ivy, a devil of five, holy water of five), then the stage's three.
    std::map<int, Laid> laid = {
        {15, {Block::TYPE_HOLYWATER, 0, 3}}, {51, {Block::TYPE_DEVIL, 0, 3}},
        {43, {Block::TYPE_HAMMER, 0, -1}},   {31, {Block::TYPE_DEVIL, 0, 5}},
        {55, {Block::TYPE_HOLYWATER, 0, 5}},
    };
    // A status takes only a plain colour or rainbow block.
    for (auto [code, status] :
         {std::pair{22, Block::STATUS_LOCK}, {62, Block::STATUS_LOCK}, {73, Block::STATUS_IVY}}) {
        const auto [column, row] = cell(code);
        if (Block::isColourOrRainbow(before[column * KRV::BoardCell::kRows + row]))
            laid[code] = colourWith(status);
    }
    expectExactly(battle, before, laid);
    ASSERT_FALSE(HasFatalFailure());

    // The hammer: its target's colour leaves the whole board and the enemies keep their turn.
    Block* hammer = at(battle, 43);
    tapBlock(battle, hammer);
    ASSERT_EQ(battle->getState(), ScenePuzzle::STATE_HAMMER);
    ASSERT_FALSE(battle->toolTargets().empty());
    Block* target = nullptr;
    for (Block* candidate : battle->toolTargets())
        if (Block::isColour(candidate->blockType)) target = candidate;
    ASSERT_NE(target, nullptr);
    const int colour = target->blockType;
    std::vector<std::int64_t> hpBefore;
    for (const KRV::Unit* enemy : ScenePuzzle::enemyUnit)
        if (enemy) hpBefore.push_back(enemy->hp);
    tapBlock(battle, target);
    EXPECT_TRUE(battle->toolTurn());
    for (const auto& column : battle->board()[0])
        for (const Block* block : column)
            if (block) {
                EXPECT_NE(block->blockType, colour);
            }

    // The clear's refill takes the holy waters off the floor; their blast follows in the same turn.
    int levelSeen = 0;
    bool blasted = false;
    ASSERT_TRUE(game().runUntil(
        [&] {
            levelSeen = std::max(levelSeen, battle->holyWaterLevel());
            if (levelSeen > 0 && battle->holyWaterLevel() == 0) blasted = true;
            answerDialogs(battle);
            return waitsForChain(battle) || battle->outcome() != ScenePuzzle::Outcome::None;
        },
        kFrameLimit));
    EXPECT_EQ(levelSeen, 2);
    EXPECT_TRUE(blasted);
    EXPECT_FALSE(battle->toolTurn());
    std::size_t index = 0;
    for (const KRV::Unit* enemy : ScenePuzzle::enemyUnit)
        if (enemy && index < hpBefore.size()) {
            EXPECT_LE(enemy->hp, std::max<std::int64_t>(0, hpBefore[index] - enemy->maxHp * 70 / 100));
            ++index;
        }
}

TEST_F(GimmickStageEndToEndTest, DevilsStrikeThePartyWhenTheirCountRunsOutAndASeededRunRepeats) {
    reachHomeScreen();
    ASSERT_FALSE(HasFatalFailure());
    int endFrames[2] = {-1, -1};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        attackStage(kDevilStage, 2);
        ASSERT_FALSE(HasFatalFailure());
        std::vector<int> before;
        ScenePuzzle* battle = openArea(before);
        ASSERT_NE(battle, nullptr);
        std::map<int, Laid> laid = {{11, {Block::TYPE_DEVIL, 0, 3}}, {71, {Block::TYPE_DEVIL, 0, 3}}};
        expectExactly(battle, before, laid);
        ASSERT_FALSE(HasFatalFailure());

        int frames = 0;
        bool struck = false;
        for (int turn = 0; turn < 3 && !struck; ++turn) {
            const std::int64_t partyBefore = battle->partyHP();
            bool sawDevils = false;
            ASSERT_TRUE(playTurn(battle, [&] {
                ++frames;
                if (battle->getState() == 18) sawDevils = true;
            }));
            if (sawDevils) {
                struck = true;
                EXPECT_EQ(turn, 2) << "devils of three strike on the third turn's end";
                EXPECT_LT(battle->partyHP(), partyBefore);
            }
        }
        EXPECT_TRUE(struck);
        int devils = 0;
        for (const auto& column : battle->board()[0])
            for (const Block* block : column)
                devils += block && block->blockType == Block::TYPE_DEVIL ? 1 : 0;
        EXPECT_EQ(devils, 0);
        endFrames[run] = frames;
        returnHome();
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(endFrames[0], endFrames[1]);
}

}  // namespace
