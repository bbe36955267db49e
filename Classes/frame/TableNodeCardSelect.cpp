/*
 * Lays out a card picker's row and answers its two buttons, leaving the picture's place and the
 * effect of a choice to the derived row. initRow() sets the basic size, setModelInfo() stores the
 * card's key and may raise the height, and buildContent() draws on entry, so the card has to be
 * set before the row enters a scene. Taps look the card up by key and never use the stored model
 * pointer, which may outlive its card.
 */
#include "frame/TableNodeCardSelect.h"

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "frame/Popup.h"
#include "frame/PopupCardInfo.h"
#include "frame/SheetPictures.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

constexpr int kTextFlags = vu::kAlignBottom | vu::kAlignLeft;
constexpr int kPictureFlags = vu::kAlignMiddle | vu::kAlignHCenter;
constexpr int kSelectFlags = vu::kAlignMiddle | vu::kAlignRight;
constexpr float kTextSize = 12;
constexpr float kCaptionSize = 14;
constexpr int kCardView = 4;
constexpr float kCardMargin = 1;

}  // namespace

TableNodeCardSelect::~TableNodeCardSelect() = default;

bool TableNodeCardSelect::initRow() {
    if (!init()) return false;
    // The height comes from the sheet's frame. A missing frame gives an empty rectangle and so
    // height 0, which setModelInfo() can still raise to fit a card.
    const g2d::Rect frame = SheetPictures::frameBounds(SheetPictures::kCommonSheet, kRowFrame);
    setContentSize(g2d::Size(kRowWidth, frame.size.height));
    return true;
}

void TableNodeCardSelect::setModelInfo(Model* model) {
    TableNodeBase::setModelInfo(model);
    Card* card = dynamic_cast<Card*>(model);
    // Null and a record that is not a card both give an empty key, which currentCard() answers
    // with null.
    cardKey_ = card ? card->key : std::string();
    // The row holds its card whole even where the sheet's row picture is the shorter, so a card
    // never reaches into the next row and takes its taps.
    if (g2d::Node* view = card ? card->createCardView(kCardView) : nullptr) {
        const float cardHeight = view->getContentSize().height;
        const bool centred = (cardPictureFlags() & vu::kAlignMiddle) != 0;
        // The picture's upper edge: half its height above the point when centred, otherwise its
        // full height, plus the margin. A card 90 high at y 45 gives 45 + 45 + 1 = 91 when centred
        // and 45 + 90 + 1 = 136 when not.
        const float top = cardPicturePoint().y + (centred ? cardHeight / 2 : cardHeight) + kCardMargin;
        // The height only grows here: binding a shorter card later keeps the taller row.
        if (top > getContentSize().height) setContentSize(g2d::Size(kRowWidth, top));
    }
}

Card* TableNodeCardSelect::currentCard() const {
    if (cardKey_.empty()) return nullptr;
    return UserInfo::instance()->getCardByKey(cardKey_);
}

void TableNodeCardSelect::buildContent() {
    if (rowFrame_) return;  // built once; a row taken off and put back keeps its content
    const g2d::Size size = getContentSize();
    rowFrame_ =
        SheetPictures::frame(this, SheetPictures::kCommonSheet, kRowFrame, g2d::Point(size.width / 2, 0));
    // The card may have gone since setModelInfo(); the row then shows its frame alone, without
    // buttons.
    Card* card = currentCard();
    if (!card) return;
    cardButton_ = vu::addButton(this, card->createCardView(kCardView), this,
                                menu_selector(TableNodeCardSelect::cbCardInfo), cardPicturePoint(), 0,
                                cardPictureFlags(), kButtonTouchPriority, false);
    vu::addLabel(this, card->name, nullptr, kTextSize, vu::kWhite, g2d::Point(94, 80), 0, kTextFlags);
    vu::addLabel(this, vu::formatText("Lv %d", card->level), nullptr, kTextSize, vu::kWhite,
                 g2d::Point(94, 61), 0, kTextFlags);
    vu::addLabel(this, vu::formatText("%d", card->totalATK), nullptr, kTextSize, vu::kWhite,
                 g2d::Point(110, 38), 0, kTextFlags);
    vu::addLabel(this, vu::formatText("%d", card->def), nullptr, kTextSize, vu::kWhite, g2d::Point(110, 16),
                 0, kTextFlags);
    vu::addLabel(this, vu::formatText("%d", card->totalHP), nullptr, kTextSize, vu::kWhite,
                 g2d::Point(186, 38), 0, kTextFlags);
    g2d::Sprite* bar = SheetPictures::common(kBarModule);
    bar->setAnchorPoint(g2d::Vec2(0, 0));
    bar->setPosition(g2d::Point(123, 64));
    addChild(bar);
    // Placed from the row's current size: at width 320 the right edge sits at x 305, and the y
    // follows a height raised in setModelInfo().
    selectButton_ = vu::addButtonWithString(
        this, SheetPictures::common(kSelectNormalModule), SheetPictures::common(kSelectPressedModule),
        vu::Localization::instance()->getValue("CARD", "SELECT"), nullptr, kCaptionSize, vu::kBlack, this,
        menu_selector(TableNodeCardSelect::cbSelect), g2d::Point(size.width - 15, size.height / 2), 0,
        kSelectFlags, kButtonTouchPriority, false);
}

// Centres the picture on its point by default. setModelInfo() measures with the same flags that
// buildContent() draws with, so an override changes both together.
int TableNodeCardSelect::cardPictureFlags() const {
    return kPictureFlags;
}

void TableNodeCardSelect::cbCardInfo(g2d::Ref* sender) {
    (void)sender;
    Card* card = currentCard();
    if (!card) return;
    // The popup gets its card through this static member, so it is set before scene() builds the
    // popup.
    PopupCardInfo::m_selectedCard = card->key;
    ZR_ENGINE::ZR_Engine::changeScene(PopupCardInfo::scene());
}

void TableNodeCardSelect::cbSelect(g2d::Ref* sender) {
    (void)sender;
    Card* card = currentCard();
    if (!card) return;  // sold or fused since the picker was built
    // choose() runs while the picker is still open, and nothing in the row is used after
    // closePicker().
    choose(card);
    closePicker();
}

void TableNodeCardSelect::closePicker() {
    // Relies on the picker being the engine's current layer, which the base class's onEnter() puts
    // back after building a row. If the current layer is not a Popup, the cast gives null and
    // nothing is closed.
    if (auto* picker = dynamic_cast<Popup*>(ZR_ENGINE::ZR_Engine::getCurrentLayer())) picker->cbClose(this);
}

}  // namespace KRV
