/*
 * Runs the bonus roulette as a small state machine driven by touches and two timers. Dragging the
 * lever far enough starts a one-second tick; ticks 1 to 3 stop the reels, ticks 3 to 6 fire
 * fireworks on a win, and tick 6 opens the result popup, whose button picks the next scene. The
 * outcome is read from SpinOfWheelModel on each use, so it must not change while the reels turn.
 * The fields ticks_, spinning_, tableOpen_ and resultShown_ decide which input counts at any
 * moment. They allow one spin per entry, since only reset_machine clears the first two.
 */
#include "scenes/battle/SceneRoulette.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Math.h"
#include "Engine/ZR_Sound.h"
#include "data/model/QuestBossInfoModel.h"
#include "data/model/QuestListModel.h"
#include "data/model/SpinOfWheelModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/ScreenScene.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/engine/touch/Touch.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "scenes/battle/SceneLandMap.h"
#include "scenes/battle/SceneResult.h"
#include "scenes/battle/SceneWorldMap.h"
#include "scenes/events/SceneCelebration.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/VuFormat.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

const g2d::Color3B kGold(227, 203, 131);
constexpr float kTextSize = 10;
// The panel's talk: its margins from the panel's left (the princess stands there), right and height.
constexpr float kTalkLeft = 28;
constexpr float kTalkRight = 6;
constexpr float kTalkMargin = 8;
constexpr int kButtonPriority = -130;
constexpr int kPopupDepth = 100;
// Together with kLastTick this sets the length of a spin: the result popup opens on tick 6, about
// six seconds after the pull.
constexpr float kTickSeconds = 1.0f;
// Bursts per call of fireworks(). A win calls it on ticks 3, 4, 5 and 6, so 16 bursts in all.
constexpr int kFireworks = 4;
constexpr int kLandCleared = 4;
constexpr int kFourthLocationStage = 612;
// Key of a flag kept in UserDefault, so it outlives the session. Renaming it would show the
// fourth-location notice again to players who have already seen it.
constexpr const char* kFourthLocationSeen = "World_1_4_Clear";
constexpr std::array<float, SceneRoulette::kReels> kReelOffsets = {-100, -20, 60};
// Each reel has its own frame time, so the three spinning pictures run out of step.
constexpr std::array<float, SceneRoulette::kReels> kReelFrameSeconds = {0.05f, 0.04f, 0.06f};

const char* font() {
    return GameData::getInstance()->getFontName().c_str();
}

g2d::Vec2 centre() {
    return ZR_ENGINE::ZR_Engine::WIN_CENTER;
}

// A draw from the game's one generator: 0 to 2^31 - 2, as the modulo rules of the machine expect.
int drawNumber() {
    return ZR_ENGINE::ZR_Math::getRandom(0, 0x7fffffff);
}

std::string symbolFrame(int symbol) {
    return vu::format("roulette_item_%d.png", symbol);
}

// One blink lasts twice the given time: 0.5 gives half a second out and half a second in.
g2d::FiniteTimeAction* blinkFor(float seconds) {
    return g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::FadeOut::create(seconds), g2d::FadeIn::create(seconds)));
}

}  // namespace

std::array<int, SceneRoulette::kReels> SceneRoulette::reelsOf(int number) {
    // Outcomes 1 to 7 are wins with three equal symbols. Outcomes 8 to 14 are near misses on
    // symbol number - 7: outcome 10 gives {3, 3, 9}, where 9 is no symbol but the mark that tells
    // reelValue to draw one.
    if (number >= 1 && number <= kPrizes) return {number, number, number};
    if (number > kPrizes && number <= kOutcomes) return {number - kPrizes, number - kPrizes, kRandomReel};
    // No row of the machine: three different symbols, so it never reads as a win.
    return {1, 2, 3};
}

int SceneRoulette::prizePicture(int number) {
    // The symbols lined up on the reels and the prize picture are numbered apart: three 1s pay the
    // item drawn as 2, and three 6s the item drawn as 7. addTableRows applies the same mapping, so
    // the two must be changed together.
    if (number == 1) return 2;
    if (number == 6 || number > kPrizes || number < 1) return kPrizes;
    return number;
}

SceneRoulette* SceneRoulette::create() {
    return initialisedScreen(new SceneRoulette(), kName);
}

g2d::Scene* SceneRoulette::scene() {
    return screenScene(create(), PopupStack::kLeave);
}

void SceneRoulette::onEnter() {
    g2d::Layer::onEnter();
    setTouchEnabled(true);
    tableOpen_ = false;
    // The prize table shows "rewardList" as the server sent it.
    reset_machine();
    dragStart_ = 0;
    resultShown_ = false;
    // Lowered on entry and not when the lever is pulled, so leaving the screen without a spin does
    // not leave it set.
    SpinOfWheelModel::inst().done = false;
    leverOffset_ = 0;
    // The hint arrow comes with the tutorial's sheet.
    for (const char* sheet : {"common.plist", "join.plist", "roulette.plist", "tutorial.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    if (g2d::Sprite* background = vu::addSprite(this, "main_bg.jpg", centre(), 0, vu::kAlignCenter))
        background->setColor(g2d::Color3B(32, 32, 32));
    // These calls take their frames from the sheets loaded above, and their order matters:
    // addMachine sets reelX_ and reelY_, which addReels places its sprites by, and creates the two
    // lights that machine_action sets blinking.
    addPrincess();
    addMachine();
    addReels();
    machine_action(0);
    // Stays scheduled while the screen is up, but does nothing until a released lever has to
    // travel back.
    schedule(schedule_selector(SceneRoulette::chechbtn), 0.001f);
}

void SceneRoulette::onExit() {
    g2d::Layer::onExit();
}

void SceneRoulette::addPrincess() {
    g2d::Sprite* panel = vu::addSpriteFrame(this, "join_des.png", g2d::Point(160, -240), 1, vu::kAlignCenter);
    panel->setName("panel");
    // The panel rises from below the screen while the princess slides in from the left, both in
    // half a second. The talk and the table button are children of the panel, so they move with
    // it.
    panel->runAction(g2d::MoveTo::create(0.5f, g2d::Point(160, 60)));
    g2d::Sprite* princess =
        vu::addSpriteFrame(this, "join_ch.png", g2d::Point(-110, 95), 2, vu::kAlignCenter);
    princess->setName("princess");
    princess->setScale(0.7f);
    princess->runAction(g2d::MoveTo::create(0.5f, g2d::Point(40, 95)));
    // The talk fills the panel right of the princess, whatever the panel picture's size.
    const g2d::Size box = panel->getContentSize();
    // A panel 300 wide leaves 300 - 28 - 6 = 266 for the talk, centred at 28 + 133 = 161. The
    // lower bound of 0 keeps a very small panel picture from giving a negative size.
    const g2d::Size talk(std::max(0.0f, box.width - kTalkLeft - kTalkRight),
                         std::max(0.0f, box.height - kTalkMargin));
    if (g2d::LabelTTF* label = vu::addLabel(panel, vu::text("ROULETTE", "MSG_BOSANG"), font(), kTextSize,
                                            kGold, g2d::Point(kTalkLeft + talk.width / 2, box.height / 2),
                                            talk, g2d::TextHAlignment::LEFT, 0, vu::kAlignCenter))
        label->setName("talk");
    GameData::addBlueButton(
        panel, vu::text("ROULETTE", "BTN_BOSANG"), this, menu_selector(SceneRoulette::cbViewbosang),
        g2d::Point(panel->getContentSize().width - 40, 85), 1, vu::kAlignCenter, kButtonPriority, true);
}

void SceneRoulette::addMachine() {
    const g2d::Point middle = centre() + g2d::Vec2(0, 40);
    body_ = vu::addSpriteFrame(this, "roulette_mid_1.png", middle, 3, vu::kAlignCenter);
    body_->setName("machine");
    const float bodyTop = middle.y + body_->getContentSize().height / 2;
    vu::addSpriteFrame(this, "roulette_top_1.png", g2d::Point(middle.x, bodyTop), 3,
                       vu::kAlignBottom | vu::kAlignHCenter);
    lightB_ = vu::addSpriteFrame(this, "roulette_top_4.png", g2d::Point(middle.x, bodyTop), 4,
                                 vu::kAlignBottom | vu::kAlignHCenter);
    lightA_ = vu::addSpriteFrame(this, "roulette_top_3.png", g2d::Point(middle.x, bodyTop), 4,
                                 vu::kAlignBottom | vu::kAlignHCenter);
    // Fixed reference for the lever: placeLever subtracts the current offset from it rather than
    // moving the sprite step by step, so no drift builds up.
    leverRest_ = centre() + g2d::Vec2(118, 40);
    lever_ = vu::addSpriteFrame(this, "roulette_mid_button.png", leverRest_, 5, vu::kAlignCenter);
    lever_->setName("lever");
    arrow_ = vu::addSpriteFrame(this, "notice_arrow.png", leverRest_ + g2d::Vec2(0, 40), 5, vu::kAlignCenter);
    arrow_->setName("arrow");
    arrow_->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::MoveTo::create(0.5f, leverRest_ + g2d::Vec2(0, 60)),
                              g2d::MoveTo::create(0.5f, leverRest_ + g2d::Vec2(0, 40)))));
    // Kept for later, because stopReel creates new symbol sprites at these places. With the centre
    // at x 160 the reels stand at 60, 140 and 220.
    reelY_ = middle.y;
    for (int i = 0; i < kReels; ++i)
        reelX_[static_cast<std::size_t>(i)] = middle.x + kReelOffsets[static_cast<std::size_t>(i)];
}

void SceneRoulette::addReels() {
    // Before the pull all reels show one random symbol from 1 to 7. It is decoration with no link
    // to the outcome, and cbBosang removes it.
    const int shown = drawNumber() % kPrizes + 1;
    for (std::size_t i = 0; i < kReels; ++i) {
        const g2d::Point place(reelX_[i], reelY_);
        g2d::Sprite* spinning = vu::addSpriteFrame(this, "roulette_ani_1.png", place, 6, vu::kAlignCenter);
        spinning->setName(vu::format("reelSpin%d", static_cast<int>(i) + 1));
        spinning->setVisible(false);
        // The animation runs from the start on a hidden sprite. Spinning a reel therefore only
        // means showing this sprite, and stopping it only means hiding it.
        if (g2d::Animate* frames = GameData::makeAnimation("roulette_ani_%d.png", 1, 5, kReelFrameSeconds[i]))
            spinning->runAction(g2d::RepeatForever::create(frames));
        reelAnimations_[i] = spinning;
        reelSymbols_[i] = vu::addSpriteFrame(this, symbolFrame(shown), place, 6, vu::kAlignCenter);
        reelSymbols_[i]->setName(vu::format("reel%d", static_cast<int>(i) + 1));
    }
}

void SceneRoulette::machine_action(int speed) {
    // 0 is the slow blink, used at rest and while the reels turn, and 1 the fast one for a win.
    // Other values leave the lights as they are.
    if (speed != 0 && speed != 1) return;
    const float half = speed == 0 ? 0.5f : 0.1f;
    for (g2d::Sprite* light : {lightA_, lightB_}) {
        if (!light) continue;
        // The running blink repeats forever, so without this the old and new fades would both
        // drive the light's opacity.
        light->stopAllActions();
        light->runAction(blinkFor(half));
    }
}

void SceneRoulette::reset_machine() {
    ticks_ = 0;
    spinning_ = false;
}

// --- the lever ----------------------------------------------------------------------------------

void SceneRoulette::ccTouchesBegan(const std::vector<g2d::Touch*>& /*touches*/) {}

void SceneRoulette::ccTouchesMoved(const std::vector<g2d::Touch*>& touches) {
    // The lever is grabbed here and not in ccTouchesBegan, so a finger that slides onto it also
    // takes hold. Only the first touch counts, and an open table or a started spin blocks the
    // drag.
    if (touches.empty() || tableOpen_ || spinning_ || !lever_) return;
    moveLever(touches.front()->getLocation());
}

void SceneRoulette::moveLever(const g2d::Point& touch) {
    // The finger has to be on the lever only to take hold of it. Once state 1 is set the drag goes
    // on even when the finger leaves the picture.
    if (leverState_ != 1 && !lever_->boundingBox().containsPoint(touch)) return;
    if (leverState_ != 1) {
        dragStart_ = static_cast<int>(touch.y);
        leverState_ = 1;
    }
    // Screen y grows upwards, so pulling down gives a positive offset and pushing above the start
    // gives 0. From a start at 290, y 250 gives 40, while y 230 gives 60, which is past 55: the
    // offset is held at 55 and the spin starts. Exactly 55 does not start it.
    leverOffset_ = std::max(0, static_cast<int>(static_cast<float>(dragStart_) - touch.y));
    if (leverOffset_ > kLeverTravel) {
        leverOffset_ = kLeverTravel;
        ZR_ENGINE::ZR_Sound::GetInstance()->playEffect("roulette_start.mp3", false);
        // Sets spinning_, after which ccTouchesMoved ignores further moves, so one pull plays the
        // start sound and starts the reels once.
        cbBosang();
    }
    placeLever();
}

void SceneRoulette::ccTouchesEnded(const std::vector<g2d::Touch*>& /*touches*/) {
    if (tableOpen_) return;
    // Spinning is not checked here, because the finger usually lifts after the spin has begun and
    // the lever must still go back up.
    if (leverState_ == 1) leverState_ = 2;
}

void SceneRoulette::chechbtn(float /*dt*/) {
    if (leverState_ != 2) return;
    // From full travel the offset goes 55, 45, 35, 25, 15, 5 and then -5, which is set to 0 and
    // puts the lever at rest: six calls in all.
    if (leverOffset_ > 0) leverOffset_ -= kLeverRise;
    if (leverOffset_ <= 0) {
        leverOffset_ = 0;
        leverState_ = 0;
    }
    placeLever();
}

void SceneRoulette::placeLever() {
    if (lever_) lever_->setPosition(leverRest_ - g2d::Vec2(0, static_cast<float>(leverOffset_)));
}

// --- the spin -----------------------------------------------------------------------------------

void SceneRoulette::cbBosang() {
    tableOpen_ = false;
    // After a spin ticks_ stays at 6 and spinning_ stays true, so this also refuses a second spin
    // until the screen is entered again.
    if (spinning_ || ticks_ != 0) return;
    if (arrow_) arrow_->setVisible(false);
    spinning_ = true;
    for (std::size_t i = 0; i < kReels; ++i) {
        reelAnimations_[i]->setVisible(true);
        // The resting symbols lie at the same place and depth as the spinning pictures, so they
        // are taken away here. stopReel later adds the final ones, and the null marks a reel that
        // has none yet.
        if (reelSymbols_[i]) reelSymbols_[i]->removeFromParentAndCleanup(true);
        reelSymbols_[i] = nullptr;
    }
    machine_action(0);
    // Looped, so it plays until makebosang stops all effects on the third tick.
    ZR_ENGINE::ZR_Sound::GetInstance()->playEffect("roulette_roll.mp3", true);
    schedule(schedule_selector(SceneRoulette::makebosang), kTickSeconds);
}

int SceneRoulette::reelValue(int reel) {
    // The random mark stands only in the third place of a row, so looking at reel - 1 below stays
    // inside the array.
    const int number = SpinOfWheelModel::inst().number;
    const std::array<int, kReels> row = reelsOf(number);
    const int entry = row[static_cast<std::size_t>(reel)];
    if (entry != kRandomReel) return entry;
    // A near miss: the third reel never matches the first two.
    const int x = drawNumber() % kPrizes;
    // For outcome 10 the first two reels show 3. Drawing x = 2 would give 3 again, so x itself, 2,
    // is shown instead. For outcome 8 the pair is 1 and x = 0 would give symbol 0, which is why
    // that case shows 2. The result stays within 1 to 7.
    int value = x + 1;
    if (value == row[static_cast<std::size_t>(reel - 1)]) value = x == 0 ? 2 : x;
    return value;
}

void SceneRoulette::makebosang(float /*dt*/) {
    ++ticks_;
    // The value is dropped. The call only moves the shared generator on by one draw per tick,
    // which shifts the later draws for the third reel and the fireworks.
    drawNumber();
    const int number = SpinOfWheelModel::inst().number;
    // Near misses and numbers outside the table both count as no win: the reels still stop and the
    // popup still opens, but without fast lights or fireworks.
    const bool won = number >= 1 && number <= kPrizes;
    if (ticks_ <= kReels) {
        const int reel = ticks_ - 1;
        // Must come before stopReel: this silences the looping roll, and in the other order it
        // would also cut off the stop sound of the last reel.
        if (ticks_ == kReels) ZR_ENGINE::ZR_Sound::GetInstance()->stopAllEffect();
        stopReel(reel, reelValue(reel));
        if (ticks_ == kReels && won) machine_action(1);
    }
    if (ticks_ >= kReels && won) fireworks();
    if (ticks_ == kLastTick) {
        unschedule(schedule_selector(SceneRoulette::makebosang));
        make_result();
    }
}

void SceneRoulette::stopReel(int reel, int value) {
    const auto i = static_cast<std::size_t>(reel);
    reelAnimations_[i]->setVisible(false);
    reelSymbols_[i] =
        vu::addSpriteFrame(this, symbolFrame(value), g2d::Point(reelX_[i], reelY_), 6, vu::kAlignCenter);
    reelSymbols_[i]->setName(vu::format("reel%d", reel + 1));
    // Remembered for the result popup. Asking reelValue again there could draw a different third
    // symbol from the one on the reel.
    stopped_[i] = value;
    ZR_ENGINE::ZR_Sound::GetInstance()->playEffect("roulette_stop.mp3", false);
}

void SceneRoulette::fireworks() {
    for (int i = 0; i < kFireworks; ++i) {
        // The remainder gives 0 to 99, so bursts spread from -30 to 69 sideways and from -50 to 49
        // in height around the centre. A draw of 250 gives dx 20 and dy 0.
        const int dx = drawNumber() % 100 - 30;
        const int dy = drawNumber() % 100 - 50;
        // A missing particle file leaves an empty node in the burst's place.
        g2d::Node* burst = g2d::ParticleSystemQuad::create("fireworks_01.plist");
        if (!burst) burst = g2d::Node::create();
        burst->setName("fireworks");
        burst->setPosition(centre() + g2d::Vec2(static_cast<float>(dx), static_cast<float>(dy)));
        addChild(burst, 7);
    }
    ZR_ENGINE::ZR_Sound::GetInstance()->playEffect("roulette_ok.mp3", false);
}

// --- popups -------------------------------------------------------------------------------------

void SceneRoulette::openPopup() {
    // The dark picture is scaled up to cover the screen behind the popup. Both share one depth, so
    // the popup has to be added second to lie on top.
    dimmer_ = vu::addSpriteFrame(this, "blackbox.png", centre(), kPopupDepth, vu::kAlignCenter);
    dimmer_->setScale(20);
    popup_ = vu::addSpriteFrame(this, "popup_ui_1.png", centre(), kPopupDepth, vu::kAlignCenter);
    popup_->setName("popup");
}

void SceneRoulette::addPopupButton() {
    // Needs popup_ from openPopup. The table and the result share this button and its callback,
    // and resultShown_ tells them apart on closing.
    GameData::addBlueButton(
        popup_, vu::text("ROULETTE", "BTN_OK"), this, menu_selector(SceneRoulette::cbClosebosang),
        g2d::Point(popup_->getContentSize().width / 2, 25), 1, vu::kAlignCenter, kButtonPriority - 1, true);
}

void SceneRoulette::make_result() {
    openPopup();
    addPopupButton();
    const g2d::Size size = popup_->getContentSize();
    const float boxY = size.height - 50;
    const float boxX[] = {49, 119, 189};
    for (std::size_t i = 0; i < kReels; ++i) {
        g2d::Sprite* box =
            vu::addSpriteFrame(popup_, "pop_box.png", g2d::Point(boxX[i], boxY), 1, vu::kAlignCenter);
        const g2d::Size inside = box->getContentSize();
        vu::addSpriteFrame(box, symbolFrame(stopped_[i]), g2d::Point(inside.width / 2, inside.height / 2), 1,
                           vu::kAlignCenter)
            ->setName(vu::format("result%d", static_cast<int>(i) + 1));
    }
    const SpinOfWheelModel& wheel = SpinOfWheelModel::inst();
    const g2d::Point prizePlace(size.width / 2 - 20, size.height - 110);
    g2d::Sprite* prize =
        vu::addSpriteFrame(popup_, symbolFrame(prizePicture(wheel.number)), prizePlace, 1, vu::kAlignCenter);
    prize->setName("prize");
    prize->setScale(0.7f);
    // getContentSize ignores the scale of 0.7, so 0.35 of the width is half of the picture as
    // drawn. A picture 60 wide puts the amount 21 + 4 = 25 to the right of its centre.
    vu::addLabel(popup_, vu::format("X %d", wheel.value), font(), kTextSize, kGold,
                 prizePlace + g2d::Vec2(prize->getContentSize().width * 0.35f + 4, 0), 1,
                 vu::kAlignLeft | vu::kAlignMiddle)
        ->setName("amount");
    vu::addLabel(popup_, vu::text("ROULETTE", "MSG_RESULT"), font(), kTextSize, kGold,
                 g2d::Point(size.width / 2, size.height - 143), 1, vu::kAlignCenter);
    // From here on, closing the popup leaves the screen instead of returning to the machine.
    resultShown_ = true;
}

void SceneRoulette::cbViewbosang(g2d::Ref* /*sender*/) {
    // The table opens only before the spin and never over another popup, as popup_ and dimmer_ can
    // hold just one pair.
    if (spinning_ || ticks_ != 0 || popup_) return;
    tableOpen_ = true;
    openPopup();
    popup_->setName("table");
    addPopupButton();
    vu::addLabel(popup_, vu::text("ROULETTE", "BTN_BOSANG"), font(), kTextSize, kGold,
                 g2d::Point(popup_->getContentSize().width / 2, popup_->getContentSize().height - 18), 1,
                 vu::kAlignCenter);
    addTableRows();
}

void SceneRoulette::addTableRows() {
    const std::vector<int>& prizes = SpinOfWheelModel::inst().rewardList;
    const float topY = popup_->getContentSize().height;
    for (int i = 0; i < kPrizes; ++i) {
        // Rows run downwards 19 apart: with a popup 200 high the first lies at 160 and the seventh
        // at 46. Row i + 1 belongs to outcome i + 1, so the order of rewardList matters.
        const float y = topY - 40 - 19.0f * static_cast<float>(i);
        // A row the server sent no value for shows its number only.
        const std::string line = static_cast<std::size_t>(i) < prizes.size()
                                     ? vu::format("%d.                         =         X %d ", i + 1,
                                                  prizes[static_cast<std::size_t>(i)])
                                     : vu::format("%d.", i + 1);
        // The label is 230 wide around x 150, so its text starts at 35. The runs of spaces in the
        // line leave room for the pictures placed at 60, 80, 100 and 137.
        vu::addLabel(popup_, line, font(), kTextSize, kGold, g2d::Point(150, y), g2d::Size(230, 19),
                     g2d::TextHAlignment::LEFT, 1, vu::kAlignCenter)
            ->setName(vu::format("row%d", i + 1));
        for (float x : {60.0f, 80.0f, 100.0f})
            vu::addSpriteFrame(popup_, symbolFrame(i + 1), g2d::Point(x, y), 1, vu::kAlignCenter)
                ->setScale(0.3f);
        // Same mapping as prizePicture(i + 1): the first row shows 2 and the sixth shows 7.
        const int picture = i == 0 ? 2 : (i == 5 ? kPrizes : i + 1);
        vu::addSpriteFrame(popup_, symbolFrame(picture), g2d::Point(137, y), 1, vu::kAlignCenter)
            ->setScale(0.3f);
    }
}

void SceneRoulette::closePopup() {
    if (dimmer_) dimmer_->removeFromParentAndCleanup(true);
    if (popup_) popup_->removeFromParentAndCleanup(true);
    // Removing the sprites does not clear the pointers, and cbViewbosang tests popup_ to see
    // whether a popup is up.
    dimmer_ = nullptr;
    popup_ = nullptr;
}

void SceneRoulette::cbClosebosang(g2d::Ref* /*sender*/) {
    tableOpen_ = false;
    // Closed before leading on, because close_result may stay on this screen to show a notice.
    closePopup();
    if (resultShown_) close_result();
}

// --- leading on ---------------------------------------------------------------------------------

void SceneRoulette::close_result() {
    const QuestBossInfoModel& boss = QuestBossInfoModel::inst();
    // The order of the tests sets the priority: a full clear wins over everything, then any result
    // mode other than kLandCleared returns to the land map, and only a cleared land looks at the
    // current world.
    if (boss.allClear || boss.v2AllClear) {
        ZR_ENGINE::ZR_Engine::changeScene(SceneCelebration::scene());
        return;
    }
    if (SceneResult::mode != kLandCleared) {
        cbGoLandMap(nullptr);
        return;
    }
    if (SceneWorldMap::curWorld == 0) {
        toLandClearedResult();
        return;
    }
    toWorldMapOrNotice();
}

void SceneRoulette::toLandClearedResult() {
    ZR_ENGINE::ZR_Engine::changeScene(SceneResult::scene());
    GameData& game = *GameData::getInstance();
    // The history is rewritten after the result scene is built, so any page added while building
    // it is dropped. Pages go in from the bottom up, which puts SceneEyeCatch right below the
    // result.
    game.clearPrevPage();
    for (const char* page : {"SceneWorldMap", "SceneLandMap", "SceneQuest", "SceneEyeCatch"})
        game.setPrevPage(page, 0);
    // The result screen cannot be rebuilt: its place in the history only lets leaving it go back one
    // page, to the chapter title of the new land.
    game.setPrevPage(SceneResult::kName, 0);
    SceneEyeCatch::mode = SceneEyeCatch::kModeChapter;
}

void SceneRoulette::toWorldMapOrNotice() {
    const QuestListModel* quests = QuestListModel::CreateInstance(1);
    // Only the last stage in the list is looked at, and it must be both cleared and stage 612. A
    // missing or empty list counts as no and leads to the world map.
    const bool fourthLocation = quests && !quests->stages.empty() && quests->stages.back().clearCount > 0 &&
                                quests->stages.back().stageId == kFourthLocationStage;
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    if (fourthLocation && !settings->getBoolForKey(kFourthLocationSeen, false)) {
        PopupDialog::addOKDialog(this, vu::text("COMMON", "NOTICE"), vu::text("QUEST", "CLEAR_4LOCATION"),
                                 this, menu_selector(SceneRoulette::cbGoLandMap));
        // Saved as soon as the dialog is put up, not when it is confirmed, so it shows once. Its
        // button leads to the land map, while later visits here go on to the world map.
        settings->setBoolForKey(kFourthLocationSeen, true);
        return;
    }
    GameData::getInstance()->clearPrevPage();
    ZR_ENGINE::ZR_Engine::changeScene(SceneWorldMap::scene());
}

void SceneRoulette::cbGoLandMap(g2d::Ref* /*sender*/) {
    // Also called directly with a null sender by close_result, so the argument must stay unused.
    // The world map is left as the one page in the history, for going back from the land map.
    GameData::getInstance()->clearPrevPage();
    GameData::getInstance()->setPrevPage("SceneWorldMap", 0);
    ZR_ENGINE::ZR_Engine::changeScene(SceneLandMap::scene());
}

}  // namespace KRV
