// What the battles played end to end share: the game booted in the desktop host against the demo
// server with the sample content, the start road up to the home screen, the switch to the battle and
// a player's finger tracing chains on the board.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "battle/Block.h"
#include "battle/BoardCell.h"
#include "battle/ChainRules.h"
#include "battle/PuzzleDataSource.h"
#include "battle/ScenePuzzle.h"
#include "data/model/QuestInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "host/desktop/ScriptBattle.h"
#include "net/ResourceDocu.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneWorldMap.h"
#include "scenes/entry/SceneDownload.h"
#include "scenes/entry/SceneIntro.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/entry/SceneTitle.h"
#include "tests/support/HostHarness.h"
#include "tests/support/JsonFile.h"
#include "tests/support/NoticeRoad.h"
#include "ui/Button.h"

namespace krvtest::e2e {

inline std::filesystem::path contentDir() {
    return std::filesystem::path(HostHarness::defaultContentDir());
}

// The sample's packs with its sheets and tables: a first start fetches the packs of this surface.
inline Json::Value versionDocument() {
    namespace fs = std::filesystem;
    const Json::Value full = krvtest::readJsonFile(contentDir() / "server" / "versiondocu.json");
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
inline std::vector<int> stageMonsters(int world, int stageId) {
    const Json::Value seed = krvtest::readJsonFile(contentDir() / "server" / "world.json");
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

// From the logo through the intro story to the title picture, tapped as a player would.
inline void tapThroughStory(HostHarness& game) {
    ASSERT_TRUE(game.runUntilScreen<KRV::SceneIntro>(300));
    auto* intro = dynamic_cast<KRV::SceneIntro*>(game.runningScreen());
    for (int guard = 0; intro->currentPhase() < 5 && guard < 10; ++guard) {
        game.runFrames(2);
        if (intro->currentPhase() < 4) game.tap(320, 480);
        if (intro->currentPhase() == 4) game.runUntil([intro] { return intro->currentPhase() == 5; }, 120);
    }
    ASSERT_EQ(intro->currentPhase(), 5);
    game.runFrames(2);
}

class EndToEndBattleTest : public ::testing::Test {
  protected:
    static constexpr std::uint64_t kSeed = 20240611;

    void SetUp() override {
        if (HostHarness::defaultContentDir().empty()) GTEST_SKIP() << "sample content not generated";
        KRV::SceneDownload::resetStatics();
        KRV::SceneTitle::resetStatics();
        KRV::ScenePuzzle::resetStatics();
        KRV::PuzzleDataSource::setCurrent(nullptr);  // the battle reads the real models
        harness_ = std::make_unique<HostHarness>();
        ASSERT_TRUE(harness_->boot()) << harness_->error();
        // The one-time notices of the board's blocks count as seen: these battles are about the play.
        for (const std::string& key : KRV::ScenePuzzle::newBlockNoticeKeys())
            harness_->settings().setBoolForKey(key, true);
        harness_->server().withWorld(
            [](krvserver::DemoWorld& world) { world.setVersionDocument(versionDocument()); });
        HttpRequest::ResourceDocu::Options options = HttpRequest::ResourceDocu::inst().options();
        options.maxAttempts = 1;
        options.timeoutMs = 2000;
        HttpRequest::ResourceDocu::inst().setOptions(options);
    }
    void TearDown() override { harness_.reset(); }

    HostHarness& game() { return *harness_; }

    // Logo, story, title, log-in, download: the start road up to the home screen.
    void reachHomeScreen() {
        tapThroughStory(game());
        game().tap(320, 480);
        ASSERT_TRUE(game().runUntilScreen<KRV::SceneDownload>(120));
        ASSERT_TRUE(game().runUntil(
            [] {
                KRV::PopupDialog* dialog = KRV::GameData::getInstance()->getTopDialog();
                return dialog && dialog->isOpen();
            },
            60));
        game().tapNode(KRV::GameData::getInstance()->getTopDialog()->getButton(1));
        ASSERT_TRUE(krvtest::leaveNoticesForHome(game()));
        krvtest::closeHomeGreetings(game());
    }

    // What the quest screen does with a quest attack reply in the quest model: the battle's inputs.
    static void fillQuestInputs(int world, int stageIndex) {
        const QuestInfoModel& stage = QuestInfoModel::inst();
        KRV::SceneWorldMap::curWorld = world;
        KRV::GameData::getInstance()->setStageIndex(stageIndex);
        KRV::ScenePuzzle::gameMode = KRV::ScenePuzzle::MODE_QUEST;
        KRV::ScenePuzzle::stageID = stage.stageId;
        KRV::ScenePuzzle::totalArea = static_cast<int>(stage.areas.size());
        KRV::ScenePuzzle::clearTreasure();
        KRV::ScenePuzzle::enemyCardID.fill(0);
        for (std::size_t a = 0; a < stage.areas.size() && a < KRV::ScenePuzzle::MAX_AREAS; ++a) {
            const QuestSceneModel& area = stage.areas[a];
            for (std::size_t e = 0; e < area.enemies.size() && e < KRV::ScenePuzzle::ENEMIES_PER_AREA; ++e)
                KRV::ScenePuzzle::enemyCardID[a * KRV::ScenePuzzle::ENEMIES_PER_AREA + e] =
                    area.enemies[e].monsterId;
            KRV::ScenePuzzle::itemType[a] = area.itemType;
            KRV::ScenePuzzle::itemValue[a] = area.itemId;
        }
    }

    KRV::ScenePuzzle* openBattle() {
        ZR_ENGINE::ZR_Math::setState(kSeed);
        ZR_ENGINE::ZR_Engine::changeScene(KRV::ScenePuzzle::scene());
        game().runFrames(1);
        return game().screenIs<KRV::ScenePuzzle>() ? KRV::ScenePuzzle::getInstance() : nullptr;
    }

    // Back to the home screen, as the result screen would lead there.
    void returnHome() {
        ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneMyPage::scene());
        ASSERT_TRUE(game().runUntilScreen<KRV::SceneMyPage>(10));
    }

    static bool settled(const KRV::ScenePuzzle* battle) {
        for (int column = 0; column < KRV::BoardCell::kColumns; ++column)
            for (int row = 0; row < KRV::BoardCell::kRows; ++row) {
                if (!KRV::BoardCell::isOnBoard(column, row)) continue;
                const KRV::Block* block = battle->board()[0][column][row];
                if (!block || block->isFalling) return false;
            }
        return true;
    }

    static bool waitsForChain(const KRV::ScenePuzzle* battle) {
        return battle->getState() == KRV::ScenePuzzle::STATE_PLAYER_TURN && battle->getEnableBoard() &&
               settled(battle) && !krvhost::ScriptBattle::answerNode(battle);
    }

    // The longest chain (up to a few blocks) a player could trace, searched in board order: the one
    // the host's script plays.
    static std::vector<KRV::Block*> findChain(KRV::ScenePuzzle* battle) {
        return krvhost::ScriptBattle::findChain(battle);
    }

    // A block's centre in screen pixels, top-left origin, as the phone reports touches.
    static g2d::Vec2 onScreen(const KRV::ScenePuzzle* battle, const KRV::Block* block) {
        return g2d::Director::getInstance()->convertToUI(battle->convertToWorldSpace(block->getPosition()));
    }

    // Finger down on the first block, through the others, up on the last; one frame per step.
    void trace(KRV::ScenePuzzle* battle, const std::vector<KRV::Block*>& chain, int& frames) {
        std::vector<g2d::Vec2> points;
        for (const KRV::Block* block : chain) points.push_back(onScreen(battle, block));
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

    // Taps what holds the battle (a dialog, a new monster, a boss) once it has had time to show, as a
    // player would; called every frame while the battle waits.
    void answerDialogs(const KRV::ScenePuzzle* battle) {
        g2d::Node* answer =
            KRV::ScenePuzzle::getInstance() == battle ? krvhost::ScriptBattle::answerNode(battle) : nullptr;
        if (!answer) {
            answerWait_ = 0;
            return;
        }
        if (++answerWait_ < kAnswerFrames) return;
        answerWait_ = 0;
        game().tapNode(answer);
    }

    std::unique_ptr<HostHarness> harness_;
    static constexpr int kAnswerFrames = 15;
    int answerWait_ = 0;
};

}  // namespace krvtest::e2e
