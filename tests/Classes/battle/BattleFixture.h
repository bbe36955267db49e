/*
 * Lets battle code run in a test without a server, stored holdings or a started application.
 * FakeDataSource answers the battle's questions from public fields, and BattleFixture installs it
 * as the current source and keeps a pointer for the test to fill. The fixture also runs an empty
 * scene whose layer receives the sprites. Values have to be set before the battle code under test
 * asks for them; frames then moves time forward. Resetting on both sides of a test keeps statics,
 * caches and models from leaking into the next one.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "Engine/ZR_Sound.h"
#include "battle/BattleSprite.h"
#include "battle/PuzzleDataSource.h"
#include "battle/ScenePuzzle.h"
#include "scenes/events/SceneDevilCastle.h"
#include "data/model/ModelRegistry.h"
#include "data/model/QuestInfoModel.h"
#include "frame/GameData.h"
#include "frame/SceneBase.h"
#include "net/JNIController.h"
#include "platform/engine/app/EngineReset.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/SpriteFrame.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/engine/texture/Image.h"
#include "platform/engine/texture/Texture2D.h"
#include "scenes/battle/SceneBossRaid.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/SceneHellGate.h"
#include "tests/platform/engine/texture/TestPictures.h"

namespace battletest {

// The battle's inputs as a test lays them out: holdings, master data and model values by hand.
class FakeDataSource : public KRV::PuzzleDataSource {
  public:
    // Keyed by party slot; a slot without an entry is reported as having no card.
    std::map<int, KRV::FighterCard> questParty;
    std::map<int, KRV::FighterCard> hellParty;
    std::optional<KRV::FighterCard> friendCard;
    std::vector<KRV::PvpCardEntry> myPvp;
    std::vector<KRV::PvpCardEntry> enemyPvp;
    Stones myStones{};
    Stones enemyStones{};
    // Keyed by card id. An unknown id gives an empty result, which lets a test play through
    // missing master data.
    std::map<int, KRV::BaseCardRecord> baseCards;
    std::map<int, KRV::MonsterRecord> monsters;
    std::optional<KRV::BossRecord> raid;
    std::optional<KRV::BossRecord> boss;
    bool specialTime = false;
    int areas = 1;
    int floor = 1;
    bool hard = false;
    bool devilBossFloor = false;
    int treasureKind = 0;
    int difficulty = 1;
    int level = 7;
    int world = 0;
    int streak = 0;
    std::string myNick = "Me";
    std::string enemyNick = "Rival";
    StageGimmicks stageGimmickList{};
    // Holds the arguments of the latest stageGimmicks call and stays empty until one is made. It
    // is mutable because the query that records it is const.
    mutable std::optional<std::pair<int, bool>> askedStageGimmicks;
    // Unset, the friend's card is read as the game reads it, from the quest model.
    std::optional<int> friendLeader;
    // Remembers the flag from the latest areaRecordCount call only; false can also mean that no
    // call was made.
    mutable bool askedForBossStage = false;

    std::optional<KRV::FighterCard> questPartyCard(int slot) const override { return find(questParty, slot); }
    std::optional<KRV::FighterCard> hellgatePartyCard(int slot) const override {
        return find(hellParty, slot);
    }
    std::optional<KRV::FighterCard> bossStageFriendCard() const override { return friendCard; }
    std::vector<KRV::PvpCardEntry> pvpParty(bool opponent) const override {
        return opponent ? enemyPvp : myPvp;
    }
    Stones stones(bool opponent) const override { return opponent ? enemyStones : myStones; }
    std::string pvpNickname(bool opponent) const override { return opponent ? enemyNick : myNick; }
    std::vector<KRV::BattleSkillRecord> skillRecords;
    std::vector<int> itemValues;
    std::vector<KRV::BattleSkillRecord> battleSkills() const override { return skillRecords; }
    std::optional<KRV::BattleSkillTexts> battleSkillTexts(int index) const override {
        // Indexes count from 1: with three records 1 to 3 have texts, while 0 and 4 give none. The
        // name is built from the index, not from the record.
        if (index < 1 || index > static_cast<int>(skillRecords.size())) return std::nullopt;
        return KRV::BattleSkillTexts{"SKILL_" + std::to_string(index), "SKILL_DSC"};
    }
    std::vector<int> battleItemValues() const override { return itemValues; }
    int friendLeaderCard() const override {
        // Being set is what counts, not the value: a friendLeader of 0 is returned as 0 and does
        // not fall back to the quest model.
        return friendLeader ? *friendLeader : QuestInfoModel::inst().assistingFriend.slot[0];
    }
    std::optional<KRV::BaseCardRecord> baseCardAtLevelOne(int id) const override {
        return find(baseCards, id);
    }
    std::optional<KRV::MonsterRecord> monster(int id) const override { return find(monsters, id); }
    std::optional<KRV::BossRecord> raidBoss() const override { return raid; }
    std::optional<KRV::BossRecord> worldBoss() const override { return boss; }
    std::string worldBossName() const override { return "Boss"; }
    bool worldBossSpecialTime() const override { return specialTime; }
    // The first argument is ignored, so every mode gets the same number of areas.
    int areaRecordCount(int, bool bossStage) const override {
        askedForBossStage = bossStage;
        return areas;
    }
    int stageBackground(int) const override { return 3; }
    bool questFriendRequest() const override { return false; }
    int devilFloor() const override { return floor; }
    bool devilHard() const override { return hard; }
    bool devilBoss() const override { return devilBossFloor; }
    int devilTreasureKind() const override { return treasureKind; }
    int dailyDifficulty() const override { return difficulty; }
    StageGimmicks stageGimmicks(int gameMode, bool bossStage) const override {
        askedStageGimmicks = std::make_pair(gameMode, bossStage);
        return stageGimmickList;
    }
    int playerLevel() const override { return level; }
    int questWorld() const override { return world; }
    int pvpWinningStreak() const override { return streak; }
    // Monsters the collection lacks; every other one counts as met before.
    std::set<int> uncollected;
    // The set lists exceptions, so with an empty set each monster counts as already collected.
    bool monsterCollected(int monsterId) const override { return uncollected.count(monsterId) == 0; }
    // Taking the id out of the exceptions makes the next monsterCollected call return true.
    // Collecting a monster that is not listed changes nothing.
    void collectMonster(int monsterId) override { uncollected.erase(monsterId); }

  private:
    template <typename Map>
    static std::optional<typename Map::mapped_type> find(const Map& map, int key) {
        // Looks the key up without operator[], which would insert a default record and cannot be
        // used on a const map.
        auto it = map.find(key);
        if (it == map.end()) return std::nullopt;
        return it->second;
    }
};

inline KRV::FighterCard card(int id, int atk, std::int64_t hp, int job, int force = 0) {
    // Fields not assigned below keep the defaults of FighterCard.
    KRV::FighterCard made;
    made.cardId = id;
    made.totalAtk = atk;
    made.totalHp = hp;
    made.cardClass = job;
    made.force = force;
    return made;
}

inline KRV::MonsterRecord monster(int id, int atk, std::int64_t hp, int size = 1, int turn = 2) {
    // The braces fill the record in its own field order, which differs from the parameter order:
    // monster(5, 10, 200) becomes {5, 1, 10, -1, 2, 200, 1}. Reordering the record's fields would
    // silently mix up the numbers.
    return KRV::MonsterRecord{id, size, atk, -1, turn, hp, 1};
}

// A running scene with a layer as the current layer, settings in a temporary folder, the battle's
// statics and the engine reset around every case, and a fake data source in place.
class BattleFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAll();
        std::filesystem::create_directories(folder.file("writable"));
        g2d::FileUtils* files = g2d::FileUtils::getInstance();
        files->setWritablePath(folder.file("writable") + "/");
        // Makes pictures that a test writes into the temporary folder findable by their bare name.
        files->addSearchPath(folder.file(""), true);
        // Set by hand because no application start runs here to work out the design size.
        ZR_ENGINE::ZR_Engine::WIN_SIZE = g2d::Size(320, 480);
        auto fake = std::make_unique<FakeDataSource>();
        // The plain pointer is taken before ownership moves into setCurrent. It is valid until the
        // source is replaced, which resetAll does.
        data = fake.get();
        KRV::PuzzleDataSource::setCurrent(std::move(fake));
        scene = g2d::Scene::create();
        g2d::Director::getInstance()->runWithScene(scene);
        // One frame lets the director make the scene its running one before the layer is added.
        frames(1);
        layer = g2d::Layer::create();
        scene->addChild(layer);
        // Battle objects put their sprites on the current layer, so it must be set before a test
        // creates any.
        ZR_ENGINE::ZR_Engine::setCurrentLayer(layer);
    }
    void TearDown() override { resetAll(); }

    static void resetAll() {
        KRV::ScenePuzzle::resetStatics();
        KRV::SceneBase::resetStatics();
        KRV::SceneDevilCastle::resetStatics();
        KRV::SceneTuto::saveIndexTutorial = 0;
        KRV::SceneBossRaid::inxFriendUnit = -1;
        KRV::SceneHellGate::selectedStage = 0;
        // Destroys the fake source, so the fixture's data pointer must not be used after this.
        KRV::PuzzleDataSource::setCurrent(nullptr);
        KRV::BattleSprite::resetMissingLog();
        ZR_ENGINE::ZR_Engine::reset();
        ZR_ENGINE::ZR_Math::reset();
        ZR_ENGINE::ZR_Sound::resetInstance();
        g2d::resetEngine();
        g2d::UserDefault::reset();
        KRV::GameData::resetInstance();
        KRV::SpriteManager::resetInstance();
        ModelRegistry::resetAll();
        // Drops the host calls still holding requests before the requests themselves.
        JNIController::resetForTests();
    }

    static void frames(int count) {
        // Each step is a thirtieth of a second, so frames(15) moves the game on by half a second.
        for (int i = 0; i < count; ++i) g2d::Director::getInstance()->mainLoop(1.0f / 30);
    }

    static void addFrame(const std::string& name) {
        // 8 * 8 pixels of four bytes, each byte 255: an opaque white square.
        std::vector<uint8_t> png = g2d::testing::encodePng(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));
        g2d::Image image;
        image.initWithImageData(png.data(), png.size());
        g2d::Texture2D* texture = g2d::Texture2D::createWithImage(image);
        g2d::SpriteFrameCache::getInstance()->addSpriteFrame(
            g2d::SpriteFrame::create(texture, g2d::Rect(0, 0, 8, 8)), name);
        // Gives up the reference from createWithImage; the cached frame goes on using the texture.
        texture->release();
    }

    // A character map picture on the search path, for the count and number labels.
    void addCharMap(const std::string& name) { g2d::testing::writeSolidPng(folder, name, 240, 40); }

    g2d::testing::TempFolder folder;
    // Not owned: the current data source slot holds the object.
    FakeDataSource* data = nullptr;
    g2d::Scene* scene = nullptr;
    g2d::Layer* layer = nullptr;
};

}  // namespace battletest
