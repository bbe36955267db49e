// The reveals of one granted thing with a picture of its own: a card, an equipment item, an emblem
// and a gold amount.
#include <algorithm>

#include "Engine/ZR_Frame.h"
#include "data/BaseCard.h"
#include "data/Card.h"
#include "data/Item.h"
#include "data/model/Collection.h"
#include "frame/SheetPictures.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/battle/SceneRewardActions.h"
#include "ui/Localization.h"
#include "ui/StrokeLabel.h"
#include "ui/VuColours.h"
#include "ui/VuFormat.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

using namespace rewardparts;

namespace {

// Shows the front entry of the card, item, emblem or gold queue, with the layout that kind needs.
// The four show methods share one course: leave if the queue is empty, clear the screen, copy the
// front entry, fill a Look, call addFrame(), then add the plates or bar with the details. When
// animated, they set the running state first, and the last part to slide in ends the step. When
// not animated, the step is closed before anything is drawn and the parts are placed at rest.
constexpr int kLargeCardView = 2;
constexpr int kFigureSheet = 1;
constexpr float kLift = 20;
constexpr float kInfoAt = 1.1f;
constexpr std::uint8_t kBarOpacity = 76;
constexpr float kBarSlide = 320;

struct Named {
    const char* key;
    g2d::Color3B colour;
};

// Entry id - 1 belongs to emblem id: 1 to 6 are the premium ones and 7 to 12 the normal ones, with
// the colours in the same order. Id 9 reads entry 8, EMBLEM_ORANGE.
const Named kEmblems[] = {{"PREMIUM_EMBLEM_SKY", {135, 206, 235}},  {"PREMIUM_EMBLEM_RED", {255, 0, 0}},
                          {"PREMIUM_EMBLEM_ORANGE", {255, 165, 0}}, {"PREMIUM_EMBLEM_GREEN", {154, 205, 50}},
                          {"PREMIUM_EMBLEM_BLUE", {100, 149, 237}}, {"PREMIUM_EMBLEM_VIOLET", {153, 50, 204}},
                          {"EMBLEM_SKY", {135, 206, 235}},          {"EMBLEM_RED", {255, 0, 0}},
                          {"EMBLEM_ORANGE", {255, 165, 0}},         {"EMBLEM_GREEN", {154, 205, 50}},
                          {"EMBLEM_BLUE", {100, 149, 237}},         {"EMBLEM_VIOLET", {153, 50, 204}}};
constexpr int kFirstEmblem = 1;
constexpr int kFirstNormalEmblem = 7;
constexpr int kLastEmblem = 12;

// Indexed by the item's class. Entry 0 also serves classes outside 1 to 4.
const Named kClasses[] = {{"CLASSCOMMON", {169, 169, 169}},
                          {"CLASSWARRIOR", {255, 0, 0}},
                          {"CLASSMAGICIAN", {0, 0, 255}},
                          {"CLASSARCHER", {0, 255, 0}},
                          {"CLASSTHIEF", {255, 255, 0}}};

g2d::Sprite* pictureFrame(const std::string& name) {
    g2d::Sprite* sprite = g2d::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : g2d::Sprite::create();
}

// The number in the medium digit picture; plain text when the picture is missing.
g2d::Node* digits(int value) {
    // Negative values become 0, because the digit picture is mapped from the character 0 upwards
    // and has no place for a minus sign.
    const std::string shown = std::to_string(std::max(value, 0));
    if (g2d::LabelAtlas* atlas = g2d::LabelAtlas::create(shown, "mediumnum.png", 11, 14, '0')) return atlas;
    return g2d::LabelTTF::create(shown, font(), 14);
}

// Passes null through, so it can be nested in a call to addAt(), which skips a null child.
g2d::Node* named(g2d::Node* node, const char* name) {
    if (node) node->setName(name);
    return node;
}

void addAt(g2d::Node* parent, g2d::Node* child, const g2d::Point& at, const g2d::Vec2& anchor) {
    if (!child) return;
    child->setAnchorPoint(anchor);
    child->setPosition(at);
    parent->addChild(child);
}

// Any id the table lacks is named as the last one.
const Named& emblemLook(int id) {
    return kEmblems[id >= kFirstEmblem && id <= kLastEmblem ? id - kFirstEmblem : kLastEmblem - kFirstEmblem];
}

}  // namespace

// The result is the stem of the banner file names: type 5 gives rare, so showCard() asks for
// rare.png and rare_w.png. Types outside 1 to 10 give an empty string, and the card is then shown
// without a banner.
std::string SceneReward::gradeName(int cardType) {
    static constexpr const char* kGrades[] = {"normal",    "highnormal", "rare",      "superrare",
                                              "rare",      "superrare",  "ultrarare", "superrare",
                                              "superrare", "ultrarare"};
    if (cardType < 1 || cardType > 10) return "";
    return kGrades[cardType - 1];
}

// The sparkle becomes a sibling of the picture, so the picture must already have a parent;
// showCard() therefore calls this after addFrame(). As a sibling it is not affected by the
// picture's scaling.
void SceneReward::cardEffect(g2d::Node* picture) {
    if (!picture || !picture->getParent()) return;
    g2d::Sprite* sparkle = vu::addSpriteFrame(picture->getParent(), "cardeffect0.png", picture->getPosition(),
                                              0, vu::kAlignCenter);
    if (!sparkle) return;
    sparkle->setScale(2.7f);
    sparkle->setVisible(false);
    g2d::Animate* play = GameData::makeAnimation("cardeffect%d.png", 0, 8, 0.03f);
    if (!play) return;
    // Hidden except while the animation plays. The waits of 4.5 s at the end and 0.5 s at the
    // start leave 5 s between two sparkles.
    sparkle->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::DelayTime::create(0.5f), g2d::Show::create(), play, g2d::Hide::create(),
                              g2d::DelayTime::create(4.5f))));
}

void SceneReward::showCard(bool animated) {
    if (cardModels.empty()) return;
    clearScreen();
    if (animated) m_state = kStateCard;
    // A copy, not a reference: setStateDone() comes next, and the rest of the method must not
    // depend on the queue's front staying in place.
    const CardModel card = cardModels.front();
    if (!animated) setStateDone();
    const BaseCard* base = GameData::getInstance()->getBaseCard(card.cardId);
    const int type = base ? base->typeCode : 0;
    // A card without base data or with a type outside 1 to 10 still gets its reveal, but with an
    // empty picture and no figure. Its attack, hp and force are shown because they come from the
    // card entry itself.
    const bool known = base && type >= 1 && type <= 10;
    Look look;
    look.glow = "skilleffectui_1.png";
    look.glowPeak = 2.8f;
    look.glowRest = 1.4f;
    look.ring = false;
    look.picture = known ? Card::createCardView(card.cardId, kLargeCardView) : nullptr;
    if (!look.picture) look.picture = g2d::Sprite::create();
    look.pictureFrom = 1.34f;
    look.pictureTo = 0.67f;
    look.fireworksY = 100;
    if (const std::string grade = gradeName(type); !grade.empty()) {
        look.banner = grade + ".png";
        look.bannerFlash = grade + "_w.png";
    }
    look.name = base ? base->name : "";
    if (cardIsNew_) {
        const g2d::Size size = look.picture->getContentSize();
        // Attached to the picture rather than the scene, so the badge appears, scales and
        // disappears with the card. Its place is the picture's top left corner.
        vu::addSpriteFrame(look.picture, "newimg.png", g2d::Point(0, size.height), 0,
                           vu::kAlignTop | vu::kAlignLeft)
            ->setName("newimg");
    }
    addFrame(look, animated);
    cardEffect(look.picture);
    addCardPlates(card, animated);
    if (known && !Card::isOnlySourceCard(base->values())) addCardFigure(card.cardId, animated);
}

void SceneReward::addCardPlates(const CardModel& card, bool animated) {
    struct Plate {
        g2d::Vec2 place;
        float at;
        float slide;
    };
    // Both plates start 320 to the right of the centre, since 85 + 235 and 60 + 260 are equal. A
    // plate moved to another place needs its slide adjusted to keep that.
    const Plate plates[] = {{{85, -160}, 1.1f, 235}, {{60, -192}, 1.3f, 260}};
    for (int i = 0; i < 2; ++i) {
        g2d::Sprite* plate =
            vu::addSpriteFrame(this, "effectimg_2.png", centre() + plates[i].place, 0, vu::kAlignCenter);
        plate->setName(i == 0 ? "plate1" : "plate2");
        const float middle = plate->getContentSize().height / 2;
        const g2d::Vec2 centred(0.5f, 0.5f);
        if (i == 0) {
            vu::addSpriteFrame(plate, "att.png", g2d::Point(30, middle), 0,
                               vu::kAlignLeft | vu::kAlignMiddle);
            addAt(plate, named(digits(card.atk), "atk"), g2d::Point(110, middle), centred);
        } else {
            vu::addSpriteFrame(plate, "hp.png", g2d::Point(30, middle), 0, vu::kAlignLeft | vu::kAlignMiddle);
            addAt(plate, named(digits(card.hp), "hp"), g2d::Point(100, middle), centred);
            vu::addSpriteFrame(plate, "for.png", g2d::Point(140, middle), 0,
                               vu::kAlignLeft | vu::kAlignMiddle);
            addAt(plate, named(digits(card.force), "force"), g2d::Point(210, middle), centred);
        }
        // Only the second plate ends the reveal. It leaves at 1.3 s and bounces for 0.2 s, so it
        // settles at 1.5 s, after the first plate at 1.3 s.
        if (animated) slideIn(plate, plates[i].at, plates[i].slide, true, i == 1, false);
    }
}

// The holder carries both the motion and the breathing, so they work whether or not a figure was
// put inside. The breathing stretches only the height, between 0.975 and 1.025, and can run beside
// the moves because they change the position.
void SceneReward::addCardFigure(int cardId, bool animated) {
    g2d::Node* holder = g2d::Node::create();
    holder->setName("figure");
    holder->setPosition(centre() + g2d::Vec2(-101, -207));
    addChild(holder);
    // A sheet that is not loaded leaves the holder empty: the reveal goes on without the figure.
    figure_ = SheetPictures::frame(holder, kFigureSheet, cardId, g2d::Point(0, 0));
    holder->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::ScaleTo::create(1, 1, 0.975f), g2d::ScaleTo::create(1, 1, 1.025f))));
    if (!animated) return;
    const g2d::Point rest = holder->getPosition();
    // Enters from the left, against the plates: -100 + 110 - 10 = 0 returns it to its place, at
    // 1.3 s.
    holder->setPosition(rest - g2d::Vec2(100, 0));
    showAt(holder, kInfoAt);
    holder->runAction(after(kInfoAt, g2d::Sequence::create(g2d::MoveBy::create(0.1f, g2d::Vec2(110, 0)),
                                                           g2d::MoveBy::create(0.1f, g2d::Vec2(-10, 0)))));
}

void SceneReward::showItem(bool animated) {
    if (itemIDs.empty()) return;
    clearScreen();
    if (animated) m_state = kStateItem;
    // Read before dialogNewItem(), so the reveal keeps this id whatever that call does to the
    // queue.
    const int itemId = itemIDs.front();
    if (!animated) dialogNewItem();
    // Created with new, so this method holds a reference and has to release it. The name, stats
    // and class are read from the item further down, which is why the release comes last.
    auto* item = new Item(itemId);
    Look look;
    look.picture = item->createItemView();
    if (!look.picture) look.picture = g2d::Sprite::create();
    look.banner = "weapon.png";
    look.bannerFlash = "weapon_w.png";
    look.name = item->name;
    if (!animated) {
        look.lift = kLift;
        look.useInfo = vu::text("REWARD", "ITEM_USE_INFO");
    }
    addFrame(look, animated);
    const g2d::Size size(320, 80);
    g2d::LayerColor* bar =
        vu::addLayerColor(this, g2d::Color4B(255, 255, 255, kBarOpacity), size,
                          g2d::Point(0, animated ? 70 : 60), 0, vu::kAlignBottom | vu::kAlignLeft);
    bar->setName("strip");
    const float mid = size.height / 2;
    const float half = size.width / 2;
    // One stat is shown, and attack wins: an item with both attack and hp shows its attack, one
    // with no attack shows its hp, even if that is 0.
    const bool attack = item->atk != 0;
    vu::addSpriteFrame(bar, attack ? "att.png" : "hp.png", g2d::Point(half - 5, mid + 23), 0,
                       vu::kAlignRight | vu::kAlignMiddle);
    vu::addSpriteFrame(bar, "plus.png", g2d::Point(half + 10, mid + 23), 0, vu::kAlignCenter);
    addAt(bar, named(digits(attack ? item->atk : item->hp), "stat"), g2d::Point(half + 15, mid + 23),
          g2d::Vec2(0, 0.5f));
    const Named& itemClass = kClasses[item->itemClass >= 1 && item->itemClass <= 4 ? item->itemClass : 0];
    vu::addLabelWithStroke(bar, vu::text("REWARD", itemClass.key), font(), 17, itemClass.colour, vu::kBlack,
                           g2d::Point(half, mid), 0, vu::kAlignCenter);
    if (g2d::LabelTTF* warning = vu::addLabel(bar, vu::text("REWARD", "WARNINGCLASS"), font(), 12, vu::kWhite,
                                              g2d::Point(half, mid - 23), 0, vu::kAlignCenter)) {
        const float width = warning->getContentSize().width;
        // Shrinks a long translation to fit the 320 wide bar with 10 free on either side: a text
        // 400 wide is scaled by 0.75. Shorter texts keep their size.
        if (width > 300) warning->setScale(300 / width);
    }
    item->release();
    // The bar arrives at about 1.2 s and ends the step with the notice flag set, unlike the card,
    // emblem and gold reveals.
    if (animated) slideIn(bar, kInfoAt, kBarSlide, false, true, true);
}

void SceneReward::showEmblem(bool animated) {
    if (medalIDs.empty()) return;
    clearScreen();
    if (animated) m_state = kStateEmblem;
    const int id = medalIDs.front();
    if (!animated) setStateDone();
    Look look;
    // Ids outside 1 to 12 have no emblem picture.
    const bool known = id >= kFirstEmblem && id <= kLastEmblem;
    // The picture numbers start at 0 in both series: id 3 gives platinum_emblem_2.png and id 9
    // gives normal_emblem_2.png.
    look.picture = known ? pictureFrame(id < kFirstNormalEmblem ? vu::format("platinum_emblem_%d.png", id - 1)
                                                                : vu::format("normal_emblem_%d.png", id - 7))
                         : g2d::Sprite::create();
    look.banner = "emblem.png";
    look.bannerFlash = "emblem_w.png";
    look.name = vu::text("REWARD", "GETEMBLEM");
    if (!animated) {
        look.lift = kLift;
        look.useInfo = vu::text("MEDAL", "EMBLEM_USE_INFO");
    }
    addFrame(look, animated);
    g2d::LayerColor* bar =
        vu::addLayerColor(this, g2d::Color4B(255, 255, 255, kBarOpacity), g2d::Size(320, 60),
                          g2d::Point(0, 50), 0, vu::kAlignBottom | vu::kAlignLeft);
    bar->setName("strip");
    // The name comes from a lookup that accepts any id, so an unknown emblem still has a text on
    // the bar: id 40 has an empty picture and the name of emblem 12.
    const Named& look2 = emblemLook(id);
    const g2d::Point at(140, 30);
    vu::StrokeLabel* name = vu::addLabelWithStroke(bar, vu::text("MEDAL", look2.key), font(), 18,
                                                   look2.colour, vu::kBlack, at, 0, vu::kAlignCenter);
    if (name) name->setName("emblemName");
    const float halfWidth = name ? name->getContentSize().width / 2 : 0;
    // Placed from the measured name, so it follows translations of any length: a name 80 wide ends
    // at x 180 and this picture starts at 190.
    vu::addSpriteFrame(bar, "acquisition.png", at + g2d::Vec2(halfWidth + 10, 0), 0,
                       vu::kAlignLeft | vu::kAlignMiddle);
    if (animated) slideIn(bar, kInfoAt, kBarSlide, false, true, false);
}

void SceneReward::showGold(bool animated) {
    if (goldValues.empty()) return;
    clearScreen();
    if (animated) m_state = kStateGold;
    const int amount = goldValues.front();
    if (!animated) setStateDone();
    Look look;
    look.picture = pictureFrame("moneybag.png");
    look.banner = "gold.png";
    look.bannerFlash = "gold_w.png";
    look.name = vu::text("REWARD", "GETGOLD");
    addFrame(look, animated);
    g2d::LayerColor* bar =
        vu::addLayerColor(this, g2d::Color4B(255, 255, 255, kBarOpacity), g2d::Size(320, 60),
                          g2d::Point(0, 50), 0, vu::kAlignBottom | vu::kAlignLeft);
    bar->setName("strip");
    if (g2d::Node* number = digits(amount)) {
        number->setName("amount");
        // Anchored at its right edge, so longer amounts grow to the left and keep clear of the
        // fixed pictures at 160 and 180.
        addAt(bar, number, g2d::Point(140, 30), g2d::Vec2(1, 0.5f));
    }
    vu::addSpriteFrame(bar, "gold_k.png", g2d::Point(160, 30), 0, vu::kAlignCenter);
    vu::addSpriteFrame(bar, "acquisition.png", g2d::Point(180, 30), 0, vu::kAlignLeft | vu::kAlignMiddle);
    if (animated) slideIn(bar, kInfoAt, kBarSlide, false, true, false);
}

}  // namespace KRV
