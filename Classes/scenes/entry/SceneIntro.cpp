/*
 * Plays the intro and then leaves for the title or new-account screen. onEnter starts at phase 1,
 * or at phase 5 once the story has been seen. Each phase first calls startPhase, which wipes the
 * screen, then builds its own nodes, among them a window-sized button whose tap leads to the next
 * step; phase 4 also moves on by itself. Phase 5 runs from the tap through phaseGetAddr and
 * ncbGetAddr to next, which changes the scene. The phases share phase_, which selects the next
 * handler, and privacyPageOpened_, which makes next stay once.
 */
#include "scenes/entry/SceneIntro.h"

#include <array>
#include <cstdint>
#include <vector>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sound.h"
#include "app/ScreenResolution.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/HttpConnector.h"
#include "net/HttpRequestAccount.h"
#include "net/JNIController.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/CallFuncN.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/FadeIn.h"
#include "platform/engine/actions/FadeOut.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/actions/Hide.h"
#include "platform/engine/actions/MoveBy.h"
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/Show.h"
#include "platform/engine/actions/Spawn.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/engine/texture/TextureCache.h"
#include "scenes/entry/EntryPictures.h"
#include "scenes/entry/SceneNewGame.h"
#include "scenes/entry/SceneTitle.h"
#include "ui/Localization.h"
#include "ui/VuActions.h"
#include "ui/VuHelpers.h"

namespace KRV {

namespace {

using ZR_ENGINE::ZR_Engine;

// Compared with JNIController::m_marketInfo in onEnter; only this value makes the screen set the
// design resolution again.
constexpr int kStoreBuildResizing = 2;
constexpr float kStoryTextSize = 12;
constexpr float kStoryTextMargin = 80;
constexpr float kStoryTextRise = 20;
constexpr float kVersionTextSize = 9;
// Opacities run from 0 to 255, so this dims to about 70 percent and the pulse below peaks at about
// 30 percent.
constexpr std::uint8_t kDimOpacity = 178;
constexpr std::uint8_t kPulseOpacity = 76;
// The stone rests this far above the window centre; kStoneRise is how far below that resting point
// it starts in phase 3.
constexpr float kStoneRaise = 20;
constexpr float kStoneRise = 110;
// Seconds into phase 4 at which beads, particles and the white flash appear. The shrinking in
// addBurstStone is written as a plain 1, so change both together.
constexpr float kBurstStart = 1.0f;

// The beads that fly out of the burst: design point, size, drift to the right, leaving upwards.
struct Bead {
    // Target of the flight in absolute coordinates, not relative to the window centre as the other
    // positions here are.
    float x;
    float y;
    float size;
    bool driftsRight;
    bool leavesUp;
};

// The index selects the picture, entry 0 being "bead0.png" and entry 11 "bead11.png". Reordering
// the entries therefore swaps pictures, and a thirteenth would use "bead12.png", which
// addBurstStone already shows.
constexpr std::array<Bead, 12> kBeads = {{
    {124, 458, 0.25f, false, false},
    {15, 110, 1.5f, true, true},
    {117, 380, 0.5f, false, false},
    {188, 251, 0.9f, false, true},
    {310, 20, 2.6f, false, true},
    {305, 250, 0.7f, false, true},
    {200, 350, 0.57f, true, false},
    {256, 403, 0.55f, false, false},
    {69, 418, 0.54f, true, false},
    {55, 301, 0.71f, true, false},
    {85, 210, 0.77f, false, true},
    {188, 430, 0.21f, false, false},
}};
// Index of the largest bead, {310, 20, 2.6}. Leaving upwards by one window height puts its centre
// only 20 points above the top edge, so it is also hidden at the end.
constexpr std::size_t kBeadThatHides = 4;

ZR_ENGINE::ZR_Sound* sound() {
    return ZR_ENGINE::ZR_Sound::GetInstance();
}

std::string localized(const std::string& group, const std::string& key) {
    return vu::Localization::instance()->getValue(group, key);
}

g2d::Vec2 offset(const g2d::Vec2& point, float dx, float dy) {
    return g2d::Vec2(point.x + dx, point.y + dy);
}

// Shared by phases 3 and 4: the stone is destroyed and made anew between them, and the common
// point keeps it in place.
g2d::Vec2 stonePoint() {
    return offset(ZR_Engine::WIN_CENTER, 0, kStoneRaise);
}

g2d::LayerColor* addWindowLayer(g2d::Node* parent, const g2d::Color4B& colour, int z) {
    g2d::LayerColor* layer =
        g2d::LayerColor::create(colour, ZR_Engine::WIN_SIZE.width, ZR_Engine::WIN_SIZE.height);
    parent->addChild(layer, z);
    return layer;
}

// Returns null when the particle file gives no system; a caller that goes on to use the result
// must check it.
g2d::ParticleSystem* addParticles(g2d::Node* parent, const std::string& file, const g2d::Vec2& point, int z) {
    g2d::ParticleSystemQuad* particles = g2d::ParticleSystemQuad::create(file);
    if (particles == nullptr) return nullptr;
    particles->setPosition(point);
    parent->addChild(particles, z);
    return particles;
}

// Builds a new action on each call, because one action instance can't run on two nodes at once.
g2d::FiniteTimeAction* hideThenShowAfter(float seconds) {
    return g2d::Sequence::create(g2d::Hide::create(), g2d::DelayTime::create(seconds), g2d::Show::create());
}

}  // namespace

g2d::Scene* SceneIntro::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneIntro::scene);
}

SceneIntro* SceneIntro::create() {
    auto* screen = new SceneIntro();
    screen->init();
    return g2d::autoreleased(screen);
}

void SceneIntro::onEnter() {
    SceneBase::onEnter();
    // Must come before any phase is built, since all positions and layer sizes are taken from
    // ZR_Engine's window values.
    if (JNIController::m_marketInfo == kStoreBuildResizing) reapplyDesignResolution();
    privacyPageOpened_ = false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    ZR_Engine::setCurrentLayer(this);
    // The frames have to be registered before a phase looks up pictures by frame name.
    loadSpriteFrames();
    // The key is missing on a first start and is written only in next, so a story broken off
    // before the title is left plays again from phase 1.
    if (g2d::UserDefault::getInstance()->getBoolForKey(kSeenKey, false)) {
        phase5(nullptr);
    } else {
        phase1(nullptr);
    }
}

void SceneIntro::onExit() {
    SceneBase::onExit();
}

void SceneIntro::reapplyDesignResolution() {
    g2d::Director* director = g2d::Director::getInstance();
    const ScreenResolution resolution = ScreenResolution::forFrame(director->getFrameSize());
    director->setDesignResolutionSize(resolution.designSize.width, resolution.designSize.height,
                                      resolution.policy);
    // Read after the new resolution is set, because the policy can change the resulting window
    // size. The four ZR_Engine values are copies and must change together: 320 x 480 gives centre
    // (160, 240), top (160, 480) and bottom (160, 0).
    const g2d::Size window = director->getWinSize();
    ZR_Engine::WIN_SIZE = window;
    ZR_Engine::WIN_CENTER = g2d::Vec2(window.width / 2, window.height / 2);
    ZR_Engine::WIN_TOP = g2d::Vec2(window.width / 2, window.height);
    ZR_Engine::WIN_BOTTOM = g2d::Vec2(window.width / 2, 0);
}

namespace {

struct IntroSheet {
    const char* atlas;
    const char* picture;
    bool pictureFromAtlas;  // the atlas names its own picture; the name here is its usual one
};

constexpr std::array<IntroSheet, 5> kIntroSheets{{
    {"intro.plist", "intro.png", false},
    {"effect.plist", "effect.png", false},
    {"common.plist", "common.png", true},
    {"commonlabel.plist", "commonlabel.png", false},
    {"buttoneffect.plist", "buttoneffect.png", false},
}};

}  // namespace

// Uses the same table as loadSpriteFrames, so a new sheet needs only one entry. For the sheet that
// names its own picture, the name here merely helps the preload; loading the frames does not
// depend on it.
void SceneIntro::preloadPictures() {
    for (const IntroSheet& sheet : kIntroSheets)
        g2d::TextureCache::getInstance()->preloadImage(sheet.picture);
}

void SceneIntro::loadSpriteFrames() {
    g2d::SpriteFrameCache* frames = g2d::SpriteFrameCache::getInstance();
    for (const IntroSheet& sheet : kIntroSheets) {
        if (sheet.pictureFromAtlas)
            frames->addSpriteFramesWithFile(sheet.atlas);
        else
            frames->addSpriteFramesWithFile(sheet.atlas, sheet.picture);
    }
}

// Empty because taps are handled by the window-sized buttons of the phases.
void SceneIntro::ccTouchesBegan(const std::vector<g2d::Touch*>& /*touches*/) {}

void SceneIntro::keyBackClicked() {
    JNIController::sharedJNIcontroller()->gameExit();
}

// Has to be the first call of a phase: it removes everything already added, and addStoryBackground
// reads phase_.
void SceneIntro::startPhase(int phase) {
    phase_ = phase;
    // The button is a child of this layer and goes with the removal below, so the pointer would
    // otherwise dangle.
    privacyButton_ = nullptr;
    // With the children go their actions, so a pending step of the previous phase never runs.
    removeAllChildrenWithCleanup(true);
}

// --- story phases 1 to 3 -------------------------------------------------------------------------

void SceneIntro::phase1(g2d::Ref* /*sender*/) {
    startPhase(1);
    // Phase 2 leaves this music playing; phase 3 stops it.
    sound()->playBGM("intro_am.mp3", true);
    addStoryBackground("PHASE1");
}

void SceneIntro::phase2(g2d::Ref* /*sender*/) {
    startPhase(2);
    addStoryBackground("PHASE2");
}

void SceneIntro::phase3(g2d::Ref* /*sender*/) {
    startPhase(3);
    sound()->stopBGM();
    addStoryBackground("PHASE3");
    // Layer 2 lies above the background, pulse and fireflies but below the text and stone on layer
    // 3, which stay bright.
    g2d::LayerColor* dim = addWindowLayer(this, g2d::Color4B(0, 0, 0, 0), 2);
    dim->runAction(g2d::FadeTo::create(0.4f, kDimOpacity));
    addStone();
}

// Valid only in phases 1 to 3, as phase_ - 1 indexes the handler table: in phase 2 index 1 gives
// phase3. A new story phase needs an entry here.
void SceneIntro::addStoryBackground(const std::string& textKey) {
    static constexpr g2d::SEL_MenuHandler kNextPhase[] = {menu_selector(SceneIntro::phase2),
                                                          menu_selector(SceneIntro::phase3),
                                                          menu_selector(SceneIntro::phase4)};
    g2d::Sprite* picture = g2d::Sprite::create("bg_02.jpg");
    g2d::Node* image = picture;
    // Without the picture a black layer takes its place, so there is still something to tap and
    // the story can go on.
    if (image == nullptr) {
        image = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 255), ZR_Engine::WIN_SIZE.width,
                                        ZR_Engine::WIN_SIZE.height);
    }
    vu::addButton(this, image, this, kNextPhase[phase_ - 1], ZR_Engine::WIN_CENTER, 0, vu::kAlignCenter,
                  kFullWindowPriority, true);
    addRedPulse();
    addFireflies();
    addStoryText(textKey);
}

void SceneIntro::addRedPulse() {
    g2d::LayerColor* pulse = addWindowLayer(this, g2d::Color4B(255, 0, 0, 0), 1);
    // Two beats of 1.6 seconds and a 1.5 second rest, a cycle of 4.7 seconds. It begins and ends
    // at opacity 0, so the repeat shows no jump.
    pulse->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::FadeTo::create(0.8f, kPulseOpacity), g2d::FadeTo::create(0.8f, 0),
                              g2d::FadeTo::create(0.8f, kPulseOpacity), g2d::FadeTo::create(0.8f, 0),
                              g2d::DelayTime::create(1.5f))));
}

void SceneIntro::addFireflies() {
    addParticles(this, "firefly_01.plist", offset(ZR_Engine::WIN_CENTER, 0, 100), 1);
}

void SceneIntro::addStoryText(const std::string& textKey) {
    // Height 0 lets the label grow with its wrapped lines; only the width is fixed, 240 in a
    // window 320 wide.
    const g2d::Size box(ZR_Engine::WIN_SIZE.width - kStoryTextMargin, 0);
    g2d::LabelTTF* text =
        vu::addLabel(this, localized("INTRO", textKey), nullptr, kStoryTextSize, g2d::Color3B(255, 255, 255),
                     offset(ZR_Engine::WIN_BOTTOM, 0, 50 - kStoryTextRise), box, g2d::TextHAlignment::CENTER,
                     3, vu::kAlignCenter);
    // Starts hidden and transparent, 20 points below its final height of 50, then fades in while
    // rising. The cursor is added only when that half second is over.
    text->setVisible(false);
    text->setOpacity(0);
    text->runAction(
        g2d::Sequence::create(g2d::Show::create(),
                              g2d::Spawn::create(g2d::FadeIn::create(0.5f),
                                                 g2d::MoveBy::create(0.5f, g2d::Vec2(0, kStoryTextRise))),
                              g2d::CallFunc::create([this] { addCursor(); })));
}

void SceneIntro::addCursor() {
    g2d::Sprite* cursor = addEntryPicture(this, "text_end_error.png", offset(ZR_Engine::WIN_BOTTOM, 120, 40),
                                          3, vu::kAlignCenter);
    cursor->runAction(vu::blinking(0.6f));
}

void SceneIntro::addStone() {
    const g2d::Vec2 point = stonePoint();
    // Starts kStoneRise below the resting point and moves up by the same amount, so it ends
    // exactly on stonePoint.
    g2d::Sprite* stone =
        addEntryPicture(this, "bead0.png", offset(point, 0, -kStoneRise), 3, vu::kAlignCenter);
    stone->setOpacity(0);
    // The bobbing is started by a callback after the rise, because a RepeatForever never ends and
    // can't serve as a step of a sequence.
    stone->runAction(g2d::Sequence::create(
        g2d::Spawn::create(g2d::MoveBy::create(0.4f, g2d::Vec2(0, kStoneRise)), g2d::FadeIn::create(0.4f)),
        g2d::CallFuncN::create([this](g2d::Node* node) { stoneIdle(node); })));

    g2d::Sprite* ring = addEntryPicture(this, "circleeffect0.png", point, 4, vu::kAlignCenter);
    // Gathered in a vector because the animation may be null and is then left out. The ring stays
    // hidden for 3 seconds between two turns: 2.5 at the end of one round and 0.5 at the start of
    // the next.
    std::vector<g2d::FiniteTimeAction*> steps = {g2d::Hide::create(), g2d::ScaleTo::create(0, 0.9f),
                                                 g2d::DelayTime::create(0.5f), g2d::Show::create()};
    if (g2d::Animate* turn = GameData::makeAnimation("circleeffect%d.png", 0, 7, 0.03f))
        steps.push_back(turn);
    steps.push_back(g2d::Hide::create());
    steps.push_back(g2d::DelayTime::create(2.5f));
    ring->runAction(g2d::RepeatForever::create(g2d::Sequence::createWithVector(steps)));
}

void SceneIntro::stoneIdle(g2d::Node* stone) {
    // The two moves cancel out, so the stone is back at its starting point every 1.4 seconds and
    // doesn't drift.
    stone->runAction(g2d::RepeatForever::create(g2d::Sequence::create(
        g2d::MoveBy::create(0.7f, g2d::Vec2(0, -5)), g2d::MoveBy::create(0.7f, g2d::Vec2(0, 5)))));
}

// --- phase 4: the burst --------------------------------------------------------------------------

void SceneIntro::phase4(g2d::Ref* /*sender*/) {
    startPhase(4);
    sound()->playEffect("intro_fx01.mp3", false);
    addLeafBackground();
    // Lies on layer 1 over the leaf background. Its fade uncovers the same background that phase 5
    // builds again, which hides the change of phase.
    g2d::Sprite* story = addEntryPicture(this, "bg_02.jpg", ZR_Engine::WIN_CENTER, 1, vu::kAlignCenter);
    // Phase 5 starts by itself after 3.2 seconds. If a tap gets there first, startPhase removes
    // this sprite together with its sequence, so phase 5 is not started a second time.
    story->runAction(g2d::Sequence::create(g2d::DelayTime::create(kPhase4Seconds),
                                           g2d::FadeOut::create(kPhase4FadeSeconds),
                                           g2d::CallFunc::create([this] { phase5(nullptr); })));
    addRedPulse();
    addFireflies();
    // Begins at the opacity on which the dim layer of phase 3 ends, then fades in step with the
    // story picture.
    g2d::LayerColor* dim = addWindowLayer(this, g2d::Color4B(0, 0, 0, kDimOpacity), 2);
    dim->runAction(g2d::Sequence::create(g2d::DelayTime::create(kPhase4Seconds),
                                         g2d::FadeOut::create(kPhase4FadeSeconds)));
    addBurstStone();
    addBurstBeads();
    addBurstFlash();
    addFullWindowButton(menu_selector(SceneIntro::phase5), true);
}

void SceneIntro::addBurstStone() {
    g2d::Sprite* stone = addEntryPicture(this, "bead0.png", stonePoint(), 3, vu::kAlignCenter);
    // Shrinks for one second and vanishes just as the beads appear at kBurstStart.
    stone->runAction(g2d::Sequence::create(g2d::ScaleTo::create(1, 0.2f), g2d::Hide::create()));

    // The label of phase 3 was removed with its phase, so the same text is made again here only to
    // fade out.
    g2d::LabelTTF* text = vu::addLabel(this, localized("INTRO", "PHASE3"), nullptr, kStoryTextSize,
                                       g2d::Color3B(255, 255, 255), offset(ZR_Engine::WIN_BOTTOM, 0, 70),
                                       g2d::Size(ZR_Engine::WIN_SIZE.width - kStoryTextMargin, 0),
                                       g2d::TextHAlignment::CENTER, 3, vu::kAlignCenter);
    text->runAction(g2d::FadeOut::create(0.6f));

    g2d::Sprite* flash = addEntryPicture(this, "bead12.png", stonePoint(), 4, vu::kAlignCenter);
    flash->setVisible(false);
    flash->setOpacity(0);
    // Same duration and scale as the stone beneath it, so it gradually covers the stone while both
    // shrink, and both vanish together.
    flash->runAction(g2d::Sequence::create(
        g2d::Show::create(), g2d::Spawn::create(g2d::ScaleTo::create(1, 0.2f), g2d::FadeIn::create(1)),
        g2d::Hide::create()));
}

void SceneIntro::addBurstBeads() {
    const float windowHeight = ZR_Engine::WIN_SIZE.height;
    for (std::size_t i = 0; i < kBeads.size(); ++i) {
        const Bead& bead = kBeads[i];
        g2d::Sprite* picture =
            addEntryPicture(this, "bead" + std::to_string(i) + ".png", stonePoint(), 5, vu::kAlignCenter);
        picture->setVisible(false);
        // The steps take 1 + 0.2 + 1.6 + 0.2 = 3 seconds, the same as kPhase4Seconds, so the beads
        // are gone when the picture starts to fade. Bead 1 flies to (15, 110), drifts to (25, 110)
        // and leaves upwards by one window height.
        std::vector<g2d::FiniteTimeAction*> steps = {
            g2d::DelayTime::create(kBurstStart), g2d::Show::create(),
            g2d::Spawn::create(g2d::MoveTo::create(0.2f, g2d::Vec2(bead.x, bead.y)),
                               g2d::ScaleTo::create(0.2f, bead.size)),
            g2d::MoveBy::create(1.6f, g2d::Vec2(bead.driftsRight ? 10.0f : -10.0f, 0)),
            g2d::MoveBy::create(0.2f, g2d::Vec2(0, bead.leavesUp ? windowHeight : -windowHeight))};
        if (i == kBeadThatHides) steps.push_back(g2d::Hide::create());
        picture->runAction(g2d::Sequence::createWithVector(steps));
    }
}

void SceneIntro::addBurstFlash() {
    // The particles are optional; the white flash below runs without them.
    if (g2d::ParticleSystem* burst = addParticles(this, "exploding_01.plist", ZR_Engine::WIN_CENTER, 6)) {
        burst->runAction(hideThenShowAfter(kBurstStart));
    }
    // Layer 7 covers the beads on 5 and the particles on 6. It is fully opaque, so it must stay
    // hidden except for its 0.03 seconds.
    g2d::LayerColor* white = addWindowLayer(this, g2d::Color4B(255, 255, 255, 255), 7);
    white->runAction(g2d::Sequence::create(hideThenShowAfter(kBurstStart), g2d::DelayTime::create(0.03f),
                                           g2d::Hide::create()));
}

// Lays a transparent button on layer 10, above the pictures of phases 4 and 5. With swallow false,
// a tap also reaches other buttons under the finger.
void SceneIntro::addFullWindowButton(g2d::SEL_MenuHandler handler, bool swallow) {
    g2d::LayerColor* area = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), ZR_Engine::WIN_SIZE.width,
                                                    ZR_Engine::WIN_SIZE.height);
    vu::addButton(this, area, this, handler, ZR_Engine::WIN_CENTER, 10, vu::kAlignCenter, kFullWindowPriority,
                  swallow);
}

void SceneIntro::addLeafBackground() {
    g2d::Sprite* background =
        addEntryPicture(this, "main_bg.jpg", ZR_Engine::WIN_CENTER, 0, vu::kAlignCenter);
    if (GameData::getInstance()->getRetina() == 0) background->setScale(0.5f);
    // The content size ignores the scale set above. The particles are children of the background
    // and use its own coordinates, so half the size is its middle at either scale.
    const g2d::Size size = background->getContentSize();
    addParticles(background, "ptc_leaf.plist", g2d::Vec2(size.width / 2, size.height / 2), 1);
}

// --- phase 5: the title --------------------------------------------------------------------------

void SceneIntro::phase5(g2d::Ref* /*sender*/) {
    startPhase(5);
    sound()->stopBGM();
    sound()->playEffect("intro_fx02.mp3", false);
    addLeafBackground();
    addTitlePictures();
    addCopyright();
    // Not swallowing: a tap on the privacy button reaches this one as well.
    addFullWindowButton(menu_selector(SceneIntro::phaseGetAddr), false);
    // Built after startPhase has cleared the pointer, so privacyButton_ stays null for other
    // locales.
    if (vu::Localization::instance()->getLocale() == GameData::kEnglishCode) addPrivacyButton();
    JNIController* bridge = JNIController::sharedJNIcontroller();
    // Banners 0 and 1 are hidden again in next; keep the two places in step.
    bridge->showNewsBanner(0, 0);
    bridge->showNewsBanner(1, 0);
}

void SceneIntro::addTitlePictures() {
    const g2d::Vec2 titlePoint = offset(ZR_Engine::WIN_TOP, 0, -85);
    g2d::Sprite* title = addEntryPicture(this, "title0.png", titlePoint, 2, vu::kAlignCenter);
    // The title shrinks from 2.8 to 0.7 and springs back to 0.85, the scale at which the glow is
    // fixed, so the two pictures coincide once it has settled.
    title->setScale(2.8f);
    title->runAction(
        g2d::Sequence::create(g2d::ScaleTo::create(0.2f, 0.7f), g2d::ScaleTo::create(0.1f, 0.85f)));
    g2d::Sprite* glow = addEntryPicture(this, "title1.png", titlePoint, 3, vu::kAlignCenter);
    glow->setScale(0.85f);
    glow->setOpacity(0);
    glow->runAction(g2d::RepeatForever::create(g2d::Sequence::create(
        g2d::FadeTo::create(0.5f, 255), g2d::FadeTo::create(0.5f, 0), g2d::DelayTime::create(3))));

    g2d::Sprite* subtitle =
        addEntryPicture(this, "title_subtitle.png", offset(ZR_Engine::WIN_TOP, 0, -165), 2, vu::kAlignCenter);
    // Zero width keeps the subtitle unseen during the one second delay; it then widens to 1.2 and
    // settles at 1 while its height stays the same.
    subtitle->setScaleX(0);
    subtitle->runAction(g2d::Sequence::create(g2d::DelayTime::create(1), g2d::ScaleTo::create(0.2f, 1.2f, 1),
                                              g2d::ScaleTo::create(0.1f, 1, 1)));

    addEntryPicture(this, "effectimg_4.png", offset(ZR_Engine::WIN_BOTTOM, 0, 30), 2,
                    vu::kAlignBottom | vu::kAlignHCenter);
    const g2d::Vec2 tapPoint = offset(ZR_Engine::WIN_BOTTOM, 0, 45);
    addEntryPicture(this, "taptostart.png", tapPoint, 3, vu::kAlignCenter);
    g2d::Sprite* tapGlow = addEntryPicture(this, "taptostart_ov.png", tapPoint, 4, vu::kAlignCenter);
    // The overlay starts fully opaque, so fading out first avoids a jump.
    tapGlow->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::FadeOut::create(0.5f), g2d::FadeIn::create(0.5f))));
}

void SceneIntro::addCopyright() {
    constexpr float kGap = 10;
    constexpr float kBottom = 5;
    // Both parts are created at the origin, because their place depends on their widths, known
    // only once they exist.
    g2d::Sprite* copyright =
        addEntryPicture(this, "copyright_img.png", g2d::Vec2(), 3, vu::kAlignBottom | vu::kAlignLeft);
    g2d::LabelTTF* version = vu::addLabel(this, HttpConnector::kVersionText, nullptr, kVersionTextSize,
                                          g2d::Color3B(255, 255, 255), g2d::Vec2(), 3, vu::kAlignLeft);
    const g2d::Size picture = copyright->getContentSize();
    const float width = picture.width + kGap + version->getContentSize().width;
    // Centres picture, gap and version as one row. In a window 320 wide, a picture of 150 and a
    // version of 40 make 200, so the row starts at 60 and the version at 220.
    const float left = (ZR_Engine::WIN_SIZE.width - width) / 2;
    vu::setAnchorAlignment(copyright, vu::kAlignBottom | vu::kAlignLeft, g2d::Vec2(left, kBottom));
    vu::setAnchorAlignment(version, vu::kAlignMiddle | vu::kAlignLeft,
                           g2d::Vec2(left + picture.width + kGap, kBottom + picture.height / 2));
}

void SceneIntro::addPrivacyButton() {
    g2d::Sprite* image = g2d::Sprite::create("Privacy Policy.png");
    if (image == nullptr) image = g2d::Sprite::createWithSpriteFrameName("Privacy Policy.png");
    if (image == nullptr) image = g2d::Sprite::create();  // a missing picture still gives the button
    const g2d::Size size = image->getContentSize();
    // The point is the button's centre, so its right edge meets the window's: a picture of 60 x 20
    // in a window 320 wide is centred on (290, 65).
    const g2d::Vec2 point(ZR_Engine::WIN_SIZE.width - size.width / 2, size.height + 45);
    privacyButton_ = vu::addButton(this, image, this, menu_selector(SceneIntro::privacyPolicy), point, 11,
                                   vu::kAlignCenter, kFullWindowPriority, false);
}

// --- leaving -------------------------------------------------------------------------------------

void SceneIntro::privacyPolicy(g2d::Ref* /*sender*/) {
    // The same tap also reaches the window-sized button and starts phaseGetAddr. The flag makes
    // the next call of next stay on the title instead of leaving behind the web page.
    privacyPageOpened_ = true;
    JNIController::sharedJNIcontroller()->showWeb(kPrivacyPolicyUrl);
}

void SceneIntro::phaseGetAddr(g2d::Ref* /*sender*/) {
    // Stays up until ncbGetAddr hides it, whether the request succeeded or not.
    vu::showLoadingBar(this);
    HttpRequest::Account::getAddr(std::string("IOS ") + HttpConnector::kVersionText, this,
                                  httpcallback_selector(SceneIntro::ncbGetAddr));
}

void SceneIntro::ncbGetAddr(const std::string& /*error*/, const Json::Value& /*data*/) {
    // Whatever the answer, the game goes on with the addresses it has.
    vu::hideLoadingBar();
    next();
}

void SceneIntro::next() {
    if (privacyPageOpened_) {
        // Cleared on use, so only one pass is held back and a later tap leaves the title.
        privacyPageOpened_ = false;
        return;
    }
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    // An empty string stands for no stored account and leads to the new-account screen.
    const std::string accountKey = settings->getStringForKey("accountkey", "");
    g2d::Scene* nextScene = nullptr;
    if (!accountKey.empty()) {
        settings->setStringForKey("accountkey", accountKey);
        settings->flush();
        nextScene = SceneTitle::scene();
    } else {
        nextScene = SceneNewGame::scene();
    }
    JNIController* bridge = JNIController::sharedJNIcontroller();
    bridge->hideNewsBanner(0, 1000);
    bridge->hideNewsBanner(1, 1000);
    sound()->stopBGM();
    // Set on leaving the title, which makes later starts go straight to phase 5.
    settings->setBoolForKey(kSeenKey, true);
    ZR_Engine::changeScene(nextScene);
}

}  // namespace KRV
