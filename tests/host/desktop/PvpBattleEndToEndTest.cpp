// A battle against a rival of the demo world played through the desktop host: the pre-battle and
// versus calls with the items, the turns with the opponent's own chains, the battle skills, the end
// and the result page; a second run on the same seed plays the same battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/ZR_Math.h"
#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "host/desktop/ScriptBattle.h"
#include "scenes/battle/SceneResult.h"
#include "tests/support/StartRoadFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using KRV::ScenePuzzle;
using krvhost::ScriptBattle;

constexpr const char* kBattlePath = "/vobrkdnn11/vobrkbattle/";
constexpr std::uint64_t kSeed = 46;

// What one battle showed, frame by frame.
struct BattleRecord {
    std::vector<std::string> opponentMoves;  // the opponent's board and its chosen chain at each move
    std::vector<int> turnStates;             // 5 or 39 at each turn start
    std::vector<std::string> skillsFired;    // "turn count: side" for each turn start with banners
    std::vector<std::string> requests;       // path?body, the login key as KEY
    int requestsAtEnd = -1;                  // recorded when the battle's end began
    int requestsAtResult = -1;
    int endFrame = 0;
    int result = 0;
};

class PvpBattleEndToEndTest : public krvtest::StartRoadFixture {
  protected:
    krvtest::TempFolder secondDevice_;

    // A second device played to home along the start road, in place of the first.
    void bootSecondDevice() {
        krvtest::HostHarness::Options options;
        options.writableDir = secondDevice_.file("writable");
        options.installDir = secondDevice_.file("app");
        options.scriptFile = KRV_SOURCE_DIR "/host/desktop/tour/start.script";
        harness_.reset();
        harness_ = std::make_unique<krvtest::HostHarness>(options);
        ASSERT_TRUE(harness_->boot()) << harness_->error();
        ASSERT_TRUE(harness_->runUntil([this] { return harness_->host().scriptFinished(); }, 1000));
        ASSERT_EQ(harness_->host().scriptFailure(), "");
    }

    static std::string boardOf(const ScenePuzzle* battle, int board) {
        std::string types;
        for (const auto& column : battle->board()[board])
            for (const KRV::Block* block : column)
                types += block ? std::to_string(block->blockType) + "," : "_,";
        return types;
    }

    BattleRecord playBattle() {
        BattleRecord record;
        ZR_ENGINE::ZR_Math::setState(kSeed);
        std::string error;
        auto script = krvhost::InputScript::parse(
            "battle pvp 1 5 9\nexpect ScenePuzzle\nplay-battle 20000\nexpect SceneResult\n", error);
        EXPECT_TRUE(script) << error;
        if (!script) return record;
        krvhost::ScriptPlayer player(std::move(*script), harness_->host());
        bool aiWasActive = false;
        int lastState = -1;
        for (int frame = 0; frame < 24000 && !player.failed() && !player.finished(); ++frame) {
            player.beforeFrame();
            harness_->runFrames(1);
            ScenePuzzle* battle = ScriptBattle::running();
            if (!battle) {
                if (record.requestsAtEnd >= 0 && record.requestsAtResult < 0 &&
                    harness_->screenIs<KRV::SceneResult>())
                    record.requestsAtResult = static_cast<int>(harness_->requests().size());
                continue;
            }
            const int state = battle->getState();
            if (state != lastState) {
                if (state == ScenePuzzle::STATE_PLAYER_TURN || state == ScenePuzzle::STATE_OPPONENT_TURN) {
                    record.turnStates.push_back(state);
                    if (!battle->battleSkillDelays().empty())
                        record.skillsFired.push_back(std::to_string(battle->GetTurnCount()) + ":" +
                                                     std::to_string(battle->GetTurn()));
                }
                if ((state == ScenePuzzle::STATE_PVP_WON || state == ScenePuzzle::STATE_PVP_LOST) &&
                    record.requestsAtEnd < 0) {
                    record.requestsAtEnd = static_cast<int>(harness_->requests().size());
                    record.endFrame = frame;
                }
                lastState = state;
            }
            if (battle->isAIActive() && !aiWasActive) {
                EXPECT_EQ(battle->boardIndex(), 1) << "the opponent moves on its own board";
                std::string move = boardOf(battle, 1) + " chain";
                if (battle->aiSelected() >= 0)
                    for (int code : ScriptBattle::codesOf(battle->aiChains()[battle->aiSelected()]))
                        move += " " + std::to_string(code);
                record.opponentMoves.push_back(move);
            }
            aiWasActive = battle->isAIActive();
        }
        EXPECT_TRUE(player.finished()) << player.failure();
        EXPECT_EQ(player.failure(), "");
        for (const krvserver::RecordedRequest& request : harness_->requests())
            record.requests.push_back(request.path + "?" + request.body);
        record.result = KRV::SceneResult::BattleResult;
        return record;
    }
};

TEST_F(PvpBattleEndToEndTest, ABattleAgainstARivalIsPlayedToTheResultPageAndAgainTheSameOnTheSameSeed) {
    const std::size_t before = harness_->requests().size();
    const BattleRecord first = playBattle();
    // The pre-battle and versus calls, the items in their slots, after the login key.
    ASSERT_GE(first.requests.size(), before + 2);
    const auto afterKey = [](const std::string& request) {
        const std::size_t key = request.find("?loginKey=");
        const std::size_t next = request.find('&', key);
        return key == std::string::npos || next == std::string::npos ? std::string() : request.substr(next);
    };
    const std::string& ready = first.requests[before];
    const std::string& versus = first.requests[before + 1];
    EXPECT_EQ(ready.substr(0, ready.find('?')), std::string(kBattlePath) + "battleNew_readyBattle");
    EXPECT_EQ(afterKey(ready).rfind("&version=", 0), 0u) << ready;
    EXPECT_EQ(versus.substr(0, versus.find('?')), std::string(kBattlePath) + "battleNew_attack");
    EXPECT_EQ(afterKey(versus).rfind("&bi1=1&bi2=5&bi3=9&bi4=0&version=", 0), 0u) << versus;

    // The turns alternate, the opponent tracing chains of its own on its board.
    ASSERT_GE(first.turnStates.size(), 4u);
    for (std::size_t i = 1; i < first.turnStates.size(); ++i)
        EXPECT_NE(first.turnStates[i], first.turnStates[i - 1]) << "turn " << i;
    ASSERT_FALSE(first.opponentMoves.empty());
    for (const std::string& move : first.opponentMoves)
        EXPECT_NE(move.find(" chain "), std::string::npos) << move;
    // The demo parties' skills fire at their turn counts: the health raise at the player's second.
    EXPECT_FALSE(first.skillsFired.empty());
    bool secondTurnSkill = false;
    for (const std::string& fired : first.skillsFired) secondTurnSkill = secondTurnSkill || fired == "2:0";
    EXPECT_TRUE(secondTurnSkill);

    // The end: the result page knows the outcome; the battle itself sent nothing at its end.
    EXPECT_TRUE(first.result == KRV::SceneResult::RESULT_WON ||
                first.result == KRV::SceneResult::RESULT_LOST);
    ASSERT_GE(first.requestsAtEnd, 0);
    EXPECT_EQ(first.requestsAtResult, first.requestsAtEnd);

    // A second device on the same seed plays the very same battle.
    bootSecondDevice();
    const std::size_t again = harness_->requests().size();
    const BattleRecord second = playBattle();
    EXPECT_EQ(second.opponentMoves, first.opponentMoves);
    EXPECT_EQ(second.turnStates, first.turnStates);
    EXPECT_EQ(second.skillsFired, first.skillsFired);
    EXPECT_EQ(second.endFrame, first.endFrame);
    EXPECT_EQ(second.result, first.result);
    EXPECT_EQ(
        std::vector<std::string>(second.requests.begin() + static_cast<long>(again), second.requests.end()),
        std::vector<std::string>(first.requests.begin() + static_cast<long>(before), first.requests.end()));
}

}  // namespace
