/*
 * Tells a story in four pages that are all built by showPage, which clears the screen and draws it
 * again for the page number given. The whole background of a page is a button, and its handler is
 * the link to the next page, so the phase methods form a chain that ends in ChangeSceneWorldMap.
 * Entering the screen loads the picture sheets and then starts the chain at page 1.
 */
#include "scenes/battle/SceneIntroWorld.h"

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sound.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneWorldMap.h"
#include "scenes/entry/EntryPictures.h"
#include "ui/Localization.h"
#include "ui/VuFormat.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

using ZR_ENGINE::ZR_Engine;

constexpr std::uint8_t kPulseAlpha = 76;
constexpr float kPulseStep = 0.8f;
constexpr float kPulseRest = 1.5f;
constexpr float kTextSize = 12;
constexpr float kTextMargin = 80;
constexpr float kTextY = 50;
constexpr float kTextRise = 20;
constexpr float kTextFade = 0.5f;
constexpr float kCursorBlink = 0.6f;

g2d::Point bottomCentre(float x, float y) {
    return g2d::Point(ZR_Engine::WIN_BOTTOM.x + x, ZR_Engine::WIN_BOTTOM.y + y);
}

// One pulse takes 1.6 seconds: 0.8 up to alpha 76 of 255, then 0.8 back to 0. Each call builds new
// actions, so two pulses in one sequence share no running state.
g2d::FiniteTimeAction* pulseOnce() {
    return g2d::Sequence::create(g2d::FadeTo::create(kPulseStep, kPulseAlpha),
                                 g2d::FadeTo::create(kPulseStep, 0));
}

}  // namespace

SceneIntroWorld* SceneIntroWorld::create() {
    return initialisedScreen(new SceneIntroWorld(), kName);
}

g2d::Scene* SceneIntroWorld::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneIntroWorld::scene);
}

void SceneIntroWorld::onEnter() {
    SceneBase::onEnter();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    ZR_Engine::setCurrentLayer(this);
    for (const char* sheet :
         {"intro.plist", "effect.plist", "common.plist", "commonlabel.plist", "buttoneffect.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // The handlers ignore their sender, so the first page can be started without a button.
    phase1(nullptr);
}

// A menu handler receives only its sender and no page number, so each page has a small handler of
// its own.
void SceneIntroWorld::phase1(g2d::Ref* /*sender*/) {
    showPage(1);
}

void SceneIntroWorld::phase2(g2d::Ref* /*sender*/) {
    showPage(2);
}

void SceneIntroWorld::phase3(g2d::Ref* /*sender*/) {
    showPage(3);
}

void SceneIntroWorld::phase4(g2d::Ref* /*sender*/) {
    showPage(4);
}

// Every page: the background as the button to the next page, the red glow, the fireflies and the
// page's text rising in; the music starts with the first page.
void SceneIntroWorld::showPage(int page) {
    // Indexed by page - 1: page 1 leads to phase2 and page 4 to the world map. The page must be 1
    // to 4, or the lookup leaves the array.
    static constexpr g2d::SEL_MenuHandler kNext[kPageCount] = {
        menu_selector(SceneIntroWorld::phase2), menu_selector(SceneIntroWorld::phase3),
        menu_selector(SceneIntroWorld::phase4), menu_selector(SceneIntroWorld::ChangeSceneWorldMap)};
    page_ = page;
    // The cleanup also stops the old text's actions, so a quick tap cannot let the previous page
    // add its cursor to the new one.
    removeAllChildrenWithCleanup(true);
    if (page == 1) ZR_ENGINE::ZR_Sound::GetInstance()->playBGM("intro_am.mp3", true);
    // The background is what the player taps, so without the picture a black layer takes its
    // place; otherwise there would be no way on.
    g2d::Node* background = g2d::Sprite::create("bg_03.jpg");
    if (!background)
        background = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 255), ZR_Engine::WIN_SIZE.width,
                                             ZR_Engine::WIN_SIZE.height);
    vu::addButton(this, background, this, kNext[page - 1], ZR_Engine::WIN_CENTER, 0, vu::kAlignCenter,
                  kBackgroundPriority, false);

    g2d::LayerColor* glow = g2d::LayerColor::create(g2d::Color4B(255, 0, 0, 0), ZR_Engine::WIN_SIZE.width,
                                                    ZR_Engine::WIN_SIZE.height);
    addChild(glow, 1);
    // A full round is two pulses and a rest: 1.6 + 1.6 + 1.5 = 4.7 seconds. The layer starts with
    // alpha 0, so the glow grows out of nothing.
    glow->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(pulseOnce(), pulseOnce(), g2d::DelayTime::create(kPulseRest))));
    if (g2d::ParticleSystemQuad* fireflies = g2d::ParticleSystemQuad::create("firefly_01.plist")) {
        fireflies->setPosition(g2d::Point(ZR_Engine::WIN_CENTER.x, ZR_Engine::WIN_CENTER.y + 100));
        addChild(fireflies, 1);
    }
    const std::string key = vu::format("PHASE2_%d", page);
    // The text starts 20 below its final height, at 30, and the move in its action lifts it to 50.
    g2d::LabelTTF* story =
        vu::addLabel(this, vu::Localization::instance()->getValue("INTRO", key), nullptr, kTextSize,
                     g2d::Color3B(255, 255, 255), bottomCentre(0, kTextY - kTextRise),
                     g2d::Size(ZR_Engine::WIN_SIZE.width - kTextMargin, 0), g2d::TextHAlignment::CENTER, 3,
                     vu::kAlignCenter);
    // Without a text there is no cursor either, but the button is already in place and the story
    // can go on.
    if (!story) return;
    story->setVisible(false);
    story->setOpacity(0);
    story->runAction(
        g2d::Sequence::create(g2d::Show::create(),
                              g2d::Spawn::create(g2d::FadeIn::create(kTextFade),
                                                 g2d::MoveBy::create(kTextFade, g2d::Vec2(0, kTextRise))),
                              g2d::CallFunc::create([this] { addCursor(); })));
}

// Runs once the text has risen. The cursor is a child of the page, so the next showPage removes
// it.
void SceneIntroWorld::addCursor() {
    g2d::Sprite* cursor =
        addEntryPicture(this, "text_end_error.png", bottomCentre(120, 40), 3, vu::kAlignCenter);
    if (!cursor) return;
    cursor->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::Show::create(), g2d::DelayTime::create(kCursorBlink), g2d::Hide::create(),
                              g2d::DelayTime::create(kCursorBlink))));
}

void SceneIntroWorld::ChangeSceneWorldMap(g2d::Ref* /*sender*/) {
    // Stored before the map scene is created, so code that runs while the map is built already
    // finds the story marked as told.
    g2d::UserDefault::getInstance()->setIntegerForKey(kSeenKey, 1);
    ZR_Engine::changeScene(SceneWorldMap::scene());
}

}  // namespace KRV
