// The ways out of a battle played end to end against the demo server: a quest given up from the pause
// menu, a wiped party continued with gems, a refused clear sent again, a castle floor leading to the
// next one and a world boss fought through its fever to the attack end.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EndToEndBattle.h"
#include "Engine/ZR_Math.h"
#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "scenes/events/SceneDevilCastle.h"
#include "data/BaseMonster.h"
#include "data/model/AccountModel.h"
#include "data/model/DevilInfoModel.h"
#include "frame/GameData.h"
#include "host/desktop/ScreenQuery.h"
#include "host/desktop/ScriptBattle.h"
#include "host/server/Envelope.h"
#include "host/server/FormBody.h"
#include "net/HttpRequest/RequestBuilder.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "scenes/battle/SceneResult.h"
#include "ui/Localization.h"

namespace {

using KRV::ScenePuzzle;
using krvhost::ScriptBattle;
using krvserver::FormBody;

// Upper limit for playing a whole battle, so that one that never ends fails its test instead of
// hanging it.
constexpr int kPlayFrames = 8000;

std::string path(const char* module, const char* action) {
    return HttpRequest::apiPath(module, action);
}

class BattleExitsEndToEndTest : public krvtest::e2e::EndToEndBattleTest {
  protected:
    // The demo server records each request it receives, so this gives every call to one action
    // since the game started, oldest first.
    std::vector<krvserver::RecordedRequest> sent(const char* module, const char* action) {
        return game().server().requestsTo(path(module, action));
    }

    // The first open stage of the first world, or the stage of that id, attacked as the quest screen
    // does.
    ScenePuzzle* startQuest(int stageId = 0) {
        // Copied out of the locked world, because the stage is still needed after withWorld() has
        // returned.
        std::optional<krvserver::DemoWorld::Stage> stage;
        game().server().withWorld([&](krvserver::DemoWorld& world) {
            stage = stageId ? world.stage(stageId) : world.firstOpenStage(0);
            // A player who keeps a full pool: every attack of a test finds the stamina it costs.
            world.state().profile["stamina"] = 99;
        });
        // Every step that fails gives null, so a test needs a single check on the result.
        if (!stage) return nullptr;
        ScriptBattle::attackQuest(*stage);
        if (!game().runUntil([&] { return ScriptBattle::hasQuestReply(*stage); }, 120)) return nullptr;
        std::string error;
        // Set after the wait for the reply and directly before the start, so that the battle
        // begins from the same draws however many frames the reply took.
        ZR_ENGINE::ZR_Math::setState(kSeed);
        if (!ScriptBattle::startQuest(*stage, error)) return nullptr;
        return game().runUntilScreen<ScenePuzzle>(30) ? ScenePuzzle::getInstance() : nullptr;
    }

    ScenePuzzle* startMode(const std::string& mode) {
        // The world boss is attacked from its list, so the list has to be there before the attack
        // is sent.
        if (mode == "worldboss") {
            ScriptBattle::askWorldBossList();
            if (!game().runUntil([] { return ScriptBattle::hasWorldBossList(); }, 120)) return nullptr;
        }
        ScriptBattle::attackMode(mode, 1);
        if (!game().runUntil([&] { return ScriptBattle::hasModeReply(mode); }, 120)) return nullptr;
        std::string error;
        ZR_ENGINE::ZR_Math::setState(kSeed);
        if (!ScriptBattle::startMode(mode, error)) return nullptr;
        return game().runUntilScreen<ScenePuzzle>(30) ? ScenePuzzle::getInstance() : nullptr;
    }

    // Plays as a player would (answering what holds the battle with its first button, tracing the
    // longest chain) until done() or the frame limit; false at the limit.
    bool playUntil(const std::function<bool()>& done, int maxFrames = kPlayFrames) {
        // The loop counter also goes up after a traced chain, which skips the runFrames() below,
        // so the limit holds even if the battle asks for chains without end.
        for (int frames = 0; frames < maxFrames; ++frames) {
            if (done()) return true;
            // Looked up again on every pass, as the battle may close or be replaced by another
            // while playing; it is null while another screen is up.
            ScenePuzzle* battle = ScriptBattle::running();
            // Dialogs come first, because a battle held by one does not take a chain.
            if (battle) answerDialogs(battle);
            if (battle && waitsForChain(battle)) {
                const std::vector<KRV::Block*> chain = findChain(battle);
                if (!chain.empty()) {
                    trace(battle, chain, frames);
                    continue;
                }
            }
            game().runFrames(1);
        }
        // Asks once more, so that a condition met by the very last frame still counts.
        return done();
    }

    // Stops at the first moment a chain could be drawn and draws none itself, so the battle is
    // still unplayed when this returns true.
    bool waitForPlayer() {
        return playUntil(
            [] {
                const ScenePuzzle* battle = ScriptBattle::running();
                return battle && waitsForChain(battle);
            },
            1000);
    }

    // Looks the button up by its text in the current language and skips those that cannot be
    // pressed; null if none is left.
    static g2d::Node* buttonShowing(const char* group, const char* key) {
        for (const krvhost::ScreenQuery::Captioned& button :
             krvhost::ScreenQuery::buttonsShowing(vu::Localization::instance()->getValue(group, key)))
            if (button.usable) return button.node;
        return nullptr;
    }

    // The stage's monsters strike hard enough to wipe the party at their first blow and outlast it.
    static void makeDeadly(const std::vector<int>& monsters) {
        // Changes the shared monster records, so it affects fighters built from them afterwards.
        // Fighters already on the field keep their own values and have to be changed separately.
        for (int id : monsters)
            if (KRV::BaseMonster* monster = KRV::GameData::getInstance()->getBaseMonster(id)) {
                monster->atk = 1000000;
                monster->hp = 1000000;
            }
    }
};

TEST_F(BattleExitsEndToEndTest, AQuestGivenUpFromThePauseMenuFailsOnTheServerAndShowsTheGaveUpResult) {
    reachHomeScreen();
    // A failed ASSERT inside reachHomeScreen() leaves that helper alone, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(startQuest(), nullptr);
    ASSERT_TRUE(waitForPlayer());
    // Read while the battle is still open, to be compared with the stage named in the request sent
    // on leaving it.
    const int stageIndex = KRV::GameData::getInstance()->getStageIndex();

    // The back key opens the pause menu, QUIT there opens a question, and OK answers it. A few
    // frames are run after each press so that the next dialog is up before its button is looked
    // for.
    game().pressBack();
    game().runFrames(5);
    g2d::Node* quit = buttonShowing("BUTTON", "QUIT");
    ASSERT_NE(quit, nullptr) << "the back key opened no pause menu";
    game().tapNode(quit);
    game().runFrames(5);
    g2d::Node* ok = buttonShowing("BUTTON", "OK");
    ASSERT_NE(ok, nullptr) << "no quit question";
    EXPECT_TRUE(sent("quest", "quest_fail").empty()) << "nothing is sent before the answer";
    game().tapNode(ok);

    ASSERT_TRUE(game().runUntilScreen<KRV::SceneResult>(300));
    const std::vector<krvserver::RecordedRequest> fails = sent("quest", "quest_fail");
    // Giving up has to be reported exactly once, and below it is checked that no clear went out as
    // well.
    ASSERT_EQ(fails.size(), 1u);
    const FormBody body = FormBody::parse(fails.front().body);
    EXPECT_EQ(body.getInt("goanftlfgdj_worldId", -1), 0);
    EXPECT_EQ(body.getInt("goanftlfgdj_questId", -1), stageIndex);
    EXPECT_TRUE(sent("quest", "quest_clear").empty());
    EXPECT_EQ(KRV::SceneResult::mode, KRV::SceneResult::MODE_GAVE_UP);
}

TEST_F(BattleExitsEndToEndTest, AWipedPartyContinuesForFiveGemsOnTheSameScreenAtFullHealth) {
    // The gems are set before the game loads its account, so that the client starts with the same
    // 5 as the server.
    game().server().withWorld([](krvserver::DemoWorld& world) { world.state().profile["cash"] = 5; });
    reachHomeScreen();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(AccountModel::inst().cash, 5);
    ScenePuzzle* battle = startQuest();
    ASSERT_NE(battle, nullptr);
    // A copy of the ids, covering the monsters of later waves too, which are built from the
    // changed records.
    std::vector<int> monsters(ScenePuzzle::enemyCardID.begin(), ScenePuzzle::enemyCardID.end());
    makeDeadly(monsters);
    // The fighters on the field were built before; they take the deadly values too.
    for (KRV::Unit* enemy : ScenePuzzle::enemyUnit)
        if (enemy) enemy->atk = enemy->hp = 1000000;

    // The wipe offers the continue; its first button takes it.
    ASSERT_TRUE(playUntil([&] { return !sent("quest", "quest_continuequest").empty(); }));
    // The request has just been sent; the battle resumes when its reply has been handled, within
    // 300 frames.
    ASSERT_TRUE(playUntil([&] { return battle->getState() == ScenePuzzle::STATE_PLAYER_TURN; }, 300));
    EXPECT_EQ(ScriptBattle::running(), battle) << "a quest continues on the same screen";
    // The continue costs 5 of the 5 gems, so both the client's account and the server's must stand
    // at 0, and the party is back at its maximum.
    EXPECT_EQ(battle->partyHP(), battle->partyHpMax());
    EXPECT_EQ(AccountModel::inst().cash, 0);
    // Starts at a value no balance has, so a world that was never read cannot pass as 0.
    int worldGems = -1;
    game().server().withWorld(
        [&](krvserver::DemoWorld& world) { worldGems = world.state().profile["cash"].asInt(); });
    EXPECT_EQ(worldGems, 0);
    EXPECT_NE(battle->getChildByName(ScenePuzzle::kPassingCaptionName), nullptr) << "no revive caption";
}

TEST_F(BattleExitsEndToEndTest, ARefusedClearOffersRetryWhichSendsTheSameBodyAndOnlyThenWins) {
    reachHomeScreen();
    ASSERT_FALSE(HasFatalFailure());
    // The queued error answers the first quest_clear. Nothing is queued for a second one, so that
    // is answered by the demo world itself.
    game().server().queueReply(path("quest", "quest_clear"), krvserver::Envelope::error("1"));
    ScenePuzzle* battle = startQuest();
    ASSERT_NE(battle, nullptr);

    // Ends as soon as the first clear is on record, before the refusal has been dealt with.
    ASSERT_TRUE(playUntil([&] { return !sent("quest", "quest_clear").empty(); }));
    // The refusal holds the battle on its screen with the error notice, then RETRY or QUIT.
    game().runFrames(30);
    EXPECT_EQ(ScriptBattle::running(), battle);
    EXPECT_EQ(battle->outcome(), ScenePuzzle::Outcome::Victory);
    // playUntil() presses the first button of every dialog, which closes the notice and then
    // chooses RETRY.
    ASSERT_TRUE(playUntil([&] { return game().screenIs<KRV::SceneResult>(); }, 600));
    const std::vector<krvserver::RecordedRequest> clears = sent("quest", "quest_clear");
    ASSERT_EQ(clears.size(), 2u);
    // The retry must repeat the stored request word for word; a body built afresh could report a
    // different result for the same battle.
    EXPECT_EQ(clears[1].body, clears[0].body);
    EXPECT_EQ(KRV::SceneResult::mode, KRV::SceneResult::MODE_WON);
}

TEST_F(BattleExitsEndToEndTest, AClearedCastleFloorLeadsThroughTheLoadingPageToTheNextFloor) {
    reachHomeScreen();
    ASSERT_FALSE(HasFatalFailure());
    ScenePuzzle* first = startMode("devil");
    ASSERT_NE(first, nullptr);
    // Both values are taken before the clear, since the model has moved on to floor 2 when they
    // are compared with the request.
    const int seq = DevilInfoModel::inst().seq;
    ASSERT_EQ(DevilInfoModel::inst().floor, 1);

    ASSERT_TRUE(playUntil([&] { return game().screenIs<KRV::SceneEyeCatch>(); }));
    const std::vector<krvserver::RecordedRequest> clears = sent("devil", "devil_clear");
    ASSERT_EQ(clears.size(), 1u);
    const FormBody body = FormBody::parse(clears.front().body);
    EXPECT_EQ(body.getInt("goanftlfgdj_seq"), seq);
    EXPECT_EQ(body.getInt("goanftlfgdj_floor"), 1);
    // Read on the loading page, between the two battles, as later play would change it.
    const int carried = KRV::SceneDevilCastle::curPartyHP;

    // Waits without playing: the loading page has to open the next battle by itself.
    ASSERT_TRUE(game().runUntilScreen<ScenePuzzle>(120)) << "the loading page did not open the next floor";
    // The next floor is a new battle screen, so the first pointer must not be used from here on.
    ScenePuzzle* next = ScenePuzzle::getInstance();
    EXPECT_EQ(DevilInfoModel::inst().floor, 2);
    EXPECT_EQ(ScenePuzzle::gameMode, ScenePuzzle::MODE_DEVIL);
    // Empty enemy slots are null and are left out, so the list holds just the monsters actually on
    // the field.
    std::vector<int> fielded;
    for (const KRV::Unit* enemy : ScenePuzzle::enemyUnit)
        if (enemy) fielded.push_back(enemy->unitId);
    EXPECT_EQ(fielded, (std::vector<int>{103, 104}));
    EXPECT_EQ(next->partyHP(), carried) << "the party's health is carried up";
    EXPECT_TRUE(sent("devil", "devil_fail").empty());
}

TEST_F(BattleExitsEndToEndTest, AWorldBossIsFoughtThroughSpecialTimeAndAFeverToItsAttackEndWithTheTotals) {
    reachHomeScreen();
    ASSERT_FALSE(HasFatalFailure());
    game().settings().setBoolForKey("firstHellBoss", false);
    ScenePuzzle* battle = startMode("worldboss");
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(ScenePuzzle::enemyUnit[0], nullptr);

    bool fever = false;
    // The condition is asked on every pass, so it also serves to notice the fever on the way. The
    // running() comparison comes first, as the battle must not be touched once its screen is gone.
    ASSERT_TRUE(playUntil([&] {
        if (ScriptBattle::running() == battle && battle->getState() == ScenePuzzle::STATE_FEVER) fever = true;
        return game().screenIs<KRV::SceneResult>();
    })) << "the boss never wiped the party";
    EXPECT_TRUE(fever) << "the chain gauge never filled";
    EXPECT_EQ(sent("worldboss", "worldboss_buy_timeattack").size(), 1u)
        << "special time was not offered once";

    // Every turn the server took is in the totals; a turn it refused (the boss already fallen) is not.
    int turnDamage = 0;
    for (const krvserver::RecordedRequest& turn : sent("worldboss", "worldboss_turnover"))
        turnDamage += FormBody::parse(turn.body).getInt("xnelakstp_damage");
    Json::Value part;
    // Read once after the battle, so all the comparisons below use the same state of the world.
    game().server().withWorld([&](krvserver::DemoWorld& world) { part = world.state().part("worldboss"); });
    const std::vector<krvserver::RecordedRequest> ends = sent("worldboss", "worldboss_attack_end");
    ASSERT_EQ(ends.size(), 1u);
    const FormBody end = FormBody::parse(ends.front().body);
    // Without this the totals could agree simply by all being zero.
    EXPECT_GT(part["damageScore"].asInt(), 0);
    // The client's own totals have to match what the server added up turn by turn, for damage and
    // for blocks.
    EXPECT_EQ(end.getInt("xnelakstp_total_damage"), part["damageScore"].asInt());
    EXPECT_EQ(end.getInt("xnelakstp_total_blockcount"), part["blockScore"].asInt());
    EXPECT_LE(part["damageScore"].asInt(), turnDamage);
    EXPECT_EQ(part["lastAttackEnd"]["totalDamage"].asInt(), part["damageScore"].asInt());
    // Felled, the boss is a won battle; outlasted, a failed one.
    EXPECT_EQ(KRV::SceneResult::mode,
              part["health"].asInt64() == 0 ? KRV::SceneResult::MODE_WON : KRV::SceneResult::MODE_GAVE_UP);
}

TEST_F(BattleExitsEndToEndTest, EachModesWinAndLossSendTheModesCallAndLeadToItsPage) {
    // One way of ending a mode: the call it should send, one member of the body to check, and the
    // page and result mode it should lead to.
    struct Case {
        const char* mode;
        bool won;
        const char* module;  // null: nothing is sent
        const char* action;
        const char* member;  // a member of the body and its value, or null
        int value;
        int resultMode;
        bool nextFloor;  // the loading page of the castle's next floor, not the result page
    };
    // Both world boss rows expect a total damage of 0 because the battle is ended before a single
    // chain is drawn. A raid that is won sends nothing, and a castle floor that is won opens the
    // loading page, although its result mode is still set to won.
    const Case cases[] = {
        {"quest", true, "quest", "quest_clear", "goanftlfgdj_worldId", 0, KRV::SceneResult::MODE_WON, false},
        {"quest", false, "quest", "quest_fail", "goanftlfgdj_worldId", 0, KRV::SceneResult::MODE_DEFEAT,
         false},
        {"daily", true, "dailydungeon", "dailydungeon_attackEnd", "clear", 1, KRV::SceneResult::MODE_WON,
         false},
        {"daily", false, "dailydungeon", "dailydungeon_attackEnd", "clear", 0, KRV::SceneResult::MODE_DEFEAT,
         false},
        {"devil", true, "devil", "devil_clear", "goanftlfgdj_floor", 1, KRV::SceneResult::MODE_WON, true},
        {"devil", false, "devil", "devil_fail", nullptr, 0, KRV::SceneResult::MODE_GAVE_UP, false},
        {"raid", true, nullptr, nullptr, nullptr, 0, KRV::SceneResult::MODE_WON, false},
        {"raid", false, "raid", "raid_firstattackend", nullptr, 0, KRV::SceneResult::MODE_DEFEAT, false},
        {"worldboss", true, "worldboss", "worldboss_attack_end", "xnelakstp_total_damage", 0,
         KRV::SceneResult::MODE_WON, false},
        {"worldboss", false, "worldboss", "worldboss_attack_end", "xnelakstp_total_damage", 0,
         KRV::SceneResult::MODE_GAVE_UP, false},
    };
    reachHomeScreen();
    ASSERT_FALSE(HasFatalFailure());
    // 0 asks for the first open stage. The id found is kept for the losing case, because the win
    // before it may have opened another stage.
    int questStage = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.won ? " won" : " lost"));
        // The server's record runs on through all the cases, and the daily and world boss actions
        // are used by two cases each, so calls are counted from here.
        const std::size_t before = c.module ? sent(c.module, c.action).size() : 0;
        const std::size_t requestsBefore = game().server().requests().size();
        // Both quest cases play the same stage.
        ScenePuzzle* battle = std::string(c.mode) == "quest" ? startQuest(questStage) : startMode(c.mode);
        ASSERT_NE(battle, nullptr);
        if (std::string(c.mode) == "quest") questStage = ScenePuzzle::stageID;
        ASSERT_TRUE(waitForPlayer());
        // Taken when the battle is waiting for the player, so the requests that opened it are not
        // mistaken for ones sent at its end.
        const std::size_t opened = game().server().requests().size();
        // Cleared so that a mode left over from the case before cannot pass for this one's result.
        KRV::SceneResult::mode = -1;
        // Ends the battle directly with the wanted outcome; playing it out is left to the tests
        // above.
        battle->sendBattleEnd(c.won);
        const bool left = c.nextFloor ? game().runUntilScreen<KRV::SceneEyeCatch>(300)
                                      : game().runUntilScreen<KRV::SceneResult>(300);
        ASSERT_TRUE(left) << "still on " << krvhost::ScreenQuery::runningScreenName();
        EXPECT_EQ(KRV::SceneResult::mode, c.resultMode);
        if (!c.module) {
            EXPECT_EQ(game().server().requests().size(), opened) << "nothing is sent";
        } else {
            const std::vector<krvserver::RecordedRequest> calls = sent(c.module, c.action);
            ASSERT_EQ(calls.size(), before + 1);
            if (c.member) {
                // The default of -1 differs from every expected value, so a member absent from the
                // body fails even where 0 is expected.
                EXPECT_EQ(FormBody::parse(calls.back().body).getInt(c.member, -1), c.value);
            }
        }
        EXPECT_GT(opened, requestsBefore) << "the battle was opened by its attack";
        // Each case starts from the home screen, so the battle and its result page have to be left
        // before the next one.
        returnHome();
        ASSERT_FALSE(HasFatalFailure());
    }
}

}  // namespace
