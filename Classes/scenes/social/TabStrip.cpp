/*
 * Builds tabs in two forms, a layer grouping button and caption or a button that carries its
 * caption, from one shared Look. Both forms take their pictures and caption colour from the same
 * two helpers, so a lit tab looks alike in either. Nothing is remembered about which tab is lit:
 * the caller says so for each tab it adds.
 */
#include "scenes/social/TabStrip.h"

#include "frame/SheetPictures.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/social/SocialPalette.h"
#include "ui/Button.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"

namespace KRV::TabStrip {

namespace {

struct Pictures {
    g2d::Node* normal;
    g2d::Node* pressed;
};

Pictures picturesOf(const Look& look, bool lit) {
    const std::string selected = look.picture + "_selected.png";
    g2d::Node* normal = SheetPictures::cachedFrame(lit ? selected : look.picture + ".png");
    // For the picture "tab", an unlit tab pairs "tab.png" with "tab_selected.png". A lit one gets
    // no pressed picture unless pressedWhenLit is set, and vu::Button then keeps its normal image
    // through a press.
    g2d::Node* pressed = lit && !look.pressedWhenLit ? nullptr : SheetPictures::cachedFrame(selected);
    return {normal, pressed};
}

const g2d::Color3B& captionColour(bool lit) {
    return lit ? SocialPalette::kLitCaption : SocialPalette::kDimCaption;
}

}  // namespace

g2d::Layer* addGroupTab(g2d::Node* parent, const Look& look, const std::string& caption, bool lit,
                        g2d::Ref* target, g2d::SEL_MenuHandler handler, const g2d::Point& at) {
    const Pictures pictures = picturesOf(look, lit);
    return vu::addButtonWithString(parent, pictures.normal, pictures.pressed, caption, nullptr,
                                   look.captionSize, captionColour(lit), target, handler, at, look.z,
                                   vu::kAlignCenter, look.priority, look.swallow);
}

void addGroupTabs(g2d::Node* parent, const Look& look, float y, const std::vector<Tab>& tabs,
                  g2d::Ref* target) {
    for (const Tab& tab : tabs)
        addGroupTab(parent, look, tab.caption, tab.lit, target, tab.handler, g2d::Point(tab.x, y));
}

vu::Button* addButtonTab(g2d::Node* parent, const Look& look, const std::string& caption, bool lit,
                         g2d::Ref* target, g2d::SEL_MenuHandler handler, const g2d::Point& at) {
    const Pictures pictures = picturesOf(look, lit);
    vu::Button* button = vu::addButton(parent, pictures.normal, pictures.pressed, target, handler, at, look.z,
                                       vu::kAlignCenter, look.priority, look.swallow);
    // The caption goes onto the button itself, so it moves with it.
    vu::addButtonCaption(button, caption, nullptr, look.captionSize, captionColour(lit), 1);
    return button;
}

}  // namespace KRV::TabStrip
