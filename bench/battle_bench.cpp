/*
 * Measures what a quest battle costs: a played frame, the scan for a chain, drawing the screen,
 * building it, and the opponent's choice of move. The battle benchmarks share one path:
 * prepareBattle resets the engine and installs a fixed party and monster, then buildBattle puts
 * the screen on stage, and the battle is used only after that. ScriptedPlayer plays the chains
 * that findChain picks, one touch per director frame. The opponent benchmarks set up no stage;
 * they pass generated boards straight to OpponentAI::think.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "battle/Block.h"
#include "battle/ChainRules.h"
#include "battle/OpponentAI.h"
#include "battle/PuzzleDataSource.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "bench/ListBenchSupport.h"
#include "bench/RenderBenchCounters.h"
#include "bench/ScreenBuildBench.h"
#include "frame/GameData.h"
#include "platform/engine/app/EngineReset.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/render/SceneRenderer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/UserDefault.h"

namespace {

// Game time passed to each mainLoop call, in seconds. It is a fixed step, so the game advances
// equally however long the frame really took.
constexpr float kFrame = 1.0f / 30;
constexpr double kFrameBudgetMs = 33.0;

// A quest of four fighters, one per job, against one tough monster.
class BenchDataSource : public KRV::PuzzleDataSource {
  public:
    std::optional<KRV::FighterCard> questPartyCard(int slot) const override {
        KRV::FighterCard card;
        // Slot 0 gives card 11 of class 1, slot 3 gives card 14 of class 4.
        card.cardId = 11 + slot;
        card.totalAtk = 200;
        card.totalHp = 1000000;
        card.cardClass = slot + 1;
        return card;
    }
    std::optional<KRV::FighterCard> hellgatePartyCard(int) const override { return std::nullopt; }
    std::optional<KRV::FighterCard> bossStageFriendCard() const override { return std::nullopt; }
    std::vector<KRV::PvpCardEntry> pvpParty(bool) const override { return {}; }
    Stones stones(bool) const override { return {}; }
    std::optional<KRV::BaseCardRecord> baseCardAtLevelOne(int) const override { return std::nullopt; }
    std::optional<KRV::MonsterRecord> monster(int id) const override {
        return KRV::MonsterRecord{id, 1, 10, -1, 2, 1000000000, 1};
    }
    std::optional<KRV::BossRecord> raidBoss() const override { return std::nullopt; }
    std::optional<KRV::BossRecord> worldBoss() const override { return std::nullopt; }
    std::string worldBossName() const override { return ""; }
    bool worldBossSpecialTime() const override { return false; }
    int areaRecordCount(int, bool) const override { return 1; }
    int stageBackground(int) const override { return 1; }
    bool questFriendRequest() const override { return false; }
    int devilFloor() const override { return 1; }
    bool devilHard() const override { return false; }
    bool devilBoss() const override { return false; }
    int devilTreasureKind() const override { return 0; }
    int dailyDifficulty() const override { return 1; }
    int playerLevel() const override { return 1; }
    int questWorld() const override { return 0; }
    int pvpWinningStreak() const override { return 0; }
    std::string pvpNickname(bool) const override { return {}; }
    int friendLeaderCard() const override { return 0; }
};

// Everything a quest battle needs before its screen is built.
void prepareBattle(bool withArt) {
    // The resets come before the settings below, which they could otherwise undo.
    g2d::resetEngine();
    g2d::UserDefault::reset();
    KRV::ScenePuzzle::resetStatics();
    const std::string folder = (std::filesystem::temp_directory_path() / "krv_battle_bench/").string();
    std::filesystem::create_directories(folder);
    g2d::FileUtils::getInstance()->setWritablePath(folder);
    g2d::UserDefault::getInstance()->setBoolForKey("combo_tuto", false);
    ZR_ENGINE::ZR_Engine::WIN_SIZE = g2d::Size(320, 480);
    // Before the battle opens, as the game reads the art after its download.
    if (withArt) krvbench::useSampleArt();
    // The same starting state for each battle, so that runs can be compared.
    ZR_ENGINE::ZR_Math::setState(2024);
    // Must be installed before ScenePuzzle::scene() is called in buildBattle; ownership of the
    // source passes to setCurrent.
    KRV::PuzzleDataSource::setCurrent(std::make_unique<BenchDataSource>());
    KRV::GameData::getInstance()->setStageIndex(1);
    KRV::ScenePuzzle::gameMode = KRV::ScenePuzzle::MODE_QUEST;
    KRV::ScenePuzzle::enemyCardID[0] = 501;
    // An empty scene runs for one frame first, so buildBattle has a running scene to replace and
    // the stage's own start stays out of the timed build.
    g2d::Director::getInstance()->runWithScene(g2d::Scene::create());
    g2d::Director::getInstance()->mainLoop(kFrame);
}

// The frame that builds the battle screen and shows it.
void buildBattle() {
    g2d::Director::getInstance()->replaceScene(KRV::ScenePuzzle::scene());
    g2d::Director::getInstance()->mainLoop(kFrame);
}

// Returns the instance only after the building frame has run. The pointer belongs to the scene on
// stage, so it must not be kept past the next replaceScene or engine reset.
KRV::ScenePuzzle* openBattle(bool withArt = false) {
    prepareBattle(withArt);
    buildBattle();
    return KRV::ScenePuzzle::getInstance();
}

// True when each cell of board side 0 holds a block and none is falling. An empty cell counts as
// unsettled, because a chain picked then could be traced over blocks still on the move.
bool settled(const KRV::ScenePuzzle* battle) {
    for (const auto& column : battle->board()[0])
        for (const KRV::Block* block : column)
            if (!block || block->isFalling) return false;
    return true;
}

// Tries each path of three neighbouring blocks on side 0 and returns the first that the chain
// rules accept, in touch order, or an empty vector when there is none.
std::vector<KRV::Block*> findChain(KRV::ScenePuzzle* battle) {
    for (const auto& column : battle->board()[0])
        for (KRV::Block* first : column) {
            if (!battle->isSelectableBlock(first)) continue;
            for (KRV::Block* second : battle->getNeighborBlock(first))
                for (KRV::Block* third : battle->getNeighborBlock(second)) {
                    // Fresh marks for each path, since the three accept calls share them and a
                    // rejected path must not influence the next. The && chain calls accept in
                    // touch order and stops at the first refusal.
                    KRV::ChainRules::Marks marks;
                    // The first block is itself a neighbour of the second, so without this test a
                    // path could step straight back onto its start.
                    if (third != first && battle->isSelectableBlock(second) &&
                        battle->isSelectableBlock(third) &&
                        KRV::ChainRules::accept(marks, first->blockType, false) &&
                        KRV::ChainRules::accept(marks, second->blockType, false) &&
                        KRV::ChainRules::accept(marks, third->blockType, false))
                        return {first, second, third};
                }
        }
    return {};
}

// Strikes land and end at once: the fighters' own animations are not what is measured.
void finishStrikes() {
    for (KRV::ScenePuzzle::UnitSlots* side : {&KRV::ScenePuzzle::userUnit, &KRV::ScenePuzzle::enemyUnit})
        for (KRV::Unit* fighter : *side) {
            if (!fighter || fighter->state != KRV::Unit::STATE_ATTACK) continue;
            // Damage is worked out before the attack is ended. A fighter already in
            // PASSED_TURN_PHASE skips this step but is still ended, so it does not stay in
            // STATE_ATTACK.
            if (fighter->phase != KRV::Unit::PASSED_TURN_PHASE) fighter->calcDamage();
            fighter->endAttack();
        }
}

// The scripted player: one touch step per frame, a new chain whenever the board waits for one.
struct ScriptedPlayer {
    // Blocks of the chain being traced, owned by the battle; empty means the player is waiting for
    // a turn.
    std::vector<KRV::Block*> chain;
    std::size_t step = 0;

    void act(KRV::ScenePuzzle* battle) {
        if (chain.empty()) {
            // Checked only when a new chain is picked. Once begun, a chain is traced to its end
            // whatever the state, so that each touch that began is also ended.
            if (battle->getState() != KRV::ScenePuzzle::STATE_PLAYER_TURN || !settled(battle)) return;
            chain = findChain(battle);
            step = 0;
            if (chain.empty()) return;
        }
        if (step == 0)
            battle->recordTouchBegan(chain[0]->getPosition());
        else if (step < chain.size())
            battle->recordTouchMoved(chain[step]->getPosition());
        else
            battle->recordTouchEnded(chain.back()->getPosition());
        // A chain of three takes four calls: steps 0 to 3 are began, moved, moved, ended. The
        // increment to 4 then exceeds the size, and the chain is cleared for the next search.
        if (++step > chain.size()) chain.clear();
    }
};

// Each iteration is one frame of continuous play without art. The player's own search and the
// forced end of strikes are inside the timed loop, so they count towards the frame.
void BM_BattleFrame(benchmark::State& state) {
    KRV::ScenePuzzle* battle = openBattle();
    ScriptedPlayer player;
    g2d::Director* director = g2d::Director::getInstance();
    for (auto _ : state) {
        player.act(battle);
        director->mainLoop(kFrame);
        finishStrikes();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Shows which state the battle was in when the loop stopped, which helps to tell a battle in
    // play from one that is stuck or over.
    state.counters["state_at_end"] = battle->getState();
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

void BM_AnyChainScan(benchmark::State& state) {
    KRV::ScenePuzzle* battle = openBattle();
    // Runs the battle until the player may move, for at most 2000 frames, about 67 seconds of game
    // time. The timed loop never advances the director, so each scan sees the same board.
    for (int i = 0; i < 2000 && battle->getState() != KRV::ScenePuzzle::STATE_PLAYER_TURN; ++i)
        g2d::Director::getInstance()->mainLoop(kFrame);
    bool found = false;
    for (auto _ : state) {
        found = battle->checkExistChain();
        benchmark::DoNotOptimize(found);
    }
    // Scans that would fit in one 33 ms frame.
    state.counters["scans_per_frame_budget"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrameBudgetMs / 1000.0, benchmark::Counter::kIsRate);
    state.counters["found"] = found ? 1 : 0;
}
BENCHMARK(BM_AnyChainScan)->Unit(benchmark::kNanosecond);

// The battle screen with the sample art a few frames after a chain is let go: board, fighters,
// the clear effects and the numbers of the strike, held still and drawn again and again.
void BM_RenderBattleScreen(benchmark::State& state) {
    KRV::ScenePuzzle* battle = openBattle(true);
    ScriptedPlayer player;
    g2d::Director* director = g2d::Director::getInstance();
    bool released = false;
    for (int frame = 0; frame < 2000 && !released; ++frame) {
        // A chain that was there before act and is gone after it has just been let go, because act
        // clears the chain only on its last step.
        const bool tracing = !player.chain.empty();
        player.act(battle);
        released = tracing && player.chain.empty();
        director->mainLoop(kFrame);
    }
    // Six more frames are 0.2 seconds of game time. finishStrikes is not called here, so the
    // strike keeps its own animation and can be seen in the picture.
    for (int frame = 0; frame < 6; ++frame) director->mainLoop(kFrame);
    g2d::SceneRenderer renderer;
    // Drawn once untimed, so that work done only on the first draw stays out of the figures.
    renderer.renderRunningScene();
    krvbench::timeFrames(state, [&] {
        g2d::FrameImage image = renderer.renderRunningScene();
        benchmark::DoNotOptimize(image.getPixels().data());
    });
    // A 0 means the 2000 frames ran out first, and the figures belong to a screen without the
    // strike.
    state.counters["chain_let_go"] = released ? 1 : 0;
    // useSampleArt filled the sprite manager and prepareBattle does not reset it, so it is cleared
    // here for the benchmarks that follow.
    KRV::SpriteManager::resetInstance();
    g2d::resetEngine();
}
BENCHMARK(BM_RenderBattleScreen)->Unit(benchmark::kMillisecond);

// The battle screen's building frame with the sample art, as a first battle meets it.
void BM_ScreenBuildBattle(benchmark::State& state) {
    // Only the counters separate the cold and warm builds. The benchmark's own time column covers
    // the preparation and both builds together.
    krvbench::timeScreenBuild(state, [] { prepareBattle(true); }, buildBattle);
    KRV::SpriteManager::resetInstance();
    g2d::resetEngine();
}
BENCHMARK(BM_ScreenBuildBattle)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Boards as the opponent meets them: four colours at random and up to three rainbows and skill blocks.
std::vector<KRV::OpponentAI::Situation> ordinaryBoards() {
    // The fixed seed yields the same 64 boards on each call.
    std::mt19937 random(46);
    std::uniform_int_distribution<int> colour(0, 3);
    std::uniform_int_distribution<int> column(0, KRV::BoardCell::kColumns - 1);
    std::uniform_int_distribution<int> row(0, 3);
    std::uniform_int_distribution<int> special(4, 8);
    std::vector<KRV::OpponentAI::Situation> boards(64);
    for (std::size_t i = 0; i < boards.size(); ++i) {
        KRV::OpponentAI::Situation& board = boards[i];
        board.hp = 900;
        board.maxHp = 1000;
        board.jobAttack = {400, 300, 200, 100};
        for (auto& cells : board.board)
            for (auto& cell : cells) cell.type = colour(random);
        for (std::size_t n = 0; n < i % 4; ++n)
            board.board[column(random)][row(random)].type = special(random);
    }
    return boards;
}

// The one-colour board of rainbows and swords: every block chains to every neighbour.
KRV::OpponentAI::Situation worstBoard() {
    KRV::OpponentAI::Situation board;
    board.hp = board.maxHp = 1000;
    for (int c = 0; c < KRV::BoardCell::kColumns; ++c)
        for (int r = 0; r < KRV::BoardCell::kRows; ++r) board.board[c][r].type = (c + r) % 2 ? 4 : 5;
    return board;
}

// The opponent's move choice (search, scores, choice) as a share of the 33 ms frame.
void reportShare(benchmark::State& state) {
    // The rate is inverted to give time per move as a percentage. At 3.3 ms a move, 303 moves a
    // second times 0.033 / 100 is 0.1, and its inverse is 10 per cent.
    state.counters["frame_share_pct"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (kFrameBudgetMs / 1000.0) / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_OpponentMoveOrdinary(benchmark::State& state) {
    const std::vector<KRV::OpponentAI::Situation> boards = ordinaryBoards();
    std::size_t next = 0;
    for (auto _ : state) {
        // Cycles through the boards, so the result is an average over easy and hard ones rather
        // than the cost of a single position.
        KRV::OpponentAI::Move move = KRV::OpponentAI::think(boards[next++ % boards.size()]);
        benchmark::DoNotOptimize(move.index);
    }
    reportShare(state);
}
BENCHMARK(BM_OpponentMoveOrdinary)->Unit(benchmark::kMicrosecond);

void BM_OpponentMoveWorstCase(benchmark::State& state) {
    const KRV::OpponentAI::Situation board = worstBoard();
    bool cut = false;
    for (auto _ : state) {
        KRV::OpponentAI::Move move = KRV::OpponentAI::think(board);
        cut = move.cut;
        benchmark::DoNotOptimize(move.index);
    }
    reportShare(state);
    // 1 when the last move came back with its cut flag set; the time is then that of a cut search.
    state.counters["search_cut"] = cut ? 1 : 0;
}
BENCHMARK(BM_OpponentMoveWorstCase)->Unit(benchmark::kMicrosecond);

}  // namespace
