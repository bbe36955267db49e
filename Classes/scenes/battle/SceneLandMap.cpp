/*
 * Lists the opened dungeons of one land, the newest at the top, each with a button to its stages.
 * What is open or cleared is not stored as such but worked out from the length of the world's
 * stage list and one clear count. Dungeons are numbered from 0 across the whole world; that number
 * travels from rowDungeons through buildRow into the button's tag, and cbQuest saves it.
 * SceneWorldMap::curWorld and curLand pick the list and must be set before the screen is entered.
 */
#include "scenes/battle/SceneLandMap.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "data/model/QuestListModel.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneQuest.h"
#include "scenes/battle/SceneWorldMap.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuFormat.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

constexpr float kListTop = 76;
constexpr float kListHeightLess = 143;
constexpr int kButtonPriority = -129;
const g2d::Color3B kClearedName(166, 166, 166);
const g2d::Color3B kCurrentName(255, 206, 39);
constexpr float kNameWidth = 130;
constexpr float kFallbackRowHeight = 60;

std::string text(const std::string& group, const std::string& key) {
    return vu::Localization::instance()->getValue(group, key);
}

// An unknown name gives an empty sprite instead of null, so callers can measure and place the
// result without a check.
g2d::Sprite* picture(const std::string& name) {
    g2d::SpriteFrame* frame = g2d::SpriteFrameCache::getInstance()->spriteFrameByName(name);
    return frame ? g2d::Sprite::createWithSpriteFrame(frame) : g2d::Sprite::create();
}

// Reads the row's size, so the row must be sized first. In a row of 320 by 60, the offset (-90,
// 18) lands on (70, 48).
g2d::Point fromCentre(const g2d::Node* row, float x, float y) {
    const g2d::Size size = row->getContentSize();
    return g2d::Point(size.width / 2 + x, size.height / 2 + y);
}

void addPointingHand(g2d::Node* parent, const g2d::Point& place) {
    g2d::Sprite* hand = vu::addSpriteFrame(parent, "hand_click_0.png", place, 10, vu::kAlignCenter);
    g2d::Animate* animation = GameData::makeAnimation("hand_click_%d.png", 0, 2, 0.1f);
    if (hand && animation) hand->runAction(g2d::RepeatForever::create(animation));
}

}  // namespace

int SceneLandMap::curLand = 0;
// A plain pointer that owns nothing: scene() sets it and onExit clears it.
SceneLandMap* SceneLandMap::instance = nullptr;

void SceneLandMap::resetStatics() {
    curLand = 0;
    instance = nullptr;
}

SceneLandMap* SceneLandMap::create() {
    return initialisedScreen(new SceneLandMap(), kName);
}

g2d::Scene* SceneLandMap::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneLandMap* screen = create();
    scene->addChild(screen);
    instance = screen;
    ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
    // Clearing before the push leaves this screen as the first entry of the page history.
    PopupManager::instance()->clear();
    PopupManager::instance()->pushScene(&SceneLandMap::scene);
    return scene;
}

// A dungeon is open once its first stage is listed, and the first one is open even with an empty
// list. If a dungeon had 6 stages, 6 listed stages would give 1 and 7 would give 2.
int SceneLandMap::openedDungeons(int stageCount) {
    return stageCount <= 0 ? 1 : (stageCount - 1) / kStagesPerDungeon + 1;
}

// Counts the dungeons whose stages are all listed, less the last of them if its final stage has
// not been cleared yet. With 6 stages each, 12 listed stages give 2 if stage 12 is cleared and 1
// if not.
int SceneLandMap::clearedDungeons(int stageCount, int clearedOfLastFull) {
    int cleared = std::max(0, stageCount) / kStagesPerDungeon;
    if (cleared > 0 && clearedOfLastFull < 1) --cleared;
    return cleared;
}

int SceneLandMap::clearedDungeons(const QuestListModel& list) {
    const int count = static_cast<int>(list.stages.size());
    // The index of the final stage of the last full dungeon: with 6 stages each, 14 stages give 14
    // / 6 * 6 - 1 = 11. Without a full dungeon it is -1, and the list is not read.
    const int lastFull = count / kStagesPerDungeon * kStagesPerDungeon - 1;
    return clearedDungeons(count, lastFull >= 0 ? list.stages[lastFull].clearCount : 0);
}

// Runs downwards so that the newest dungeon comes first. With 6 dungeons to a land, land 1 and 9
// opened give 8, 7, 6. A land that is not reached yet gives no rows.
std::vector<int> SceneLandMap::rowDungeons(int land, int opened) {
    std::vector<int> rows;
    if (land < 0) return rows;
    const int first = land * kDungeonsPerLand;
    for (int k = std::min(opened, first + kDungeonsPerLand) - 1; k >= first; --k) rows.push_back(k);
    return rows;
}

void SceneLandMap::onEnter() {
    // Set before the base class enters, so that its onEnter already finds the right tab.
    tabIndex = kTabQuest;
    SceneTabMenuBase::onEnter();
    for (const char* sheet : {"common.plist", "quest.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    GameData::getInstance()->setPrevPage(kName, 0);
    const std::string group = vu::format("LAND%d", SceneWorldMap::curWorld + 1);
    addTitleBar(text(group, vu::format("LOCATION%d", curLand + 1)), "topic.png");
    list_ = addContentList(kRowGap);
    list_->setContentSize(g2d::Size(kDesignWidth, ZR_ENGINE::ZR_Engine::WIN_SIZE.height - kListHeightLess));
    list_->setPosition(g2d::Point(0, kListTop));
    const QuestListModel& quests = *QuestListModel::CreateInstance(SceneWorldMap::curWorld);
    const int cleared = clearedDungeons(quests);
    int position = 0;
    for (int k : rowDungeons(curLand, openedDungeons(static_cast<int>(quests.stages.size())))) {
        list_->push_back(buildRow(k, k < cleared, position++));
        // buildRow makes its row the current layer; this hands the role back to the screen.
        ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    }
    if (SceneTuto::saveIndexTutorial != 0) {
        vu::addSprite(this, picture("tutobox.png"), g2d::Point(160, 80), 20, vu::kAlignCenter);
        vu::addLabel(this, text("TUTO", "TUTO_GO_QUEST_3"), GameData::getInstance()->getFontName().c_str(),
                     12, vu::kWhite, g2d::Point(160, 90), 21, vu::kAlignCenter);
    }
    g2d::UserDefault::getInstance()->setStringForKey("QUEST_DEPTH", "LAND");
}

void SceneLandMap::onExit() {
    // When one land map replaces another, scene() has already stored the new screen here, and the
    // old one must not wipe it.
    if (instance == this) instance = nullptr;
    SceneTabMenuBase::onExit();
}

vu::TableNode* SceneLandMap::buildRow(int dungeon, bool cleared, int position) {
    vu::TableNode* row = vu::TableNode::create();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(row);
    g2d::Sprite* box = picture(cleared ? "box_land_clear.png" : "box_land_current.png");
    // A row keeps its place in the list when the sheet lacks its box picture.
    const float height = box->getContentSize().height;
    row->setContentSize(g2d::Size(kDesignWidth, height > 0 ? height : kFallbackRowHeight));
    vu::addSprite(row, box, fromCentre(row, 0, 0), 0, vu::kAlignCenter);
    if (cleared)
        vu::addSprite(row, picture("list_clear.png"), fromCentre(row, -90, 18), 1,
                      vu::kAlignLeft | vu::kAlignMiddle);
    const std::string group = vu::format("LAND%d", SceneWorldMap::curWorld + 1);
    // The text key counts from 1 within the land: with 6 dungeons to a land, curLand 1 and dungeon
    // 8 give "DUNGEON2_3".
    const std::string key = vu::format("DUNGEON%d_%d", curLand + 1, dungeon - kDungeonsPerLand * curLand + 1);
    g2d::LabelTTF* name = vu::addLabel(row, text(group, key), GameData::getInstance()->getFontName().c_str(),
                                       15, cleared ? kClearedName : kCurrentName, fromCentre(row, -90, 0), 1,
                                       vu::kAlignLeft | vu::kAlignMiddle);
    // Only a name that is too wide is squeezed: one of 200 is scaled by 130 / 200 = 0.65.
    if (name && name->getContentSize().width > kNameWidth)
        name->setScaleX(kNameWidth / name->getContentSize().width);
    if (g2d::LabelAtlas* number = g2d::LabelAtlas::create(std::to_string(dungeon % kDungeonsPerLand + 1),
                                                          "number_dungeon.png", 19, 25, '0')) {
        number->setAnchorPoint(g2d::Vec2(0.5f, 0.5f));
        number->setPosition(fromCentre(row, -128, 0));
        row->addChild(number, 1);
    }
    const g2d::Point enterPlace = fromCentre(row, 100, 0);
    // The tag carries the world-wide dungeon number, which cbQuest reads back; a number within the
    // land would mix up the lands.
    if (vu::Button* enter =
            GameData::addBlueButton(row, text("BUTTON", "ENTER"), this, menu_selector(SceneLandMap::cbQuest),
                                    enterPlace, 2, vu::kAlignCenter, kButtonPriority, false))
        enter->setTag(dungeon);
    if (SceneTuto::saveIndexTutorial != 0) addPointingHand(row, enterPlace + g2d::Vec2(30, -10));
    // The row starts flat and unfolds after a wait that grows with its position, so the list opens
    // from the top down; position 0 does not wait.
    row->setScaleY(0);
    row->runAction(g2d::Sequence::create(g2d::DelayTime::create(kUnfoldDelay * position),
                                         g2d::ScaleTo::create(kUnfoldSeconds, 1, 1)));
    return row;
}

void SceneLandMap::cbQuest(g2d::Ref* sender) {
    auto* button = dynamic_cast<g2d::Node*>(sender);
    if (!button) return;
    GameData::getInstance()->setPrevPage(kName, 0);
    ZR_ENGINE::ZR_Engine::changeScene(SceneQuest::scene());
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    // Code that runs inside SceneQuest::scene() still finds the earlier world and dungeon in the
    // settings; the new values are there from here on.
    settings->setIntegerForKey("QUESTLASTWORLD", SceneWorldMap::curWorld);
    settings->setIntegerForKey("DUNGEON", button->getTag());
    settings->flush();
}

}  // namespace KRV
