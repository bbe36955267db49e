// The union of an evolution or a limit break: both pictures fly in and merge in the flash, then the
// new card's reveal with its stats; a touch closes it.
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sound.h"
#include "data/BaseCard.h"
#include "data/Card.h"
#include "frame/PopupDialog.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/FadeOut.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/actions/Repeat.h"
#include "platform/engine/actions/RotateBy.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/Spawn.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/cards/GrowthStage.h"
#include "scenes/cards/SceneInvolve.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

using GrowthStage::centre;
using GrowthStage::kStageDepth;
using vu::text;

constexpr int kCentre = vu::kAlignCenter;
constexpr int kMiddleLeft = vu::kAlignMiddle | vu::kAlignLeft;
constexpr int kLargeView = 2;

// The plate waits outside the view, 400 to the right of the centre, until the delay is over, then
// slides to 60 right of it in 0.2 seconds. The name goes to the digits, not to the plate.
void addStatPlate(g2d::Node* parent, float y, float at, const char* picture, int value, const char* name) {
    g2d::Sprite* plate =
        vu::addSpriteFrame(parent, "effectimg_2.png", centre() + g2d::Vec2(400, y), 8, kCentre);
    const float middle = plate->getContentSize().height / 2;
    vu::addSpriteFrame(plate, picture, g2d::Point(30, middle), 1, kMiddleLeft);
    // If the digits cannot be made, the plate still slides in, with its picture alone.
    if (g2d::LabelAtlas* digits =
            g2d::LabelAtlas::create(std::to_string(value), "mediumnum.png", 11, 14, '0')) {
        vu::setAnchorAlignment(digits, kMiddleLeft, g2d::Point(90, middle));
        digits->setName(name);
        plate->addChild(digits, 1);
    }
    plate->runAction(g2d::Sequence::create(g2d::DelayTime::create(at),
                                           g2d::MoveTo::create(0.2f, centre() + g2d::Vec2(60, y))));
}

}  // namespace

void SceneInvolve::showInvolve2() {
    // Blocks the tabs, slots, help and start buttons while the animation runs. It is not cleared
    // on this page; the next entry starts with false.
    busy_ = true;
    ZR_ENGINE::ZR_Sound::GetInstance()->stopBGM();
    ZR_ENGINE::ZR_Sound::GetInstance()->playEffect("evo_start.mp3", false);
    hideTabMenu();
    GrowthStage::loadSheets();
    stage_ = g2d::Node::create();
    stage_->setName("involveStage");
    addChild(stage_, kStageDepth);
    GrowthStage::addTemple(stage_, 0);
    magic_ = GrowthStage::addMagicCircle(stage_, centre(), 1);
    GrowthStage::addSwallowLayer(stage_, 100);
    g2d::LabelTTF* title = vu::addLabel(stage_, text("INVOLVE", "INVOLVE_TITLE"), nullptr, 16, vu::kWhite,
                                        ZR_ENGINE::ZR_Engine::WIN_TOP + g2d::Vec2(0, -40), 10, kCentre);
    title->setVisible(false);
    GrowthStage::after(title, 0.2f, [title] { title->setVisible(true); });
    GrowthStage::after(title, 4.2f, [title] { title->setVisible(false); });
    // The first card has settled at 1.5 seconds, before the second sets out at 2.0. They come to
    // rest at 80 and 240, so index 0 is the left card and index 1 the right one, as the union
    // expects.
    holders_[0] = addFlyingCard(mainId_, 0.5f, 80);
    holders_[1] = addFlyingCard(partnerId_, 2.0f, 240);
    // The second card rests at 3.0 seconds, which leaves 0.7 before the union. The delay must not
    // fall below 3.0, or the union's moves would run against the entry moves.
    GrowthStage::after(stage_, 3.7f, [this] { showInvolveUnion(); });
}

// The picture enters from the right, rests, then settles on its side with a glow and a sparkle.
g2d::Node* SceneInvolve::addFlyingCard(int cardId, float enterAt, float settleX) {
    // The holder moves and scales while the picture keeps its own scale, so the glow added later
    // travels with both.
    g2d::Node* holder = g2d::Node::create();
    holder->setPosition(g2d::Point(400, centre().y));
    stage_->addChild(holder, 5);
    g2d::Node* picture = Card::createCardView(cardId, kLargeView);
    // An empty node takes the place of a missing picture, so the steps below still have something
    // to scale and decorate, and the union still has its two holders.
    if (!picture) picture = g2d::Node::create();
    picture->setScale(0.7f);
    holder->addChild(picture, 1);
    const float y = centre().y;
    // For a start at 0.5 seconds the card passes 160 and reaches 150 at 0.7, springs back to 160
    // by 0.8, rests until 1.3 and settles at 1.5. The holder's scale of 0.6 / 0.7 multiplies the
    // picture's 0.7, so the card ends at 0.6.
    holder->runAction(
        g2d::Sequence::create(g2d::DelayTime::create(enterAt), g2d::MoveTo::create(0.2f, g2d::Point(150, y)),
                              g2d::MoveTo::create(0.1f, g2d::Point(160, y)), g2d::DelayTime::create(0.5f),
                              g2d::Spawn::create(g2d::MoveTo::create(0.2f, g2d::Point(settleX, y)),
                                                 g2d::ScaleTo::create(0.2f, 0.6f / 0.7f))));
    // The moves above add up to 0.2 + 0.1 + 0.5 + 0.2 = 1.0 second, so the glow appears as the
    // card settles. Change the two together.
    GrowthStage::after(holder, enterAt + 1.0f, [holder, picture] {
        g2d::Sprite* glow = vu::addSpriteFrame(holder, "skilleffectui_1.png", g2d::Point(0, 0), 0, kCentre);
        SceneReward::cardGlowFadeInOut(glow);
        SceneReward::cardEffect(picture);
    });
    return holder;
}

void SceneInvolve::showInvolveUnion() {
    auto* white =
        g2d::LayerColor::create(g2d::Color4B(255, 255, 255, 0), ZR_ENGINE::ZR_Engine::WIN_SIZE.width,
                                ZR_ENGINE::ZR_Engine::WIN_SIZE.height);
    white->setName("unionFlash");
    // Depth 4 puts the flash below the cards at 5 and the lightning at 6, so both stay visible in
    // front of it.
    stage_->addChild(white, 4);
    white->runAction(g2d::FadeTo::create(0.4f, 160));
    // The rings are children of the flash, so they vanish with it and need no removal of their
    // own.
    for (const char* circle : {"effect_circle_1.png", "effect_circle_0.png"}) {
        g2d::Sprite* ring = vu::addSpriteFrame(white, circle, centre(), 1, kCentre);
        ring->runAction(
            g2d::Sequence::create(g2d::ScaleTo::create(0.4f, 1.5f), g2d::ScaleTo::create(0.4f, 1)));
    }
    g2d::Sprite* bolt = vu::addSpriteFrame(stage_, "lightning_b0.png", centre(), 6, kCentre);
    bolt->setVisible(false);
    // The lightning waits 0.4 seconds, until the flash has reached its full strength.
    GrowthStage::after(bolt, 0.4f, [bolt] {
        bolt->setVisible(true);
        if (g2d::Animate* frames = vu::createAnimateWithFrame("lightning_b%d.png", 0, 8, 0.05f, false))
            bolt->runAction(g2d::Repeat::create(frames, 5));
    });
    for (int side = 0; side < 2; ++side) {
        const float out = side == 0 ? -50 : 50;
        g2d::Node* holder = holders_[static_cast<std::size_t>(side)];
        // Each card swings 50 outwards, then closes in to 58 from the centre and turns by 90
        // degrees. The first target is worked out from the present position, so the holders must
        // be at rest when this runs. The moves end after 1.4 seconds.
        holder->runAction(g2d::Sequence::create(
            g2d::MoveTo::create(0.2f, holder->getPosition() + g2d::Vec2(out, 0)),
            g2d::MoveTo::create(0.2f, g2d::Point(centre().x + (side == 0 ? -58 : 58), centre().y)),
            g2d::RotateBy::create(1.0f, 90)));
    }
    // Leaves one second after the cards have stopped turning. The flash and the lightning remain
    // children of the stage until this moment, so the captured pointers still hold.
    GrowthStage::after(stage_, 2.4f, [this, white, bolt] {
        white->removeFromParent();
        bolt->removeFromParent();
        showInvolveResult();
    });
}

void SceneInvolve::showInvolveResult() {
    // Taken by reference, so the members themselves become null and no pointer to a removed holder
    // is left.
    for (g2d::Node*& holder : holders_) {
        if (holder) holder->removeFromParent();
        holder = nullptr;
    }
    if (magic_) magic_->runAction(g2d::FadeOut::create(0.4f));
    auto* shade = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), ZR_ENGINE::ZR_Engine::WIN_SIZE.width,
                                          ZR_ENGINE::ZR_Engine::WIN_SIZE.height);
    // The shade at depth 3 darkens the scenery, while the result layer at 7 stays bright above it.
    stage_->addChild(shade, 3);
    shade->runAction(g2d::FadeTo::create(0.2f, 168));
    resultLayer_ = g2d::Node::create();
    resultLayer_->setName("involveResult");
    stage_->addChild(resultLayer_, 7);
    // Without a master record the reveal goes on with id 0 and an empty name. The stat plates
    // below still have their numbers, since those come from involveCardModel.
    const int cardId = result_ ? result_->id : 0;
    GrowthStage::addRevealedCard(resultLayer_, cardId, result_ ? result_->name : "");
    if (result_) {
        const std::string grade = SceneReward::gradeName(result_->typeCode);
        // An empty grade name means there is no banner for this type code.
        if (!grade.empty()) {
            g2d::Sprite* banner = vu::addSpriteFrame(
                resultLayer_, grade + ".png", ZR_ENGINE::ZR_Engine::WIN_TOP + g2d::Vec2(0, -30), 7, kCentre);
            banner->setVisible(false);
            GrowthStage::after(banner, 0.9f, [banner] { banner->setVisible(true); });
        }
        if (result_->cProba == 4)
            vu::addLabel(resultLayer_, text("INVOLVE", "READY_FOR_RARE"), nullptr, 12, vu::kYellow,
                         ZR_ENGINE::ZR_Engine::WIN_TOP + g2d::Vec2(0, -90), 7, kCentre)
                ->setName("readyForRare");
    }
    // The plates show the card's own value plus the inherited part: 1200 and 150 give 1350. Attack
    // lands at 1.3 seconds, just as the health plate sets out.
    addStatPlate(resultLayer_, -160, 1.1f, "att.png", involveCardModel.atk + involveCardModel.atkInherited,
                 "atk");
    addStatPlate(resultLayer_, -192, 1.3f, "hp.png", involveCardModel.hp + involveCardModel.hpInherited,
                 "hp");
    // The health plate lands at 1.3 + 0.2 = 1.5 seconds, so the page can be closed once both
    // plates are in place.
    GrowthStage::after(resultLayer_, 1.5f, [this] { addSkipButton(); });
}

void SceneInvolve::addSkipButton() {
    // Both cards have been used up by the merge, so their keys must not reach the next entry.
    mainCardKey.clear();
    subCardKey.clear();
    main_ = nullptr;
    partner_ = nullptr;
    GrowthStage::addTouchToSkip(resultLayer_);
    closeButton_ =
        GrowthStage::addCloseButton(stage_, this, menu_selector(SceneInvolve::cbInvolveClose), 200);
    // Shown if either stat was carried over. The message gets the inherited amounts alone, not the
    // totals on the plates.
    if (involveCardModel.atkInherited > 0 || involveCardModel.hpInherited > 0)
        PopupDialog::addAlertDialog(
            this, text("CARD", "CARRYOVER_STAT"),
            vu::formatText(text("CARD", "CARRYOVER_POPUP"),
                           {involveCardModel.atkInherited, involveCardModel.hpInherited}));
}

void SceneInvolve::cbInvolveClose(g2d::Ref* /*sender*/) {
    // The card was shown here: no later reveal shows it again.
    SceneReward::clearLists();
    // Brings back the music that showInvolve2 stopped.
    ZR_ENGINE::ZR_Sound::GetInstance()->playBGM("ui_bgm.mp3", true);
    // Any stage other than zero goes back to the tutorial; after a merge made within it the stage
    // is 6.
    if (SceneTuto::saveIndexTutorial != 0) {
        ZR_ENGINE::ZR_Engine::changeScene(SceneTuto::scene());
        return;
    }
    // The next entry is not asked to keep the keys, and its slots start empty. inxMenu is left
    // alone, so the player returns to the tab the merge was started from.
    saveSelectedCards = false;
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

}  // namespace KRV
