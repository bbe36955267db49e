#pragma once

#include <string>
#include <vector>

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Selectors.h"
#include "platform/engine/base/Types.h"
#include "ui/Forward.h"

namespace KRV {

// The tabs of the social screens' and ranking boards' strips: the tab of the page shown uses the
// picture's "_selected" look and the lit caption colour, the others the plain picture, the selected
// look when pressed and the dim colour.
namespace TabStrip {

struct Look {
    // The picture's name without ".png" (its selected look adds "_selected").
    std::string picture;
    // A lit tab still shows its selected look when pressed.
    bool pressedWhenLit = false;
    float captionSize = 14;
    int z = 2;
    int priority = -129;
    bool swallow = false;
};

struct Tab {
    std::string caption;
    float x = 0;
    bool lit = false;
    g2d::SEL_MenuHandler handler = nullptr;
};

// A tab as a group of its button and its caption, which is squeezed into the picture.
g2d::Layer* addGroupTab(g2d::Node* parent, const Look& look, const std::string& caption, bool lit,
                        g2d::Ref* target, g2d::SEL_MenuHandler handler, const g2d::Point& at);
// Each tab as a group, along the line `y`.
void addGroupTabs(g2d::Node* parent, const Look& look, float y, const std::vector<Tab>& tabs,
                  g2d::Ref* target);
// A tab as a button carrying its caption.
vu::Button* addButtonTab(g2d::Node* parent, const Look& look, const std::string& caption, bool lit,
                         g2d::Ref* target, g2d::SEL_MenuHandler handler, const g2d::Point& at);

}  // namespace TabStrip
}  // namespace KRV
