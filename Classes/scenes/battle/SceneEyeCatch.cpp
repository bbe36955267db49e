/*
 * Fills the screen with one of two plain pages, chosen on entry by the static mode, which must be
 * set before the page is shown. In mode 0 a timer leads on to the puzzle scene; in mode 1 a tap
 * leads to the land map and then records the progress in the user settings. Both pages are drawn
 * into a single content layer. World and land come from the statics of the map screens, which
 * count from 0, while the texts shown count from 1.
 */
#include "scenes/battle/SceneEyeCatch.h"

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "battle/ScenePuzzle.h"
#include "data/model/DevilInfoModel.h"
#include "data/model/QuestListModel.h"
#include "frame/GameData.h"
#include "frame/ScreenScene.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneLandMap.h"
#include "scenes/battle/SceneWorldMap.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/SceneDevilCastle.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuFormat.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

constexpr float kCentreX = 160;
constexpr int kCentred = vu::kAlignHCenter | vu::kAlignMiddle;
constexpr float kTextStretch = 1.05f;
constexpr const char* kCorner = "loding_coner.png";
const g2d::Size kTextBox(240, 160);

constexpr float kHeadingSize = 20;
constexpr float kTipSize = 12;
constexpr float kTipBelowMiddle = 160;
constexpr float kFloorAboveMiddle = 100;

constexpr float kChapterTitleSize = 25;
constexpr float kChapterTitleY = 380;
constexpr float kChapterNumberSize = 55;
constexpr float kChapterNumberY = 330;
constexpr float kStoryY = 240;
const g2d::Point kHandPlace(170, 160);
constexpr int kHandDepth = 10;
constexpr float kHandFrameSeconds = 0.1f;

using vu::text;

// The pointer is good only as long as the string behind getFontName, so it is passed straight on
// and not stored.
const char* font() {
    return GameData::getInstance()->getFontName().c_str();
}

float windowHeight() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
}

void stretch(g2d::Node* node) {
    if (node) node->setScaleY(kTextStretch);
}

// A wrapped text in the 240 x 160 box, hung from its top centre.
void addBoxedText(g2d::Node* parent, const std::string& value, const g2d::Point& topCentre,
                  g2d::TextHAlignment align) {
    g2d::LabelTTF* label =
        vu::addLabelDimention(parent, value, font(), kTipSize, vu::kWhite, topCentre, kTextBox, align,
                              g2d::TextVAlignment::TOP, 0, vu::kAlignTop | vu::kAlignHCenter);
    stretch(label);
}

}  // namespace

// The value outlives the page and holds for the next one until it is set again; taps read it too.
// Only 0 and 1 are usable: another value would draw the chapter but ignore taps.
int SceneEyeCatch::mode = kModeLoading;

void SceneEyeCatch::resetStatics() {
    mode = kModeLoading;
}

SceneEyeCatch* SceneEyeCatch::create() {
    return initialisedScreen(new SceneEyeCatch(), kName);
}

g2d::Scene* SceneEyeCatch::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneEyeCatch* page = create();
    if (page) {
        scene->addChild(page);
        ZR_ENGINE::ZR_Engine::setCurrentLayer(page);
    }
    return scene;
}

// The world counts from 0 here: world 0 is stored under "World_0_CHAPTER", though its texts are in
// the group "CHAPTER1".
std::string SceneEyeCatch::chapterKey(int world) {
    return vu::format(kChapterKeyFormat, world);
}

void SceneEyeCatch::onEnter() {
    g2d::Layer::onEnter();
    setTouchEnabled(true);
    content_ = nullptr;
    if (mode == kModeLoading) {
        showLoding();
        // The timer would repeat at this interval; tick stops it on its first call.
        schedule(schedule_selector(SceneEyeCatch::tick), kBattleDelay);
    } else {
        // showChapter takes the number to print, so a curLand of 2 is shown as chapter 3.
        showChapter(SceneLandMap::curLand + 1);
    }
}

void SceneEyeCatch::onExit() {
    g2d::Layer::onExit();
}

// Everything a page draws hangs from content_, so removing that layer clears the previous drawing
// in one step. Call this before adding anything to the page.
void SceneEyeCatch::newContent() {
    if (content_) content_->removeFromParentAndCleanup(true);
    content_ = g2d::Layer::create();
    content_->setContentSize(ZR_ENGINE::ZR_Engine::WIN_SIZE);
    addChild(content_);
    addCorners();
}

void SceneEyeCatch::addCorners() {
    const float width = ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
    const float height = windowHeight();
    struct Corner {
        g2d::Point place;
        int flags;
        bool flipX;
        bool flipY;
    };
    // One picture serves all four corners: it is drawn for the top left and mirrored for the
    // others, so the bottom right flips both ways. The align flags pin the matching corner of the
    // sprite to the place, which keeps the picture inside the window.
    const Corner corners[] = {
        {g2d::Point(0, height), vu::kAlignTop | vu::kAlignLeft, false, false},
        {g2d::Point(width, height), vu::kAlignTop | vu::kAlignRight, true, false},
        {g2d::Point(kCentreX * 2, 0), vu::kAlignBottom | vu::kAlignRight, true, true},
        {g2d::Point(0, 0), vu::kAlignBottom | vu::kAlignLeft, false, true},
    };
    for (const Corner& corner : corners) {
        g2d::Sprite* sprite = vu::addSpriteFrame(content_, kCorner, corner.place, 0, corner.flags);
        if (!sprite) continue;
        sprite->setFlipX(corner.flipX);
        sprite->setFlipY(corner.flipY);
    }
}

void SceneEyeCatch::showLoding() {
    newContent();
    const float middle = windowHeight() / 2;
    vu::addLabel(content_, text("COMMON", "EYECATCH_LOADING"), font(), kHeadingSize, vu::kWhite,
                 g2d::Point(kCentreX, middle), 0, kCentred);
    // The upper bound is exclusive: tips 1 to 16.
    tip_ = ZR_ENGINE::ZR_Math::getRandom(kFirstTip, kFirstTip + kTipCount);
    addBoxedText(content_, text("HELP", vu::format("LOADING_TIP_%d", tip_)),
                 g2d::Point(kCentreX, middle - kTipBelowMiddle), g2d::TextHAlignment::CENTER);
    // The floor line needs both the devil game mode and the inDevil flag; with one alone the page
    // has just the heading and the tip.
    if (ScenePuzzle::gameMode == ScenePuzzle::MODE_DEVIL && SceneDevilCastle::inDevil) {
        const std::string floor = vu::formatText(text("DEVIL", "FLOOR"), {DevilInfoModel::inst().floor});
        vu::addLabel(content_, floor, font(), kHeadingSize, vu::kWhite,
                     g2d::Point(kCentreX, middle + kFloorAboveMiddle), 0, kCentred);
    }
}

void SceneEyeCatch::showChapter(int land) {
    newContent();
    stretch(vu::addLabel(content_, text("QUEST", "CHAPTER_TITLE"), font(), kChapterTitleSize, vu::kWhite,
                         g2d::Point(kCentreX, kChapterTitleY), 0, kCentred));
    stretch(vu::addLabel(content_, std::to_string(land), font(), kChapterNumberSize, vu::kWhite,
                         g2d::Point(kCentreX, kChapterNumberY), 0, kCentred));
    // With curWorld 1 and land 3 the story is the text "3" of the group "CHAPTER2".
    const std::string group = vu::format("CHAPTER%d", SceneWorldMap::curWorld + 1);
    addBoxedText(content_, text(group.c_str(), std::to_string(land)), g2d::Point(kCentreX, kStoryY),
                 g2d::TextHAlignment::LEFT);
    if (SceneTuto::saveIndexTutorial != 0) addHand();
}

void SceneEyeCatch::addHand() {
    g2d::Sprite* hand =
        vu::addSpriteFrame(content_, "hand_click_0.png", kHandPlace, kHandDepth, vu::kAlignCenter);
    g2d::Animate* animation = GameData::makeAnimation("hand_click_%d.png", 0, 2, kHandFrameSeconds);
    if (hand && animation) hand->runAction(g2d::RepeatForever::create(animation));
}

void SceneEyeCatch::tick(float /*dt*/) {
    // Stopped first, so that the timer cannot ask for a second battle while this page is still up.
    unschedule(schedule_selector(SceneEyeCatch::tick));
    ZR_ENGINE::ZR_Engine::changeScene(ScenePuzzle::scene());
}

void SceneEyeCatch::ccTouchesBegan(const std::vector<g2d::Touch*>& /*touches*/) {
    // The loading second can be neither skipped nor shortened.
    if (mode != kModeChapter) return;
    ZR_ENGINE::ZR_Engine::changeScene(SceneLandMap::scene());
    // This is static and uses no member, so it does not depend on the page outliving the scene
    // change.
    storeChapterSeen();
}

// The stored chapter never goes down.
void SceneEyeCatch::storeChapterSeen() {
    const int world = SceneWorldMap::curWorld;
    // The division drops the remainder: 71 stages give 1 and 72 give 2, so a partly listed land
    // does not count.
    const int reached =
        chapterReached(static_cast<int>(QuestListModel::CreateInstance(world)->stages.size()));
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    const std::string key = chapterKey(world);
    // The default of -1 is below any count, so the first tap stores even a 0; an equal or lower
    // count writes nothing.
    if (settings->getIntegerForKey(key, -1) >= reached) return;
    settings->setIntegerForKey(key, reached);
    settings->flush();
}

}  // namespace KRV
