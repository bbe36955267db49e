/*
 * Builds the top of a price screen downwards from the window's upper edge and keeps its sale
 * countdowns running. Heights are the window height minus a running top offset, which the sale
 * banner enlarges before the tabs, the button and the list are placed by it. On each tick tickPage
 * asks the screen whether a countdown ended, which countdownEnded can answer by writing the time
 * through writeCountdown, and an ended one makes the list be refilled. The page, lock and running
 * flags belong to the callers and are changed through references.
 */
#include "scenes/economy/PriceScreenFrame.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/ShopNewPricesModel.h"
#include "frame/GameData.h"
#include "frame/SceneTabMenuBase.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestNewShop.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/Clock.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRHasOffers.h"

namespace KRV::PriceScreenFrame {

namespace {

using namespace EconomyRows;

const g2d::Color3B kTabLit(199, 226, 241);
const g2d::Color3B kTabDim(198, 175, 163);
constexpr float kTabTextSize = 14;

float winHeight() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
}

// A date read with year 0, or one that cannot be converted, gives 0. With a positive current time
// writeCountdown then reports it as ended.
std::int64_t localSeconds(const std::string& text) {
    const g2d::CalendarTime time = GameData::strToTime(text);
    if (time.year == 0) return 0;
    return g2d::Clock::fromLocal(time).value_or(0);
}

}  // namespace

void requestPrices(SceneTabMenuBase* screen, bool pageLock, int pricesType, SEL_HttpCallback done) {
    // Both branches are needed: a menu hidden for a locked sub-page has to come back when the
    // screen is entered unlocked.
    if (pageLock)
        screen->hideTabMenu();
    else
        screen->showTabMenu();
    vu::showLoadingBar(screen);
    HttpRequest::ShopNew::getPrices(LoginInfoModel::inst().key, pricesType, screen, done);
}

void switchPage(int& mode, int page, g2d::Scene* (*scene)(), const char* action) {
    if (SceneTuto::saveIndexTutorial != 0) return;
    // Written before scene() is called below, so the scene being built can already read the new
    // page.
    mode = page;
    // The action goes in as an argument, so a percent sign in it is not taken as a format.
    if (action != nullptr) ZRHasOffers::TrackAction("%s", action);
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

void openHelp(bool pageLock, int topic) {
    if (pageLock) return;
    ZRFlurry::EventLogParameter("SHOP", "HELP BUTTON", "HELP BUTTON");
    // The topic has to be set before SceneHelp::scene() builds the page.
    SceneHelp::mode = topic;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

void goBack(bool& pageLock, g2d::Ref* sender) {
    pageLock = false;
    GameData::getInstance()->goPrevPage(sender);
}

BuiltFrame buildFrame(g2d::Node* layer, vu::TableView* oldList, const FrameLook& look, const Tab (&tabs)[3],
                      g2d::Ref* target) {
    BuiltFrame frame;
    frame.top = look.pageLock ? kPageLockTopOffset : kTopOffset;
    // The banner comes first because it returns the top that everything after it is placed by.
    if (look.sale) frame.top = addSaleBanner(layer, frame.top);
    // The shift makes room for the back button at the left: the tabs then start at 52, 138 and
    // 224.
    frame.shift = look.pageLock ? kPageLockShift : 0;
    addTabs(layer, frame.top, frame.shift, look.page, tabs, target);
    addBackOrHelp(layer, frame.top, look.pageLock, target, look.back, look.help);
    // Removes the node the old list sits in, not just the list, so oldList must still have a
    // parent and must not be used afterwards.
    if (oldList != nullptr) oldList->getParent()->removeFromParentAndCleanup(true);
    frame.list = addPageList(layer, frame.top);
    return frame;
}

float addSaleBanner(g2d::Node* layer, float top) {
    const float h = winHeight();
    // The band lies one layer below the two pictures. Its lower edge is 20 under their centre line
    // and its upper edge 30 above it.
    vu::addLayerColor(layer, g2d::Color4B(0, 0, 0, 255), g2d::Size(kListWidth, 50),
                      g2d::Point(0, h - top - 20), 1, vu::kAlignLeft | vu::kAlignBottom);
    g2d::Sprite* bar = vu::addSprite(layer, SheetPictures::cachedFrame("top_sale_bar.png"),
                                     g2d::Point(kListWidth / 2, h - top), 2, vu::kAlignCenter);
    vu::addSprite(layer, SheetPictures::cachedFrame("bigsale_img.png"), g2d::Point(kListWidth / 2, h - top),
                  2, vu::kAlignCenter);
    // The cast drops the fraction so the offset grows by a whole number: a bar 30.5 high plus the
    // gap of 15 moves a top of 44 to 89.
    return top + static_cast<float>(static_cast<int>(bar->getContentSize().height + kSaleBarGap));
}

void addTabs(g2d::Node* layer, float top, float shift, int lit, const Tab (&tabs)[3], g2d::Ref* target) {
    const float h = winHeight();
    for (int page = 0; page < 3; ++page) {
        const bool on = page == lit;
        g2d::Node* normal = SheetPictures::cachedFrame(on ? "topic_tab1d3_selected.png" : "topic_tab1d3.png");
        // The lit tab has no pressed picture but keeps its handler, so a tap on it still reaches
        // the screen.
        g2d::Node* pressed = on ? nullptr : SheetPictures::cachedFrame("topic_tab1d3_selected.png");
        vu::addButtonWithString(layer, normal, pressed, tabs[page].caption, nullptr, kTabTextSize,
                                on ? kTabLit : kTabDim, target, tabs[page].handler,
                                g2d::Point(kTabX[page] + shift, h - top), 3,
                                vu::kAlignLeft | vu::kAlignMiddle, kTabTouchPriority, true);
    }
}

void addBackOrHelp(g2d::Node* layer, float top, bool pageLock, g2d::Ref* target, g2d::SEL_MenuHandler back,
                   g2d::SEL_MenuHandler help) {
    const float h = winHeight();
    vu::Button* button = nullptr;
    // Just one of the two handlers is used: back when locked, help otherwise. The other may stay
    // null, as it is by default in FrameLook.
    if (pageLock) {
        button = vu::addButton(layer, SheetPictures::cachedFrame("button_back1.png"),
                               SheetPictures::cachedFrame("button_back1_down.png"), target, back,
                               g2d::Point(12, h - top), 3, vu::kAlignLeft | vu::kAlignMiddle,
                               kButtonTouchPriority, true);
        if (button) button->clickSound = "back_btn.mp3";
        return;
    }
    button = vu::addButton(layer, SheetPictures::cachedFrame("button_help.png"),
                           SheetPictures::cachedFrame("button_help_down.png"), target, help,
                           g2d::Point(308, h - top), 3, vu::kAlignRight | vu::kAlignMiddle,
                           kButtonTouchPriority, true);
    if (button) button->clickSound = "ew_btn_01.mp3";
}

vu::TableView* addPageList(g2d::Node* layer, float top) {
    const float h = winHeight();
    g2d::Sprite* shadow = vu::addSprite(layer, SheetPictures::cachedFrame("list_shadow.png"),
                                        g2d::Point(kListWidth / 2, h - top), 1, vu::kAlignCenter);
    shadow->setScaleX(SceneTabMenuBase::kShadowStretch);
    vu::TableView* list = vu::TableView::create();
    // The list's position is fixed, so a larger top shortens it from above. In a window 480 high,
    // a top of 44 leaves 358 and a top of 89 leaves 313.
    list->initWithSize(g2d::Size(kListWidth, h - kListHeightMargin - top));
    list->setGap(kRowGap);
    list->setPosition(g2d::Point(0, SceneTabMenuBase::kListY));
    // Rows scrolled past the list's top stay under the tabs and the sale banner.
    vu::addClippedList(layer, list, 1);
    return list;
}

std::string countdownText(std::int64_t remaining) {
    const std::string prefix = vu::text("SHOP", "S_RANDOMBOX_TIME");
    const std::int64_t days = remaining / 86400;
    // The hours are taken modulo 24 because whole days are shown apart. 93784 seconds give 1 day,
    // 2 hours, 3 minutes and 4 seconds, written as 1d:02:03:04; below one day the day part is
    // dropped.
    const std::int64_t hours = remaining / 3600 % 24;
    const std::int64_t minutes = remaining % 3600 / 60;
    const std::int64_t seconds = remaining % 60;
    if (days < 1)
        return vu::formatText("%s %02d:%02d:%02d", {prefix, static_cast<int>(hours),
                                                    static_cast<int>(minutes), static_cast<int>(seconds)});
    return vu::formatText("%s %dd:%02d:%02d:%02d", {prefix, static_cast<int>(days), static_cast<int>(hours),
                                                    static_cast<int>(minutes), static_cast<int>(seconds)});
}

bool writeCountdown(g2d::LabelTTF* label, const std::string& endDate) {
    const std::int64_t remaining = localSeconds(endDate) - GameData::getInstance()->getGlovalTime();
    // The label is optional and the end is reported without it. Exactly 0 seconds left already
    // counts as ended.
    if (label != nullptr) label->setString(countdownText(remaining));
    return remaining > 0;
}

bool countdownEnded(bool& running, g2d::LabelTTF* label, const std::string& endDate) {
    // A stopped countdown returns before its label is written. Clearing the flag below makes the
    // end count once, so the list is not rebuilt on every later tick.
    if (!running || writeCountdown(label, endDate)) return false;
    running = false;
    return true;
}

void tickPage(g2d::Node* screen, bool onPage, g2d::SEL_SCHEDULE tick, vu::TableView* list,
              const std::function<bool()>& countdownsEnded, const std::function<void()>& rebuild) {
    if (!onPage) {
        screen->unschedule(tick);
        return;
    }
    // The check runs before the list is tested, so the times are written on each tick on this page
    // even without a list.
    if (!countdownsEnded() || list == nullptr) return;
    // The labels addSaleRow returned sit on the rows emptied here, so rebuild has to give the
    // screen new ones before the next tick writes to them.
    list->clearAllcreate();
    rebuild();
}

// --- sale row ------------------------------------------------------------------------------------------

g2d::LabelTTF* addSaleRow(vu::TableView* list, const ShopNewPriceInfoModel& slot, float extraHeight) {
    if (!slot.salePeriod) return nullptr;
    g2d::Sprite* sale = SheetPictures::cachedFrame("sale_img2.png");
    // A negative extraHeight can make the row lower than the picture but not below 0: a picture 40
    // high gives 50 with 10 and 0 with -60.
    vu::TableNode* row = newRow(std::max(0.0f, sale->getContentSize().height + extraHeight));
    const float height = row->getContentSize().height;
    vu::addSprite(row, sale, g2d::Point(12, height), 0, vu::kAlignTop | vu::kAlignLeft);
    addFrame(row, "spliter.png", g2d::Point(kListWidth / 2, 5));
    // Holds only the prefix until writeCountdown adds the time. The caller keeps the returned
    // label for that, and the null from outside the sale period is accepted there.
    g2d::LabelTTF* countdown = addText(row, vu::text("SHOP", "S_RANDOMBOX_TIME"), 10, kWhite,
                                       g2d::Point(120, height - 11), kLeftMiddle);
    list->push_back(row);
    return countdown;
}

}  // namespace KRV::PriceScreenFrame
