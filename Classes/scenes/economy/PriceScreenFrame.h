#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "net/HttpCallbackDelegate.h"
#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Selectors.h"
#include "platform/engine/base/Types.h"
#include "scenes/economy/EconomyRows.h"
#include "ui/Forward.h"

class ShopNewPriceInfoModel;

namespace KRV {

class SceneTabMenuBase;

// The frame the shop and the summon screen share above their page list: the sale banner, the tab
// strip of three pages, the help or back button, the list itself, and the sale countdown text; and
// the entry, tab, help and back steps and the sale row both screens build with.
namespace PriceScreenFrame {

constexpr float kListWidth = EconomyRows::kRowWidth;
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

// What a screen's frame shows: its sale banner, the lit tab, and back (a locked sub-page) or help.
struct FrameLook {
    bool sale = false;
    bool pageLock = false;
    int page = 0;
    g2d::SEL_MenuHandler back = nullptr;
    g2d::SEL_MenuHandler help = nullptr;
};

// The built frame: the page list and the top the tabs stand at.
struct BuiltFrame {
    vu::TableView* list = nullptr;
    float top = 0;
    float shift = 0;
};

// The tab menu shown or hidden for a locked sub-page, then the price list asked for under the loading
// bar; the reply goes to done.
void requestPrices(SceneTabMenuBase* screen, bool pageLock, int pricesType, SEL_HttpCallback done);
// A tab's page: nothing during the tutorial; otherwise the page noted (action, when named, tracked)
// and the screen built again.
void switchPage(int& mode, int page, g2d::Scene* (*scene)(), const char* action = nullptr);
// The help topic's page; a locked sub-page has no help.
void openHelp(bool pageLock, int topic);
// Back to the page before; a locked sub-page is unlocked by it.
void goBack(bool& pageLock, g2d::Ref* sender);
// The sale banner, the tabs, back or help and a fresh page list in place of the old one.
BuiltFrame buildFrame(g2d::Node* layer, vu::TableView* oldList, const FrameLook& look, const Tab (&tabs)[3],
                      g2d::Ref* target);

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
// One countdown's tick: while its flag is up, the time left is written; true when it ran out now
// (the flag is then cleared).
bool countdownEnded(bool& running, g2d::LabelTTF* label, const std::string& endDate);
// A page's countdown tick: unscheduled once another page shows; when one of its countdowns ran out,
// the list is emptied and rebuild fills it again.
void tickPage(g2d::Node* screen, bool onPage, g2d::SEL_SCHEDULE tick, vu::TableView* list,
              const std::function<bool()>& countdownsEnded, const std::function<void()>& rebuild);

// --- sale row ------------------------------------------------------------------------------------------

// The sale picture and its countdown text on a row taller than the picture by extraHeight; null, and
// no row, outside the sale period.
g2d::LabelTTF* addSaleRow(vu::TableView* list, const ShopNewPriceInfoModel& slot, float extraHeight);

}  // namespace PriceScreenFrame

}  // namespace KRV
