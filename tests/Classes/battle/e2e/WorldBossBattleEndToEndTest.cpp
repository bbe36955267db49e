// A world-boss battle played end to end: the game boots in the desktop host against the demo server,
// reaches the home screen, takes the boss list the way the world-boss screen does and attacks with
// the hell-gate party of the log-in; a few turns are then played through the host's touch input, each
// ending with the turn-over report to the server.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <json/json.h>

#include "EndToEndBattle.h"
#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/QuestListModel.h"
#include "data/model/WorldBossListModel.h"
#include "data/model/WorldBossResult.h"
#include "host/server/Envelope.h"
#include "host/server/FormBody.h"
#include "net/HttpRequest/HttpRequestWorldBoss.h"
#include "net/HttpRequest/RequestBuilder.h"
#include "platform/engine/system/UserDefault.h"
#include "tests/Classes/battle/FighterPixels.h"
#include "ui/GxLabelNumber.h"

namespace {

using KRV::ScenePuzzle;
using KRV::Unit;

constexpr int kTurns = 3;
constexpr int kTurnFrameLimit = 2000;
constexpr std::int64_t kBossHealth = 900000000;
constexpr int kBossVersion = 7;  // the demo world's standing boss

const std::string& turnOverPath() {
    static const std::string path = HttpRequest::apiPath("worldboss", "worldboss_turnover");
    return path;
}

// What one played turn left behind.
struct PlayedTurn {
    bool reported = false;      // a turn-over request went out
    bool backToPlayer = false;  // and the board waited for the player again
    int state = 0;
    std::string body;
    int sentDamage = 0;
    int sentBlocks = 0;
    std::int64_t bossNumber = 0;  // the boss's number once the turn was over
    int damageGained = 0;         // growth of the battle's damage total in the standing
    int blocksGained = 0;
};

class WorldBossBattleEndToEndTest : public krvtest::e2e::EndToEndBattleTest {
  protected:
    // A monster of the sample's tables fights as the boss: the first of the demo world's first stage.
    static int bossMonster() {
        const QuestListModel* quests = QuestListModel::CreateInstance(0);
        if (!quests || quests->stages.empty()) return 0;
        const std::vector<int> monsters = krvtest::e2e::stageMonsters(0, quests->stages.front().stageId);
        return monsters.empty() ? 0 : monsters.front();
    }

    // The boss-list reply the world-boss screen works from; its standing starts at zero, so every
    // entry to the event begins from the same scores.
    static Json::Value bossListReply(int monsterId) {
        Json::Value boss(Json::objectValue);
        boss["id"] = monsterId;
        boss["name_en"] = "Demo Boss";
        boss["level"] = 1;
        boss["size"] = 3;
        boss["a_type"] = 0;
        boss["atk"] = 1;  // the party outlasts the few turns played
        boss["hpcount"] = 1;
        boss["hp"] = std::to_string(kBossHealth);
        boss["turn"] = 2;
        boss["weak"] = -1;
        Json::Value reply(Json::objectValue);
        reply["worldbosslist"] = boss;
        reply["WorldBossCurrentHp"] = std::to_string(kBossHealth);
        reply["worldboosrestart"] = 0;
        reply["period"]["version"] = kBossVersion;
        reply["ranking"]["damageScore"] = 0;
        reply["ranking"]["blockScore"] = 0;
        return reply;
    }

    // The world-boss screen's road into the battle: the boss list from the server, then its
    // "ATTACK": the hell gauge is the party's force budget.
    void enterWorldBoss(int monsterId) {
        // Every entry opens a new event on the server too: its standing starts at zero with the list's.
        game().server().withWorld([](krvserver::DemoWorld& world) {
            world.state().part("worldboss") = Json::Value(Json::objectValue);
        });
        game().server().queueReply(HttpRequest::apiPath("worldboss", "worldboss_getlist"),
                                   krvserver::Envelope::ok(bossListReply(monsterId)));
        WorldBossListModel::inst().currentBoss.clear();
        WorldBossListModel::inst().turnOverSeq = 0;
        HttpRequest::WorldBoss::getList(LoginInfoModel::inst().key, nullptr, nullptr);
        ASSERT_TRUE(game().runUntil([] { return !WorldBossListModel::inst().currentBoss.empty(); }, 120))
            << "the boss list never arrived";
        ScenePuzzle::gameMode = ScenePuzzle::MODE_WORLD_BOSS;
        ScenePuzzle::hellStamina = AccountModel::inst().hellGauge;
        // A player who has met a boss before: its facing is drawn, on both runs alike.
        game().settings().setBoolForKey("firstHellBoss", false);
    }

    // Frames until the board waits for the player; false when the battle ended or left instead.
    bool waitForPlayer(ScenePuzzle* battle, int maxFrames) {
        auto gone = [battle] {
            return ScenePuzzle::getInstance() != battle || battle->outcome() != ScenePuzzle::Outcome::None;
        };
        game().runUntil(
            [&] {
                if (!gone()) answerDialogs(battle);
                return gone() || waitsForChain(battle);
            },
            maxFrames);
        return !gone() && waitsForChain(battle);
    }

    // One chain traced, then frames until its turn was reported and the board waits again.
    PlayedTurn playTurn(ScenePuzzle* battle) {
        PlayedTurn turn;
        const std::vector<KRV::Block*> chain = findChain(battle);
        if (chain.empty()) return turn;
        const std::size_t reportsBefore = game().server().requestsTo(turnOverPath()).size();
        const int damageBefore = WorldBossResult::inst().damageCount;
        const int blocksBefore = WorldBossResult::inst().blockCount;
        int frames = 0;
        trace(battle, chain, frames);
        game().runUntil(
            [&] {
                return ScenePuzzle::getInstance() != battle ||
                       game().server().requestsTo(turnOverPath()).size() > reportsBefore;
            },
            kTurnFrameLimit);
        const std::vector<krvserver::RecordedRequest> reports = game().server().requestsTo(turnOverPath());
        turn.reported = reports.size() == reportsBefore + 1;
        turn.backToPlayer = waitForPlayer(battle, kTurnFrameLimit);
        turn.state = ScenePuzzle::getInstance() == battle ? battle->getState() : -1;
        if (!turn.reported) return turn;
        turn.body = reports.back().body;
        const krvserver::FormBody form = krvserver::FormBody::parse(turn.body);
        turn.sentDamage = form.getInt("xnelakstp_damage", -1);
        turn.sentBlocks = form.getInt("xnelakstp_block", -1);
        const Unit* boss = ScenePuzzle::enemyUnit[0];
        if (boss && boss->lblHP) turn.bossNumber = boss->lblHP->getNumber();
        turn.damageGained = WorldBossResult::inst().damageCount - damageBefore;
        turn.blocksGained = WorldBossResult::inst().blockCount - blocksBefore;
        return turn;
    }

    // The turn-over bodies of a run of kTurns turns, with the turn checks on the way.
    std::vector<std::string> playTurns(ScenePuzzle* battle) {
        std::vector<std::string> bodies;
        int damageTotal = 0;
        int blockTotal = 0;
        for (int number = 1; number <= kTurns; ++number) {
            SCOPED_TRACE("turn " + std::to_string(number));
            if (!waitForPlayer(battle, kTurnFrameLimit)) {
                ADD_FAILURE() << "the board never waited for the player; state " << battle->getState();
                break;
            }
            const PlayedTurn turn = playTurn(battle);
            EXPECT_TRUE(turn.reported) << "no turn-over request; state " << turn.state;
            EXPECT_TRUE(turn.backToPlayer) << "the turn never came back to the player; state " << turn.state;
            if (!turn.reported) break;
            bodies.push_back(turn.body);
            // Only the party's colours count: another colour's chain scores and deals nothing.
            EXPECT_GE(turn.sentDamage, 0) << turn.body;
            EXPECT_GE(turn.sentBlocks, 0) << turn.body;
            EXPECT_EQ(turn.bossNumber, -static_cast<std::int64_t>(turn.sentDamage)) << turn.body;
            EXPECT_EQ(turn.damageGained, turn.sentDamage);
            EXPECT_EQ(turn.blocksGained, turn.sentBlocks);
            const krvserver::FormBody form = krvserver::FormBody::parse(turn.body);
            EXPECT_EQ(form.getInt("xnelakstp_bossversion"), kBossVersion);
            EXPECT_EQ(form.get("xnelakstp_damage_score"), std::to_string(damageTotal + turn.sentDamage));
            damageTotal += turn.sentDamage;
            blockTotal += turn.sentBlocks;
            if (!turn.backToPlayer) break;
        }
        EXPECT_GT(damageTotal, 0) << "the party never hit the boss";
        EXPECT_GT(blockTotal, 0) << "no cleared block counted";
        EXPECT_EQ(WorldBossResult::inst().damageCount, damageTotal);
        EXPECT_EQ(battle->wbTotalDamage, damageTotal) << "the turn-over replies did not add up the damage";
        return bodies;
    }
};

TEST_F(WorldBossBattleEndToEndTest, TurnsAreReportedToTheServerAndTheBattleGoesOnTheSameWayTwice) {
    reachHomeScreen();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(KRV::UserInfo::instance()->getHellGateParty(0), nullptr)
        << "the log-in gave no hell-gate party";
    const int monster = bossMonster();
    ASSERT_NE(monster, 0) << "the demo world has no monster to fight as the boss";
    enterWorldBoss(monster);
    ASSERT_FALSE(HasFatalFailure());

    ScenePuzzle* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(ScenePuzzle::enemyUnit[0], nullptr) << "no boss was built from the boss list";
    EXPECT_EQ(ScenePuzzle::enemyUnit[0]->unitId, monster);
    EXPECT_EQ(ScenePuzzle::enemyUnit[0]->hp, kBossHealth);
    int fighters = 0;
    for (const Unit* fighter : ScenePuzzle::userUnit) fighters += fighter ? 1 : 0;
    EXPECT_GT(fighters, 0) << "no hell-gate card fits the hell gauge";

    const std::vector<std::string> first = playTurns(battle);
    ASSERT_FALSE(HasFailure());
    // Still running, and the board takes the next chain.
    EXPECT_EQ(battle->outcome(), ScenePuzzle::Outcome::None);
    EXPECT_TRUE(battle->isTickScheduled());
    ASSERT_TRUE(waitsForChain(battle));
    // The boss and the party stand over the field.
    EXPECT_EQ(battletest::hiddenFighters(), std::vector<std::string>{});
    const std::vector<KRV::Block*> chain = findChain(battle);
    ASSERT_FALSE(chain.empty());
    int frames = 0;
    trace(battle, chain, frames);
    EXPECT_TRUE(
        game().runUntil([battle] { return battle->getState() != ScenePuzzle::STATE_PLAYER_TURN; }, 60))
        << "the traced chain was not taken";

    // Entering again with the same seed reports the same turns.
    returnHome();
    ASSERT_FALSE(HasFatalFailure());
    enterWorldBoss(monster);
    ASSERT_FALSE(HasFatalFailure());
    ScenePuzzle* again = openBattle();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(playTurns(again), first);
}

}  // namespace
