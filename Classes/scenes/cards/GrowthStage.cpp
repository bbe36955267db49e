/*
 * Builds the pictures, timed effects and touch layers with which a growth screen plays its result,
 * and the card slots its pair screens start from. The functions share no state: each adds nodes to
 * the given parent and starts their actions at once, so the timeline exists only in the delays
 * that lead those actions. Those of addRevealedCard are tuned to each other around the card's
 * appearance at 0.5 s. Call loadSheets before the rest, since pictures are asked for by frame
 * name.
 */
#include "scenes/cards/GrowthStage.h"

#include <tuple>

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "frame/GameData.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/FadeIn.h"
#include "platform/engine/actions/FadeOut.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/actions/MoveBy.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/RotateBy.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/Show.h"
#include "platform/engine/actions/Spawn.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/menu/Menu.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/cards/CardScreenParts.h"
#include "ui/Button.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV::GrowthStage {

namespace {

constexpr int kCentre = vu::kAlignCenter;
constexpr int kLargeView = 2;
// Half of the 1.34 at which the revealed card starts, so it lands at half its first size.
constexpr float kPictureScale = 0.67f;
// How far right of its place the name starts. The start position and the slide in addRevealedCard
// both use it, so they stay in step.
constexpr float kNameSlide = 180;

g2d::Point screenTop() {
    return ZR_ENGINE::ZR_Engine::WIN_TOP;
}

// Hidden until the delay, then shown.
void showAt(g2d::Node* node, float seconds) {
    node->setVisible(false);
    node->runAction(g2d::Sequence::create(g2d::DelayTime::create(seconds), g2d::Show::create()));
}

void addLightning(g2d::Node* parent) {
    // Both frames hold for 0.2 s and have faded out at 0.5 s, just when addRevealedCard shows the
    // card.
    for (const char* frame : {"lightning_a0.png", "lightning_a1.png"}) {
        g2d::Sprite* flash = vu::addSpriteFrame(parent, frame, centre(), 1, kCentre);
        flash->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.2f), g2d::FadeOut::create(0.3f)));
    }
}

}  // namespace

g2d::Node* slotPicture(Card* card, int viewKind) {
    g2d::Node* picture = card ? card->createCardView(viewKind) : nullptr;
    if (picture) return picture;
    g2d::Sprite* back = g2d::Sprite::createWithSpriteFrameName("card_t_back.png");
    // A missing card back still gives a node to return; its size is then zero, and the plus mark
    // sits at its origin.
    if (!back) back = g2d::Sprite::create();
    const g2d::Size size = back->getContentSize();
    vu::addSpriteFrame(back, "addimg.png", g2d::Point(size.width / 2, size.height / 2), 1, kCentre);
    return back;
}

g2d::Node* scaledSlot(g2d::Node* picture, float scale) {
    // The slot itself is not scaled; its content size already is the drawn size. A picture of 100
    // by 140 at 0.75 gives a slot of 75 by 105 with the picture centred at (37.5, 52.5).
    const g2d::Size size = picture->getContentSize();
    g2d::Node* slot = g2d::Node::create();
    slot->setContentSize(g2d::Size(size.width * scale, size.height * scale));
    picture->setScale(scale);
    vu::setAnchorAlignment(picture, kCentre, g2d::Point(size.width * scale / 2, size.height * scale / 2));
    slot->addChild(picture);
    return slot;
}

PairCards restorePair(bool& keepOnce, std::string& mainKey, std::string& partnerKey) {
    // The flag is used up here, so the keys survive one entry; the next one starts empty unless
    // the caller sets the flag again.
    if (keepOnce) {
        keepOnce = false;
    } else {
        mainKey.clear();
        partnerKey.clear();
    }
    PairCards cards{CardScreenParts::ownedCard(mainKey), CardScreenParts::ownedCard(partnerKey)};
    // The caller's key is cleared along with the missing card, so a stored key and its card
    // pointer cannot disagree afterwards.
    if (!cards.main) mainKey.clear();
    if (!cards.partner) partnerKey.clear();
    return cards;
}

PairSlots addPairSlots(g2d::Node* row, float rowHeight, Card* main, Card* partner, g2d::Ref* target,
                       g2d::SEL_MenuHandler onMain, g2d::SEL_MenuHandler onPartner) {
    constexpr int kMediumView = 3;
    constexpr float kSlotScale = 0.75f;
    constexpr int kButtonPriority = -129;
    const g2d::Point middle(160, rowHeight / 2);
    g2d::Sprite* magic = vu::addSpriteFrame(row, "magic_ui_0.png", middle + g2d::Vec2(0, 20), 0, kCentre);
    magic->setBlendFunc(g2d::BlendFunc::additive());
    // Two endless actions run side by side: a full turn takes 12 s at 30 degrees a second, while
    // the opacity goes from 255 to 64 and back every 4 s.
    magic->runAction(g2d::RepeatForever::create(g2d::RotateBy::create(1.0f, 30)));
    magic->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::FadeTo::create(2.0f, 64), g2d::FadeTo::create(2.0f, 255))));
    PairSlots slots;
    // Each side pairs a card with its handler, its offset from the middle and the field of slots
    // that receives its button. With the middle at x 160 the buttons stand at 70 and 250.
    const std::tuple<Card*, g2d::SEL_MenuHandler, float, vu::Button**> sides[] = {
        {main, onMain, -90, &slots.main}, {partner, onPartner, 90, &slots.partner}};
    for (const auto& [card, handler, offset, button] : sides) {
        g2d::Node* picture = scaledSlot(slotPicture(card, kMediumView), kSlotScale);
        *button = vu::addButton(row, picture, target, handler, middle + g2d::Vec2(offset, 20), 1, kCentre,
                                kButtonPriority, false);
    }
    return slots;
}

g2d::Point centre() {
    return ZR_ENGINE::ZR_Engine::WIN_CENTER;
}

void loadSheets() {
    for (const char* sheet : {"effect.plist", "reward.plist", "result.plist", "effect_ex.plist",
                              "intro.plist", "item_icon.plist", "bossclear.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
}

void after(g2d::Node* node, float seconds, std::function<void()> step) {
    // The action belongs to the node: if the node is removed with its actions stopped before the
    // delay ends, the step does not run. Choose a node that lives no longer than what the step
    // captures.
    node->runAction(
        g2d::Sequence::create(g2d::DelayTime::create(seconds), g2d::CallFunc::create(std::move(step))));
}

g2d::Sprite* addTemple(g2d::Node* parent, int z) {
    g2d::Sprite* temple = vu::addSprite(parent, "temple_bg.jpg", centre(), z, kCentre);
    temple->setOpacity(0);
    temple->runAction(g2d::FadeIn::create(0.4f));
    return temple;
}

g2d::Sprite* addMagicCircle(g2d::Node* parent, const g2d::Point& at, int z) {
    g2d::Sprite* magic = vu::addSpriteFrame(parent, "magic_ui_0.png", at, z, kCentre);
    magic->setOpacity(0);
    magic->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.4f), g2d::FadeIn::create(0.1f)));
    // The turning starts at once, not after the fade, so the circle has already turned 72 degrees
    // when it begins to appear at 0.4 s.
    magic->runAction(g2d::RepeatForever::create(g2d::RotateBy::create(2.0f, 360)));
    return magic;
}

namespace {

// The stage's bare full-screen touch areas are named, so a look at the screen can tell them.
g2d::Menu* nameTouchArea(g2d::Menu* menu) {
    // A null menu passes through unchanged, so callers can wrap the creating call directly.
    if (menu)
        for (g2d::Node* item : menu->getChildren()) item->setName(kTouchAreaName);
    return menu;
}

}  // namespace

g2d::Node* addSwallowLayer(g2d::Node* parent, int z) {
    // No target and no handler are given: the layer is there to take the touches, not to react to
    // them.
    return nameTouchArea(vu::addMenuWithColorLayer(
        parent, g2d::Color4B(0, 0, 0, 0), ZR_ENGINE::ZR_Engine::WIN_SIZE, g2d::Point(0, 0), nullptr, nullptr,
        z, vu::kAlignBottom | vu::kAlignLeft, kSwallowPriority));
}

g2d::Node* addRevealedCard(g2d::Node* parent, int cardId, const std::string& name) {
    addLightning(parent);
    const g2d::Point place = centre() + g2d::Vec2(0, 20);
    g2d::Sprite* glow = vu::addSpriteFrame(parent, "skilleffectui_1.png", place, 2, kCentre);
    glow->setScale(2.8f);
    SceneReward::cardGlowFadeInOut(glow);
    // The id is looked up first, so createCardView is not asked for a card the table lacks. A null
    // view ends in the same empty node, which keeps the actions below and the returned pointer
    // valid.
    g2d::Node* picture =
        GameData::getInstance()->getBaseCard(cardId) ? Card::createCardView(cardId, kLargeView) : nullptr;
    if (!picture) picture = g2d::Node::create();
    picture->setPosition(place);
    picture->setName("resultCard");
    parent->addChild(picture, 3);
    // The card waits hidden at twice its final scale, then shrinks into place between 0.5 and 0.6
    // s. showAt and the scaling are separate actions, so their two delays must stay equal or the
    // shrink is partly unseen.
    picture->setScale(1.34f);
    showAt(picture, 0.5f);
    picture->runAction(
        g2d::Sequence::create(g2d::DelayTime::create(0.5f), g2d::ScaleTo::create(0.1f, kPictureScale)));
    SceneReward::cardEffect(picture);
    if (g2d::ParticleSystemQuad* fireworks = g2d::ParticleSystemQuad::create("fireworks_01.plist")) {
        fireworks->setPosition(centre() + g2d::Vec2(0, 100));
        parent->addChild(fireworks, 4);
        showAt(fireworks, 0.6f);
    }
    const g2d::Point titlePlace = screenTop() + g2d::Vec2(0, -40);
    g2d::Sprite* title = vu::addSpriteFrame(parent, "effectimg_1.png", titlePlace, 5, kCentre);
    title->setScale(0);
    // The title grows from nothing between 0.7 and 0.9 s, and the first flash falls into that
    // growth.
    title->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.7f), g2d::ScaleTo::create(0.2f, 1)));
    for (float at : {0.8f, 1.0f}) {
        g2d::Sprite* flash = vu::addSpriteFrame(parent, "marblelight.png", titlePlace, 6, kCentre);
        // Each flash fades from the moment it is shown, so the two are gone at 1.1 and 1.3 s.
        showAt(flash, at);
        flash->runAction(g2d::Sequence::create(g2d::DelayTime::create(at), g2d::FadeOut::create(0.3f)));
    }
    const g2d::Point namePlace = screenTop() + g2d::Vec2(0, -70);
    g2d::LabelTTF* label =
        vu::addLabel(parent, name, nullptr, 16, vu::kWhite, namePlace + g2d::Vec2(kNameSlide, 0), 6, kCentre);
    label->setName("resultName");
    // The name starts 180 to the right, moves 190 left and then 10 back. The moves add up to -180,
    // so it overshoots a little and settles exactly on namePlace.
    label->runAction(g2d::Sequence::create(g2d::DelayTime::create(1.1f),
                                           g2d::MoveBy::create(0.1f, g2d::Vec2(-kNameSlide - 10, 0)),
                                           g2d::MoveBy::create(0.1f, g2d::Vec2(10, 0))));
    return picture;
}

void addTouchToSkip(g2d::Node* parent) {
    const float width = ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
    vu::addSpriteFrame(parent, "effectimg_4.png", g2d::Point(width / 2, 0), 5,
                       vu::kAlignBottom | vu::kAlignHCenter);
    const g2d::Point skip = ZR_ENGINE::ZR_Engine::WIN_BOTTOM + g2d::Vec2(0, 15);
    vu::addSpriteFrame(parent, "touchtoskip.png", skip, 6, kCentre);
    // This copy blinks in a one-second cycle above the still picture, so the words stay readable
    // while it is faded out.
    vu::addSpriteFrame(parent, "touchtoskip_ov.png", skip, 7, kCentre)
        ->runAction(g2d::RepeatForever::create(
            g2d::Sequence::create(g2d::FadeOut::create(0.5f), g2d::FadeIn::create(0.5f))));
}

g2d::Node* addCloseButton(g2d::Node* parent, g2d::Ref* target, g2d::SEL_MenuHandler handler, int z) {
    // The priority is -130 against the swallow layer's -129. Lower numbers are asked first, so the
    // button gets the touch before that layer takes it.
    return nameTouchArea(vu::addMenuWithColorLayer(
        parent, g2d::Color4B(0, 0, 0, 0), ZR_ENGINE::ZR_Engine::WIN_SIZE, g2d::Point(0, 0), target, handler,
        z, vu::kAlignBottom | vu::kAlignLeft, kSwallowPriority - 1));
}

}  // namespace KRV::GrowthStage
