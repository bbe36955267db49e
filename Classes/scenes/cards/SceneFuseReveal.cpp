// The fusion's animation (the four cards fly into the temple's magic circle) and the reveal of the card
// the server granted, closed by a tap once its panels are in.
#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"
#include "Engine/ZR_Sound.h"
#include "data/Card.h"
#include "data/model/FuseModel.h"
#include "frame/GameData.h"
#include "frame/SheetPictures.h"
#include "platform/engine/effects/OrbitCamera.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/battle/SceneRewardActions.h"
#include "scenes/cards/CardBookParts.h"
#include "scenes/cards/SceneFuse.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

using namespace rewardparts;

namespace {

constexpr int kLargeView = 2;
constexpr int kSmallView = 4;
constexpr int kFigureSheet = 1;
// Degrees. It goes in as the last angle of an OrbitCamera action with zero duration, so the circle
// lies tilted at once instead of turning into place.
constexpr float kMagicTilt = -60;

// The number in the medium digit picture; plain text when the picture is missing.
g2d::Node* digits(int value, const char* name) {
    // The digit picture begins at '0' and has no cell for a minus sign, so a negative value is
    // shown as 0: 42 gives "42", -3 gives "0".
    const std::string shown = std::to_string(std::max(value, 0));
    g2d::Node* node = g2d::LabelAtlas::create(shown, "mediumnum.png", 11, 14, '0');
    if (!node) node = g2d::LabelTTF::create(shown, font(), 14);
    node->setName(name);
    return node;
}

// Names the sprite after its frame. Callers that need another name, such as "star" or "panel1",
// set it again afterwards.
g2d::Sprite* addPicture(g2d::Node* parent, const char* frame, const g2d::Point& at, int z = 0) {
    g2d::Sprite* sprite = vu::addSprite(parent, cardbook::picture(frame), at, z, vu::kAlignCenter);
    sprite->setName(frame);
    return sprite;
}

}  // namespace

// Builds the animation in layers over the screen: temple at depth 40, circle at 41, tap blocker at
// 42; the reveal later goes on top at 43. The result card in FuseModel has to be filled in before
// this runs, because both the flying cards and the reveal read it.
void SceneFuse::cbStartFuse() {
    ZR_ENGINE::ZR_Sound* sound = ZR_ENGINE::ZR_Sound::GetInstance();
    sound->stopBGM();
    sound->playEffect("enh_start.mp3", false);
    hideTabMenu();
    // Loaded before the first picture is made, since the sprites below and in the reveal are found
    // by frame name.
    for (const char* sheet : {"effect.plist", "reward.plist", "result.plist", "effect_ex.plist",
                              "intro.plist", "item_icon.plist", "bossclear.plist", "unit.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);

    g2d::Sprite* temple = vu::addSprite(this, "temple_bg.jpg", centre(), 40, vu::kAlignCenter);
    temple->setName("temple");
    temple->setOpacity(0);
    temple->runAction(g2d::FadeIn::create(0.4f));
    magic_ = addPicture(this, "magic_ui_0.png", centre() + g2d::Vec2(0, -40), 41);
    magic_->runAction(g2d::OrbitCamera::create(0, 1, 0, 0, 0, 0, kMagicTilt));
    magic_->setOpacity(0);
    // The circle stays invisible for 0.4 s while the temple fades in, shows by 0.5 s and only then
    // starts to rotate.
    magic_->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.4f), g2d::FadeIn::create(0.1f),
                                            call([this] { rotateMagic(); })));

    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    g2d::LayerColor* shade = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), window.width, window.height);
    shade->runAction(g2d::FadeTo::create(0.4f, 127));
    // A button as large as the window that takes the taps during the animation. It is also the
    // parent of the cards and stars, so emptying it clears them all.
    blocking_ =
        vu::addButton(this, shade, nullptr, this, menu_selector(SceneTabMenuBase::cbGrabEvent),
                      g2d::Point(0, 0), 42, vu::kAlignBottom | vu::kAlignLeft, kBlockingPriority, true);
    blocking_->setName("blocking");
    for (int slot = 0; slot < kMaterialSlots; ++slot) addFlyingCard(slot);
    // The timer belongs to the blocker: if that node is removed first, its actions stop and the
    // reveal is not started.
    blocking_->runAction(after(kAnimationSeconds, call([this] { cbFuseSuccess(); })));
}

// Started from a callback because an endless action cannot be a step of a Sequence, which needs
// steps of finite length.
void SceneFuse::rotateMagic() {
    if (magic_) magic_->runAction(g2d::RepeatForever::create(g2d::RotateBy::create(2, 360)));
}

// Sends one ingredient in from its side of the screen, spins it, shrinks it away and lets a star
// take its place. Slots 0 and 1 form the upper row, 2 and 3 the lower; even slots are on the left.
// With a window 568 high the lift is 44, so slot 3 lands at (260, 234).
void SceneFuse::addFlyingCard(int slot) {
    const auto index = static_cast<std::size_t>(slot);
    const Card* card = GameData::getInstance()->getCard(subCardKey[index]);
    // When the key finds no card, the result card's picture flies instead, so the slot is not left
    // empty.
    const int cardId = card ? card->id : FuseModel::inst().resultCard.cardId;
    const bool even = slot % 2 == 0;
    const float lift = (ZR_ENGINE::ZR_Engine::WIN_SIZE.height - 480) / 2;
    const g2d::Point place(even ? 60.0f : 260.0f, (slot < 2 ? 340.0f : 190.0f) + lift);
    // Staggers the slots: slot 0 spins for 1.0 s, slot 3 for 1.3 s. The same value delays the
    // shrinking and the star, so both begin just as the spin ends.
    const float turn = 1 + 0.1f * static_cast<float>(slot);
    g2d::Node* thumb = Card::createCardView(cardId, kSmallView);
    if (!thumb) thumb = g2d::Sprite::create();
    thumb->setName("flying");
    thumb->setAnchorPoint(g2d::Vec2(0.5f, 0.5f));
    thumb->setPosition(g2d::Point(even ? -40.0f : 360.0f, place.y));
    blocking_->addChild(thumb, 1);
    thumb->runAction(g2d::Spawn::create(g2d::MoveTo::create(0.5f, place),
                                        g2d::OrbitCamera::create(turn, 1, 0, 0, 360, 0, 0)));
    thumb->runAction(after(turn, g2d::ScaleTo::create(0.5f, 0)));

    g2d::Sprite* star = addPicture(blocking_, "enhance_star.png", place, 2);
    star->setName("star");
    star->setScale(0);
    star->runAction(g2d::RepeatForever::create(g2d::RotateBy::create(0.4f, 360)));
    // The steps add up to 1.5 s, so the star of slot 3 is done at 1.3 + 1.5 = 2.8 s. If
    // kAnimationSeconds were shorter than that, cbFuseSuccess would remove the last stars in
    // mid-flight.
    star->runAction(
        after(turn, g2d::Sequence::create(g2d::ScaleTo::create(0.5f, 0.5f), g2d::ScaleTo::create(0.2f, 0.25f),
                                          g2d::ScaleTo::create(0.2f, 1),
                                          g2d::MoveTo::create(0.4f, g2d::Point(160, 240 + lift)),
                                          g2d::ScaleTo::create(0.2f, 0))));
}

// Switches from the animation to the reveal, at most once per screen. The blocker is emptied but
// kept, so it goes on taking taps until addSkipButton replaces it.
void SceneFuse::cbFuseSuccess() {
    if (!blocking_ || reveal_) return;
    blocking_->removeAllChildrenWithCleanup(true);
    // What the server granted, not the previewed recipe: one record gives id, name, type and force.
    const CardModel& granted = FuseModel::inst().resultCard;
    // Without a base record the reveal still runs, with an empty card picture, no name, no figure
    // and zeros for attack and HP.
    const BaseCard* base = GameData::getInstance()->getBaseCard(granted.cardId);
    reveal_ = g2d::Node::create();
    reveal_->setName("reveal");
    addChild(reveal_, 43);
    // The parts below time themselves from this moment: fireworks at 0.6 s, plate at 0.7, badge at
    // 0.9, light line at 1.0, figure and first panel at 1.1, second panel at 1.3.
    addRevealBurst();
    addRevealCard(base ? granted.cardId : 0);
    addRevealTexts(base);
    // A card that serves only as a source gets no figure and shows 0 for attack and HP; its force
    // is still shown.
    const bool fighter = base && !Card::isOnlySourceCard(base->values());
    if (fighter) addRevealFigure(granted.cardId);
    GameData* game = GameData::getInstance();
    addRevealPanels(fighter ? game->getCardATK(base->atkRow, 1) : 0,
                    fighter ? game->getCardHP(base->hpRow, 1) : 0, granted.force);
    // The second panel comes to rest at 1.3 + 0.2 = 1.5 s, so a shorter delay would let a tap
    // close the reveal before it is complete.
    reveal_->runAction(after(kSkipAfterSeconds, call([this] { addSkipButton(); })));
}

void SceneFuse::addRevealBurst() {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    g2d::LayerColor* shade = vu::addLayerColor(reveal_, g2d::Color4B(0, 0, 0, 0), window, g2d::Point(0, 0), 0,
                                               vu::kAlignBottom | vu::kAlignLeft);
    shade->runAction(g2d::FadeTo::create(0.2f, 168));
    const g2d::Point middle = centre();
    for (const char* flash : {"lightning_a0.png", "lightning_a1.png"}) {
        g2d::Sprite* bolt = addPicture(reveal_, flash, middle, 1);
        // Each flash holds for 0.1 s, fades for 0.2 s and then takes itself out of the reveal.
        bolt->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.1f), g2d::FadeOut::create(0.2f),
                                              g2d::RemoveSelf::create()));
    }
    g2d::Sprite* burst = addPicture(reveal_, "skilleffectui_1.png", middle, 1);
    burst->setScale(0);
    burst->runAction(
        g2d::Sequence::create(g2d::ScaleTo::create(0.3f, 2.8f), g2d::ScaleTo::create(0.2f, 1.4f)));
    SceneReward::cardGlowFadeInOut(burst);
}

void SceneFuse::addRevealCard(int cardId) {
    g2d::Node* large = cardId ? Card::createCardView(cardId, kLargeView) : nullptr;
    // An empty sprite stands in for id 0 or a view that could not be made, so the placing and the
    // effect below have a node to work on.
    if (!large) large = g2d::Sprite::create();
    large->setName("revealCard");
    large->setAnchorPoint(g2d::Vec2(0.5f, 0.5f));
    large->setPosition(centre() + g2d::Vec2(0, 10));
    reveal_->addChild(large, 2);
    SceneReward::cardEffect(large);
    if (g2d::ParticleSystemQuad* fireworks = g2d::ParticleSystemQuad::create("fireworks_01.plist")) {
        fireworks->setPosition(centre() + g2d::Vec2(0, 100));
        reveal_->addChild(fireworks, 3);
        showAt(fireworks, 0.6f);
    }
    g2d::Sprite* plate = addPicture(reveal_, "effectimg_1.png", top() + g2d::Vec2(0, -40), 3);
    plate->setScale(0);
    plate->runAction(after(0.7f, popIn(1.5f, 0.3f, 1)));
    g2d::Sprite* line = addPicture(reveal_, "marblelight.png", centre(), 3);
    // Squashed to a twentieth of its height to make a thin streak. It is gone again by 1.3 s.
    line->setScaleY(0.05f);
    showAt(line, 1.0f);
    line->runAction(
        after(1.0f, g2d::Sequence::create(g2d::FadeOut::create(0.3f), g2d::RemoveSelf::create())));
}

void SceneFuse::addRevealTexts(const BaseCard* base) {
    const std::string grade = SceneReward::gradeName(base ? base->typeCode : 0);
    if (!grade.empty()) {
        // Two badges lie on top of each other and pop in together. The "_w" one is added last and
        // so covers the plain one, then fades between 1.1 and 1.4 s to uncover it.
        for (const std::string& frame : {grade + ".png", grade + "_w.png"}) {
            g2d::Sprite* badge = vu::addSprite(reveal_, cardbook::picture(frame), top() + g2d::Vec2(0, -40),
                                               4, vu::kAlignCenter);
            badge->setName("badge");
            badge->setScale(0);
            badge->runAction(after(0.9f, popIn(1.3f, 0.2f, 1)));
            if (frame != grade + ".png")
                badge->runAction(after(
                    1.1f, g2d::Sequence::create(g2d::FadeOut::create(0.3f), g2d::RemoveSelf::create())));
        }
    }
    if (!base) return;
    vu::addLabel(reveal_, base->name, nullptr, 14, vu::kWhite, top() + g2d::Vec2(0, -75), 4, vu::kAlignCenter)
        ->setName("revealName");
    if (base->cProba == 4)
        vu::addLabel(reveal_, vu::text("INVOLVE", "READY_FOR_RARE"), nullptr, 12, vu::kYellow,
                     top() + g2d::Vec2(0, -95), 4, vu::kAlignCenter)
            ->setName("readyForRare");
}

void SceneFuse::addRevealFigure(int cardId) {
    g2d::Node* holder = g2d::Node::create();
    holder->setName("figure");
    holder->setPosition(centre() + g2d::Vec2(-101, -207));
    reveal_->addChild(holder, 5);
    // A sheet that is not loaded leaves the holder empty: the reveal goes on without the figure.
    figure_ = SheetPictures::frame(holder, kFigureSheet, cardId, g2d::Point(0, 0));
    // A breathing motion: the height swings between 97.5 and 102.5 percent, one second each way.
    // It can run beside the slide below because one changes the scale and the other the position.
    holder->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::ScaleTo::create(1, 1, 0.975f), g2d::ScaleTo::create(1, 1, 1.025f))));
    const g2d::Point rest = holder->getPosition();
    // The resting place is read before this shift; the figure then slides 100 to the right and is
    // back there at 1.3 s.
    holder->setPosition(rest - g2d::Vec2(100, 0));
    showAt(holder, 1.1f);
    holder->runAction(after(1.1f, g2d::MoveTo::create(0.2f, rest)));
}

// Attack has the first panel to itself, HP and force share the second. Places are offsets from the
// screen's centre, and each panel's time is when its slide begins.
void SceneFuse::addRevealPanels(int atk, int hp, int force) {
    struct Panel {
        g2d::Vec2 place;
        float at;
    };
    const Panel panels[] = {{{85, -160}, 1.1f}, {{60, -192}, 1.3f}};
    for (int i = 0; i < 2; ++i) {
        const g2d::Point rest = centre() + panels[i].place;
        g2d::Sprite* panel = addPicture(reveal_, "effectimg_2.png", rest, 5);
        panel->setName(i == 0 ? "panel1" : "panel2");
        const float middle = panel->getContentSize().height / 2;
        auto put = [panel](g2d::Node* node, float x) {
            node->setAnchorPoint(g2d::Vec2(0.5f, 0.5f));
            node->setPosition(g2d::Point(x, panel->getContentSize().height / 2));
            panel->addChild(node);
        };
        if (i == 0) {
            vu::addSpriteFrame(panel, "att.png", g2d::Point(30, middle), 0,
                               vu::kAlignLeft | vu::kAlignMiddle);
            put(digits(atk, "atk"), 110);
        } else {
            vu::addSpriteFrame(panel, "hp.png", g2d::Point(30, middle), 0, vu::kAlignLeft | vu::kAlignMiddle);
            put(digits(hp, "hp"), 100);
            vu::addSpriteFrame(panel, "for.png", g2d::Point(140, middle), 0,
                               vu::kAlignLeft | vu::kAlignMiddle);
            put(digits(force, "force"), 210);
        }
        // Starts 320 to the right of its resting place, a full design width, so it comes in from
        // outside the screen.
        panel->setPosition(rest + g2d::Vec2(320, 0));
        panel->runAction(after(panels[i].at, g2d::MoveTo::create(0.2f, rest)));
    }
}

// Trades the blocker for a button of the same size that closes the reveal. This runs from a timer
// on reveal_, so removing the blocker does not cut it short, and the pointer is cleared because
// the node may be freed.
void SceneFuse::addSkipButton() {
    if (blocking_) blocking_->removeFromParent();
    blocking_ = nullptr;
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    g2d::LayerColor* clear = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), window.width, window.height);
    skipButton_ =
        vu::addButton(reveal_, clear, nullptr, this, menu_selector(SceneFuse::cbFuseClose), g2d::Point(0, 0),
                      10, vu::kAlignBottom | vu::kAlignLeft, kBlockingPriority, true);
    skipButton_->setName("skip");
    // An x position: the middle of the screen's bottom edge, shared by the strip and both hints.
    const float bottom = ZR_ENGINE::ZR_Engine::WIN_CENTER.x;
    vu::addSprite(reveal_, cardbook::picture("effectimg_4.png"), g2d::Point(bottom, 0), 9,
                  vu::kAlignBottom | vu::kAlignHCenter);
    for (const char* frame : {"touchtoskip.png", "touchtoskip_ov.png"}) {
        g2d::Sprite* hint = vu::addSprite(reveal_, cardbook::picture(frame), g2d::Point(bottom, 15), 11,
                                          vu::kAlignBottom | vu::kAlignHCenter);
        hint->runAction(g2d::RepeatForever::create(
            g2d::Sequence::create(g2d::FadeOut::create(0.5f), g2d::FadeIn::create(0.5f))));
    }
}

// Clears the chosen cards before the next fusion screen is built and restarts the music that
// cbStartFuse stopped. The scene change takes the temple, circle and reveal away with the old
// screen.
void SceneFuse::cbFuseClose(g2d::Ref* /*sender*/) {
    clearAllCardKey();
    ZR_ENGINE::ZR_Sound::GetInstance()->playBGM("ui_bgm.mp3", true);
    ZR_ENGINE::ZR_Engine::changeScene(SceneFuse::scene());
}

}  // namespace KRV
