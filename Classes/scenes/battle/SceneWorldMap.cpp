/*
 * Builds the quest map screen for one of two worlds and routes taps on it to the land map, a
 * chapter title, the current quest or the other world. Entering reads the stored world, works out
 * from the length of its quest list how many lands are open, and draws map, marks and touch areas
 * from that number. A tap on a land opens a name bubble, and a tap on the bubble leads into the
 * land. The world and land are held both in statics and in user settings, and the settings are
 * what a newly entered map reads. The open-land count must therefore be set before the map is
 * built, and the map before a bubble is opened.
 */
#include "scenes/battle/SceneWorldMap.h"

#include <algorithm>
#include <cmath>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"
#include "Engine/ZR_Module.h"
#include "Engine/ZR_Sprite.h"
#include "data/model/QuestListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "scenes/battle/SceneIntroWorld.h"
#include "scenes/battle/SceneLandMap.h"
#include "scenes/battle/SceneQuest.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuFormat.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRHasOffers.h"

namespace KRV {

namespace {

// Taken off the window height to size the list: a window 480 high leaves a list of 347.
constexpr float kListHeightLess = 133;
constexpr float kMapX = 12;
constexpr float kFallbackMapHeight = 300;
// The priorities fall as the layers stack: map -128, the title bar's button -129, the dialog's
// shade -130, the dialog's buttons -131. Keep that order when changing one, or the shade and the
// buttons on it compete for the same touches.
constexpr int kMapPriority = -128;
constexpr int kDialogPriority = -130;
constexpr int kWorldButtonPriority = -131;
constexpr std::uint8_t kDialogAlpha = 220;
constexpr float kDialogFade = 0.4f;
const g2d::Color3B kLocked(128, 128, 128);
const g2d::Color3B kTitleColour(198, 175, 163);
constexpr float kBubbleTextWidth = 80;
const g2d::Vec2 kBubbleShift(10, 0);

using vu::text;

const char* font() {
    return GameData::getInstance()->getFontName().c_str();
}

// Falls back to an empty sprite when the sheet or the module is absent, so callers can read its
// size and place it without a null check.
g2d::Sprite* sheetPicture(int module) {
    const ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(SceneWorldMap::kMapSheet);
    g2d::Sprite* sprite = sheet ? sheet->createGxSprite(module) : nullptr;
    return sprite ? sprite : g2d::Sprite::create();
}

// A touch area with nothing drawn.
g2d::Sprite* area(const g2d::Size& size) {
    g2d::Sprite* sprite = g2d::Sprite::create();
    sprite->setContentSize(size);
    return sprite;
}

g2d::UserDefault* settings() {
    return g2d::UserDefault::getInstance();
}

int questCount(int world) {
    return static_cast<int>(QuestListModel::CreateInstance(world)->stages.size());
}

// Narrows a label in x only, so its height stays: a name 100 wide squeezed to 80 gets a scale of
// 0.8. Labels that already fit keep their scale.
void squeeze(g2d::Node* label, float width) {
    if (label && label->getContentSize().width > width)
        label->setScaleX(width / label->getContentSize().width);
}

g2d::Point centreOf(const g2d::Rect& rect) {
    return g2d::Point(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
}

}  // namespace

// Must stay 0 or 1, because markLands and cbOpenLandName index LandNum with it unchecked.
// showIntroFirst puts any other stored value back to 0.
int SceneWorldMap::curWorld = 0;
int SceneWorldMap::curOpenedLandNum = 1;
// A plain pointer that owns nothing: scene() sets it and onExit clears it.
SceneWorldMap* SceneWorldMap::instance = nullptr;

// Keep these values equal to the initial ones above. One open land is also what openedLands gives
// for an empty quest list.
void SceneWorldMap::resetStatics() {
    curWorld = 0;
    curOpenedLandNum = 1;
    instance = nullptr;
}

SceneWorldMap* SceneWorldMap::create() {
    return initialisedScreen(new SceneWorldMap(), kName);
}

// Builds the scene and makes this screen the current one. The popup manager is cleared and then
// given this function, so the map becomes the first entry on its stack. The content itself is not
// built here but in onEnter.
g2d::Scene* SceneWorldMap::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneWorldMap* screen = create();
    scene->addChild(screen);
    instance = screen;
    ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
    PopupManager::instance()->clear();
    PopupManager::instance()->pushScene(&SceneWorldMap::scene);
    return scene;
}

// Defined here rather than in the header, where ZR_Frame is only declared: the unique_ptr in map_
// needs the full type to delete it.
SceneWorldMap::~SceneWorldMap() = default;

// A new land opens with the first stage past each block of 36: 36 stages give 35 / 36 + 1 = 1
// land, 37 give 2. In world 0, 469 stages would give 14, which the cap brings down to 13.
int SceneWorldMap::openedLands(int world, int stageCount) {
    const int lands = LandNum[world == 1 ? 1 : 0];
    if (stageCount <= 0) return 1;
    return std::min((stageCount - 1) / kStagesPerLand + 1, lands);
}

// True only at the first stage of a block. With 37 stages, 36 % 36 is 0 and the chapter number is
// 37 / 36 = 1, so the title shows if the stored chapter is below 1 and the tapped land is index 1.
// With 38 stages the remainder is 1 and no title shows.
bool SceneWorldMap::showsChapter(int stageCount, int storedChapter, int selectedLand, int opened) {
    if (stageCount <= 0 || (stageCount - 1) % kStagesPerLand != 0) return false;
    return storedChapter < stageCount / kStagesPerLand && selectedLand == opened - 1;
}

// --- entry ----------------------------------------------------------------------------------------------

bool SceneWorldMap::showIntroFirst() {
    curWorld = settings()->getIntegerForKey("WORLD", 0);
    if (curWorld == 1) return settings()->getIntegerForKey("WorldIntro_1", 0) == 0;
    if (curWorld != 0) {
        curWorld = 0;
        settings()->setIntegerForKey("WORLD", 0);
    }
    return false;
}

// Either hands over to the intro or builds the whole screen. On the intro path the tab menu is
// never entered and builtMenu_ stays false, which tells onExit which base class to leave through.
void SceneWorldMap::onEnter() {
    if (showIntroFirst()) {
        SceneBase::onEnter();
        ZR_ENGINE::ZR_Engine::changeScene(SceneIntroWorld::scene());
        return;
    }
    builtMenu_ = true;
    tabIndex = kTabQuest;
    SceneTabMenuBase::onEnter();
    for (const char* sheet : {"common.plist", "quest.plist", "devil.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    GameData::getInstance()->setPrevPage(kName, 0);
    // cbOpenLandName works as a toggle, so a pointer left over here would make the call at the end
    // close a bubble instead of opening one.
    bubble_ = nullptr;
    addTitle();
    list_ = addContentList(5);
    list_->setContentSize(g2d::Size(kDesignWidth, ZR_ENGINE::ZR_Engine::WIN_SIZE.height - kListHeightLess));
    list_->setScrollState(false);
    // Has to come before addMap: the land colours, the marks and the number of touch areas all
    // depend on this count.
    curOpenedLandNum = openedLands(curWorld, questCount(curWorld));
    addMap();
    addCurrentQuestRow();
    // addMap made its row the engine's current layer, so the screen is put back once the rows are
    // built.
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    settings()->setStringForKey("QUEST_DEPTH", "WORLD");
    SceneLandMap::curLand = settings()->getIntegerForKey("LAND", 0);
    // With no sender the newest open land is chosen, so the screen starts with that land's bubble
    // showing.
    cbOpenLandName(nullptr);
    if (SceneTuto::saveIndexTutorial != 0) {
        vu::addSprite(this, SheetPictures::cachedFrame("tutobox.png"), g2d::Point(160, 80), 20,
                      vu::kAlignCenter);
        vu::addLabel(this, text("TUTO", "TUTO_GO_QUEST_3"), font(), 12, vu::kWhite, g2d::Point(160, 90), 21,
                     vu::kAlignCenter);
    }
}

void SceneWorldMap::onExit() {
    // A replacement map may already have stored itself here, as scene() runs before the change of
    // scene. Clearing only its own pointer keeps this exit from wiping out the new one.
    if (instance == this) instance = nullptr;
    if (builtMenu_) {
        SceneTabMenuBase::onExit();
    } else {
        SceneBase::onExit();
    }
}

void SceneWorldMap::addTitle() {
    g2d::Node* bar = addTitleBar("", "topic.png");
    if (!bar) return;
    const g2d::Size size = bar->getContentSize();
    const g2d::Point middle(size.width / 2, size.height / 2);
    vu::addLabel(bar, text(vu::format("LAND%d", curWorld + 1), "LAND"), font(), 14, kTitleColour,
                 middle + g2d::Vec2(-50, 0), 3, vu::kAlignCenter);
    if (vu::Button* change = GameData::addSmallBlueButton(
            bar, text("QUEST", "CHANGE_LAND"), this, menu_selector(SceneWorldMap::cbChangeWorldDialog),
            middle + g2d::Vec2(100, -1), 3, vu::kAlignCenter, -129, true))
        change->setScale(0.9f);
}

// The map frame's parts: background, L lands, L current marks, L cleared marks; boxes: L touch
// rectangles, then L bubble anchors. Whatever the sheet lacks is left out.
void SceneWorldMap::addMap() {
    vu::TableNode* row = vu::TableNode::create();
    mapRow_ = row;
    // createFrame is given no parent, so the row is made the engine's current layer and parent
    // before the frame is created.
    ZR_ENGINE::ZR_Engine::setCurrentLayer(row);
    ZR_ENGINE::ZR_Engine::setCurrentParent(row);
    const ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(kMapSheet);
    map_.reset(sheet ? sheet->createFrame(curWorld) : nullptr);
    float height = kFallbackMapHeight;
    if (map_) {
        map_->setPosition(g2d::Point(kMapX, 0));
        const auto& parts = map_->getParts();
        if (!parts.empty() && parts[0] && parts[0]->getSprite())
            height = parts[0]->getSprite()->getContentSize().height;
        markLands();
    }
    row->setContentSize(g2d::Size(kDesignWidth, height));
    addLandButtons(height);
    list_->push_back(row);
}

// Shows progress by index. With 3 lands open, lands 0 and 1 are marked cleared, land 2 is marked
// current, and the rest are tinted grey. For the 13 lands of world 0 the pictures are parts 1 to
// 13, the current marks 14 to 26 and the cleared marks 27 to 39.
void SceneWorldMap::markLands() {
    const int lands = LandNum[curWorld];
    const int opened = curOpenedLandNum;
    const auto& parts = map_->getParts();
    auto part = [&parts](int index) -> ZR_ENGINE::ZR_Module* {
        return index >= 0 && index < static_cast<int>(parts.size()) ? parts[index] : nullptr;
    };
    for (int i = 0; i < lands; ++i) {
        if (ZR_ENGINE::ZR_Module* land = part(1 + i)) land->setColor(i < opened ? vu::kWhite : kLocked);
        if (ZR_ENGINE::ZR_Module* current = part(1 + lands + i)) {
            current->setVisible(i == opened - 1);
            current->reorder(2);
        }
        if (ZR_ENGINE::ZR_Module* cleared = part(1 + 2 * lands + i)) {
            cleared->setVisible(i < opened - 1);
            cleared->reorder(2);
        }
    }
}

// Covers the map with one area that closes the bubble, and lays an area for each open land above
// it. Locked lands get none, so a tap there falls to the background. The land areas swallow their
// touches, while the background lets them through.
void SceneWorldMap::addLandButtons(float mapHeight) {
    // Both are bare touch areas over the map's own pictures, named so the screen check knows them.
    if (vu::Button* background =
            vu::addButton(mapRow_, area(g2d::Size(kDesignWidth - 4, mapHeight)), this,
                          menu_selector(SceneWorldMap::cbCloseLandName), g2d::Point(2, 0), 0,
                          vu::kAlignBottom | vu::kAlignLeft, kMapPriority, false))
        background->setName("map_touch_area");
    if (!map_) return;
    const auto& boxes = map_->getBoxes();
    for (int i = 0; i < curOpenedLandNum && i < static_cast<int>(boxes.size()); ++i) {
        const g2d::Rect& box = boxes[i];
        vu::Button* land =
            vu::addButton(mapRow_, area(box.size), this, menu_selector(SceneWorldMap::cbOpenLandName),
                          g2d::Point(kMapX + box.origin.x, box.origin.y), 1,
                          vu::kAlignBottom | vu::kAlignLeft, kMapPriority, true);
        if (!land) continue;
        // cbOpenLandName reads the land's index back from this tag.
        land->setTag(i);
        land->setName("land_touch_area");
    }
}

void SceneWorldMap::addCurrentQuestRow() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, 40));
    g2d::Layer* button = vu::addButtonWithString(
        row, SheetPictures::cachedFrame("quest_button.png"),
        SheetPictures::cachedFrame("quest_button_ov.png"), text("BUTTON", "CURRENT_QUEST"), font(), 15,
        vu::kWhite, this, menu_selector(SceneWorldMap::cbQuest), g2d::Point(160, 10), 2, vu::kAlignCenter,
        kMapPriority, true);
    (void)button;
    list_->push_back(row);
}

// --- the name bubble ------------------------------------------------------------------------------------

void SceneWorldMap::cbOpenLandName(g2d::Ref* sender) {
    auto* land = dynamic_cast<g2d::Node*>(sender);
    const int selected = land ? land->getTag() : curOpenedLandNum - 1;
    if (bubble_) {
        cbCloseLandName(nullptr);
        return;
    }
    selectedLand_ = selected;
    if (!map_ || !mapRow_) return;
    const auto& boxes = map_->getBoxes();
    const int lands = LandNum[curWorld];
    // The anchors follow all the touch boxes: in world 0, land 2 is touched at box 2 and has its
    // bubble at box 13 + 2 = 15.
    const int anchorIndex = lands + selected;
    if (selected < 0 || selected >= static_cast<int>(boxes.size()) ||
        anchorIndex >= static_cast<int>(boxes.size()))
        return;  // the sheet lacks this land's boxes
    const g2d::Vec2 mapOrigin(kMapX, 0);
    const g2d::Point place = centreOf(boxes[anchorIndex]) + mapOrigin + kBubbleShift;
    const g2d::Point landCentre = centreOf(boxes[selected]) + mapOrigin + kBubbleShift;

    g2d::Sprite* normal = sheetPicture(kBubbleModule);
    const g2d::Size size = normal->getContentSize();
    g2d::LabelTTF* name =
        vu::addLabel(normal, text(vu::format("LAND%d", curWorld + 1), vu::format("LOCATION%d", selected + 1)),
                     font(), 9, vu::kBlack, g2d::Point(size.width / 2, size.height / 2), 1, vu::kAlignCenter);
    squeeze(name, kBubbleTextWidth);
    bubble_ = vu::addButtonWithString(mapRow_, normal, sheetPicture(kBubblePressedModule), "", font(), 9,
                                      vu::kBlack, this, menu_selector(SceneWorldMap::cbLand), place, 3,
                                      vu::kAlignCenter, kMapPriority, true);
    if (bubble_) {
        // Starts with no width and opens out sideways, as the height is already at full scale.
        bubble_->setScaleX(0);
        bubble_->runAction(g2d::ScaleTo::create(kBubbleOpenSeconds, 1, 1));
    }
    addPointer(place, landCentre);
    if (SceneTuto::saveIndexTutorial != 0) {
        hand_ =
            vu::addSpriteFrame(mapRow_, "hand_click_0.png", place + g2d::Vec2(40, -10), 10, vu::kAlignCenter);
        g2d::Animate* animation = GameData::makeAnimation("hand_click_%d.png", 0, 2, 0.1f);
        if (hand_ && animation) hand_->runAction(g2d::RepeatForever::create(animation));
    }
}

// The pointer runs from the bubble down to the land.
void SceneWorldMap::addPointer(const g2d::Point& bubble, const g2d::Point& land) {
    g2d::Sprite* pointer = sheetPicture(kPointerModule);
    pointer->setAnchorPoint(g2d::Vec2(0.5f, 1));
    pointer->setPosition(bubble);
    const g2d::Vec2 towards = bubble - land;
    const float length = std::hypot(towards.x, towards.y);
    // Two equal points have no direction, so the pointer keeps its own size and angle.
    if (length > 0) {
        pointer->setRotation(90 - std::atan2(towards.y, towards.x) * 180 / static_cast<float>(M_PI));
        const float own = pointer->getContentSize().height;
        if (own > 0) pointer->setScaleY(length / own);
    }
    mapRow_->addChild(pointer, 1);
    pointer_ = pointer;
}

void SceneWorldMap::cbCloseLandName(g2d::Ref* /*sender*/) {
    if (SceneTuto::saveIndexTutorial != 0) return;
    // Each pointer is nulled after its node is removed, since a non-null bubble_ is what counts as
    // an open bubble.
    for (g2d::Node** node : {&bubble_, &pointer_, &hand_}) {
        if (*node) (*node)->removeFromParentAndCleanup(true);
        *node = nullptr;
    }
}

// Stores the selected land before leaving, then picks the next scene. The chapter key defaults to
// -1, below the first chapter's number 0, so a list with a single stage still gets its title.
void SceneWorldMap::cbLand(g2d::Ref* /*sender*/) {
    SceneLandMap::curLand = selectedLand_;
    GameData::getInstance()->setPrevPage(kName, 0);
    settings()->setIntegerForKey("LAND", SceneLandMap::curLand);
    const int count = questCount(curWorld);
    const int stored = settings()->getIntegerForKey(SceneEyeCatch::chapterKey(curWorld), -1);
    if (showsChapter(count, stored, selectedLand_, curOpenedLandNum)) {
        SceneEyeCatch::mode = SceneEyeCatch::kModeChapter;
        ZR_ENGINE::ZR_Engine::changeScene(SceneEyeCatch::scene());
        return;
    }
    ZR_ENGINE::ZR_Engine::changeScene(SceneLandMap::scene());
}

void SceneWorldMap::cbQuest(g2d::Ref* /*sender*/) {
    if (SceneTuto::saveIndexTutorial != 0) return;
    GameData::getInstance()->setPrevPage(kName, 0);
    // Anything but 1 counts as world 0, which keeps curWorld a valid index.
    const int world = settings()->getIntegerForKey("QUESTLASTWORLD", 0) == 1 ? 1 : 0;
    if (world != curWorld) {
        curWorld = world;
        // The static and the setting are changed together: the next scene is the quest screen, so
        // the map's entry code will not bring them into line.
        settings()->setIntegerForKey("WORLD", world);
    }
    ZRFlurry::EventLogParameter("QUEST", "BUTTON", "CURRENT BUTTON");
    ZRHasOffers::TrackAction("QUEST_CURRENT QUEST");
    ZR_ENGINE::ZR_Engine::changeScene(SceneQuest::scene());
}

// --- change world ---------------------------------------------------------------------------------------

void SceneWorldMap::cbChangeWorldDialog(g2d::Ref* /*sender*/) {
    if (changeWorldLayer_) return;
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    g2d::LayerColor* shade = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), window.width, window.height);
    shade->runAction(g2d::FadeTo::create(kDialogFade, kDialogAlpha));
    g2d::Layer* holder = g2d::Layer::create();
    vu::addButton(holder, static_cast<g2d::Layer*>(shade), nullptr, nullptr, nullptr, g2d::Point(0, 0), 0,
                  vu::kAlignBottom | vu::kAlignLeft, kDialogPriority, true);
    addChild(holder, kBarDepth + 10);
    changeWorldLayer_ = holder;
    for (int world = 1; world <= 2; ++world)
        addWorldButton(holder, world, window.height / 2 + 50 - 50 * (world - 1));
    if (vu::Button* cancel = GameData::addRedButton(
            holder, text("BUTTON", "CANCEL"), this, menu_selector(SceneWorldMap::cbChangeWorld),
            g2d::Point(160, window.height / 2 - 50), 1, vu::kAlignCenter, kWorldButtonPriority, true))
        cancel->setTag(kCancelTag);
}

// Takes the world counted from 1, as the captions are, but tags its button from 0, as curWorld is.
// A world with no stages gets a locked button that leads to a notice instead of a change.
void SceneWorldMap::addWorldButton(g2d::Node* layer, int world, float y) {
    const std::string caption = text(vu::format("LAND%d", world), "LAND");
    const g2d::Point place(160, y);
    if (questCount(world - 1) == 0) {
        vu::Button* locked = vu::addButton(layer, SheetPictures::cachedFrame("quest_button_disable.png"),
                                           this, menu_selector(SceneWorldMap::cbCanNotOpenWorld), place, 1,
                                           vu::kAlignCenter, kWorldButtonPriority, true);
        vu::addSprite(layer, SheetPictures::cachedFrame("button_lock.png"), place + g2d::Vec2(-58, 0), 2,
                      vu::kAlignCenter);
        squeeze(vu::addLabel(layer, caption, font(), 14, vu::kWhite, place + g2d::Vec2(10, 0), 2,
                             vu::kAlignCenter),
                120);
        if (locked) locked->setTag(world - 1);
        return;
    }
    g2d::Layer* group = vu::addButtonWithString(
        layer, SheetPictures::cachedFrame("quest_button.png"),
        SheetPictures::cachedFrame("quest_button_ov.png"), caption, font(), 14, vu::kWhite, this,
        menu_selector(SceneWorldMap::cbChangeWorld), place, 1, vu::kAlignCenter, kWorldButtonPriority, true);
    if (!group) return;
    // The call returns the layer around the button, while cbChangeWorld reads the tag from its
    // sender, so the tag has to go on the button inside.
    for (g2d::Node* child : group->getChildren())
        if (auto* button = dynamic_cast<vu::Button*>(child)) button->setTag(world - 1);
}

// Cancel, the current world, a missing sender and tags outside 0 and 1 all just close the dialog.
// For a real change only the setting is written: the new map's showIntroFirst loads curWorld from
// it and may lead to the intro.
void SceneWorldMap::cbChangeWorld(g2d::Ref* sender) {
    auto* button = dynamic_cast<g2d::Node*>(sender);
    const int tag = button ? button->getTag() : kCancelTag;
    if (tag == kCancelTag || tag == curWorld || tag < 0 || tag > 1) {
        if (changeWorldLayer_) changeWorldLayer_->removeFromParentAndCleanup(true);
        changeWorldLayer_ = nullptr;
        return;
    }
    settings()->setIntegerForKey("WORLD", tag);
    ZR_ENGINE::ZR_Engine::changeScene(SceneWorldMap::scene());
}

void SceneWorldMap::cbCanNotOpenWorld(g2d::Ref* /*sender*/) {
    PopupDialog::addAlertDialog(this, text("COMMON", "NOTICE"), text("QUEST", "POPUP_AFTER_LAND1"));
}

}  // namespace KRV
