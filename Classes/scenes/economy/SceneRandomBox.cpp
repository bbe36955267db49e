/*
 * Builds the random box screen as one list of four rows and turns a press on a box button into a
 * purchase. Entering loads the picture sheets, makes the list and fills it, with the box and key
 * counts taken from AccountModel. A usable button opens a confirm dialog, the dialog's action
 * sends the request, and the reply goes to SceneShop::purchaseReply() together with the handler
 * that moves on to the reward screen. The two super-box buttons share this path and differ by
 * superBoxChoice_, which the dialog step sets before the request step reads it.
 */
#include "scenes/economy/SceneRandomBox.h"

#include "Engine/ZR_Engine.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestShop.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/economy/EconomyRows.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

using namespace EconomyRows;

// Positions inside a row count up from its bottom edge, so the super row's title at
// kSuperRowHeight - 15 sits at 45. The key row has no height here because it takes its banner's.
constexpr float kRowGap = 5;
constexpr float kNormalRowHeight = 45;
constexpr float kSuperRowHeight = 60;
constexpr float kDescriptionHeight = 120;

std::string shopText(const char* key) {
    return vu::text("SHOP", key);
}

// A blue button calling the handler when usable, else a disabled one.
vu::Button* addOpenButton(g2d::Node* row, bool usable, const std::string& caption, g2d::Ref* target,
                          g2d::SEL_MenuHandler handler, const g2d::Point& at) {
    // The disabled button gets neither target nor handler, so pressing it can't start a purchase.
    // A button comes back either way, which lets the super row set a tag without asking which kind
    // it got.
    return usable ? GameData::addBlueButton(row, caption, target, handler, at, 1, kCentred,
                                            SceneRandomBox::kTouchPriority, false)
                  : GameData::addDisableButton(row, caption, nullptr, nullptr, at, 1, kCentred,
                                               SceneRandomBox::kTouchPriority, false);
}

}  // namespace

SceneRandomBox* SceneRandomBox::create() {
    return initialisedScreen(new SceneRandomBox(), kName);
}

// Passes its own address along with the new layer, so that screenScene() has a way to make the
// screen afresh.
g2d::Scene* SceneRandomBox::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneRandomBox::scene);
}

void SceneRandomBox::onEnter() {
    SceneTabMenuBase::onEnter();
    // The key row's banner lives on the banner sheet.
    for (const char* sheet :
         {"common.plist", "emblem.plist", "quest.plist", "shop.plist", "reward.plist", "banner.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // Cleared before the new list exists, so getList() can't hand out one from an earlier entry
    // while the title bar is added.
    list_ = nullptr;
    GameData::getInstance()->setPrevPage(kName, 0);
    addTitleBar(shopText("RANDOMBOX"), "topic.png");
    // The row methods push into list_ without a null test, so the list has to be made before
    // drawPanel().
    list_ = addContentList(kRowGap);
    drawPanel();
}

void SceneRandomBox::onExit() {
    SceneTabMenuBase::onExit();
}

// The order of the calls is the order of the rows. Nothing is removed first: a second call on the
// same list would add four more rows.
void SceneRandomBox::drawPanel() {
    addNormalBoxRow();
    addSuperBoxRow();
    addKeyRow();
    addDescriptionRow();
}

void SceneRandomBox::addNormalBoxRow() {
    vu::TableNode* row = newRow(kNormalRowHeight);
    const float middle = kNormalRowHeight / 2;
    g2d::Sprite* spliter =
        vu::addSpriteFrame(row, "spliter.png", g2d::Point(kRowWidth / 2, 0), 0, vu::kAlignCenter);
    // The right-hand items are placed back from the separator's width, not from kRowWidth: the
    // button at width - 25, the ticket at width - 85 and the count's right edge at width - 102, so
    // a longer number grows leftwards, away from the ticket.
    const float width = spliter->getContentSize().width;
    vu::addLabel(row, shopText("RANDOMBOX_USE"), nullptr, 12, kWhite, g2d::Point(80, middle - 4),
                 g2d::Size(120, 40), g2d::TextHAlignment::LEFT, 1, vu::kAlignCenter);
    vu::addSpriteFrame(row, "icon_ticket.png", g2d::Point(width - 85, middle), 1, vu::kAlignCenter);
    // Read once, while the row is built: neither the text nor the button's state follows a later
    // change of the model.
    const int owned = AccountModel::inst().randomBox;
    vu::addLabel(row, vu::formatText(shopText("RANDOMBOX_NUM"), {owned}), nullptr, 10, kGrey,
                 g2d::Point(width - 102, middle), 1, kRightMiddle);
    addOpenButton(row, owned >= 1, shopText("BOX_OPEN"), this,
                  menu_selector(SceneRandomBox::cbBuyRandomBoxDialog), g2d::Point(width - 25, middle));
    list_->push_back(row);
}

void SceneRandomBox::addSuperBoxRow() {
    vu::TableNode* row = newRow(kSuperRowHeight);
    const int owned = AccountModel::inst().superRandomBox;
    vu::addLabel(row, shopText("S_RANDOMBOX"), nullptr, 12, kYellow, g2d::Point(20, kSuperRowHeight - 15), 1,
                 kLeftMiddle);
    vu::addLabel(row, vu::formatText(shopText("ITEM_HAVE"), {owned}), nullptr, 10, kGrey, g2d::Point(80, 15),
                 1, kLeftMiddle);
    vu::addSpriteFrame(row, "icon_superrandombox.png", g2d::Point(55, 15), 1, vu::kAlignCenter);
    // Both buttons call the same handler, and the tag tells it which one was pressed.
    addOpenButton(row, owned >= 1, shopText("BOX_OPEN"), this,
                  menu_selector(SceneRandomBox::cbBuySuperRandomBoxDialog), g2d::Point(kRowWidth - 130, 18))
        ->setTag(kOwnedSuperBox);
    // Usable whatever the owned count, since this box is paid for in gems.
    addOpenButton(row, true, shopText("BOX_OPEN_NOW"), this,
                  menu_selector(SceneRandomBox::cbBuySuperRandomBoxDialog), g2d::Point(kRowWidth - 51, 18))
        ->setTag(kSuperBoxForGems);
    list_->push_back(row);
}

void SceneRandomBox::addKeyRow() {
    g2d::Sprite* banner = SheetPictures::cachedFrame("banner_box.png");
    // The banner is fetched before the row is made because its height decides the row's.
    vu::TableNode* row = newRow(banner->getContentSize().height);
    vu::setAnchorAlignment(banner, vu::kAlignCenter,
                           g2d::Point(kRowWidth / 2, row->getContentSize().height / 2));
    row->addChild(banner, 0);
    const auto& keys = AccountModel::inst().superRandomKey;
    for (int k = 1; k <= kKeyCount; ++k) {
        // The keys stand 47 apart, from 117 left of the middle for k = 1 to 118 right of it for k
        // = 6 (-117 + 47 * 5), so the six look centred. Changing kKeyCount alone would shift them
        // off the middle.
        const float x = kRowWidth / 2 - 117 + 47 * (k - 1);
        vu::addSpriteFrame(row, "randum_key_minibox.png", g2d::Point(x, 38), 1, vu::kAlignCenter);
        // k starts at 1 to match the frame names, key_1.png to key_6.png, while the model's counts
        // start at index 0 and must hold at least kKeyCount entries.
        vu::addSpriteFrame(row, vu::formatText("key_%d.png", {k}), g2d::Point(x, 47), 2, vu::kAlignCenter);
        // Tells whether the key is held, not how many there are: a count of 3 still reads 1/1.
        vu::addLabel(row, keys[static_cast<std::size_t>(k - 1)] >= 1 ? "1/1" : "0/1", nullptr, 11, kWhite,
                     g2d::Point(x, 15), 2, kCentred);
    }
    list_->push_back(row);
}

void SceneRandomBox::addDescriptionRow() {
    vu::TableNode* row = newRow(kDescriptionHeight);
    // The texts are 25 apart, the first at 100 being the top one in the 120-high row. The third is
    // formatted with kGemPrice, as the gem dialog is, so both show the same price.
    const struct {
        std::string text;
        float y;
    } lines[] = {{shopText("S_RANDOMBOX_DES_1"), 100},
                 {shopText("S_RANDOMBOX_DES_2"), 75},
                 {vu::formatText(shopText("S_RANDOMBOX_DES_3"), {kGemPrice}), 50},
                 {shopText("S_RANDOMBOX_DES_4"), 25}};
    for (const auto& line : lines)
        vu::addLabel(row, line.text, nullptr, 10, kWhite, g2d::Point(25, line.y), g2d::Size(270, 40),
                     g2d::TextHAlignment::LEFT, 1, kLeftMiddle);
    list_->push_back(row);
}

// --- opening ------------------------------------------------------------------------------------------

void SceneRandomBox::cbBuyRandomBoxDialog(g2d::Ref* /*sender*/) {
    // While the tutorial index is not 0 the press is dropped without a dialog; the super boxes
    // follow the same rule.
    if (SceneTuto::saveIndexTutorial != 0) return;
    dialog_ = PopupDialog::create();
    addChild(dialog_, PopupDialog::kDepth);
    // Hidden until type, action, title and content are set, so that a half-filled dialog isn't
    // seen.
    dialog_->setVisible(false);
    dialog_->setType(PopupDialog::kConfirm);
    dialog_->setAction(1, this, menu_selector(SceneRandomBox::cbBuyRandomBox));
    dialog_->setTitle(shopText("DIALOG_BUY"));
    dialog_->setContent(shopText("DIALOG_PREMIUN_TICKETCHEST"));
    dialog_->setVisible(true);
}

void SceneRandomBox::cbBuySuperRandomBoxDialog(g2d::Ref* sender) {
    if (SceneTuto::saveIndexTutorial != 0) return;
    auto* node = dynamic_cast<g2d::Node*>(sender);
    // Kept in a member because the dialog, not the pressed button, leads to cbBuySuperRandomBox(),
    // which can no longer see the tag. Tag 1 picks gems; any other tag, a null sender or a sender
    // that is no node falls back to the owned box.
    superBoxChoice_ = node && node->getTag() == kSuperBoxForGems ? kSuperBoxForGems : kOwnedSuperBox;
    const std::string text = superBoxChoice_ == kOwnedSuperBox
                                 ? shopText("S_RANDOMBOX_POPUP")
                                 : vu::formatText(shopText("BOX_OPEN_POPUP"), {kGemPrice});
    PopupDialog::addConfirmDialog(this, shopText("DIALOG_BUY"), text, this,
                                  menu_selector(SceneRandomBox::cbBuySuperRandomBox));
}

void SceneRandomBox::cbBuyRandomBox(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    HttpRequest::Shop::randomBox(LoginInfoModel::inst().key, this,
                                 httpcallback_selector(SceneRandomBox::ncbBuyRandomBox));
}

void SceneRandomBox::cbBuySuperRandomBox(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    const std::string& key = LoginInfoModel::inst().key;
    // The gem price is not sent with the request. Both requests answer to one callback, as the
    // reply is handled alike for either choice.
    if (superBoxChoice_ == kSuperBoxForGems) {
        HttpRequest::Shop::superRandomboxGem(key, this,
                                             httpcallback_selector(SceneRandomBox::ncbBuySuperRandomBox));
    } else {
        HttpRequest::Shop::superRandombox(key, this,
                                          httpcallback_selector(SceneRandomBox::ncbBuySuperRandomBox));
    }
}

void SceneRandomBox::ncbBuyRandomBox(const std::string& error, const Json::Value& /*data*/) {
    // The screen goes in twice, as the layer and as the target of the hand-off. The reply's data
    // is not read here.
    SceneShop::purchaseReply(error, this, this, menu_selector(SceneRandomBox::cbMoveToSceneReward));
}

void SceneRandomBox::ncbBuySuperRandomBox(const std::string& error, const Json::Value& /*data*/) {
    SceneShop::purchaseReply(error, this, this, menu_selector(SceneRandomBox::cbMoveToSceneReward));
}

// Unlike the shop's hand-off, neither the shop's reward flag nor the battle mode is set.
void SceneRandomBox::cbMoveToSceneReward(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
}

void SceneRandomBox::cbHelp(g2d::Ref* /*sender*/) {
    // Set before the help scene is made, so the new screen finds its mode however early it reads
    // it.
    SceneHelp::mode = 0;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

}  // namespace KRV
