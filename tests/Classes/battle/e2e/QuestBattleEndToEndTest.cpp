// A quest battle played end to end: the game boots in the desktop host, logs in against the demo
// server, downloads the sample content, reaches the home screen and opens a stage of the demo world
// the way the quest screen does with its attack reply; the battle is then played through the host's
// touch input until it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>

#include "EndToEndBattle.h"
#include "Engine/SpriteManager.h"
#include "Engine/ZR_Sprite.h"
#include "ScreenArtChecks.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/BoardCell.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "data/BaseCard.h"
#include "data/UserInfo.h"
#include "data/model/Collection.h"
#include "data/model/QuestInfoModel.h"
#include "data/model/QuestListModel.h"
#include "data/model/RewardModel.h"
#include "frame/GameData.h"
#include "host/server/FormBody.h"
#include "net/HttpRequest/RequestBuilder.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/render/FrameImage.h"
#include "platform/engine/render/SceneRenderer.h"
#include "scenes/battle/SceneResult.h"
#include "scenes/battle/SceneWorldMap.h"
#include "tests/Classes/battle/FighterPixels.h"
#include "ui/ZRLog.h"

namespace {

using KRV::Block;
using KRV::ScenePuzzle;
using KRV::Unit;
using krvtest::e2e::stageMonsters;

constexpr int kBattleFrameLimit = 6000;

const std::string& clearPath() {
    static const std::string path = HttpRequest::apiPath("quest", "quest_clear");
    return path;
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
        if (fighter && fighter->sprShadow && KRV::BattleSprite::isPlaceholder(fighter->sprShadow))
            found.push_back(who + " " + std::to_string(fighter->unitId) + "'s shadow");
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

class QuestBattleEndToEndTest : public krvtest::e2e::EndToEndBattleTest {
  protected:
    // What the quest screen does with the attack reply of the first stage not yet cleared: the
    // reply (built here from the demo world's stage, in two areas) goes into the quest model, and
    // the battle's inputs are read from it.
    void prepareQuestBattle(int stageId = 0) {
        const QuestListModel* quests = QuestListModel::CreateInstance(0);
        auto open =
            std::find_if(quests->stages.begin(), quests->stages.end(), [stageId](const QuestModel& quest) {
                return stageId ? quest.stageId == stageId : quest.clearCount == 0;
            });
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
        // The world counts the clear for the stage the game attacked, as its attack call records it.
        const int attacked = open->stageId;
        game().server().withWorld([attacked](krvserver::DemoWorld& world) {
            Json::Value& last = world.state().part("quest")["lastAttack"];
            last["questId"] = attacked;
            last["worldId"] = 0;
        });
        fillQuestInputs(0, open->stage);
    }

    // Plays until the battle ends or the frame limit; firstTurn runs once, when the board first
    // waits for the player.
    BattleRun play(ScenePuzzle* battle, const std::function<void()>& firstTurn = {}) {
        BattleRun run;
        bool firstTurnSeen = false;
        int frames = 1;  // the switch to the battle
        while (frames < kBattleFrameLimit && battle->outcome() == ScenePuzzle::Outcome::None) {
            if (ScenePuzzle::getInstance() != battle) break;
            answerDialogs(battle);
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
};

// Pixels of the drawn frame inside the node's box that change when it is hidden: none when something
// opaque is drawn over it.
int pixelsItDraws(g2d::Node* node) {
    const g2d::FrameImage shown = g2d::SceneRenderer().renderRunningScene();
    node->setVisible(false);
    const g2d::FrameImage hidden = g2d::SceneRenderer().renderRunningScene();
    node->setVisible(true);
    const g2d::Size win = g2d::Director::getInstance()->getWinSize();
    const float scale = static_cast<float>(shown.getWidth()) / win.width;
    const g2d::Vec2 low = node->convertToWorldSpace(g2d::Vec2());
    const g2d::Vec2 high =
        node->convertToWorldSpace(g2d::Vec2(node->getContentSize().width, node->getContentSize().height));
    int changed = 0;
    for (int x = std::max(0, static_cast<int>(low.x * scale));
         x < std::min(shown.getWidth(), static_cast<int>(high.x * scale)); ++x)
        for (int y = std::max(0, static_cast<int>((win.height - high.y) * scale));
             y < std::min(shown.getHeight(), static_cast<int>((win.height - low.y) * scale)); ++y)
            changed +=
                krvtest::art::packed(shown.getPixel(x, y)) != krvtest::art::packed(hidden.getPixel(x, y));
    return changed;
}

// The cards that draw each class's figure at both ends of the table: its lowest and highest ids, of
// a troop grade and of a hero grade, so every body frame and both shadow kinds are asked for.
std::vector<KRV::FighterCard> figureCards() {
    std::vector<KRV::FighterCard> cards;
    for (int job = 1; job <= 4; ++job) {
        std::vector<const KRV::BaseCard*> ofJob;
        for (int id = 1; id < 1000; ++id)
            if (const KRV::BaseCard* base = KRV::GameData::getInstance()->getBaseCard(id);
                base && base->cardClass == job)
                ofJob.push_back(base);
        for (bool hero : {false, true})
            for (bool highest : {false, true}) {
                const KRV::BaseCard* pick = nullptr;
                for (const KRV::BaseCard* base : ofJob)
                    if ((base->grade >= 3) == hero &&
                        (!pick || (highest ? base->id > pick->id : base->id < pick->id)))
                        pick = base;
                if (!pick) continue;
                KRV::FighterCard card;
                card.cardId = pick->id;
                card.cardClass = job;
                card.grade = pick->grade;
                card.totalHp = 100;
                cards.push_back(card);
            }
    }
    return cards;
}

TEST_F(QuestBattleEndToEndTest, AStageOfTheDemoWorldIsPlayedToItsEndWithTheRealArtAndRepeats) {
    reachHomeScreen();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(KRV::UserInfo::instance()->getQuestParty(0), nullptr) << "the log-in gave no quest party";
    prepareQuestBattle();
    ASSERT_FALSE(HasFatalFailure());

    MissingArtLog missing;
    // The monsters met before the fight (the world names most of them), for the second run.
    const std::set<int> metBefore = Collection::inst().monsters;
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
        // The frame across the top lies over the pool's bar and number: they show through it.
        ASSERT_NE(battle->poolLabel(false), nullptr);
        EXPECT_GT(pixelsItDraws(battle->poolLabel(false)), 20) << "the party's score is hidden";
        // Any card of the table stands on the field as its figure and shadow, not the missing-picture mark.
        const std::vector<KRV::FighterCard> cards = figureCards();
        EXPECT_GE(cards.size(), 8u);
        for (const KRV::FighterCard& card : cards) {
            SCOPED_TRACE("card " + std::to_string(card.cardId) + " of grade " + std::to_string(card.grade));
            auto* fighter = new Unit(card.cardId, Unit::SIDE_PARTY, 0);
            fighter->InitStatus(&card);
            fighter->initData();
            ASSERT_NE(fighter->body, nullptr);
            EXPECT_FALSE(KRV::BattleSprite::isPlaceholder(fighter->body));
            ASSERT_NE(fighter->sprShadow, nullptr);
            EXPECT_FALSE(KRV::BattleSprite::isPlaceholder(fighter->sprShadow));
            fighter->release();
        }
        colours = distinctColours(g2d::SceneRenderer().renderRunningScene(), 64);
        // Every fighter standing on the field is drawn over the field, not hidden behind it.
        EXPECT_EQ(battletest::hiddenFighters(), std::vector<std::string>{});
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

    // The clear reaches the server with the stage's world and index; its reply counts the stage and
    // the battle leaves to the result page as a win.
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneResult>(300));
    const std::vector<krvserver::RecordedRequest> clears = game().server().requestsTo(clearPath());
    ASSERT_EQ(clears.size(), 1u);
    const krvserver::FormBody sent = krvserver::FormBody::parse(clears.front().body);
    EXPECT_EQ(sent.getInt("goanftlfgdj_worldId", -1), 0);
    EXPECT_EQ(sent.getInt("goanftlfgdj_questId", -1), KRV::GameData::getInstance()->getStageIndex());
    EXPECT_EQ(KRV::SceneResult::mode, KRV::SceneResult::MODE_WON);
    EXPECT_GT(RewardModel::inst().gainedGold, 0);
    const QuestListModel* quests = QuestListModel::CreateInstance(0);
    EXPECT_TRUE(std::any_of(quests->stages.begin(), quests->stages.end(), [](const QuestModel& quest) {
        return quest.stageId == ScenePuzzle::stageID && quest.clearCount == 1;
    }));

    // The same stage with the same seed plays out the same way.
    const int stageId = ScenePuzzle::stageID;
    // The second run meets the same monsters as the first did, with the first-ever notice.
    Collection::inst().monsters = metBefore;
    game().settings().setBoolForKey("isNewMonster", false);
    game().settings().setBoolForKey("combo_tuto", true);
    returnHome();
    ASSERT_FALSE(HasFatalFailure());
    prepareQuestBattle(stageId);
    ScenePuzzle* again = openBattle();
    ASSERT_NE(again, nullptr);
    const BattleRun second = play(again);
    EXPECT_EQ(second.outcome, first.outcome);
    EXPECT_EQ(second.endFrame, first.endFrame);
    EXPECT_EQ(second.chainsTraced, first.chainsTraced);
    EXPECT_EQ(second.partyHp, first.partyHp);
}

// How the sample art reads on the screens a player meets first: the title, the download notice,
// home and the battle. Every picture they ask for exists, no third of a screen that its pictures
// cover is one flat fill, and no picture carries text under the screens' own labels.
void expectScreenReads(const std::string& screen) {
    g2d::Scene* scene = g2d::Director::getInstance()->getRunningScene();
    const g2d::FrameImage frame = g2d::SceneRenderer().renderRunningScene();
    krvtest::art::keepShot(frame, screen);
    // A third the screen leaves mostly without pictures (a bare stand-in page) is the screen's own look.
    const krvtest::art::PictureCover cover(scene, frame.getWidth(), frame.getHeight());
    for (int third = 0; third < 3; ++third) {
        if (cover.shareOfThird(third) < 0.5) {
            std::printf("%s: third %d has few pictures; its colours are not checked\n", screen.c_str(),
                        third);
            continue;
        }
        EXPECT_LT(krvtest::art::flatShareOfThird(frame, third), 0.85) << screen << ", third " << third;
    }
    for (const std::string& label : krvtest::art::labelsOverPictureText(scene))
        ADD_FAILURE() << screen << ": picture text under the label \"" << label << "\"";
}

TEST_F(QuestBattleEndToEndTest, TheStartRoadAndABattleFindEveryPictureTheyAskForAndReadAsTheGame) {
    krvtest::art::MissingPictureLog missing;
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneIntro>(300));
    auto* intro = dynamic_cast<KRV::SceneIntro*>(game().runningScreen());
    for (int guard = 0; intro->currentPhase() < 5 && guard < 10; ++guard) {
        game().runFrames(2);
        if (intro->currentPhase() < 4) game().tap(320, 480);
        if (intro->currentPhase() == 4) game().runUntil([intro] { return intro->currentPhase() == 5; }, 120);
    }
    game().runFrames(2);
    game().tap(320, 480);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneTitle>(120));
    game().runFrames(2);
    expectScreenReads("title");
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneDownload>(120));
    ASSERT_TRUE(game().runUntil(
        [] {
            KRV::PopupDialog* dialog = KRV::GameData::getInstance()->getTopDialog();
            return dialog && dialog->isOpen();
        },
        60));
    game().runFrames(10);
    expectScreenReads("download");
    game().tapNode(KRV::GameData::getInstance()->getTopDialog()->getButton(1));
    ASSERT_TRUE(krvtest::leaveNoticesForHome(game()));
    game().runFrames(10);
    expectScreenReads("home");

    prepareQuestBattle();
    ASSERT_FALSE(HasFatalFailure());
    ScenePuzzle* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    bool seen = false;
    play(battle, [&] {
        if (seen) return;
        seen = true;
        expectScreenReads("battle");
    });
    EXPECT_TRUE(seen) << "the battle never waited for a chain";
    for (const std::string& name : missing.names())
        ADD_FAILURE() << "the sample content lacks \"" << name << "\"";
}

}  // namespace
