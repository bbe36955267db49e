// The entrances of the result panels: each plays its sound, reports its event, builds its panel, then
// hides the nodes and brings them in one after the other; the last one adds the continue button.
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sound.h"
#include "data/model/AccountModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/battle/SceneResult.h"
#include "ui/Localization.h"
#include "ui/VuHelpers.h"
#include "ui/ZRFlurry.h"

namespace KRV {

namespace {

constexpr float kSlide = 320;
constexpr float kOvershoot = 10;
constexpr float kCardScale = 0.67f;
constexpr float kPulseSeconds = 0.3f;
constexpr int kShineFrames = 10;
constexpr float kShineFrameSeconds = 0.03f;
constexpr int kLastStageWithStone = 467;
constexpr float kPlateDrop = 50;

using vu::text;
using Actions = std::vector<g2d::FiniteTimeAction*>;

g2d::Point centre() {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    return g2d::Point(window.width / 2, window.height / 2);
}

g2d::Point top() {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    return g2d::Point(window.width / 2, window.height);
}

void playSound(const char* name) {
    ZR_ENGINE::ZR_Sound::GetInstance()->playEffect(name, false);
}

// Hidden until the wait is over, then the steps.
void runAfter(g2d::Node* node, float wait, Actions steps) {
    if (node == nullptr) return;
    node->setVisible(false);
    steps.insert(steps.begin(), g2d::Show::create());
    if (wait > 0) steps.insert(steps.begin(), g2d::DelayTime::create(wait));
    node->runAction(g2d::Sequence::createWithVector(steps));
}

g2d::FiniteTimeAction* fadeScale(float seconds, float scale) {
    return g2d::Spawn::create(g2d::ScaleTo::create(seconds, scale), g2d::FadeIn::create(seconds));
}

}  // namespace

void SceneResult::cardGlowFadeInOut(g2d::Ref* /*sender*/, g2d::Node* node) {
    if (node == nullptr) return;
    node->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::FadeOut::create(kPulseSeconds), g2d::FadeIn::create(kPulseSeconds))));
}

void SceneResult::cardEffect(g2d::Ref* /*sender*/, g2d::Node* card) {
    if (card == nullptr) return;
    if (g2d::Node* old = getChildByTag(kTagShine)) old->removeFromParentAndCleanup(true);
    g2d::Sprite* shine =
        vu::addSpriteFrame(this, "cardeffect0.png", card->getPosition(), 3, vu::kAlignCenter);
    if (shine == nullptr) return;
    shine->setTag(kTagShine);
    shine->setScale(2.7f);
    Actions loop = {g2d::Hide::create(), g2d::DelayTime::create(0.5f), g2d::Show::create()};
    if (g2d::Animate* frames =
            vu::createAnimateWithFrame("cardeffect%d.png", 0, kShineFrames, kShineFrameSeconds, false))
        loop.push_back(frames);
    loop.push_back(g2d::Hide::create());
    loop.push_back(g2d::DelayTime::create(4.5f));
    shine->runAction(g2d::RepeatForever::create(g2d::Sequence::createWithVector(loop)));
}

void SceneResult::reportStage(const char* outcome) {
    const GameData* game = GameData::getInstance();
    ZRFlurry::EventLogParameter(
        "STAGE_VICTORY",
        vu::format("%d_%d_%d", game->getLandIndex(), game->getDungeonIndex(), game->getStageIndex()),
        outcome);
}

// --- shared pieces of the entrances ------------------------------------------------------------------

// The fireworks, the banner, the flash and the title plate of victory, level up and land cleared.
void SceneResult::bringInTitle() {
    if (g2d::ParticleSystemQuad* fireworks = g2d::ParticleSystemQuad::create("fireworks_01.plist")) {
        fireworks->setPosition(centre() + g2d::Point(0, 100));
        fireworks->setAutoRemoveOnFinish(true);
        if (panel_ != Panel::LevelUp) fireworks->setTag(kTagFireworks);
        addChild(fireworks, 5);
        runAfter(fireworks, 0.6f, {});
    }
    if (g2d::Node* banner = getChildByTag(kTagBanner)) {
        banner->setScale(0);
        runAfter(banner, 0.7f, {g2d::ScaleTo::create(0.3f, 1.5f), g2d::ScaleTo::create(0.1f, 1)});
    }
    if (g2d::Sprite* flash =
            vu::addSpriteFrame(this, "marblelight.png", top() - g2d::Point(0, 40), 5, vu::kAlignCenter)) {
        flash->setScale(0.5f);
        flash->setOpacity(127);
        runAfter(flash, 1.0f, {g2d::ScaleTo::create(0.1f, 17.4f, 0.07f), g2d::FadeOut::create(0.1f)});
    }
    if (g2d::Node* plate = getChildByTag(kTagPlate)) {
        plate->setScale(2.5f);
        runAfter(plate, 0.9f, {g2d::ScaleTo::create(0.1f, 0.9f), g2d::ScaleTo::create(0.1f, 1)});
    }
}

// The lightning and the glow of victory and land cleared.
void SceneResult::bringInWinner(bool landCleared) {
    for (int i = 0; i < 2; ++i) {
        if (g2d::Sprite* bolt =
                vu::addSpriteFrame(this, vu::format("lightning_a%d.png", i), centre(), 4, vu::kAlignCenter)) {
            bolt->setScale(2);
            runAfter(bolt, 0.1f * static_cast<float>(i + 1),
                     {g2d::DelayTime::create(0.03f), g2d::Hide::create()});
        }
    }
    g2d::Node* glow = getChildByTag(kTagGlow);
    if (glow == nullptr) return;
    glow->stopAllActions();
    glow->setScale(0.3f);
    runAfter(glow, 0,
             {g2d::ScaleTo::create(0.4f, 0.6f), fadeScale(0.1f, landCleared ? 4.0f : 2.8f),
              g2d::ScaleTo::create(0.1f, landCleared ? 2.0f : 1.4f),
              g2d::CallFuncN::create([this](g2d::Node* node) { cardGlowFadeInOut(this, node); })});
}

// The defeat and devil plate falls in and hops twice.
void SceneResult::dropPlate(float wait) {
    g2d::Node* plate = getChildByTag(kTagPlate);
    if (plate == nullptr) return;
    plate->setPosition(plate->getPosition() + g2d::Point(0, kPlateDrop));
    runAfter(plate, wait,
             {g2d::EaseOut::create(g2d::MoveBy::create(0.3f, g2d::Vec2(0, -kPlateDrop)), 0.5f),
              g2d::JumpBy::create(0.4f, g2d::Vec2(0, 0), 30, 1),
              g2d::JumpBy::create(0.3f, g2d::Vec2(0, 0), 10, 1)});
}

// Slides a node in by 320 points from one side and optionally adds the continue button when it has
// arrived. A positive overshoot carries it that much further; a negative one is a bounce: it goes that
// much too far and comes back, so it rests where the panel placed it (the level-up values would
// otherwise end past the right edge).
void SceneResult::slideIn(int tag, float wait, float seconds, float overshoot, bool fromLeft,
                          bool thenContinue) {
    g2d::Node* node = getChildByTag(tag);
    if (node == nullptr) {
        if (thenContinue) addSkipButton();
        return;
    }
    const float direction = fromLeft ? 1.0f : -1.0f;
    const float bounce = overshoot < 0 ? -overshoot : 0;
    node->setPosition(node->getPosition() - g2d::Point(direction * kSlide, 0));
    Actions steps = {g2d::MoveBy::create(seconds, g2d::Vec2(direction * (kSlide + bounce), 0))};
    if (overshoot != 0) steps.push_back(g2d::MoveBy::create(0.1f, g2d::Vec2(direction * overshoot, 0)));
    if (thenContinue) steps.push_back(g2d::CallFunc::create([this] { addSkipButton(); }));
    runAfter(node, wait, steps);
}

// --- the entrances -----------------------------------------------------------------------------------

void SceneResult::showAnimationWin() {
    playSound("ui_victory.mp3");
    reportStage("WIN");
    showSkippedWin();
    bringInWinner(false);
    if (g2d::Node* shine = getChildByTag(kTagShine)) shine->removeFromParentAndCleanup(true);
    if (g2d::Node* card = getChildByTag(kTagCentre)) {
        card->setScale(2 * kCardScale);
        runAfter(card, 0.5f, {fadeScale(0.1f, kCardScale), g2d::CallFuncN::create([this](g2d::Node* node) {
                                  cardEffect(this, node);
                              })});
    }
    bringInTitle();
    slideIn(kTagStrip, 1.1f, 0.1f, 0, false, true);
}

// A lost battle's entrance up to its strips: the sound and the report, the page, the centre card
// growing in and the plate dropping.
void SceneResult::enterLost(void (SceneResult::*drawPage)()) {
    playSound("ui_defeat.mp3");
    reportStage("LOSE");
    (this->*drawPage)();
    if (g2d::Node* card = getChildByTag(kTagCentre)) {
        card->setScale(0.5f);
        runAfter(card, 0.2f, {g2d::ScaleTo::create(0.3f, kCardScale)});
    }
    dropPlate(0.7f);
}

void SceneResult::showAnimationLose() {
    enterLost(&SceneResult::showSkippedLose);
    slideIn(kTagStrip, 0.2f, 0.2f, 0, false, true);
}

void SceneResult::showAnimationDevil() {
    enterLost(&SceneResult::showSkippedDevil);
    slideIn(kTagRowOne, 1.2f, 0.1f, kOvershoot, true, false);
    slideIn(kTagRowTwo, 1.3f, 0.3f, kOvershoot, true, true);
}

void SceneResult::showAnimationLevelUp() {
    const AccountModel& account = AccountModel::inst();
    ZRFlurry::EventLogParameter("USER LEVEL", "LEVEL", vu::format("LEVEL %d", account.level));
    playSound("levelup.mp3");
    showSkippedLevelUp();
    if (g2d::Node* plate = getChildByTag(kTagCentre)) {
        plate->setScale(2);
        runAfter(plate, 0.5f, {g2d::ScaleTo::create(0.1f, 0.9f), g2d::ScaleTo::create(0.1f, 1)});
    }
    bringInTitle();
    slideIn(kTagLevelStamina, 1.1f, 0.1f, -kOvershoot, false, false);
    slideIn(kTagRowOne, 1.2f, 0.1f, -kOvershoot, false, false);
    slideIn(kTagRowTwo, 1.3f, 0.1f, -kOvershoot, false, false);
    slideIn(kTagLevelText, 1.1f, 0.1f, 0, false, true);
    if (account.level == account.maxLevel)
        PopupDialog::addAlertDialog(this, text("COMMON", "NOTICE"), text("COMMON", "GET_MAXLEVEL"));
}

void SceneResult::showAnimationClearLand() {
    if (GameData::getInstance()->getStageIndex() > kLastStageWithStone) {
        cbOK(this);
        return;
    }
    showSkippedClearLand();
    bringInWinner(true);
    if (g2d::Node* plate = getChildByTag(kTagCentre)) {
        plate->setScale(2);
        runAfter(plate, 0.5f, {fadeScale(0.1f, 1)});
    }
    bringInTitle();
    addPrincessPanel();
}

}  // namespace KRV
