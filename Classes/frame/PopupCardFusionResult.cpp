// The fusion result: the flash over the slots, the experience bar, the panel of stats.
#include <algorithm>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Animation.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sprite.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/CardListModel.h"
#include "frame/PopupCardFusion.h"
#include "frame/SheetPictures.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

constexpr int kLeftMiddle = vu::kAlignMiddle | vu::kAlignLeft;       // 20
constexpr int kCentred = vu::kAlignMiddle | vu::kAlignHCenter;       // 36
constexpr int kBottomCentre = vu::kAlignBottom | vu::kAlignHCenter;  // 40
constexpr int kMainFlashModule = 149;
constexpr int kSlotFlashModule = 150;
constexpr int kLightBarModule = 156;
constexpr int kBarFrameModule = 157;
constexpr int kBarStartModule = 158;
constexpr int kBarTipModule = 159;
constexpr int kBarFillModule = 160;
constexpr int kArrowModule = 161;
const g2d::Size kResultCardSpace(300, 270);
constexpr int kAttackIcon = 41;
constexpr int kDefenceIcon = 42;
constexpr int kHealthIcon = 43;
constexpr int kExpBarModule = 49;
constexpr int kFlashAnimation = 0;
constexpr float kFadeSeconds = 0.5f;
constexpr float kWipeDelay = 0.5f;
constexpr float kWipeSeconds = 1.0f;
constexpr float kQuickFade = 0.1f;
constexpr float kEaseRate = 3;
constexpr float kBarRunSeconds = 0.5f;
constexpr float kBarSettleRate = 4;
constexpr float kPanelGrowSeconds = 0.5f;
const g2d::Color3B kBlack3(0, 0, 0);
const g2d::Color4B kBlack(0, 0, 0, 255);
const g2d::Point kMainFlashTopLeft(100, 389);
const g2d::Point kAnimationPoint(87, 397);

// The anchor (0, 1) makes the position the sprite's top-left corner, which is how the slot corners
// and the bar pieces are given.
g2d::Sprite* placeTopLeft(g2d::Node* parent, int module, const g2d::Point& topLeft) {
    g2d::Sprite* sprite = SheetPictures::common(module);
    sprite->setAnchorPoint(g2d::Vec2(0, 1));
    sprite->setPosition(topLeft);
    parent->addChild(sprite);
    return sprite;
}

void fadeIn(g2d::Node* node, float seconds) {
    // Starts from transparent, so the node does not show at full strength before the fade begins.
    node->setOpacity(0);
    node->runAction(g2d::FadeIn::create(seconds));
}

using vu::text;

}  // namespace

void PopupCardFusion::tickAnimation(float dt) {
    (void)dt;
    // Advances the engine's animations while the flash plays. onEnter schedules it, and
    // startBarPhase stops it once the flash is over.
    ZR_ENGINE::ZR_Engine::updateAnimation(0);
}

// --- flash ----------------------------------------------------------------------------------------

void PopupCardFusion::playFlash() {
    fadeIn(placeTopLeft(this, kMainFlashModule, kMainFlashTopLeft), kFadeSeconds);
    // This sprite is made only to be measured and is not added to the scene.
    const g2d::Size slot = SheetPictures::common(kMaterialSlotModule)->getContentSize();
    // The main slot has a flash of its own.
    for (int material = 1; material < kSlotCount; ++material)
        flashSlot(kSlotCorners[static_cast<std::size_t>(material)], slot);

    animationLayer_ = g2d::Layer::create();
    animationLayer_->setPosition(kAnimationPoint);
    addChild(animationLayer_);
    // The animation layer slides down by the height of the main flash picture, so it sweeps over
    // the main slot from top to bottom.
    const float drop = SheetPictures::common(kMainFlashModule)->getContentSize().height;
    animationLayer_->runAction(g2d::Sequence::create(
        g2d::DelayTime::create(kWipeDelay), g2d::CallFunc::create([this] {
            ZR_ENGINE::ZR_Sprite* sheet =
                SpriteManager::instance()->getSpriteAtIndex(SheetPictures::kCommonSheet);
            // Without the sheet or its animation the pointer stays null and the callback ends
            // early. The slide and the bar phase go on regardless.
            flashAnimation_.reset(sheet ? sheet->createAnimation(kFlashAnimation) : nullptr);
            if (!flashAnimation_) return;
            g2d::Node* previous = ZR_ENGINE::ZR_Engine::getCurrentParent();
            // The animation layer is the engine's current parent only while the animation is
            // placed and shown; the previous parent is restored before play.
            ZR_ENGINE::ZR_Engine::setCurrentParent(animationLayer_);
            flashAnimation_->setPosition(g2d::Point(0, 0));
            flashAnimation_->setVisible(true);
            ZR_ENGINE::ZR_Engine::setCurrentParent(previous);
            flashAnimation_->play(0);
        }),
        g2d::EaseIn::create(g2d::MoveBy::create(kWipeSeconds, g2d::Vec2(0, -drop)), kEaseRate)));
    // The bar phase starts after 0.5 + 1.0 = 1.5 seconds, when the wipes and the slide end. The
    // timer runs on the popup rather than on animationLayer_, because startBarPhase removes that
    // layer.
    runAction(g2d::Sequence::create(g2d::DelayTime::create(kWipeDelay + kWipeSeconds),
                                    g2d::CallFunc::create([this] { startBarPhase(); })));
}

void PopupCardFusion::flashSlot(const g2d::Point& topLeft, const g2d::Size& size) {
    fadeIn(placeTopLeft(this, kSlotFlashModule, topLeft), kFadeSeconds);
    // Slot corners are top-left while the wipe and the light are anchored at the bottom. For a
    // corner at y 413 and a slot 100 high, both start at y 313.
    const g2d::Point bottomLeft(topLeft.x, topLeft.y - size.height);
    g2d::LayerColor* wipe = g2d::LayerColor::create(kBlack, size.width, size.height);
    wipe->setAnchorPoint(g2d::Vec2(0, 0));
    wipe->setPosition(bottomLeft);
    // With the anchor at the bottom edge, growing from no height makes the black cover rise from
    // the bottom of the slot.
    wipe->setScaleY(0);
    wipe->setOpacity(0);
    addChild(wipe);
    wipe->runAction(g2d::Sequence::create(
        g2d::DelayTime::create(kWipeDelay),
        g2d::Spawn::create(g2d::FadeIn::create(kQuickFade),
                           g2d::EaseIn::create(g2d::ScaleTo::create(kWipeSeconds, 1, 1), kEaseRate))));
    g2d::Sprite* light = SheetPictures::common(kLightBarModule);
    light->setAnchorPoint(g2d::Vec2(0, 0));
    light->setPosition(bottomLeft);
    addChild(light);
    // Same delay, duration, distance and easing as the wipe, so the light bar rides on the cover's
    // top edge all the way up. A change to one needs the same change to the other. It fades out
    // once it reaches the top.
    light->runAction(g2d::Sequence::create(
        g2d::DelayTime::create(kWipeDelay),
        g2d::EaseIn::create(g2d::MoveBy::create(kWipeSeconds, g2d::Vec2(0, size.height)), kEaseRate),
        g2d::FadeOut::create(kQuickFade)));
}

// --- experience bar -------------------------------------------------------------------------------

void PopupCardFusion::startBarPhase() {
    unschedule("fusion_animation");
    // The animation is released while the layer it was shown on still exists; the layer is removed
    // after it.
    flashAnimation_.reset();
    if (animationLayer_) animationLayer_->removeFromParentAndCleanup(true);
    animationLayer_ = nullptr;

    g2d::Sprite* frame = SheetPictures::common(kBarFrameModule);
    frame->setPosition(g2d::Point(160, 150));
    addChild(frame);
    // The pieces are chained: the start piece sits at the frame's top-left corner, the fill at the
    // right end of the start piece, and the tip at the right end of the fill. Moving the frame
    // moves them all.
    const g2d::Point frameTopLeft = vu::getPos(frame, vu::kPosTopLeft);
    g2d::Sprite* start = placeTopLeft(this, kBarStartModule, frameTopLeft);
    barFill_ = placeTopLeft(this, kBarFillModule, vu::getPos(start, vu::kPosTopRight));
    const float fractionBefore = expFraction(before_.exp, before_.neededExp);
    // Shows the old share at once. The top-left anchor keeps the fill's left edge fixed, so
    // scaling moves only its right end.
    barFill_->setScaleX(fractionBefore);
    barTip_ = placeTopLeft(this, kBarTipModule, vu::getPos(barFill_, vu::kPosTopRight));
    script_ =
        barScript(before_.level, fractionBefore, after_.level, expFraction(after_.exp, after_.neededExp));
    playedRuns_.clear();
    playBar(0);
}

// Plays one run and calls itself with the next index when that run ends. Going past the last run
// opens the result panel, so the panel waits for the whole script.
void PopupCardFusion::playBar(std::size_t run) {
    if (run >= script_.size()) {
        showResultPanel();
        return;
    }
    const BarRun step = script_[run];
    playedRuns_.push_back(step);
    const float left = barFill_->getPositionX();
    // The content size ignores the scale, so this is the full length whatever share is shown. With
    // left 60 and width 200, a run from 0.4 to 1 moves the tip from 140 to 260.
    const float width = barFill_->getContentSize().width;
    const float tipY = barTip_->getPositionY();
    // Each run sets its own start, which makes the bar jump back to empty when a new level begins
    // after a full run.
    barFill_->setScaleX(step.from);
    barTip_->setPositionX(left + width * step.from);
    g2d::ActionInterval* grow = g2d::ScaleTo::create(kBarRunSeconds, step.to, 1);
    g2d::ActionInterval* run_tip =
        g2d::MoveTo::create(kBarRunSeconds, g2d::Point(left + width * step.to, tipY));
    // Full runs keep an even speed so that they join up; only the last one slows towards its end.
    // Fill and tip get the same easing, otherwise the tip would drift away from the fill's end.
    if (step.settles) {
        grow = g2d::EaseOut::create(grow, kBarSettleRate);
        run_tip = g2d::EaseOut::create(run_tip, kBarSettleRate);
    }
    barTip_->runAction(run_tip);
    // The fill carries the step to the next run. The tip's move lasts just as long, so both are
    // done by then.
    barFill_->runAction(
        g2d::Sequence::create(grow, g2d::CallFunc::create([this, run] { playBar(run + 1); })));
}

// --- result panel ---------------------------------------------------------------------------------

void PopupCardFusion::showResultPanel() {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    auto* panel = g2d::LayerColor::create(kBlack, window.width, window.height);
    // The panel grows from nothing over the board, and its children, added below, grow along with
    // it.
    panel->setScale(0);
    addChild(panel, 1);
    resultPanel_ = panel;
    panel->runAction(g2d::ScaleTo::create(kPanelGrowSeconds, 1));

    // The card can be missing. The name is then empty and the picture is left out, but the OK
    // button is still added, so the player can go on.
    const Card* card = UserInfo::instance()->getCardByKey(fusedKey_);
    vu::addLabel(panel, card ? card->name : std::string(), nullptr, 24, vu::kYellow, g2d::Point(160, 460), 0,
                 kCentred);
    if (card) {
        // Fitted between the completion text and the name, whatever size the card's frame has.
        g2d::Node* picture = Card::createCardView(card->id, 2);
        vu::scaleToFit(picture, kResultCardSpace);
        picture->setPosition(g2d::Point(160, 310));
        panel->addChild(picture);
    }
    vu::addLabel(panel, text("FUSION", "CARD_FUSION_COMPLETE"), nullptr, 20, vu::kRed, g2d::Point(160, 155),
                 0, kCentred);
    vu::addLabel(panel, vu::formatText("Lv %d", after_.level), nullptr, 12, vu::kWhite, g2d::Point(44, 110),
                 0, kLeftMiddle);
    addResultStats(panel, card);
    g2d::Sprite* bar = SheetPictures::common(kExpBarModule);
    vu::setAnchorAlignment(bar, kLeftMiddle, g2d::Point(76, 110));
    // Anchored at its left edge, the bar shortens from the right: 150 of 200 shows three quarters
    // of its length.
    bar->setScaleX(expFraction(after_.exp, after_.neededExp));
    panel->addChild(bar);
    okButton_ = vu::addButtonWithString(panel, SheetPictures::common(51), SheetPictures::common(52),
                                        text("COMMON", "OK"), nullptr, 18, kBlack3, this,
                                        menu_selector(PopupCardFusion::cbComplete), g2d::Point(160, 20), 0,
                                        kBottomCentre, kButtonTouchPriority, false);
}

// Takes the new stats from CardListModel by fusedKey_ and sets them beside those cbFusion stored.
// If the key is not found, a default CardModel supplies the values.
void PopupCardFusion::addResultStats(g2d::Node* panel, const Card* card) {
    (void)card;
    CardModel model;
    const auto& cards = CardListModel::inst().cards;
    if (const auto found = cards.find(fusedKey_); found != cards.end()) model = found->second;
    struct Row {
        int icon;
        float x;  // the icon's; the values and the arrow follow at fixed steps
        float y;
        int before;
        int after;
    };
    // Attack stands on the right at y 110 because the level text and the experience bar take the
    // left of that line. Defence and health share the line below.
    const std::array<Row, 3> rows = {{
        {kAttackIcon, 170, 110, statsBefore_.atk, model.atk},
        {kDefenceIcon, 44, 90, statsBefore_.def, model.def},
        {kHealthIcon, 170, 90, statsBefore_.hp, model.hp},
    }};
    for (const Row& row : rows) {
        g2d::Sprite* icon = SheetPictures::common(row.icon);
        vu::setAnchorAlignment(icon, kLeftMiddle, g2d::Point(row.x, row.y));
        panel->addChild(icon);
        // For the defence row at x 44 the old value is centred at 84, the arrow at 114 and the new
        // value at 144, which ends ahead of the health icon at 170.
        vu::addLabel(panel, vu::formatText("%d", row.before), nullptr, 12, vu::kWhite,
                     g2d::Point(row.x + 40, row.y), 0, kCentred);
        g2d::Sprite* arrow = SheetPictures::common(kArrowModule);
        vu::setAnchorAlignment(arrow, kCentred, g2d::Point(row.x + 70, row.y));
        panel->addChild(arrow);
        vu::addLabel(panel, vu::formatText("%d", row.after), nullptr, 12, vu::kWhite,
                     g2d::Point(row.x + 100, row.y), 0, kCentred);
    }
}

}  // namespace KRV
