// The temple animation of an enhancement and its result: the turning card and the materials flying
// in, the card rebuilt from the reply at the sixth face switch, the level counted up and the attack
// and HP before and after.
#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sound.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "frame/GameData.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/FadeIn.h"
#include "platform/engine/actions/FadeOut.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/actions/MoveBy.h"
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/RotateBy.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/Spawn.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/cards/GrowthStage.h"
#include "scenes/cards/SceneEnhance.h"
#include "scenes/entry/SceneTuto.h"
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
constexpr int kOverlayDepth = 42;
// One turn is four of these, with face switches at 0.4 s and 1.2 s. The sixth switch, which
// rebuilds the card, therefore comes at 4.4 s.
constexpr float kQuarterTurn = 0.4f;
constexpr float kCardScale = 0.75f;
constexpr int kMediumView = 3;
constexpr int kSmallView = 4;
// Alpha of the black overlay, about half of 255.
constexpr unsigned char kShade = 127;
// Above the touch-to-skip line.
constexpr float kStatBarY = 50;

// Digits of a character-map picture whose first character is "0".
g2d::LabelAtlas* addCharDigits(g2d::Node* parent, const char* map, float width, float height, int value,
                               const g2d::Point& at) {
    // The atlas finds a picture by the character's distance from '0', so the value must not be
    // negative: '-' comes before '0'.
    g2d::LabelAtlas* digits = g2d::LabelAtlas::create(std::to_string(value), map, width, height, '0');
    // Callers test for null and go on without the digits.
    if (!digits) return nullptr;
    vu::setAnchorAlignment(digits, kMiddleLeft, at);
    parent->addChild(digits, 3);
    return digits;
}

// Share of the gauge to fill, from 0 to 1: 30 of 120 gives 0.25. A need of zero counts as full
// here, while the main row's gauge shows it as empty.
float ratio(int exp, int needed) {
    return needed > 0 ? std::clamp(static_cast<float>(exp) / static_cast<float>(needed), 0.0f, 1.0f) : 1.0f;
}

}  // namespace

// --- start ----------------------------------------------------------------------------------------------

void SceneEnhance::cbShowStartEnhance() {
    // Leaves before busy_ is set, so the screen still answers taps if there is nothing to show.
    if (!getIsEnableEnhance() || !main_) return;
    // From here on the card slots, the help button and the start button ignore taps.
    busy_ = true;
    ZR_ENGINE::ZR_Sound::GetInstance()->stopBGM();
    ZR_ENGINE::ZR_Sound::GetInstance()->playEffect("enh_start.mp3", false);
    hideTabMenu();
    GrowthStage::loadSheets();
    // Copied by value, because cbFlipCard later points main_ at the enhanced card and the result
    // needs the old figures to count up from.
    before_ = {main_->level, main_->exp, main_->neededExp, main_->totalATK, main_->totalHP};
    // The backdrop comes first: it creates overlay_, to which the turning card and the flying
    // materials are added.
    addTempleBackdrop();
    addTurningCard();
    flyMaterialsIn();
}

void SceneEnhance::addTempleBackdrop() {
    GrowthStage::addTemple(this, kStageDepth);
    magic_ = GrowthStage::addMagicCircle(this, centre(), kStageDepth + 1);
    overlay_ = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), ZR_ENGINE::ZR_Engine::WIN_SIZE.width,
                                       ZR_ENGINE::ZR_Engine::WIN_SIZE.height);
    addChild(overlay_, kOverlayDepth);
    // The overlay starts fully clear and darkens to its shade in 0.4 s.
    overlay_->runAction(g2d::FadeTo::create(0.4f, kShade));
    GrowthStage::addSwallowLayer(overlay_, 100);
}

void SceneEnhance::rotateMagic() {
    // Turns once every 2 s. Each repeat adds a whole 360 degrees, so the turns join without a
    // jump.
    if (magic_) magic_->runAction(g2d::RepeatForever::create(g2d::RotateBy::create(2.0f, 360)));
}

// A full turn in 1.6 s, drawn as the picture narrowing and widening: a quarter, a face switch, a
// half, a face switch, a quarter.
void SceneEnhance::addTurningCard() {
    // Front, back and light are children of this one node, so scaling its x narrows them together.
    // The faces are switched when the width is 0 and the change can't be seen.
    cardLayer_ = g2d::Node::create();
    cardLayer_->setPosition(centre());
    cardLayer_->setScale(kCardScale);
    overlay_->addChild(cardLayer_, 2);
    cardBack_ = vu::addSpriteFrame(cardLayer_, "card_back.png", g2d::Point(0, 0), 0, kCentre);
    cardBack_->setVisible(false);
    cardFace_ = main_->createCardView(kMediumView);
    // An empty node stands in when there is no view, so cbFlipCard can show and hide the face
    // without a null test.
    if (!cardFace_) cardFace_ = g2d::Node::create();
    cardLayer_->addChild(cardFace_, 1);
    cardLight_ = vu::addSpriteFrame(cardLayer_, "card_light.png", g2d::Point(0, 0), 2, kCentre);
    cardLight_->setOpacity(0);
    // The light is fully in at 2.7 s, well before the sixth face switch at 4.4 s.
    cardLight_->runAction(g2d::Sequence::create(g2d::DelayTime::create(2.5f), g2d::FadeIn::create(0.2f)));
    flipCount_ = 0;
    auto flip = [this] { cbFlipCard(); };
    cardLayer_->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::ScaleTo::create(kQuarterTurn, 0, kCardScale), g2d::CallFunc::create(flip),
                              g2d::ScaleTo::create(kQuarterTurn, kCardScale, kCardScale),
                              g2d::ScaleTo::create(kQuarterTurn, 0, kCardScale), g2d::CallFunc::create(flip),
                              g2d::ScaleTo::create(kQuarterTurn, kCardScale, kCardScale))));
}

// Materials come in pairs, even ones from the left and odd ones from the right, each pair 100
// lower and each card 0.1 s later. Card 0 rests at (40, 390), card 1 at (280, 390) and card 7 at
// (280, 90) after a delay of 0.7 s.
void SceneEnhance::flyMaterialsIn() {
    for (std::size_t i = 0; i < keptIds_.size(); ++i) {
        const bool left = i % 2 == 0;
        const float y = 390 - static_cast<float>(i / 2) * 100;
        const float delay = 0.1f * static_cast<float>(i);
        const g2d::Point rest(left ? 40 : 280, y);
        // Built from the id, since the material's card object is gone by now.
        g2d::Node* picture = Card::createCardView(keptIds_[i], kSmallView);
        if (!picture) picture = g2d::Node::create();
        picture->setPosition(g2d::Point(left ? -40 : 360, y));
        overlay_->addChild(picture, 3);
        // The card flies in for 0.5 s and shrinks for 0.5 s, so it vanishes at 1.0 s plus its
        // delay, just when its star begins to grow.
        picture->runAction(g2d::Sequence::create(
            g2d::DelayTime::create(delay),
            g2d::Spawn::create(g2d::MoveTo::create(0.5f, rest), g2d::RotateBy::create(0.5f, 360)),
            g2d::ScaleTo::create(0.5f, 0)));
        g2d::Sprite* star = vu::addSpriteFrame(overlay_, "enhance_star.png", rest, 4, kCentre);
        star->setScale(0);
        // Runs as a separate action, so the star keeps spinning while the sequence below scales
        // and moves it.
        star->runAction(g2d::RepeatForever::create(g2d::RotateBy::create(0.4f, 360)));
        // Takes 2.5 s plus the delay. The eighth star is gone at 3.2 s, before the card is rebuilt
        // at 4.4 s.
        star->runAction(g2d::Sequence::create(
            g2d::DelayTime::create(1.0f + delay), g2d::ScaleTo::create(0.5f, 0.5f),
            g2d::ScaleTo::create(0.2f, 0.25f), g2d::ScaleTo::create(0.2f, 1),
            g2d::MoveTo::create(0.4f, g2d::Point(160, 240)), g2d::ScaleTo::create(0.2f, 0)));
    }
}

void SceneEnhance::cbFlipCard() {
    ++flipCount_;
    if (flipCount_ < kRebuildFlip) {
        // Odd counts show the back and even ones the face: back at 1, 3 and 5, face at 2 and 4.
        // The sixth goes on to the rebuild.
        const bool faceUp = flipCount_ % 2 == 0;
        cardFace_->setVisible(faceUp);
        cardBack_->setVisible(!faceUp);
        return;
    }
    // The turning goes on until the delayed step below stops it. Further switches are ignored, so
    // the result is built once.
    if (flipCount_ > kRebuildFlip) return;
    // The reply's card list replaces the one the screen built from: the main card is looked up again
    // by its key, never through the object the rebuild frees.
    UserInfo::instance()->sortCardList(0);
    // Null if the key finds no card; the result code below then works with the old values.
    main_ = GameData::getInstance()->getCard(mainCardKey);
    cardFace_->setVisible(false);
    cardBack_->setVisible(false);
    // Stops the earlier fade-in so that it can't work against the fade-out.
    cardLight_->stopAllActions();
    cardLight_->runAction(g2d::FadeOut::create(0.4f));
    // Waits 0.5 s, a little longer than the light's 0.4 s fade. Removing the card layer takes its
    // face, back and light with it, so those pointers must not be used afterwards.
    GrowthStage::after(this, 0.5f, [this] {
        cbEnhanceSuccess();
        if (cardLayer_) {
            cardLayer_->stopAllActions();
            cardLayer_->removeFromParent();
            cardLayer_ = nullptr;
        }
    });
}

// --- the result -----------------------------------------------------------------------------------------

void SceneEnhance::cbEnhanceSuccess() {
    if (magic_) magic_->runAction(g2d::FadeOut::create(0.2f));
    // Must exist before startLevelCount, which adds the level and gauge to it. cbEnhanceClose also
    // takes it as the sign that the result is up.
    result_ = g2d::Node::create();
    result_->setName("enhanceResult");
    overlay_->addChild(result_, 5);
    const int cardId = main_ ? main_->id : 0;
    GrowthStage::addRevealedCard(result_, cardId, main_ ? main_->name : "");
    vu::addSpriteFrame(result_, "success.png", ZR_ENGINE::ZR_Engine::WIN_TOP + g2d::Vec2(0, -40), 6, kCentre);
    GrowthStage::addTouchToSkip(result_);
    startLevelCount();
    GrowthStage::addCloseButton(overlay_, this, menu_selector(SceneEnhance::cbEnhanceClose), 200);
}

// Starts from the old level and gauge. With the level unchanged, one gauge move leads straight to
// the stat bar; otherwise the gauge fills up and cbUpExp takes over. Without a card the gauge runs
// down to 0.
void SceneEnhance::startLevelCount() {
    const g2d::Point gaugeAt(60, 115);
    vu::addSpriteFrame(result_, "lv.png", g2d::Point(60, 145), 6, kMiddleLeft);
    shownLevel_ = before_.level;
    levelNumber_ = addCharDigits(result_, "bignum.png", 23, 31, shownLevel_, g2d::Point(100, 145));
    if (levelNumber_) levelNumber_->setName("resultLevel");
    g2d::Sprite* gaugeBack = vu::addSpriteFrame(result_, "gauge_enhance_bg.png", gaugeAt, 6, kMiddleLeft);
    resultGauge_ = vu::addSpriteFrame(gaugeBack, "gauge_enhance.png",
                                      g2d::Point(0, gaugeBack->getContentSize().height / 2), 1, kMiddleLeft);
    resultGauge_->setScaleX(ratio(before_.exp, before_.neededExp));
    if (!main_ || main_->level == before_.level) {
        moveGaugeTo(main_ ? ratio(main_->exp, main_->neededExp) : 0, true);
        return;
    }
    moveGaugeTo(1, false);
}

// The gauge moves; a full gauge below the new level steps the level on, else the bar follows.
void SceneEnhance::moveGaugeTo(float to, bool thenBar) {
    // The next step waits for the end of the 0.4 s move, so gauge moves do not overlap. Going from
    // level 3 to 5 below the last level takes three moves, 1.2 s in all.
    resultGauge_->runAction(
        g2d::Sequence::create(g2d::ScaleTo::create(0.4f, to, 1), g2d::CallFunc::create([this, thenBar] {
                                  if (thenBar)
                                      addStatBar();
                                  else
                                      cbUpExp();
                              })));
}

// Called each time the gauge has filled. From level 3 to 5 it runs twice: the first call shows 4
// and fills the gauge again, the second shows 5 and moves the gauge to the card's present share,
// after which the stat bar follows.
void SceneEnhance::cbUpExp() {
    if (!main_) return;
    showLevel(shownLevel_ + 1);
    // Tested before the card's own level, so at the last level the gauge stays full instead of
    // starting again from empty.
    if (shownLevel_ >= main_->maxLevel) {
        resultGauge_->setScaleX(1);
        maxLevelLabel_ = vu::addLabel(result_, text("ENHANCE", "MAX_LEVEL"), nullptr, 14, vu::kRed,
                                      g2d::Point(180, 92), 7, kCentre);
        addStatBar();
        return;
    }
    // The new level starts from an empty gauge.
    resultGauge_->setScaleX(0);
    addLevelUpLabel();
    if (shownLevel_ >= main_->level) {
        moveGaugeTo(ratio(main_->exp, main_->neededExp), true);
        return;
    }
    moveGaugeTo(1, false);
}

void SceneEnhance::showLevel(int level) {
    // Stored even when there are no digits to show, because cbUpExp counts by it.
    shownLevel_ = level;
    if (levelNumber_) levelNumber_->setString(std::to_string(level));
}

void SceneEnhance::addLevelUpLabel() {
    // Made at the first level gained and reused for later ones. Its pulse takes 0.4 s, as long as
    // one gauge move, so it is over by about the next level.
    if (!levelUpLabel_)
        levelUpLabel_ = vu::addLabel(result_, text("ENHANCE", "LEVEL_UP"), nullptr, 14, vu::kYellow,
                                     g2d::Point(245, 92), 7, kCentre);
    levelUpLabel_->runAction(
        g2d::Sequence::create(g2d::ScaleTo::create(0.2f, 1.5f), g2d::ScaleTo::create(0.2f, 1)));
}

// The rebuilt card's totals: its record's stats and carried-over stats plus the worn items (halved
// for another class), as the card object computes them.
int SceneEnhance::newAtk() const {
    // Without a card the old value is repeated, so before and after look the same.
    return main_ ? main_->totalATK : before_.atk;
}

int SceneEnhance::newHp() const {
    return main_ ? main_->totalHP : before_.hp;
}

void SceneEnhance::addStatBar() {
    // A second call does nothing, so there is one bar to a result.
    if (statBar_) return;
    auto* bar = g2d::LayerColor::create(g2d::Color4B(255, 255, 255, 76), 320, 30);
    // Starts just past the right edge of a 320 wide screen and slides in to 0 at the end of this
    // method.
    bar->setPosition(g2d::Point(320, kStatBarY));
    bar->setName("statBar");
    result_->addChild(bar, 8);
    statBar_ = bar;
    struct Part {
        const char* picture;
        const char* digits;
        int value;
        const char* name;
    };
    // Old and new values alternate, attack first and then HP. The names let each number be found
    // among the bar's children.
    const Part parts[] = {{"att.png", "mediumnum_w.png", before_.atk, "atkBefore"},
                          {"right.png", "mediumnum.png", newAtk(), "atkAfter"},
                          {"hp.png", "mediumnum_w.png", before_.hp, "hpBefore"},
                          {"right.png", "mediumnum.png", newHp(), "hpAfter"}};
    // Each part follows the one before it.
    float x = 6;
    for (const Part& part : parts) {
        g2d::Sprite* picture = vu::addSpriteFrame(bar, part.picture, g2d::Point(x, 15), 1, kMiddleLeft);
        // Shrinks pictures higher than 24 and never enlarges one: a height of 48 gives 0.5, a
        // height of 12 stays at 1. The inner max keeps a height of 0 from being a divisor.
        picture->setScale(std::min(1.0f, 24 / std::max(1.0f, picture->getContentSize().height)));
        // Uses the scaled width: a picture 40 wide at scale 0.5 moves x on by 20 + 3 = 23. Digits
        // that could not be made take no room.
        x += picture->getContentSize().width * picture->getScale() + 3;
        if (g2d::LabelAtlas* digits =
                addCharDigits(bar, part.digits, 11, 14, part.value, g2d::Point(x, 15))) {
            digits->setName(part.name);
            x += digits->getContentSize().width + 8;
        }
    }
    bar->runAction(g2d::MoveTo::create(0.2f, g2d::Point(0, kStatBarY)));
}

void SceneEnhance::cbEnhanceClose(g2d::Ref* /*sender*/) {
    // Nothing to close until the result has been built.
    if (!result_) return;
    // The used materials are dropped from the choice. mainCardKey stays and is left to the next
    // onEnter, which clears it unless saveSelectedCards is set.
    subCardKey.fill("");
    ZR_ENGINE::ZR_Sound::GetInstance()->playBGM("ui_bgm.mp3", true);
    // While a tutorial stage is saved the player goes on to the tutorial scene. After the
    // tutorial's enhancement the stage is 5, so it takes this path.
    if (SceneTuto::saveIndexTutorial != 0) {
        ZR_ENGINE::ZR_Engine::changeScene(SceneTuto::scene());
        return;
    }
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

}  // namespace KRV
