/*
 * Checks the way to a battle: world map, land map, stage list, loading page and the arrays the
 * battle reads. Rules that are static functions are tested with plain numbers, often at the edges
 * where a dungeon, land or chapter begins. For the screens, a test seeds a world's stage list and
 * sets the current world and the stored keys first, because a screen builds its rows from them on
 * entry. It then calls the callbacks and answers the recorded requests. Much of this state is
 * static or stored, so a step also sees what earlier steps left behind.
 */
#include <set>

#include "battle/QuestBattleInputs.h"
#include "battle/ScenePuzzle.h"
#include "data/model/QuestInfoModel.h"
#include "data/model/QuestListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "scenes/battle/SceneIntroWorld.h"
#include "scenes/battle/SceneLandMap.h"
#include "scenes/battle/SceneQuest.h"
#include "scenes/battle/SceneWorldMap.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"
#include "ui/GxLabelNumber.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace menutest {
namespace {

using KRV::QuestBattleInputs;
using KRV::SceneEyeCatch;
using KRV::SceneLandMap;
using KRV::ScenePuzzle;
using KRV::SceneQuest;

// Requests are counted and answered by this path. A boss stage never sends to it.
constexpr const char* kAttackPath = "/vobrkdnn11/vobrkquest/quest_attack";

constexpr const char* kQuestTexts = R"({
    "QUEST": {"ATTACK_DENY": {"EN": "Cannot attack"}, "NOT_ENOUGH_STAMINA": {"EN": "Use a wine? You have %d"},
              "NOT_ENOUGH_WINE": {"EN": "No stamina and no wine"}, "NOT_ENOUGH_SPACE": {"EN": "Cards full"}},
    "BUTTON": {"ATTACK": {"EN": "Attack"}},
    "COMMON": {"OK": {"EN": "OK"}, "CANCEL": {"EN": "Cancel"}, "EYECATCH_LOADING": {"EN": "Loading"}},
    "HELP": {"LOADING_TIP_1": {"EN": "Tip one"}}
})";

// World's stages numbered from firstId, six a dungeon; the first `cleared` ones cleared.
void seedWorld(int world, int count, int firstId, int cleared) {
    // The list belongs to the world and is shared with the screens, so it is emptied first;
    // seeding again replaces the stages instead of adding to them.
    QuestListModel* list = QuestListModel::CreateInstance(world);
    list->stages.clear();
    for (int i = 0; i < count; ++i) {
        QuestModel stage;
        stage.stageId = firstId + i;
        // The place within the dungeon, 1 to 6: entry 12 is the first stage of dungeon 2, since 12
        // % 6 + 1 is 1.
        stage.stage = i % 6 + 1;
        stage.exp = 12;
        stage.stamina = 3;
        // With 13 stages and 12 cleared, the last entry alone keeps a count of 0, like the newest
        // stage a player has just opened.
        stage.clearCount = i < cleared ? 1 : 0;
        list->stages.push_back(stage);
    }
}

// Enters the stage list for a chosen world and dungeon and reads its rows back. Rows are known by
// their ATTACK tag, which is the stage id.
class SceneQuestTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kQuestTexts);
        // More than the 3 stamina that a seeded stage costs, so refusals in these tests come from
        // the delivered replies.
        AccountModel::inst().stamina = 10;
    }
    // The world and the dungeon have to be set before scene() is called, as the screen chooses its
    // stages from them. Null means that another screen is running.
    SceneQuest* enterQuest(int world, int dungeon) {
        KRV::SceneWorldMap::curWorld = world;
        g2d::UserDefault::getInstance()->setIntegerForKey("DUNGEON", dungeon);
        return dynamic_cast<SceneQuest*>(enter(SceneQuest::scene()));
    }
    // The ATTACK tags of the list's stage rows, top to bottom.
    static std::vector<int> attackTags(const SceneQuest* quest) {
        // Rows without a button, such as the boss banner, are left out, so there can be fewer tags
        // than rows.
        std::vector<int> tags;
        for (int i = 0; i < quest->getList()->childrenCount(); ++i)
            if (const g2d::Node* button = findAttack(quest->getList()->childAtIndex(i)))
                tags.push_back(button->getTag());
        return tags;
    }
    // Looks at the direct children and takes the first button. Null marks a row that cannot be
    // attacked.
    static const vu::Button* findAttack(const g2d::Node* row) {
        for (g2d::Node* child : row->getChildren())
            if (auto* button = dynamic_cast<vu::Button*>(child)) return button;
        return nullptr;
    }
    // The numbers lie two levels below the row, inside one of its children. -999 means not found;
    // a small negative would not do, because the stamina cost is shown as -3.
    static std::int64_t shownNumber(const g2d::Node* row, int tag) {
        for (g2d::Node* child : row->getChildren())
            for (g2d::Node* inner : child->getChildren())
                if (inner->getTag() == tag)
                    if (auto* number = dynamic_cast<KRV::GxLabelNumber*>(inner)) return number->getNumber();
        return -999;
    }
    // The newest request wins, since the tests attack several times and each reply belongs to the
    // latest attack.
    int lastAttackId() const {
        int id = -1;
        for (const auto& sent : host_.sent())
            if (sent.path == kAttackPath) id = sent.id;
        return id;
    }
    // The callback gets the stage id from the sender's tag. The frame lets the request go out
    // before the test counts it.
    void attack(SceneQuest* quest, int stageId) {
        g2d::Node* sender = g2d::Node::create();
        sender->setTag(stageId);
        quest->cbGoQuest(sender);
        frame();
    }
};

TEST_F(SceneQuestTest, RowsCountsAndRewardCodes) {
    struct Case {
        int dungeon;
        int count;
        int first;
        int end;
    };
    // A dungeon is six entries and end is exclusive. For dungeon 2 of 13 stages, first is 12 and
    // end is cut from 18 to 13. For dungeon 3, first is 18, past the list, and end equals it, so
    // the range is empty rather than negative.
    for (const Case& c : std::vector<Case>{{0, 0, 0, 0},
                                           {0, 6, 0, 6},
                                           {2, 13, 12, 13},
                                           {3, 13, 18, 18},
                                           {5, 36, 30, 36},
                                           {6, 37, 36, 37},
                                           {77, 468, 462, 468},
                                           {78, 468, 468, 468}}) {
        const SceneQuest::RowRange range = SceneQuest::rowRange(c.dungeon, c.count);
        EXPECT_EQ(range.first, c.first) << c.dungeon << "/" << c.count;
        EXPECT_EQ(range.end, c.end) << c.dungeon << "/" << c.count;
    }
    // The second argument is the clear count. Once cleared, a stage shows a fifth, rounded down
    // but at least 1: 12 gives 2, and 3 gives 0, raised to 1. With no clear, the full 12 stays.
    EXPECT_EQ(SceneQuest::shownExp(3, 1), 1);
    EXPECT_EQ(SceneQuest::shownExp(12, 1), 2);
    EXPECT_EQ(SceneQuest::shownExp(1, 4), 1);
    EXPECT_EQ(SceneQuest::shownExp(12, 0), 12);

    EXPECT_FALSE(SceneQuest::parseReward(""));
    const auto item = SceneQuest::parseReward("i25");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->letter, 'I');
    EXPECT_EQ(item->number, 25);
    EXPECT_EQ(SceneQuest::parseReward("M7")->number, 7);
    EXPECT_EQ(SceneQuest::parseReward("R99999999999999")->letter, 'R');  // no overflow
    // A code without digits still counts as a reward, with the number 0.
    EXPECT_EQ(SceneQuest::parseReward("Zx")->number, 0);

    // The second argument is an index from 0. In world 1 the banner comes at 17 and 35, but not at
    // 11, although that also ends a dungeon. World 0 has none at 17.
    EXPECT_FALSE(SceneQuest::hasBossBanner(0, 17));
    EXPECT_TRUE(SceneQuest::hasBossBanner(1, 17));
    EXPECT_TRUE(SceneQuest::hasBossBanner(1, 35));
    EXPECT_FALSE(SceneQuest::hasBossBanner(1, 11));
}

TEST_F(SceneQuestTest, ShowsTheDungeonsStagesNewestFirst) {
    // Ids 1 to 13 with the last one uncleared. Dungeon 2 starts at index 12 and so holds stage 13
    // alone.
    seedWorld(0, 13, 1, 12);
    SceneQuest* quest = enterQuest(0, 2);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(attackTags(quest), (std::vector<int>{13}));
    EXPECT_EQ(shownNumber(quest->getList()->childAtIndex(0), SceneQuest::kExpTag), 12);  // never cleared
    // The seeded stamina of 3 is shown as a cost, with a minus.
    EXPECT_EQ(shownNumber(quest->getList()->childAtIndex(0), SceneQuest::kStaminaTag), -3);

    quest = enterQuest(0, 1);
    EXPECT_EQ(attackTags(quest), (std::vector<int>{12, 11, 10, 9, 8, 7}));
    EXPECT_EQ(shownNumber(quest->getList()->childAtIndex(1), SceneQuest::kExpTag), 2);  // cleared: a fifth
    EXPECT_EQ(KRV::GameData::getInstance()->getPrevPage(false), (KRV::PageHistory::Page{"SceneQuest", 0}));

    // Dungeon 3 would start at index 18 of 13 stages. The screen still opens, with no stage to
    // attack.
    EXPECT_TRUE(attackTags(enterQuest(0, 3)).empty());

    // World 1: the boss-card banner row stands above the 18th entry's boss row.
    seedWorld(1, 18, 469, 17);
    quest = enterQuest(1, 2);
    // Six stages and the banner make seven rows. The banner is on top and has no button, and the
    // first tag is the last stage, 469 + 17 = 486.
    EXPECT_EQ(quest->getList()->childrenCount(), 7);
    EXPECT_EQ(findAttack(quest->getList()->childAtIndex(0)), nullptr);
    EXPECT_EQ(attackTags(quest).front(), 486);
}

TEST_F(SceneQuestTest, AttackRouting) {
    seedWorld(0, 13, 1, 12);
    SceneQuest* quest = enterQuest(0, 1);
    // A boss id opens the boss stage without a request.
    attack(quest, 12);
    frame(2);
    EXPECT_EQ(runningName(), "SceneBossRaid");
    EXPECT_EQ(sentTo(kAttackPath), 0u);
    // The boss screen is told which stage to fight through this shared index, so it has to be set
    // before the screen changes.
    EXPECT_EQ(KRV::GameData::getInstance()->getStageIndex(), 12);

    // The tutorial lets ATTACK through only at mark 1.
    quest = enterQuest(0, 2);
    KRV::SceneTuto::saveIndexTutorial = 3;
    attack(quest, 13);
    frame(2);
    EXPECT_EQ(sentTo(kAttackPath), 0u);
    // Same screen, same stage: the mark is the one thing changed, so it alone lets the request
    // out.
    KRV::GameData::tutorialMark = 1;
    attack(quest, 13);
    frame(2);
    ASSERT_EQ(sentTo(kAttackPath), 1u);
    EXPECT_NE(host_.lastSent().path.find("quest_attack"), std::string::npos);
    EXPECT_NE(host_.lastSent().body.find("=13"), std::string::npos);
    // Stage 13 is the last entry of the world's list.
    EXPECT_TRUE(SceneQuest::isLastQuest);

    // World 1 counts its stages from 469: the newest is the last entry's id, not the list's size.
    KRV::SceneTuto::saveIndexTutorial = 0;
    // Ids 469 to 473, so the last id and the list's size of 5 are far apart.
    seedWorld(1, 5, 469, 4);
    quest = enterQuest(1, 0);
    // The flag was true after the attack on stage 13. A newly entered list starts with it false.
    EXPECT_FALSE(SceneQuest::isLastQuest);
    attack(quest, 472);
    EXPECT_FALSE(SceneQuest::isLastQuest);
    attack(quest, 473);
    EXPECT_TRUE(SceneQuest::isLastQuest);
    // The battle gets the place in the world's list, not the id: 473 - 469 = 4.
    EXPECT_EQ(ScenePuzzle::stageID, 4);
}

TEST_F(SceneQuestTest, TheStageReplyOpensTheLoadingPageAndStaminaRefusalsOfferWine) {
    seedWorld(0, 5, 1, 4);
    SceneQuest* quest = enterQuest(0, 0);
    // The error "51" below is a stamina refusal, and the wine count decides between the two texts.
    AccountModel::inst().wine = 2;
    attack(quest, 5);
    frame();
    deliver(lastAttackId(), R"({"error":"51","data":{}})");
    frame(2);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getContent()->getString(), "Use a wine? You have 2");
    // The offer opens over the stage list, and the loading page is not entered.
    EXPECT_EQ(runningName(), "SceneQuest");

    AccountModel::inst().wine = 0;
    attack(quest, 5);
    frame();
    deliver(lastAttackId(), R"({"error":"51","data":{}})");
    frame(2);
    EXPECT_EQ(topDialog()->getContent()->getString(), "No stamina and no wine");

    // A full card box is explained by the screen's alert alone.
    const std::size_t before = openDialogs();
    attack(quest, 5);
    frame();
    deliver(lastAttackId(), R"({"error":"not enough space","data":{}})");
    frame(2);
    // Earlier dialogs may still be open, so the growth is checked, not the count itself. Two more
    // would mean that a general error dialog had opened besides the screen's own.
    EXPECT_EQ(openDialogs(), before + 1);
    EXPECT_EQ(topDialog()->getContent()->getString(), "Cards full");

    attack(quest, 5);
    frame();
    deliver(lastAttackId(), R"({"error":"","data":{"questInfo":{"stageId":5,"ticketDrop":true,"scene":[
        {"itemType":3,"itemId":7,"enemy":[11,12]},{"itemType":0,"itemId":0,"enemy":[13]}]}}})");
    // The reply has two areas, with two enemies and one enemy, and sets ticketDrop.
    frame(2);
    EXPECT_EQ(runningName(), SceneEyeCatch::kName);
    EXPECT_EQ(ScenePuzzle::totalArea, 2);
    EXPECT_EQ(ScenePuzzle::enemyCardID[0], 11);
    EXPECT_EQ(ScenePuzzle::enemyCardID[1], 12);
    // Each area owns four places, so the second area starts at index 4 even though the first
    // filled two.
    EXPECT_EQ(ScenePuzzle::enemyCardID[4], 13);
    // With ticketDrop set, the first area's itemType 3 and itemId 7 give way to 100 in both
    // arrays.
    EXPECT_EQ(ScenePuzzle::itemType[0], 100);
    EXPECT_EQ(ScenePuzzle::itemValue[0], 100);
    EXPECT_EQ(KRV::GameData::tutorialMark, 2);
    // The way back is still the stage list, as the loading page does not put itself there.
    EXPECT_EQ(KRV::GameData::getInstance()->getPrevPage(false), (KRV::PageHistory::Page{"SceneQuest", 0}));
}

TEST_F(SceneQuestTest, BattleInputsStayWithinTheirArrays) {
    QuestInfoModel quest;
    EXPECT_FALSE(QuestBattleInputs::fill(quest));  // no area, no battle
    // Eight areas of six enemies, more than the six areas of four that are kept. The id tells
    // where an enemy came from: 503 is area 5, enemy 3.
    for (int a = 0; a < 8; ++a) {
        QuestSceneModel area;
        area.itemType = a + 1;
        for (int e = 0; e < 6; ++e) {
            QuestMonsterModel monster;
            monster.monsterId = 100 * a + e;
            area.enemies.push_back(monster);
        }
        quest.areas.push_back(area);
    }
    // Set to another mode first, so the 0 expected below shows that fill resets it.
    ScenePuzzle::gameMode = 3;
    ASSERT_TRUE(QuestBattleInputs::fill(quest));
    EXPECT_EQ(ScenePuzzle::totalArea, 6);
    EXPECT_EQ(ScenePuzzle::gameMode, 0);
    EXPECT_EQ(ScenePuzzle::enemyCardID[3], 3);
    // Index 4 holds 100, the first enemy of area 1, so the fifth and sixth enemies of area 0 were
    // dropped and did not spill over. The last place is 5 * 4 + 3 = 23.
    EXPECT_EQ(ScenePuzzle::enemyCardID[4], 100);
    EXPECT_EQ(ScenePuzzle::enemyCardID[23], 503);
    EXPECT_EQ(ScenePuzzle::itemType[5], 6);
    // Dropping enemies leaves a line in the log, so oversized data can be noticed.
    EXPECT_TRUE(logged("area 0 has 6 enemies, kept 4"));
}

TEST_F(SceneQuestTest, LoadingPageTipsTouchesAndChapterRule) {
    // The set is ordered, so its ends are the lowest and highest tip seen. If the 16 tips are
    // equally likely, the chance that 400 pages miss a given one is about 6 in a trillion, so the
    // random draw does not make this test flaky.
    std::set<int> tips;
    for (int i = 0; i < 400; ++i) {
        SceneEyeCatch::mode = SceneEyeCatch::kModeLoading;
        auto* page = dynamic_cast<SceneEyeCatch*>(enter(SceneEyeCatch::scene()));
        ASSERT_NE(page, nullptr);
        tips.insert(page->getTip());
    }
    EXPECT_EQ(*tips.begin(), 1);
    EXPECT_EQ(*tips.rbegin(), 16);

    // Touches do not shorten the second; the page stays until it has passed.
    tap(g2d::Point(160, 240));
    // At 30 ticks a second this is about two thirds of the second, so the page must still be
    // there.
    tick(20);
    EXPECT_EQ(runningName(), SceneEyeCatch::kName);

    // The second chapter begins exactly at 72 stages.
    EXPECT_EQ(SceneEyeCatch::chapterReached(71), 1);
    EXPECT_EQ(SceneEyeCatch::chapterReached(72), 2);
    SceneEyeCatch::mode = SceneEyeCatch::kModeChapter;
    KRV::SceneWorldMap::curWorld = 0;
    // 72 stages listed but 71 cleared. Chapter 2 is stored at the end of this test, so it is the
    // listed stages that count.
    seedWorld(0, 72, 1, 71);
    g2d::UserDefault::getInstance()->setIntegerForKey("World_0_CHAPTER", 3);
    enter(SceneEyeCatch::scene());
    tick(60);
    EXPECT_EQ(runningName(), SceneEyeCatch::kName);  // no timer on the chapter page
    tap(g2d::Point(160, 240));
    frame(2);
    EXPECT_EQ(runningName(), "SceneLandMap");
    // The stages reach chapter 2, but the stored 3 is higher and stays: the tap must not lower it.
    EXPECT_EQ(g2d::UserDefault::getInstance()->getIntegerForKey("World_0_CHAPTER", -1), 3);

    g2d::UserDefault::getInstance()->setIntegerForKey("World_0_CHAPTER", -1);
    enter(SceneEyeCatch::scene());
    tap(g2d::Point(160, 240));
    frame(2);
    // From -1, the same tap stores the chapter reached.
    EXPECT_EQ(g2d::UserDefault::getInstance()->getIntegerForKey("World_0_CHAPTER", -1), 2);
}

TEST_F(SceneQuestTest, LandMapCountsAndRows) {
    struct Case {
        int stages;
        int lastFullCleared;
        int opened;
        int cleared;
    };
    // Opened dungeons are the stages divided by six, rounded up and at least 1: 13 gives 3.
    // Cleared ones are the full sixes, less one if the last full dungeon is not finished: 13 has
    // two full, so 2 or 1. With no stage the result stays at 0.
    for (const Case& c : std::vector<Case>{{0, 0, 1, 0},
                                           {6, 0, 1, 0},
                                           {6, 1, 1, 1},
                                           {13, 1, 3, 2},
                                           {13, 0, 3, 1},
                                           {36, 1, 6, 6},
                                           {37, 1, 7, 6},
                                           {468, 0, 78, 77}}) {
        EXPECT_EQ(SceneLandMap::openedDungeons(c.stages), c.opened) << c.stages;
        EXPECT_EQ(SceneLandMap::clearedDungeons(c.stages, c.lastFullCleared), c.cleared) << c.stages;
    }
    // A land has six dungeons, listed newest first. Land 1 starts at dungeon 6, so with 7 opened
    // it shows that one, and land 2 shows none.
    EXPECT_EQ(SceneLandMap::rowDungeons(0, 3), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(SceneLandMap::rowDungeons(1, 7), (std::vector<int>{6}));
    EXPECT_TRUE(SceneLandMap::rowDungeons(2, 7).empty());
}

TEST_F(SceneQuestTest, LandMapEnterStoresTheDungeonAndOpensItsStages) {
    // 13 stages open three dungeons, which gives the three rows expected below.
    seedWorld(1, 13, 469, 12);
    KRV::SceneWorldMap::curWorld = 1;
    SceneLandMap::curLand = 0;
    auto* land = dynamic_cast<SceneLandMap*>(enter(SceneLandMap::scene()));
    ASSERT_NE(land, nullptr);
    ASSERT_EQ(land->getList()->childrenCount(), 3);
    // Rows unfold one after another from the top.
    EXPECT_EQ(land->getList()->childAtIndex(1)->getScaleY(), 0);
    // Enough ticks for the last of the three rows to reach its full height.
    tick(15);
    EXPECT_EQ(land->getList()->childAtIndex(2)->getScaleY(), 1);
    const vu::Button* enterTop = findAttack(land->getList()->childAtIndex(0));
    ASSERT_NE(enterTop, nullptr);
    // The newest dungeon is on top, and the button's tag is the dungeon's number counted from 0.
    EXPECT_EQ(enterTop->getTag(), 2);
    land->cbQuest(const_cast<vu::Button*>(enterTop));
    // The stage list reads the dungeon from this key, so it has to be stored before the screen
    // changes. The world is stored with it, for returning to the current quest later.
    EXPECT_EQ(g2d::UserDefault::getInstance()->getIntegerForKey("DUNGEON", -1), 2);
    EXPECT_EQ(g2d::UserDefault::getInstance()->getIntegerForKey("QUESTLASTWORLD", -1), 1);
    frame(2);
    auto* quest = dynamic_cast<SceneQuest*>(runningScreen());
    ASSERT_NE(quest, nullptr);
    // Dungeon 2 starts at index 12, which is id 469 + 12 = 481.
    EXPECT_EQ(attackTags(quest), (std::vector<int>{481}));
}

TEST_F(SceneQuestTest, WorldMapLandsAndChapterRule) {
    using KRV::SceneWorldMap;
    struct Case {
        int world;
        int stages;
        int opened;
    };
    // A land is 36 stages, so the 37th opens the second one and 468 is exactly 13 lands. At least
    // one land is open, and more stages than a world has room for are cut to 13 lands in world 0
    // and 12 in world 1.
    for (const Case& c : std::vector<Case>{{0, 0, 1},
                                           {0, 6, 1},
                                           {0, 13, 1},
                                           {0, 36, 1},
                                           {0, 37, 2},
                                           {0, 468, 13},
                                           {0, 600, 13},
                                           {1, 600, 12}})
        EXPECT_EQ(SceneWorldMap::openedLands(c.world, c.stages), c.opened) << c.world << "/" << c.stages;
    // The arguments are the stages, the stored chapter with -1 for none, the chosen land and the
    // opened lands. Land 1 of 2 is the newest.
    EXPECT_TRUE(SceneWorldMap::showsChapter(37, -1, 1, 2));
    EXPECT_FALSE(SceneWorldMap::showsChapter(37, -1, 0, 2));  // an older land: straight to its map
    EXPECT_FALSE(SceneWorldMap::showsChapter(37, 1, 1, 2));   // titled already
    EXPECT_FALSE(SceneWorldMap::showsChapter(0, -1, 0, 1));
    // Land 0 is the newest one here and has no title stored, yet it gets no chapter page.
    EXPECT_FALSE(SceneWorldMap::showsChapter(36, -1, 0, 1));
}

TEST_F(SceneQuestTest, WorldMapEntryWorldKeyAndChangeWorld) {
    using KRV::SceneWorldMap;
    seedWorld(0, 5, 1, 4);
    // The stage lists are shared, so world 1 is emptied explicitly; the locked button is about a
    // world without stages.
    QuestListModel::CreateInstance(1)->stages.clear();
    g2d::UserDefault::getInstance()->setIntegerForKey("WORLD", 3);
    auto* map = dynamic_cast<SceneWorldMap*>(enter(SceneWorldMap::scene()));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(SceneWorldMap::curWorld, 0);
    // The stored 3 is not a world. The map falls back to world 0 and writes that back, so the bad
    // value does not return on the next visit.
    EXPECT_EQ(g2d::UserDefault::getInstance()->getIntegerForKey("WORLD", -1), 0);
    EXPECT_EQ(SceneWorldMap::curOpenedLandNum, 1);
    EXPECT_EQ(map->getSelectedLand(), 0);

    // World 1 has no stage: its button explains the lock; CANCEL only closes the dialog.
    map->cbChangeWorldDialog(nullptr);
    ASSERT_NE(map->getChangeWorldLayer(), nullptr);
    map->cbCanNotOpenWorld(nullptr);
    frame();
    ASSERT_NE(topDialog(), nullptr);
    g2d::Node* cancel = g2d::Node::create();
    cancel->setTag(SceneWorldMap::kCancelTag);
    map->cbChangeWorld(cancel);
    // CANCEL is told apart by the sender's tag. It removes the layer, and the pointer to it is
    // null afterwards.
    EXPECT_EQ(map->getChangeWorldLayer(), nullptr);

    // The current quest goes to the last world entered, on the stored dungeon.
    g2d::UserDefault::getInstance()->setIntegerForKey("DUNGEON", 0);
    map->cbQuest(nullptr);
    frame(2);
    auto* quest = dynamic_cast<SceneQuest*>(runningScreen());
    ASSERT_NE(quest, nullptr);
    // The seeded world has five stages in dungeon 0, so all five appear, newest first.
    EXPECT_EQ(attackTags(quest), (std::vector<int>{5, 4, 3, 2, 1}));

    // World 1 before its story: the story first, nothing built.
    g2d::UserDefault::getInstance()->setIntegerForKey("WORLD", 1);
    enter(SceneWorldMap::scene());
    frame(2);
    auto* story = dynamic_cast<KRV::SceneIntroWorld*>(runningScreen());
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->getPage(), 1);
    // A tap before the text has risen goes on at once; the last page stores the key and shows world 1.
    story->phase2(nullptr);
    EXPECT_EQ(story->getPage(), 2);
    story->phase3(nullptr);
    story->phase4(nullptr);
    // Paging through the story stores nothing, so a story left halfway is shown again on the next
    // visit.
    EXPECT_EQ(g2d::UserDefault::getInstance()->getIntegerForKey("WorldIntro_1", 0), 0);
    story->ChangeSceneWorldMap(nullptr);
    EXPECT_EQ(g2d::UserDefault::getInstance()->getIntegerForKey("WorldIntro_1", 0), 1);
    frame(2);
    EXPECT_EQ(runningName(), SceneWorldMap::kName);
    // With the key stored, the map opens on world 1 although its stage list is still empty.
    EXPECT_EQ(SceneWorldMap::curWorld, 1);
}

}  // namespace
}  // namespace menutest
