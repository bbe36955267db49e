/*
 * Builds the shared pieces of the card screens and hangs them on nodes the caller supplies. No
 * state is kept between calls: what a caller needs later comes back as plain pointers to nodes in
 * its own tree. The header comes before its help button, which is placed in the header's
 * coordinates. A page bar is built once and then updated through show. For a chooser the shade
 * comes first, and the rows and cancel button are put on the layer it returns, with the same style
 * passed to each so that their touch priorities fit together.
 */
#include "scenes/cards/CardBookParts.h"

#include <algorithm>
#include <cmath>

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "frame/GameData.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/Button.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV::cardbook {

namespace {

using namespace CardScreenParts;

constexpr float kHeaderWidth = 295;
constexpr float kHeaderHeight = 31;
constexpr float kHeaderFromTop = 45;
constexpr float kShadowStretch = 16;
const g2d::Color3B kTitleColour(198, 175, 163);

}  // namespace

// Wraps the view in a holder of the size it shows and centres it there. Callers must allow for
// null, which is passed on when no view could be made.
g2d::Node* cardViewForButton(int cardId, int kind) {
    g2d::Node* view = Card::createCardView(cardId, kind);
    if (!view) return nullptr;
    const g2d::Size size = CardScreenParts::shownSize(view);
    g2d::Node* holder = g2d::Node::create();
    holder->setContentSize(size);
    // Lets a fade run on the holder reach the picture inside it.
    holder->setCascadeOpacityEnabled(true);
    vu::setAnchorAlignment(view, vu::kAlignCenter, g2d::Point(size.width / 2, size.height / 2));
    holder->addChild(view);
    return holder;
}

// Centres the bar by the window's real size: at a height of 480 its middle is at 435. The parts
// use the bar's own coordinates, with the shadow beneath the frame picture and the title above it.
g2d::Node* addHeader(g2d::Node* parent, const std::string& frameName, const std::string& title) {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    g2d::Node* bar = g2d::Node::create();
    bar->setContentSize(g2d::Size(kHeaderWidth, kHeaderHeight));
    vu::setAnchorAlignment(bar, vu::kAlignCenter,
                           g2d::Point(window.width / 2, window.height - kHeaderFromTop));
    parent->addChild(bar, 2);
    const g2d::Point middle(kHeaderWidth / 2, kHeaderHeight / 2);
    vu::addSprite(bar, picture(frameName), middle, 0, vu::kAlignCenter);
    vu::addSprite(bar, picture("list_shadow.png"), middle, -1, vu::kAlignCenter)->setScaleX(kShadowStretch);
    vu::addLabel(bar, title, nullptr, 14, kTitleColour, middle, 1, vu::kAlignCenter)->setName("title");
    return bar;
}

// Placed by the header's fixed width, with its right edge at x 295 and half the height up, so it
// fits a bar made by addHeader. It does not swallow touches.
vu::Button* addHelpButton(g2d::Node* header, g2d::Ref* target, g2d::SEL_MenuHandler handler) {
    vu::Button* help = vu::addButton(header, picture("button_help.png"), picture("button_help_down.png"),
                                     target, handler, g2d::Point(kHeaderWidth, kHeaderHeight / 2), 3,
                                     vu::kAlignMiddle | vu::kAlignRight, kButtonPriority, false);
    help->clickSound = "ew_btn_01.mp3";
    help->setName("help");
    return help;
}

// Pages count from 1. On page 1 of 3 only the next arrow is on, on page 3 only the previous one,
// and with a single page both are off. Parts that are null are skipped, and the numbers are shown
// as given, without clamping.
void PageBar::show(int currentPage, int totalPages) const {
    if (current) current->setNumber(currentPage);
    if (total) total->setNumber(totalPages);
    if (previous) currentPage > 1 ? previous->setOn() : previous->setOff();
    if (next) currentPage < totalPages ? next->setOn() : next->setOff();
}

PageBar addPageBar(g2d::Node* parent, float y, g2d::Ref* target, g2d::SEL_MenuHandler previous,
                   g2d::SEL_MenuHandler next) {
    PageBar bar;
    // The strip stays at its parent's origin and y goes to each child, so the x values here are
    // effectively in the parent's coordinates.
    g2d::Node* strip = g2d::Node::create();
    parent->addChild(strip, 5);
    bar.strip = strip;
    g2d::Sprite* box = vu::addSprite(strip, picture("blackbox.png"), g2d::Point(160, y), 0, vu::kAlignCenter);
    // Stretches the box to 320 wide: a picture 64 wide is scaled by 5. The lower bound of 1 avoids
    // dividing by zero when the picture has no width.
    box->setScaleX(320 / std::max(1.0f, box->getContentSize().width));
    vu::addSprite(strip, picture("num_stat_big_divide.png"), g2d::Point(160, y), 6, vu::kAlignCenter)
        ->setScale(0.5f);
    // The two numbers are anchored on the sides facing the divider, so extra digits grow away from
    // it.
    bar.current = addDigits(strip, "num_stat_big_%d.png", 1, g2d::Point(150, y), g2d::Vec2(1, 0.5f), 6, 0.5f);
    bar.total = addDigits(strip, "num_stat_big_%d.png", 1, g2d::Point(170, y), g2d::Vec2(0, 0.5f), 6, 0.5f);
    bar.previous = addPageArrow(strip, target, previous, g2d::Point(60, y), false);
    bar.next = addPageArrow(strip, target, next, g2d::Point(260, y), true);
    return bar;
}

vu::Button* addPageArrow(g2d::Node* parent, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                         const g2d::Point& at, bool mirrored, int z, int priority, bool swallow) {
    g2d::Sprite* normal = picture("page_arrow.png");
    g2d::Sprite* pressed = picture("page_arrow_down.png");
    // Both pictures are flipped, or the arrow would turn round while pressed.
    normal->setFlipX(mirrored);
    pressed->setFlipX(mirrored);
    return vu::addButton(parent, normal, pressed, target, handler, at, z, vu::kAlignCenter, priority,
                         swallow);
}

// Starts fully transparent and fades in, but takes touches from the start. Its priority must
// differ from that of the rows, which are laid on this layer and have to be reached through it.
vu::Button* addChooserShade(g2d::Node* parent, g2d::Ref* target, g2d::SEL_MenuHandler swallow,
                            const ChooserStyle& style) {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    g2d::LayerColor* shade = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), window.width, window.height);
    shade->runAction(g2d::FadeTo::create(kChooserFadeSeconds, kChooserOpacity));
    vu::Button* layer =
        vu::addButton(parent, shade, nullptr, target, swallow, g2d::Point(0, 0), kChooserDepth,
                      vu::kAlignBottom | vu::kAlignLeft, style.shadePriority, true);
    layer->setName("chooser");
    return layer;
}

vu::Button* addChooserRow(g2d::Node* shade, const std::string& caption, int tag, float y, g2d::Ref* target,
                          g2d::SEL_MenuHandler handler, const ChooserStyle& style) {
    vu::Button* row =
        vu::addButton(shade, picture("quest_button.png"), picture("quest_button_ov.png"), target, handler,
                      g2d::Point(160, y), 1, vu::kAlignCenter, style.rowPriority, true);
    // The tag lets one handler serve the whole chooser, so it should be unique among the rows and
    // differ from the cancel button's.
    row->setTag(tag);
    g2d::LabelTTF* label =
        vu::addLabel(row, caption, nullptr, 14, vu::kWhite, g2d::Point(0, 0), 2, vu::kAlignCenter);
    if (style.captionWidth > 0) shrinkTo(label, style.captionWidth);
    return row;
}

void addChooserCancel(g2d::Node* shade, int tag, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                      const ChooserStyle& style) {
    // Both pictures come from this one name: "button_red" gives "button_red.png" and
    // "button_red_down.png". The style's name must not be null, as a string is built from it.
    const std::string button = style.cancelPicture;
    g2d::Layer* cancel = vu::addButtonWithString(
        shade, picture(button + ".png"), picture(button + "_down.png"), vu::text("BUTTON", "CANCEL"), nullptr,
        14, vu::kWhite, target, handler, g2d::Point(160, 120), 1, vu::kAlignCenter, style.rowPriority, true);
    // The tag goes on the button found inside the returned layer, not on the layer itself.
    if (vu::Button* button = CardScreenParts::buttonOf(cancel)) button->setTag(tag);
}

}  // namespace KRV::cardbook
