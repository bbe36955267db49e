// The 3.8-second intro before a card, an item or an emblem: the temple, the magic circle, the
// marble that breaks, and for a rare card the princess with a line of her own.
#include <cmath>

#include "Engine/ZR_Math.h"
#include "data/BaseCard.h"
#include "data/Card.h"
#include "platform/engine/effects/OrbitCamera.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/battle/SceneRewardActions.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuFormat.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

using namespace rewardparts;

namespace {

// Plays a fixed timeline on separate nodes and then hands over to the reveal that m_state selects.
// The title reads the state as the intro is built, and showPrincess() and startChosenReveal() read
// it again when their time comes, so it has to be set before showIntro() and kept until the
// handover. The parts do not wait for one another: they meet because their delays add up to the
// same moments, with the marble appearing at 1.9 s, breaking at 2.5 s and the reveal starting at
// 3.8 s. Changing one duration therefore means checking the others.
constexpr float kRevealAt = 3.8f;
// Also the moment the marble breaks: the flare and the pieces start from this value too.
constexpr float kPrincessAt = 2.5f;
constexpr int kTalkLines = 5;
const g2d::Color3B kTalkColour(227, 203, 131);
const g2d::Vec2 kDrop(0, -177);
constexpr int kMarblePieces = 11;
constexpr int kRays = 6;
constexpr float kMagicTilt = 60;

}  // namespace

void SceneReward::showIntro() {
    addIntroBackground();
    addBottom();
    addIntroTitle();
    addIntroMarble();
}

void SceneReward::addIntroBackground() {
    g2d::Sprite* background = vu::addSprite(this, "temple_bg.jpg", centre(), 0, vu::kAlignCenter);
    background->setName("introBackground");
    // Grows from 1.8 s to 2.6 s and ends at 1.7, the scale at which addFrame() draws the same
    // background, so the size does not jump at the handover.
    background->runAction(after(1.8f, g2d::ScaleTo::create(0.8f, 1.7f)));
    // The reveal starts from a timed step of the intro's own node, so a skip cancels it with the intro.
    background->runAction(after(kRevealAt, call([this] { startChosenReveal(); })));
    const float bottom = centre().y - background->getContentSize().height / 2;
    g2d::Sprite* magic =
        vu::addSpriteFrame(this, "magic_ui_0.png", g2d::Point(centre().x, bottom - 16), 0, vu::kAlignCenter);
    magicCircle_ = magic;
    magic->setName("magic_circle");
    // Seen in perspective: the circle lies on the temple floor.
    magic->runAction(g2d::OrbitCamera::create(0, 1, 0, 0, 0, 0, kMagicTilt));
    magic->setOpacity(0);
    // Fades in between 0.2 s and 0.3 s and only then begins to turn. The endless rotation needs
    // its own call since a Sequence cannot hold a RepeatForever.
    magic->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.2f), g2d::FadeIn::create(0.1f),
                                           call([this] { rotateMagic(); })));
}

void SceneReward::rotateMagic() {
    if (magicCircle_) magicCircle_->runAction(g2d::RepeatForever::create(g2d::RotateBy::create(2, 360)));
}

void SceneReward::addIntroTitle() {
    const g2d::Point place = top() + g2d::Vec2(0, -40);
    g2d::Sprite* plate = vu::addSpriteFrame(this, "effectimg_1.png", place, 0, vu::kAlignCenter);
    plate->setScale(0);
    plate->runAction(popIn(1.5f, 0.3f, 1));
    // States other than the item and emblem ones fall through to the card title.
    const char* key = m_state == kStateItemChosen     ? "GET_ITEM_TITLE"
                      : m_state == kStateEmblemChosen ? "GET_EMBLEM_TITLE"
                                                      : "GET_CARD_TITLE";
    g2d::LabelTTF* title =
        vu::addLabel(this, vu::text("REWARD", key), font(), 20, vu::kWhite, place, 0, vu::kAlignCenter);
    title->setName("introTitle");
    title->setVisible(false);
    title->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.2f), g2d::Show::create(),
                                           g2d::DelayTime::create(1.7f), g2d::Hide::create()));
}

void SceneReward::addIntroMarble() {
    g2d::LayerColor* shade = vu::addLayerColor(this, g2d::Color4B(0, 0, 0, 0), ZR_ENGINE::ZR_Engine::WIN_SIZE,
                                               g2d::Point(0, 0), 0, vu::kAlignBottom | vu::kAlignLeft);
    // Darkens from 1.2 s to 1.8 s and stops at 168, the same shade the reveal's frame lays over
    // its background.
    shade->runAction(after(1.2f, g2d::FadeTo::create(0.6f, 168)));
    if (g2d::ParticleSystemQuad* drop = g2d::ParticleSystemQuad::create("carddrop_01.plist")) {
        drop->setPosition(centre() + kDrop);
        addChild(drop);
        drop->setVisible(false);
        drop->runAction(g2d::Sequence::create(g2d::DelayTime::create(1.2f), g2d::Show::create(),
                                              g2d::DelayTime::create(1.45f), g2d::Hide::create()));
    }
    addBeamAndRays();
    g2d::Sprite* marble = vu::addSpriteFrame(this, "marble0.png", centre(), 0, vu::kAlignCenter);
    marble->setVisible(false);
    g2d::FiniteTimeAction* spin = GameData::makeAnimation("marble%d.png", 0, 4, 0.03f);
    // If there is no animation, a pause of 0.15 s takes its place and the marble still hides, at
    // 1.9 + 0.15 + 0.55 = 2.6 s.
    marble->runAction(g2d::Sequence::create(g2d::DelayTime::create(1.9f), g2d::Show::create(),
                                            spin ? spin : g2d::DelayTime::create(0.15f),
                                            g2d::DelayTime::create(0.55f), g2d::Hide::create()));
    g2d::Sprite* flare = vu::addSpriteFrame(this, "marblelight1.png", centre(), 0, vu::kAlignCenter);
    flare->setVisible(false);
    // The steps after 2.5 s add up to 1.3 s, so the flare has just faded out when the reveal
    // starts at 3.8 s.
    flare->runAction(g2d::Sequence::create(
        g2d::DelayTime::create(kPrincessAt), g2d::Show::create(),
        g2d::Spawn::create(g2d::ScaleTo::create(0.1f, 1.8f), g2d::FadeTo::create(0.1f, 204)),
        g2d::DelayTime::create(0.8f),
        g2d::Spawn::create(g2d::ScaleTo::create(0.3f, 5.5f), g2d::FadeTo::create(0.3f, 76)),
        g2d::FadeOut::create(0.1f)));
    // A second action beside the marble's own sequence. Hiding a node does not stop its actions,
    // but removing it does, so the princess is cancelled together with the intro.
    marble->runAction(after(kPrincessAt, call([this] { showPrincess(); })));
    for (int i = 0; i < kMarblePieces; ++i) {
        g2d::Sprite* piece =
            vu::addSpriteFrame(this, vu::format("marblepiece%d.png", i), centre(), 0, vu::kAlignCenter);
        // Spreads the pieces evenly over a full turn, about 33 degrees apart. Each one jumps 8,
        // drifts 4 more and then flies 240, and hides at 3.75 s, shortly before the reveal.
        const float angle = 6.2832f * static_cast<float>(i) / kMarblePieces;
        const g2d::Vec2 way(std::cos(angle), std::sin(angle));
        piece->setVisible(false);
        piece->runAction(g2d::Sequence::create(
            g2d::DelayTime::create(kPrincessAt), g2d::Show::create(), g2d::MoveBy::create(0.1f, way * 8),
            g2d::MoveBy::create(0.8f, way * 4), g2d::MoveBy::create(0.35f, way * 240), g2d::Hide::create()));
    }
}

// The beam that carries the reward up from the drop into the marble, and the rays when it breaks.
void SceneReward::addBeamAndRays() {
    g2d::Sprite* beam = vu::addSpriteFrame(this, "marblelight.png", centre() + kDrop, 0, vu::kAlignCenter);
    beam->setVisible(false);
    // Climbs 246 from 177 below the centre, so it stands 69 above it at 1.6 s, then falls back and
    // shrinks to nothing at 1.9 s, exactly when the marble appears.
    beam->runAction(g2d::Sequence::create(
        g2d::DelayTime::create(1.2f), g2d::Show::create(),
        g2d::Spawn::create(g2d::MoveBy::create(0.4f, g2d::Vec2(0, 246)), g2d::ScaleTo::create(0.4f, 1, 3)),
        g2d::Spawn::create(g2d::MoveTo::create(0.3f, centre()), g2d::ScaleTo::create(0.3f, 0)),
        g2d::Hide::create()));
    for (int i = 0; i < kRays; ++i) {
        g2d::Sprite* ray = vu::addSpriteFrame(this, "marblelight2.png", centre(), 0, vu::kAlignCenter);
        ray->setScaleX(0.5f);
        ray->setScaleY(4);
        // The rays stand at 15, 45 and so on up to 165 degrees. Each is centred on the marble and
        // reaches out both ways, so half a turn of angles fills the whole circle.
        ray->setRotation(30.0f * static_cast<float>(i) + 15);
        ray->setVisible(false);
        const float turn = i % 2 == 0 ? 10 : -10;
        ray->runAction(g2d::Sequence::create(
            g2d::DelayTime::create(2.6f), g2d::Show::create(),
            g2d::Spawn::create(g2d::RotateBy::create(0.8f, turn), g2d::FadeOut::create(0.8f)),
            g2d::Hide::create()));
    }
}

// The state is read when the step fires, not when the intro is built. Any state other than the
// three chosen ones starts nothing.
void SceneReward::startChosenReveal() {
    switch (m_state) {
        case kStateCardChosen:
            showCardOpen();
            break;
        case kStateItemChosen:
            showItemOpen();
            break;
        case kStateEmblemChosen:
            showEmblemOpen();
            break;
        default:
            break;
    }
}

void SceneReward::showPrincess() {
    if (cardModels.empty() || m_state != kStateCardChosen) return;
    const BaseCard* base = GameData::getInstance()->getBaseCard(cardModels.front().cardId);
    // The princess appears only for a known card with a type code of 4 or more that is not a
    // source-only card. The null test must come first because the other two read the base card.
    if (!base || base->typeCode < 4 || Card::isOnlySourceCard(base->values())) return;
    g2d::Sprite* box = vu::addSpriteFrame(this, "join_des.png", g2d::Point(160, 60), 0, vu::kAlignCenter);
    box->setName("princessBox");
    // Lets the figure fade in together with the box, as only the box has a fade action. The talk
    // line is added once that fade ends, about 2.8 s into the intro.
    box->setCascadeOpacityEnabled(true);
    box->setOpacity(0);
    princessBox_ = box;
    g2d::Sprite* figure = vu::addSpriteFrame(box, "join_ch.png", g2d::Point(-110, 68), 0, vu::kAlignCenter);
    figure->setScale(0.7f);
    figure->runAction(g2d::MoveTo::create(0.3f, g2d::Point(40, 68)));
    princessFigure_ = figure;
    box->runAction(g2d::Sequence::create(g2d::FadeIn::create(0.3f), call([this] { showTalk(); })));
}

void SceneReward::showTalk() {
    if (!princessBox_) return;
    // The draw is shifted by one to match the text keys: 0 asks for TALK1.
    const int line = ZR_ENGINE::ZR_Math::getRandom(0, kTalkLines) + 1;
    g2d::LabelTTF* talk =
        vu::addLabel(princessBox_, vu::text("PRINCESS", vu::format("TALK%d", line)), font(), 10, kTalkColour,
                     g2d::Point(165, princessBox_->getContentSize().height / 2), 0, vu::kAlignCenter);
    talk->setName("talk");
    talkLabel_ = talk;
}

}  // namespace KRV
