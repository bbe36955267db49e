/*
 * Builds a header row whose browsing and selling halves lie over each other, and refreshes their
 * texts. build comes first, since it fills the node pointers the other methods work on; it leaves
 * both halves visible and the counts empty, so showHalves, drawCount and drawTotals have to
 * follow. The row owns the nodes, and the bar's pointers are good only as long as it lives. The
 * caller places the returned row.
 */
#include "scenes/cards/SaleBar.h"

#include <algorithm>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/cards/CardScreenParts.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

using namespace CardScreenParts;
using vu::text;

constexpr int kButtonPriority = -129;
constexpr float kSellLabelWidth = 128;
constexpr int kCentre = vu::kAlignCenter;
constexpr int kMiddleLeft = vu::kAlignMiddle | vu::kAlignLeft;

vu::Button* addBlue(g2d::Node* parent, const char* key, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                    float x, float middle, const char* name) {
    // The captioned button comes wrapped in a layer; the button inside is what carries the name
    // and can be switched on and off.
    vu::Button* button = CardScreenParts::buttonOf(vu::addButtonWithString(
        parent, picture("button_blue.png"), picture("button_blue_down.png"), text("BUTTON", key), nullptr, 12,
        vu::kWhite, target, handler, g2d::Point(x, middle), 0, kCentre, kButtonPriority, false));
    if (button) button->setName(name);
    return button;
}

}  // namespace

vu::TableNode* SaleBar::build(const SaleBarLayout& layout, g2d::Ref* target, g2d::SEL_MenuHandler onMode,
                              g2d::SEL_MenuHandler onSell) {
    constexpr float kWidth = SceneTabMenuBase::kDesignWidth;
    g2d::Sprite* background = picture("rank_img_0.png");
    // With a minimum of 40, a backdrop 38 high gives 43. A missing backdrop has height 0, and the
    // minimum then normally decides.
    const float height = std::max(layout.minimumHeight, background->getContentSize().height + 5);
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, height));
    const float middle = height / 2;
    vu::addSprite(row, background, g2d::Point(kWidth / 2, middle), 0, kCentre);

    browseHalf = g2d::Node::create();
    row->addChild(browseHalf, 1);
    g2d::LabelTTF* title = vu::addLabel(browseHalf, text(layout.countTitleGroup, layout.countTitleKey),
                                        nullptr, 14, vu::kWhite, g2d::Point(20, middle), 0, kMiddleLeft);
    // Zero has to be kept out here, because shrinkTo would scale the caption to nothing.
    if (layout.countTitleWidth > 0) shrinkTo(title, layout.countTitleWidth);
    countLabel = vu::addLabel(browseHalf, "", nullptr, 14, vu::kWhite, g2d::Point(layout.countX, middle), 0,
                              kMiddleLeft);
    addBlue(browseHalf, "SELL_MODE", target, onMode, 260, middle, "sellMode");

    sellHalf = g2d::Node::create();
    row->addChild(sellHalf, 1);
    sellCountLabel =
        vu::addLabel(sellHalf, "", nullptr, 12, vu::kWhite, g2d::Point(10, middle + 9), 0, kMiddleLeft);
    sellMoneyLabel =
        vu::addLabel(sellHalf, "", nullptr, 12, vu::kWhite, g2d::Point(10, middle - 9), 0, kMiddleLeft);
    sellButton = addBlue(sellHalf, "SELL", target, onSell, 190, middle, "sell");
    // Both mode buttons call the same handler, which has to work out for itself which way to
    // switch.
    addBlue(sellHalf, "LOOK_MODE", target, onMode, 270, middle, "lookMode");
    return row;
}

void SaleBar::showHalves(bool selling) {
    if (browseHalf) browseHalf->setVisible(!selling);
    if (sellHalf) sellHalf->setVisible(selling);
}

void SaleBar::drawCount(int held, int most) {
    if (countLabel) countLabel->setString(vu::formatText("%d/%d", {held, most}));
}

void SaleBar::drawTotals(const SaleBarLayout& layout, const SaleTotals& totals) {
    if (sellCountLabel)
        sellCountLabel->setString(
            vu::formatText("%s %d", {text(layout.markedGroup, layout.markedKey), totals.marked}));
    if (sellMoneyLabel)
        sellMoneyLabel->setString(vu::formatText("%s %d", {text("CARD", "CARD_SELL_MONEY"), totals.money}));
    // Shrinking follows the new texts because the scale depends on their width; shrinkTo also
    // accepts the labels while they are still null.
    shrinkTo(sellCountLabel, kSellLabelWidth);
    shrinkTo(sellMoneyLabel, kSellLabelWidth);
    // The number of marks decides, not the money, so marked things worth 0 can still be sold.
    if (sellButton) totals.marked > 0 ? sellButton->setOn() : sellButton->setOff();
}

}  // namespace KRV
