/*
 * Shows the player's wine and boxes as two rows, each with its count and a button. On entering,
 * the screen makes the list, then the title bar, then the rows, whose counts are read from the
 * account and medal models at that moment. The wine button first lets the stamina rules decide
 * from the local values and asks the server only if they allow it; the box button leads to the
 * shop. After a successful drink the whole scene is built again instead of updating the labels, so
 * the models have to hold the new counts by then.
 */
#include "scenes/cards/SceneInven.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/MedalListModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "frame/StaminaRules.h"
#include "net/HttpConnector.h"
#include "net/HttpRequest/HttpRequestStamina.h"
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/cards/CardScreenParts.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

using namespace CardScreenParts;
using vu::text;

constexpr int kCentre = vu::kAlignCenter;
constexpr int kTopLeft = vu::kAlignTop | vu::kAlignLeft;
constexpr int kButtonPriority = -129;
// Height kept free of the list: a window 480 high leaves 320 for the rows.
constexpr float kListMargin = 160;
constexpr float kRowGap = 5;
constexpr float kTitleFromTop = 83;
constexpr float kBackFromCentre = 158;
const g2d::Color3B kTitleColour(198, 175, 163);
const g2d::Color3B kRowTitleColour(35, 20, 6);
const g2d::Color3B kDescriptionColour(255, 174, 32);

g2d::Sprite* sheetPicture(int index) {
    return SheetPictures::sprite(SceneInven::kMainSheet, index);
}

void openShop() {
    // Set before the page is built, so the shop already finds its mode when it is created.
    SceneShop::mode = 1;
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneShop", 0));
}

}  // namespace

SceneInven* SceneInven::create() {
    return initialisedScreen(new SceneInven(), kName);
}

g2d::Scene* SceneInven::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneInven::scene);
}

void SceneInven::onEnter() {
    // Set ahead of the base class's onEnter, so the value is in place while that runs.
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    setKeypadEnabled(true);
    const float height = ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
    // Has to come before showInven, which clears and fills this list without checking the pointer.
    list_ = CardScreenParts::addClippedList(this, height - kListMargin, kListY, kRowGap).list;
    addTitleBar();
    showInven();
    GameData::getInstance()->setPrevPage(kName, 0);
}

// The bar starts 320 to the left of its place and slides in. Its button and title are children of
// the bar, so they move with it and are placed in its coordinates.
void SceneInven::addTitleBar() {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    const g2d::Point place(window.width / 2, window.height - kTitleFromTop);
    g2d::Sprite* bar = sheetPicture(70);
    bar->setPosition(place - g2d::Point(320, 0));
    addChild(bar, kTitleBarDepth);
    bar->runAction(g2d::MoveTo::create(kTitleSlideSeconds, place));
    titleBar_ = bar;
    const g2d::Size size = bar->getContentSize();
    const g2d::Point centre(size.width / 2, size.height / 2);
    // 158 left of the bar's middle, but never past the screen's left edge, where half of it would be lost.
    g2d::Sprite* back = sheetPicture(50);
    // In the bar's coordinates the screen's left edge is at centre.x - place.x, taken from where
    // the bar comes to rest. With window and bar both 320 wide and a button 60 wide, the wish is
    // 160 - 158 = 2 and the limit 30 - 160 + 160 = 30, so the button goes to 30.
    const float backX =
        std::max(centre.x - kBackFromCentre, back->getContentSize().width / 2 - place.x + centre.x);
    vu::addButton(bar, back, sheetPicture(51), this, menu_selector(SceneInven::cbBack),
                  g2d::Point(backX, centre.y), 1, kCentre, kButtonPriority, false)
        ->setName("back");
    vu::addLabel(bar, text("SHOP", "INVEN"), nullptr, 15, kTitleColour, centre + g2d::Point(15, 0), 1,
                 kCentre)
        ->setName("title");
}

// Empties the list first, so a second call would replace the rows rather than double them. The
// count labels are kept in members but belong to their rows.
void SceneInven::showInven() {
    list_->clearAllcreate();
    wineCount_ = addRow(list_, 193, "WINE", "WINE_DES", 230, AccountModel::inst().wine, 129, 130, 0,
                        menu_selector(SceneInven::cbWineUse));
    boxCount_ = addRow(list_, 195, "LOCK", "LOCK_DES", 235, MedalListModel::inst().boxCount, 131, 132, 2,
                       menu_selector(SceneInven::cdGoShop));
}

// Builds one row and returns its count label. The row is as wide as the design, with the panel
// centred in it, and the handler decides what the button does.
g2d::LabelTTF* SceneInven::addRow(vu::TableView* list, int pictureIndex, const char* title,
                                  const char* description, int countIcon, int count, int normal, int pressed,
                                  int tag, g2d::SEL_MenuHandler handler) {
    g2d::Sprite* box = picture("shop_box.png");
    // At least 300 by 90, because the offsets below are fixed and need that room: a picture of 280
    // by 100 gives a panel of 300 by 100.
    const g2d::Size size(std::max(300.0f, box->getContentSize().width),
                         std::max(90.0f, box->getContentSize().height));
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, size.height));
    list->push_back(row);
    g2d::Node* panel = g2d::Node::create();
    panel->setContentSize(size);
    vu::setAnchorAlignment(panel, kCentre, g2d::Point(kDesignWidth / 2, size.height / 2));
    row->addChild(panel);
    vu::addSprite(panel, box, g2d::Point(size.width / 2, size.height / 2), 0, kCentre);
    // Positions count from the row's top-left corner.
    const auto at = [&](float x, float fromTop) { return g2d::Point(x, size.height - fromTop); };
    vu::addSprite(panel, sheetPicture(pictureIndex), at(55, 45), 1, kCentre);
    // In a panel 90 high, 16 from the top becomes y = 74.
    vu::addLabel(panel, text("SHOP", title), nullptr, 16, kRowTitleColour, at(15, 16), 1, kTopLeft);
    vu::addLabel(panel, text("SHOP", description), nullptr, 10, kDescriptionColour, at(220, 65),
                 g2d::Size(180, 40), g2d::TextHAlignment::CENTER, 1, kCentre);
    vu::addSprite(panel, sheetPicture(countIcon), at(140, 26), 1, kCentre);
    // Anchored at its left edge, so a longer count grows to the right and keeps clear of the icon.
    g2d::LabelTTF* countLabel = vu::addLabel(panel, vu::formatText("X %d", {count}), nullptr, 14, vu::kWhite,
                                             at(165, 26), 1, vu::kAlignMiddle | vu::kAlignLeft);
    vu::Button* button = vu::addButton(panel, sheetPicture(normal), sheetPicture(pressed), this, handler,
                                       at(255, 26), 1, kCentre, kButtonPriority, false);
    button->setTag(tag);
    // The tag also picks the name: 0 is the wine row's "drink", anything else is "shop".
    button->setName(tag == 0 ? "drink" : "shop");
    return countLabel;
}

// Serves both the box row's button and the confirm button of the dialog shown when there is no
// wine.
void SceneInven::cdGoShop(g2d::Ref* /*sender*/) {
    openShop();
}

// Full stamina ends in a notice and missing wine in an offer to visit the shop, both without a
// request. Nothing is deducted here; the models stay as they are until the server has answered.
void SceneInven::cbWineUse(g2d::Ref* /*sender*/) {
    const AccountModel& account = AccountModel::inst();
    const StaminaRules::WineAnswer answer = StaminaRules::questWineAnswer(
        account.stamina, account.maxStamina, account.battleGauge, account.maxBattleGauge, account.wine);
    if (answer == StaminaRules::WineAnswer::kFullNotice) {
        PopupDialog::addOKDialog(this, text("COMMON", "NOTICE"), text("STAMINA", "STAMINAFULL_DES"), nullptr,
                                 nullptr);
        return;
    }
    if (answer == StaminaRules::WineAnswer::kWineNone) {
        PopupDialog::addConfirmDialog(this, "", text("SHOP", "DIALOG_WINE_NONE"), this,
                                      menu_selector(SceneInven::cdGoShop));
        return;
    }
    // Stays up until ncbWineUse hides it, which it does before looking at the error, so a failed
    // request does not leave the bar standing.
    vu::showLoadingBar(this);
    HttpRequest::Stamina::wine(LoginInfoModel::inst().key, this,
                               httpcallback_selector(SceneInven::ncbWineUse));
}

// On an error the screen stays as it was, with the old counts, and the message goes only to the
// log.
void SceneInven::ncbWineUse(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    // Built again, so the rows and the top bar show the new counts.
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

void SceneInven::cbBack(g2d::Ref* /*sender*/) {
    GameData::getInstance()->goPrevPage();
}

// The key does nothing while a request is running or a tutorial step is active. Otherwise an open
// dialog is closed first, and only a further press leaves the page.
void SceneInven::keyBackClicked() {
    if (HttpConnector::_requestCount != 0 || SceneTuto::saveIndexTutorial > 0) return;
    if (!GameData::getInstance()->getOpenDialogs().empty()) {
        GameData::getInstance()->closePopup();
        return;
    }
    cbBack(nullptr);
}

}  // namespace KRV
