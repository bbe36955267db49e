/*
 * Plays the start-up logos as a chain of timed steps: each step shows its picture, starts its
 * fades and books the next step for when its own time is up. onEnter loads the sheet, starts the
 * intro's preload and picks the first step by store build; after that the steps hand over through
 * after(), until endLogo changes to the intro scene. Store build 0 takes 2.5 + 3 + 2.5 = 8
 * seconds, build 1 also 2.5 + 3 + 2.5 = 8, and other builds 2.5 + 2.5 = 5.
 */
#include "scenes/entry/SceneLogo.h"

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sound.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/JNIController.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/FadeIn.h"
#include "platform/engine/actions/FadeOut.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/entry/EntryPictures.h"
#include "scenes/entry/SceneIntro.h"
#include "ui/VuHelpers.h"

namespace KRV {

namespace {

constexpr int kStoreBuildWithStoreLogo = 0;
constexpr int kStoreBuildWithAgeRating = 1;
constexpr float kGradeGap = 2;

int storeBuild() {
    return JNIController::m_marketInfo;
}

}  // namespace

SceneLogo* SceneLogo::create() {
    auto* layer = new SceneLogo();
    layer->init();
    return g2d::autoreleased(layer);
}

g2d::Scene* SceneLogo::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneLogo::scene);
}

void SceneLogo::onEnter() {
    g2d::Layer::onEnter();
    g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("logo.plist");
    // The logos show for seconds: time enough to decode the intro's big sheets on the side.
    SceneIntro::preloadPictures();
    addWhiteBackground();
    setTouchEnabled(true);
    JNIController::sharedJNIcontroller()->showTarnpixLiveBtn(true);
    if (storeBuild() == kStoreBuildWithStoreLogo) {
        googleLogo();
    } else {
        publisherLogo();
    }
}

void SceneLogo::addWhiteBackground() {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    for (int i = 0; i < 2; ++i) {
        addChild(g2d::LayerColor::create(g2d::Color4B(255, 255, 255, 255), window.width, window.height));
    }
}

void SceneLogo::after(float seconds, void (SceneLogo::*step)()) {
    // The callback holds a bare pointer to this layer, and the wait runs as an action of that same
    // layer. Nothing repeats: each step has to book its successor or the screen stays where it is.
    runAction(g2d::Sequence::create(g2d::DelayTime::create(seconds),
                                    g2d::CallFunc::create([this, step] { (this->*step)(); })));
}

g2d::Sprite* SceneLogo::showCentred(const std::string& name) {
    // The old picture goes before the new one takes the same tag, so the tag names one picture at
    // a time. On the first step there is nothing to remove.
    removeChildByTag(kLogoTag);
    g2d::Sprite* picture = addEntryPicture(this, name, ZR_ENGINE::ZR_Engine::WIN_CENTER, 1, vu::kAlignCenter);
    picture->setTag(kLogoTag);
    return picture;
}

void SceneLogo::googleLogo() {
    g2d::Sprite* logo = showCentred("googleplay_logo.png");
    logo->runAction(
        g2d::Sequence::create(g2d::DelayTime::create(kHoldSeconds), g2d::FadeOut::create(kFadeSeconds)));
    // Set before the publisher step runs, which reads it to choose between fading in and appearing
    // at once.
    storeLogoFirst_ = true;
    after(kHoldSeconds + kFadeSeconds, &SceneLogo::publisherLogo);
}

void SceneLogo::publisherLogo() {
    ZR_ENGINE::ZR_Sound::GetInstance()->playEffect("tarnpix_ci_snd.mp3", false);
    g2d::Sprite* logo = showCentred("TARNPIX_CI.png");
    float lasts = kHoldSeconds + kFadeSeconds;
    // After a store logo the picture starts invisible and fades in, so this step needs 0.5 + 2 +
    // 0.5 = 3 seconds. As the first logo it is there at once and needs 2.5. The wait has to match
    // the fades, or the next step would cut them short.
    if (storeLogoFirst_) {
        logo->setOpacity(0);
        logo->runAction(g2d::Sequence::create(g2d::FadeIn::create(kFadeSeconds),
                                              g2d::DelayTime::create(kHoldSeconds),
                                              g2d::FadeOut::create(kFadeSeconds)));
        lasts += kFadeSeconds;
    } else {
        logo->runAction(
            g2d::Sequence::create(g2d::DelayTime::create(kHoldSeconds), g2d::FadeOut::create(kFadeSeconds)));
    }
    after(lasts, &SceneLogo::makerLogo);
}

void SceneLogo::makerLogo() {
    g2d::Sprite* logo = showCentred("quillmor.png");
    logo->setOpacity(0);
    // With the age-rating page still to come, the logo also fades out, which makes the step 3
    // seconds. Otherwise it stays lit until the scene changes after 2.5.
    if (storeBuild() == kStoreBuildWithAgeRating) {
        logo->runAction(g2d::Sequence::create(g2d::FadeIn::create(kFadeSeconds),
                                              g2d::DelayTime::create(kHoldSeconds),
                                              g2d::FadeOut::create(kFadeSeconds)));
        after(kFadeSeconds + kHoldSeconds + kFadeSeconds, &SceneLogo::gradeLogo);
        return;
    }
    logo->runAction(g2d::FadeIn::create(kFadeSeconds));
    after(kFadeSeconds + kHoldSeconds, &SceneLogo::endLogo);
}

void SceneLogo::gradeLogo() {
    removeChildByTag(kLogoTag);
    const g2d::Vec2 centre = ZR_ENGINE::ZR_Engine::WIN_CENTER;
    g2d::Sprite* grade = addEntryPicture(this, "grade12.png", centre, 1, vu::kAlignCenter);
    g2d::Sprite* mark = addEntryPicture(this, "mark1.png", centre, 1, vu::kAlignCenter);
    grade->setTag(kLogoTag);
    mark->setTag(kMarkTag);
    // Side by side on the middle line, both offset by half the grade picture's width.
    const float offset = grade->getContentSize().width / 2 + kGradeGap;
    // The pictures are placed only now because the offset needs the loaded grade picture's width.
    // A width of 100 gives 50 + 2 = 52, so with the centre at x 160 the grade sits at 108 and the
    // mark at 212.
    vu::setAnchorAlignment(grade, vu::kAlignCenter, g2d::Vec2(centre.x - offset, centre.y));
    vu::setAnchorAlignment(mark, vu::kAlignCenter, g2d::Vec2(centre.x + offset, centre.y));
    for (g2d::Sprite* picture : {grade, mark}) {
        picture->setOpacity(0);
        picture->runAction(g2d::FadeIn::create(kFadeSeconds));
    }
    after(kFadeSeconds + kHoldSeconds, &SceneLogo::endLogo);
}

void SceneLogo::endLogo() {
    removeChildByTag(kLogoTag);
    ZR_ENGINE::ZR_Engine::changeScene(SceneIntro::scene());
}

}  // namespace KRV
