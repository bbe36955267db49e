// A quest battle played end to end: the game boots in the desktop host, logs in against the demo
// server, downloads the sample content, reaches the home screen and opens a stage of the demo world
// the way the quest screen does with its attack reply; the battle is then played through the host's
// touch input until it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "Engine/ZR_Sprite.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/BoardCell.h"
#include "battle/ChainRules.h"
#include "battle/PuzzleDataSource.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "data/UserInfo.h"
#include "data/model/QuestInfoModel.h"
#include "data/model/QuestListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "net/ResourceDocu.h"
#include "platform/engine/render/FrameImage.h"
#include "platform/engine/render/SceneRenderer.h"
#include "scenes/battle/SceneWorldMap.h"
#include "scenes/entry/SceneDownload.h"
#include "scenes/entry/SceneIntro.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/entry/SceneTitle.h"
#include "tests/support/HostHarness.h"
#include "ui/Button.h"
#include "ui/ZRLog.h"

namespace {

namespace fs = std::filesystem;
using KRV::Block;
using KRV::ScenePuzzle;
using KRV::Unit;
using krvtest::HostHarness;

constexpr std::uint64_t kSeed = 20240611;
constexpr int kBattleFrameLimit = 6000;

Json::Value readJson(const fs::path& path) {
    Json::Value root;
    std::ifstream in(path);
    Json::CharReaderBuilder builder;
    std::string errors;
    Json::parseFromStream(builder, in, &root, &errors);
    return root;
}

fs::path contentDir() {
    return fs::path(HostHarness::defaultContentDir());
}

// The sample's packs with its sheets and tables: a first start fetches the packs of this surface.
Json::Value versionDocument() {
    const Json::Value full = readJson(contentDir() / "server" / "versiondocu.json");
    Json::Value document(Json::objectValue);
    for (const std::string& name : full.getMemberNames())
        if (name.ends_with(".sdt") || name.ends_with(".json")) document[name] = full[name];
    const char* packs[] = {"res_common.zip", "res_small.zip", "res_medium.zip"};
    const int packTypes[] = {4, 5, 6};
    for (int i = 0; i < 3; ++i) {
        Json::Value entry(Json::arrayValue);
        entry.append(1);  // version, type, size
        entry.append(packTypes[i]);
        entry.append(static_cast<Json::Int64>(fs::file_size(contentDir() / "cdn" / packs[i])));
        document[packs[i]] = entry;
    }
    return document;
}

// The monsters the demo world lists for a stage, from the seed the demo server was given.
std::vector<int> stageMonsters(int world, int stageId) {
    const Json::Value seed = readJson(contentDir() / "server" / "world.json");
    for (const Json::Value& quests : seed["quests"]) {
        if (quests["world"].asInt() != world) continue;
        for (const Json::Value& land : quests["lands"])
            for (const Json::Value& stage : land["stages"]) {
                if (stage["stageId"].asInt() != stageId) continue;
                std::vector<int> ids;
                for (const Json::Value& id : stage["monsters"]) ids.push_back(id.asInt());
                return ids;
            }
    }
    return {};
}

// The names the battle asked for and the art did not have, read from the battle's own log lines.
class MissingArtLog {
  public:
    MissingArtLog() {
        KRV::BattleSprite::resetMissingLog();
        ZRLog::setSink([this](std::string_view line) { note(line); });
    }
    ~MissingArtLog() { ZRLog::resetSink(); }
    MissingArtLog(const MissingArtLog&) = delete;
    MissingArtLog& operator=(const MissingArtLog&) = delete;

    std::set<std::string> names() const {
        std::lock_guard<std::mutex> hold(lock_);
        return names_;
    }
    bool fieldSheetMissing() const {
        std::lock_guard<std::mutex> hold(lock_);
        return fieldSheetMissing_;
    }

  private:
    void note(std::string_view line) {
        static constexpr std::string_view kMissing = "BattleSprite: no frame \"";
        std::lock_guard<std::mutex> hold(lock_);
        if (line.find("no field sheet") != std::string_view::npos) fieldSheetMissing_ = true;
        const std::size_t at = line.find(kMissing);
        if (at == std::string_view::npos) return;
        const std::string_view rest = line.substr(at + kMissing.size());
        names_.insert(std::string(rest.substr(0, rest.find('"'))));
    }

    mutable std::mutex lock_;
    std::set<std::string> names_;
    bool fieldSheetMissing_ = false;
};

struct BattleRun {
    ScenePuzzle::Outcome outcome = ScenePuzzle::Outcome::None;
    int state = 0;
    int endFrame = -1;  // frames from the switch to the battle until it ended
    int chainsTraced = 0;
    int areasCleared = 0;
    std::int64_t partyHp = 0;
};

// Pictures of the battle that came out as placeholders, by what they show.
std::vector<std::string> placeholderPictures(const ScenePuzzle* battle) {
    std::vector<std::string> found;
    for (int column = 0; column < KRV::BoardCell::kColumns; ++column)
        for (int row = 0; row < KRV::BoardCell::kRows; ++row) {
            const Block* block = battle->board()[0][column][row];
            if (!block || block->blockType == Block::TYPE_EMPTY) continue;
            if (!block->sprBlock || KRV::BattleSprite::isPlaceholder(block->sprBlock.get()))
                found.push_back("block " + std::to_string(block->blockType) + " at " +
                                std::to_string(column) + "," + std::to_string(row));
        }
    auto body = [&](const Unit* fighter, const std::string& who) {
        if (fighter && (!fighter->body || KRV::BattleSprite::isPlaceholder(fighter->body)))
            found.push_back(who + " " + std::to_string(fighter->unitId));
    };
    for (const Unit* fighter : ScenePuzzle::userUnit) body(fighter, "card");
    for (const Unit* fighter : ScenePuzzle::enemyUnit) body(fighter, "monster");
    for (int i = 0; i < ScenePuzzle::RESERVE_COUNT; ++i) body(battle->reserveUnit(i), "waiting monster");
    return found;
}

// Distinct colours of a frame, counted up to a small limit: a blank or single-fill frame has one.
int distinctColours(const g2d::FrameImage& image, int limit) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < image.getHeight() && static_cast<int>(seen.size()) < limit; y += 3)
        for (int x = 0; x < image.getWidth(); x += 3) {
            const g2d::Color4B c = image.getPixel(x, y);
            seen.insert(static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
                        static_cast<std::uint32_t>(c.b) << 8 | c.a);
        }
    return static_cast<int>(seen.size());
}

class QuestBattleEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (HostHarness::defaultContentDir().empty()) GTEST_SKIP() << "sample content not generated";
        KRV::SceneDownload::resetStatics();
        KRV::SceneTitle::resetStatics();
        ScenePuzzle::resetStatics();
        KRV::PuzzleDataSource::setCurrent(nullptr);  // the battle reads the real models
        harness_ = std::make_unique<HostHarness>();
        ASSERT_TRUE(harness_->boot()) << harness_->error();
        harness_->server().withWorld(
            [](krvserver::DemoWorld& world) { world.setVersionDocument(versionDocument()); });
        HttpRequest::ResourceDocu::Options options = HttpRequest::ResourceDocu::inst().options();
        options.maxAttempts = 1;
        options.timeoutMs = 2000;
        HttpRequest::ResourceDocu::inst().setOptions(options);
    }
    void TearDown() override {
        harness_.reset();
        ScenePuzzle::resetStatics();
        KRV::SceneWorldMap::curWorld = 0;
    }

    HostHarness& game() { return *harness_; }

    // Logo, story, title, log-in, download: the start road up to the home screen.
    void reachHomeScreen() {
        ASSERT_TRUE(game().runUntilScreen<KRV::SceneIntro>(300));
        auto* intro = dynamic_cast<KRV::SceneIntro*>(game().runningScreen());
        for (int guard = 0; intro->currentPhase() < 5 && guard < 10; ++guard) {
            game().runFrames(2);
            if (intro->currentPhase() < 4) game().tap(320, 480);
            if (intro->currentPhase() == 4)
                game().runUntil([intro] { return intro->currentPhase() == 5; }, 120);
        }
        ASSERT_EQ(intro->currentPhase(), 5);
        game().runFrames(2);
        game().tap(320, 480);
        ASSERT_TRUE(game().runUntilScreen<KRV::SceneDownload>(120));
        ASSERT_TRUE(game().runUntil(
            [] {
                KRV::PopupDialog* dialog = KRV::GameData::getInstance()->getTopDialog();
                return dialog && dialog->isOpen();
            },
            60));
        game().tapNode(KRV::GameData::getInstance()->getTopDialog()->getButton(1));
        ASSERT_TRUE(game().runUntilScreen<KRV::SceneMyPage>(120));
    }

    // What the quest screen does with the attack reply of the first stage not yet cleared: the
    // reply (built here from the demo world's stage: the demo server answers no quest attack) goes
    // into the quest model, and the battle's inputs are read from it.
    void prepareQuestBattle() {
        const QuestListModel* quests = QuestListModel::CreateInstance(0);
        auto open = std::find_if(quests->stages.begin(), quests->stages.end(),
                                 [](const QuestModel& quest) { return quest.clearCount == 0; });
        ASSERT_NE(open, quests->stages.end()) << "the demo world has no open stage";
        const std::vector<int> monsters = stageMonsters(0, open->stageId);
        ASSERT_GE(monsters.size(), 2u);
        // Two areas, so the walk to the next area and its arrivals are played too.
        Json::Value scenes(Json::arrayValue);
        const std::size_t half = (monsters.size() + 1) / 2;
        for (std::size_t first : {std::size_t{0}, half}) {
            Json::Value area(Json::objectValue);
            area["itemType"] = 0;
            area["itemId"] = 0;
            area["enemy"] = Json::Value(Json::arrayValue);
            for (std::size_t i = first; i < std::min(first + half, monsters.size()); ++i)
                area["enemy"].append(monsters[i]);
            scenes.append(area);
        }
        Json::Value reply(Json::objectValue);
        reply["questInfo"]["stageId"] = open->stageId;
        reply["questInfo"]["scene"] = scenes;
        QuestInfoModel::inst().parse(reply);
        const QuestInfoModel& stage = QuestInfoModel::inst();

        KRV::SceneWorldMap::curWorld = 0;
        KRV::GameData::getInstance()->setStageIndex(open->stage);
        ScenePuzzle::gameMode = ScenePuzzle::MODE_QUEST;
        ScenePuzzle::stageID = stage.stageId;
        ScenePuzzle::totalArea = static_cast<int>(stage.areas.size());
        ScenePuzzle::clearTreasure();
        ScenePuzzle::enemyCardID.fill(0);
        for (std::size_t a = 0; a < stage.areas.size(); ++a) {
            const QuestSceneModel& area = stage.areas[a];
            for (std::size_t e = 0; e < area.enemies.size() && e < ScenePuzzle::ENEMIES_PER_AREA; ++e)
                ScenePuzzle::enemyCardID[a * ScenePuzzle::ENEMIES_PER_AREA + e] = area.enemies[e].monsterId;
            ScenePuzzle::itemType[a] = area.itemType;
            ScenePuzzle::itemValue[a] = area.itemId;
        }
    }

    ScenePuzzle* openBattle() {
        ZR_ENGINE::ZR_Math::setState(kSeed);
        ZR_ENGINE::ZR_Engine::changeScene(ScenePuzzle::scene());
        game().runFrames(1);
        return game().screenIs<ScenePuzzle>() ? ScenePuzzle::getInstance() : nullptr;
    }

    static bool settled(const ScenePuzzle* battle) {
        for (int column = 0; column < KRV::BoardCell::kColumns; ++column)
            for (int row = 0; row < KRV::BoardCell::kRows; ++row) {
                if (!KRV::BoardCell::isOnBoard(column, row)) continue;
                const Block* block = battle->board()[0][column][row];
                if (!block || block->isFalling) return false;
            }
        return true;
    }

    // The longest chain (up to a few blocks) a player could trace, searched in board order.
    static std::vector<Block*> findChain(ScenePuzzle* battle) {
        constexpr std::size_t kLongest = 7;
        std::vector<Block*> best;
        std::vector<Block*> path;
        std::function<void(KRV::ChainRules::Marks)> extend = [&](KRV::ChainRules::Marks marks) {
            if (path.size() >= 3 && path.size() > best.size()) best = path;
            if (path.size() >= kLongest) return;
            for (Block* next : battle->getNeighborBlock(path.back())) {
                if (std::find(path.begin(), path.end(), next) != path.end()) continue;
                if (!battle->isSelectableBlock(next)) continue;
                KRV::ChainRules::Marks after = marks;
                if (!KRV::ChainRules::accept(after, next->blockType, false)) continue;
                path.push_back(next);
                extend(after);
                path.pop_back();
            }
        };
        for (const auto& column : battle->board()[0])
            for (Block* first : column) {
                if (!battle->isSelectableBlock(first) || KRV::ChainRules::actsAlone(first->blockType))
                    continue;
                KRV::ChainRules::Marks marks;
                if (!KRV::ChainRules::accept(marks, first->blockType, false)) continue;
                path = {first};
                extend(marks);
            }
        return best;
    }

    // A block's centre in screen pixels, top-left origin, as the phone reports touches.
    static g2d::Vec2 onScreen(const ScenePuzzle* battle, const Block* block) {
        return g2d::Director::getInstance()->convertToUI(battle->convertToWorldSpace(block->getPosition()));
    }

    // Finger down on the first block, through the others, up on the last; one frame per step.
    void trace(ScenePuzzle* battle, const std::vector<Block*>& chain, int& frames) {
        std::vector<g2d::Vec2> points;
        for (const Block* block : chain) points.push_back(onScreen(battle, block));
        game().host().touchDown(points.front().x, points.front().y);
        game().runFrames(1);
        ++frames;
        for (std::size_t i = 1; i < points.size(); ++i) {
            game().host().touchMove(points[i].x, points[i].y);
            game().runFrames(1);
            ++frames;
        }
        // The touches reached the blocks they were aimed at.
        EXPECT_EQ(battle->chainBlocks(), chain);
        game().host().touchUp(points.back().x, points.back().y);
        game().runFrames(1);
        ++frames;
    }

    static bool waitsForChain(const ScenePuzzle* battle) {
        return battle->getState() == ScenePuzzle::STATE_PLAYER_TURN && battle->getEnableBoard() &&
               settled(battle);
    }

    // Plays until the battle ends or the frame limit; firstTurn runs once, when the board first
    // waits for the player.
    BattleRun play(ScenePuzzle* battle, const std::function<void()>& firstTurn = {}) {
        BattleRun run;
        bool firstTurnSeen = false;
        int frames = 1;  // the switch to the battle
        while (frames < kBattleFrameLimit && battle->outcome() == ScenePuzzle::Outcome::None) {
            if (ScenePuzzle::getInstance() != battle) break;
            if (waitsForChain(battle)) {
                if (!firstTurnSeen && firstTurn) firstTurn();
                firstTurnSeen = true;
                const std::vector<Block*> chain = findChain(battle);
                if (!chain.empty()) {
                    trace(battle, chain, frames);
                    ++run.chainsTraced;
                    continue;
                }
            }
            game().runFrames(1);
            ++frames;
        }
        run.outcome = battle->outcome();
        run.state = battle->getState();
        run.areasCleared = battle->areaIndex();
        run.partyHp = battle->partyHP();
        if (run.outcome != ScenePuzzle::Outcome::None) run.endFrame = frames;
        return run;
    }

    // Back to the home screen, as the result screen would lead there.
    void returnHome() {
        ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneMyPage::scene());
        ASSERT_TRUE(game().runUntilScreen<KRV::SceneMyPage>(10));
    }

    std::unique_ptr<HostHarness> harness_;
};

TEST_F(QuestBattleEndToEndTest, AStageOfTheDemoWorldIsPlayedToItsEndWithTheRealArtAndRepeats) {
    reachHomeScreen();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(KRV::UserInfo::instance()->getQuestParty(0), nullptr) << "the log-in gave no quest party";
    prepareQuestBattle();
    ASSERT_FALSE(HasFatalFailure());

    MissingArtLog missing;
    ScenePuzzle* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(battle->hasBoardSheet());
    EXPECT_FALSE(missing.fieldSheetMissing());
    const ZR_ENGINE::ZR_Sprite* fieldSheet = KRV::SpriteManager::instance()->getSpriteAtIndex(2);
    ASSERT_NE(fieldSheet, nullptr);
    EXPECT_LT(ScenePuzzle::fieldFrameFor(ScenePuzzle::MODE_QUEST, 1, false), fieldSheet->getFrameCount());
    EXPECT_EQ(battle->userCount(), 4);
    EXPECT_EQ(ScenePuzzle::totalArea, 2);

    int colours = 0;
    const BattleRun first = play(battle, [&] {
        EXPECT_EQ(placeholderPictures(battle), std::vector<std::string>{});
        int fighters = 0;
        for (const Unit* fighter : ScenePuzzle::userUnit) fighters += fighter ? 1 : 0;
        EXPECT_EQ(fighters, 4) << "the whole quest party fights";
        colours = distinctColours(g2d::SceneRenderer().renderRunningScene(), 64);
    });
    EXPECT_GE(colours, 16) << "the rendered battle looks blank";
    ASSERT_NE(first.outcome, ScenePuzzle::Outcome::None) << "no end after " << kBattleFrameLimit << " frames";
    EXPECT_EQ(first.state, first.outcome == ScenePuzzle::Outcome::Victory ? ScenePuzzle::STATE_VICTORY
                                                                          : ScenePuzzle::STATE_DEFEAT);
    EXPECT_FALSE(battle->isTickScheduled());
    if (first.outcome == ScenePuzzle::Outcome::Victory) {
        EXPECT_EQ(first.areasCleared, ScenePuzzle::totalArea);
    }
    EXPECT_GT(first.chainsTraced, 0);
    EXPECT_EQ(first.outcome, ScenePuzzle::Outcome::Victory) << "the demo party loses its first open stage";
    const std::set<std::string> missingNames = missing.names();
    std::string missingList;
    for (const std::string& name : missingNames) missingList += (missingList.empty() ? "" : " ") + name;
    RecordProperty("missingArt", missingList);
    if (!missingList.empty()) std::printf("battle art missing from the sample: %s\n", missingList.c_str());
    for (const char* key : {"board_bg.png", "targeting_a.png", "lb_combo.png"})
        EXPECT_EQ(missingNames.count(key), 0u) << key;

    // The same stage with the same seed plays out the same way.
    returnHome();
    ASSERT_FALSE(HasFatalFailure());
    prepareQuestBattle();
    ScenePuzzle* again = openBattle();
    ASSERT_NE(again, nullptr);
    const BattleRun second = play(again);
    EXPECT_EQ(second.outcome, first.outcome);
    EXPECT_EQ(second.endFrame, first.endFrame);
    EXPECT_EQ(second.chainsTraced, first.chainsTraced);
    EXPECT_EQ(second.partyHp, first.partyHp);
}

}  // namespace
