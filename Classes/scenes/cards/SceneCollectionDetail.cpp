// The collection book's two details: one collected card, large, with previous and next through the
// collected cards; and one monster's breathing figure, closed by a touch.
#include "Engine/SpriteManager.h"
#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"
#include "Engine/ZR_Sprite.h"
#include "data/BaseCard.h"
#include "data/BaseMonster.h"
#include "data/Card.h"
#include "data/model/Collection.h"
#include "frame/GameData.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/cards/SceneCollection.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

using cardbook::picture;

constexpr int kLargeView = 2;
constexpr int kMonsterSheet = 10;
constexpr unsigned char kDimOpacity = 127;
const g2d::Color3B kTitleColour(227, 203, 131);

}  // namespace

// Builds the large card under a fresh detail_ node, reading curId and prevMode, so both must be
// set before the call. An id that has no BaseCard still gives a complete view: an empty picture,
// an empty title and the arrows.
void SceneCollection::showCard() {
    const g2d::Point middle = ZR_ENGINE::ZR_Engine::WIN_CENTER;
    detail_ = g2d::Node::create();
    detail_->setName("cardDetail");
    addChild(detail_, 1);
    const BaseCard* base = GameData::getInstance()->getBaseCard(curId);
    g2d::Node* large = base ? cardbook::cardViewForButton(curId, kLargeView) : nullptr;
    // The button is built around this node, so an empty sprite takes the place of a card view that
    // could not be made.
    if (!large) large = g2d::Sprite::create();
    // Touching the card returns to the list it was opened from. The unit list is the special case;
    // any other prevMode leads to the card list.
    g2d::SEL_MenuHandler back = prevMode == kUnitList ? menu_selector(SceneCollection::cbShowUnitList)
                                                      : menu_selector(SceneCollection::cbShowCardList);
    vu::addButton(detail_, large, nullptr, this, back, middle + g2d::Vec2(0, -5), 1, vu::kAlignCenter,
                  cardbook::kButtonPriority, false)
        ->setName("card");
    g2d::Sprite* bar =
        vu::addSprite(detail_, picture("topic_sub.png"), middle + g2d::Vec2(0, 225), 2, vu::kAlignCenter);
    std::string title = base ? base->name : "";
    // A type with no caption shows the name alone.
    if (const std::string key = typeCaptionKey(base ? base->typeCode : 0); base && !key.empty())
        title = vu::formatText("%s(%s)", {vu::FormatArg(base->name), vu::FormatArg(vu::text("CARD", key))});
    vu::addLabel(detail_, title, nullptr, 15, kTitleColour, bar->getPosition(), 3, vu::kAlignCenter)
        ->setName("title");
    // Zero from prevCollected or nextCollected means there is no card on that side, and the arrow
    // is then drawn dim. The same test guards cbPrevCard and cbNextCard.
    const std::set<int>& collected = Collection::inst().cards;
    addCardArrow(false, prevCollected(collected, curId) != 0, middle.y - 220);
    addCardArrow(true, nextCollected(collected, curId) != 0, middle.y - 220);
}

// Adds one arrow, 15 points from the left edge for previous or at x 305 for next. An inactive
// arrow is a plain half-transparent sprite with no handler, and in that case nextCard_ or
// prevCard_ is not assigned here.
void SceneCollection::addCardArrow(bool next, bool active, float y) {
    const g2d::Point at(next ? 305.0f : 15.0f, y);
    if (!active) {
        g2d::Sprite* dim = vu::addSprite(detail_, picture("page_arrow.png"), at, 2, vu::kAlignCenter);
        dim->setFlipX(next);
        dim->setOpacity(kDimOpacity);
        dim->setName(next ? "nextDim" : "prevDim");
        return;
    }
    g2d::Sprite* normal = picture("page_arrow.png");
    g2d::Sprite* pressed = picture("page_arrow_down.png");
    // One picture serves both directions by mirroring. Both states need the flip, or the next
    // arrow would turn round while pressed.
    normal->setFlipX(next);
    pressed->setFlipX(next);
    vu::Button* arrow = vu::addButton(
        detail_, normal, pressed, this,
        next ? menu_selector(SceneCollection::cbNextCard) : menu_selector(SceneCollection::cbPrevCard), at, 2,
        vu::kAlignCenter, cardbook::kButtonPriority, false);
    arrow->setName(next ? "nextCard" : "prevCard");
    (next ? nextCard_ : prevCard_) = arrow;
}

void SceneCollection::cbNextCard(g2d::Ref* /*sender*/) {
    const int id = nextCollected(Collection::inst().cards, curId);
    if (id == 0) return;
    curId = id;
    // curPage is worked out from the card list's ids before the switch, so the page follows the
    // card reached by the arrows.
    curPage = pageOf(listIds(kCardList), id);
    switchTo(kCardDetail);
}

void SceneCollection::cbPrevCard(g2d::Ref* /*sender*/) {
    const int id = prevCollected(Collection::inst().cards, curId);
    if (id == 0) return;
    curId = id;
    curPage = pageOf(listIds(kCardList), id);
    switchTo(kCardDetail);
}

// Shows the monster of curId over a black layer that fills the window and is itself the close
// button. The figure and the name are children of the scene at depths 2 and 3, above the layer at
// 1, and not children of detail_.
void SceneCollection::showMonster() {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    const g2d::Point middle = ZR_ENGINE::ZR_Engine::WIN_CENTER;
    g2d::LayerColor* black = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 255), window.width, window.height);
    // A touch anywhere goes back to the monster list.
    vu::Button* layer = vu::addButton(this, black, nullptr, this,
                                      menu_selector(SceneCollection::cbShowMonsterList), g2d::Point(0, 0), 1,
                                      vu::kAlignBottom | vu::kAlignLeft, cardbook::kButtonPriority, true);
    layer->setName("monsterDetail");
    detail_ = layer;
    g2d::Node* holder = g2d::Node::create();
    holder->setName("figure");
    holder->setPosition(middle + g2d::Vec2(0, -50));
    holder->setScale(1.5f);
    addChild(holder, 2);
    if (const ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(kMonsterSheet)) {
        // The current parent is shared engine state. It must point at holder before the frame is
        // placed, and it is handed back to this scene below, so that modules placed later do not
        // end up inside the figure.
        ZR_ENGINE::ZR_Engine::setCurrentParent(holder);
        // Frames sit one above the monster ids: monster 4 is drawn with frame 5.
        figures_.emplace_back(sheet->createFrame(curId + 1));
        // A module joins the current parent when it is first placed.
        if (figures_.back()) figures_.back()->setPosition(g2d::Point(0, 0));
        ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    }
    // The figure breathes by stretching its height from 1.5 to 1.55 and back in 1.4 seconds, with
    // the width held at 1.5. The cycle ends at the scale it began with, so the repeat has no jump.
    holder->runAction(g2d::RepeatForever::create(g2d::Sequence::create(
        g2d::ScaleTo::create(0.7f, 1.5f, 1.55f), g2d::ScaleTo::create(0.7f, 1.5f, 1.5f))));
    const BaseMonster* monster = GameData::getInstance()->getBaseMonster(curId);
    vu::addLabel(this, monster ? monster->name : "", nullptr, 20, vu::kWhite, middle + g2d::Vec2(0, -60), 3,
                 vu::kAlignTop | vu::kAlignHCenter)
        ->setName("monsterName");
}

void SceneCollection::cbShowCard(g2d::Ref* sender) {
    // The id travels in the tag of the touched node. A null sender or one that is not a node fails
    // the cast, and touches are ignored while chooser_ is set.
    const auto* node = dynamic_cast<g2d::Node*>(sender);
    if (!node || chooser_) return;
    curId = node->getTag();
    switchTo(kCardDetail);
}

void SceneCollection::cbShowMonster(g2d::Ref* sender) {
    const auto* node = dynamic_cast<g2d::Node*>(sender);
    if (!node || chooser_) return;
    curId = node->getTag();
    switchTo(kMonsterDetail);
}

void SceneCollection::cbShowCardList(g2d::Ref* /*sender*/) {
    switchTo(kCardList);
}

void SceneCollection::cbShowUnitList(g2d::Ref* /*sender*/) {
    switchTo(kUnitList);
}

void SceneCollection::cbShowMonsterList(g2d::Ref* /*sender*/) {
    switchTo(kMonsterList);
}

}  // namespace KRV
