#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Selectors.h"
#include "ui/Forward.h"

namespace KRV {

// The frame the shop and the summon screen share above their page list: the sale banner, the tab
// strip of three pages, the help or back button, the list itself, and the sale countdown text.
namespace PriceScreenFrame {

constexpr float kListWidth = 320;
constexpr float kRowGap = 5;
constexpr float kTabX[3] = {12, 98, 184};
constexpr float kPageLockShift = 40;
constexpr float kTopOffset = 44;
constexpr float kPageLockTopOffset = 20;
constexpr float kSaleBarGap = 15;
constexpr float kListHeightMargin = 78;
constexpr int kTabTouchPriority = -129;
constexpr int kButtonTouchPriority = -128;

struct Tab {
    std::string caption;
    g2d::SEL_MenuHandler handler;
};

// The black band and the sale pictures under the top bar; the margin below them.
float addSaleBanner(g2d::Node* layer, float top);
// Three tabs, the lit one without a pressed picture; shift moves the strip right.
void addTabs(g2d::Node* layer, float top, float shift, int lit, const Tab (&tabs)[3], g2d::Ref* target);
// The back button at the left (a locked sub-page) or the help button at the right.
void addBackOrHelp(g2d::Node* layer, float top, bool pageLock, g2d::Ref* target, g2d::SEL_MenuHandler back,
                   g2d::SEL_MenuHandler help);
// The list shadow and the clipped page list under the tabs.
vu::TableView* addPageList(g2d::Node* layer, float top);

// "Ends in" and the days, hours, minutes and seconds left.
std::string countdownText(std::int64_t remaining);
// Writes the time left until endDate (server time) into the label when there is one; false once
// nothing is left.
bool writeCountdown(g2d::LabelTTF* label, const std::string& endDate);

}  // namespace PriceScreenFrame

}  // namespace KRV
