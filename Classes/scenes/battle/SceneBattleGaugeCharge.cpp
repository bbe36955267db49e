/*
 * Builds the page where the battle gauge is refilled from hearts or wine, with a list of friends
 * to send hearts to below the refills. The refill rows are drawn on entry from AccountModel, then
 * the heart list is requested; its reply redraws the whole list, reading HeartListModel and not
 * the reply's own data. A refill button checks the account first and then asks the server, and a
 * successful answer replaces the scene with a new one so that the figures are read again. Sending
 * a heart removes the friend's row at once, before the server has answered. Other screens reach
 * the page through a touch area laid over one of their pictures.
 */
#include "scenes/battle/SceneBattleGaugeCharge.h"

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/model/AccountModel.h"
#include "data/model/FriendListModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/StaminaRules.h"
#include "net/HttpRequest/HttpRequestBattle.h"
#include "net/HttpRequest/HttpRequestFriends.h"
#include "net/HttpRequest/HttpRequestStamina.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/battle/BattleCountdown.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuColours.h"
#include "ui/VuHelpers.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

// The list is as wide as a row, and contents are placed as offsets from the row's centre at x 160.
// The two refill halves are therefore centred at 160 - 80 = 80 and 160 + 80 = 240.
constexpr float kRowWidth = 320;
constexpr float kRefillRowHeight = 115;
// Half a row is 160 wide, so a description of 150 centred in its half keeps 5 free on either side.
constexpr float kDescriptionWidth = 150;
const g2d::Color3B kOrange(255, 154, 0);
const g2d::Color3B kTitleColour(198, 175, 163);
const g2d::Color3B kHeaderColour(227, 203, 131);
const g2d::Color3B kCountColour(217, 200, 156);

std::string battleText(const char* key) {
    return vu::text("BATTLE", key);
}

// Sets the size before anything is added, because centreOf reads it back to place the row's
// contents.
vu::TableNode* rowOf(float height) {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kRowWidth, height));
    return row;
}

// A row drawn on a picture of its own height.
vu::TableNode* pictureRow(const char* picture) {
    // Made without a parent first, since the picture's height has to be known before the row can
    // be sized; it is then centred and attached by hand.
    g2d::Sprite* box = vu::addSpriteFrame(nullptr, picture, g2d::Point(0, 0), 0, vu::kAlignCenter);
    vu::TableNode* row = rowOf(box->getContentSize().height);
    box->setPosition(g2d::Point(kRowWidth / 2, box->getContentSize().height / 2));
    row->addChild(box);
    return row;
}

// A refill's description, kept inside its half of the row.
void describe(g2d::Node* row, const std::string& text, const g2d::Point& at) {
    g2d::LabelTTF* label = vu::addLabel(row, text, nullptr, 10, vu::kWhite, at, 1, vu::kAlignCenter);
    BattleCountdown::fitWidth(label, kDescriptionWidth);
}

// The centre in the row's own coordinates: a refill row of 320 by 115 gives (160, 57.5).
g2d::Point centreOf(const g2d::Node* row) {
    return g2d::Point(row->getContentSize().width / 2, row->getContentSize().height / 2);
}

// A touch area over a picture of the pre-battle screen: records where the player came from and opens
// the refill page.
class GaugeChargeOpener : public g2d::Node {
  public:
    // The opener is autoreleased, so it has to be added to a parent in order to stay alive. It
    // keeps its own copy of the page name for the later tap.
    static GaugeChargeOpener* create(const std::string& fromPage) {
        auto* opener = new GaugeChargeOpener();
        opener->fromPage_ = fromPage;
        return g2d::autoreleased(opener);
    }
    void cbOpen(g2d::Ref* /*sender*/) {
        GameData::getInstance()->setPrevPage(fromPage_, 0);
        ZR_ENGINE::ZR_Engine::changeScene(SceneBattleGaugeCharge::scene());
    }

  private:
    std::string fromPage_;
};

}  // namespace

// --- set-up ---------------------------------------------------------------------------------------------

SceneBattleGaugeCharge* SceneBattleGaugeCharge::create() {
    return initialisedScreen(new SceneBattleGaugeCharge(), kName);
}

// The popup stack is emptied and then given this function, not the built scene, so the page can be
// made afresh from the stack. If create() yields null, the scene is still returned, without a page
// in it.
g2d::Scene* SceneBattleGaugeCharge::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneBattleGaugeCharge* page = create();
    if (page != nullptr) {
        scene->addChild(page);
        ZR_ENGINE::ZR_Engine::setCurrentLayer(page);
    }
    PopupManager::instance()->clear();
    PopupManager::instance()->pushScene(&SceneBattleGaugeCharge::scene);
    return scene;
}

// A null bar is ignored. The opener becomes a child of the bar and is both parent and target of
// the button, so the target lives as long as the button that calls it. The bar needs its final
// size before this call, because the touch area copies that size once.
void SceneBattleGaugeCharge::addOpener(g2d::Node* bar, const std::string& fromPage) {
    if (bar == nullptr) return;
    GaugeChargeOpener* opener = GaugeChargeOpener::create(fromPage);
    bar->addChild(opener, 10);
    // An empty node stands in for the button's picture: it draws nothing and only lends the button
    // its size. Aligned to the bottom left at (0, 0), it covers the bar exactly.
    g2d::Node* area = g2d::Node::create();
    area->setContentSize(bar->getContentSize());
    vu::addButton(opener, area, nullptr, opener, menu_selector(GaugeChargeOpener::cbOpen), g2d::Point(0, 0),
                  0, vu::kAlignLeft | vu::kAlignBottom, kButtonPriority, false)
        ->setName("gauge_touch_area");
}

void SceneBattleGaugeCharge::onEnter() {
    // The sheets have to be loaded before the title and rows are built, since those ask for their
    // pictures by frame name.
    for (const char* sheet : {"common.plist", "number.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // The sample sheets keep the divider and the battle-wine icon in sheets of other screens.
    for (const char* sheet : {"quest.plist", "reward.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    SceneTabMenuBase::onEnter();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    GameData::getInstance()->setPrevPage(kName, 0);
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    list_ = vu::TableView::create();
    list_->initWithSize(g2d::Size(kRowWidth, window.height - kListMargin));
    list_->setPosition(g2d::Point(0, kListY));
    list_->setGap(kRowGap);
    vu::addClippedList(this, list_, 1);  // rows beyond the list are hidden and take no touch
    addTitle();
    // Drawn before the request goes out, from account figures already held, so the refills are on
    // the page while the heart list is under way and remain there if it fails.
    drawRefillRows();
    askForList();
}

void SceneBattleGaugeCharge::onExit() {
    SceneTabMenuBase::onExit();
}

// The bar is centred 70 below the top of the window. Shadow and caption are both placed on the
// middle of the topic picture, the shadow behind it at -1 and the caption in front at 1.
void SceneBattleGaugeCharge::addTitle() {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    g2d::Node* title = g2d::Node::create();
    title->setContentSize(g2d::Size(kTitleBarWidth, kTitleBarHeight));
    vu::setAnchorAlignment(title, vu::kAlignCenter, g2d::Point(window.width / 2, window.height - 70));
    addChild(title, 2);
    g2d::Sprite* picture = vu::addSpriteFrame(title, "topic.png", g2d::Point(0, kTitleBarHeight / 2), 0,
                                              vu::kAlignLeft | vu::kAlignMiddle);
    const g2d::Point middle = vu::getPos(picture, vu::kPosCenter);
    g2d::Sprite* shadow = vu::addSpriteFrame(title, "list_shadow.png", middle, -1, vu::kAlignCenter);
    shadow->setScaleX(kShadowStretch);
    g2d::LabelTTF* caption = vu::addLabel(title, battleText("BATTLE_GAUGE_CHARGE"), nullptr, 14, kTitleColour,
                                          middle, 1, vu::kAlignCenter);
    BattleCountdown::fitWidth(caption, 75);
}

// --- refill rows ----------------------------------------------------------------------------------------

void SceneBattleGaugeCharge::drawRefillRows() {
    // Called on entry and again on each redraw of the list, so the refills and the tip always come
    // first.
    list_->push_back(addRefillRow());
    addTipRow();
}

vu::TableNode* SceneBattleGaugeCharge::addRefillRow() {
    vu::TableNode* row = rowOf(kRefillRowHeight);
    const g2d::Point c = centreOf(row);
    vu::addSpriteFrame(row, "spliter.png", g2d::Point(c.x, 0), 0, vu::kAlignBottom | vu::kAlignHCenter);
    // The same picture as the bottom line, turned upright to part the two halves. Moving the
    // anchor to its left end makes it turn about the row's bottom centre and rise from there, and
    // the x scale shortens its length because scaling applies along the picture's own axis.
    g2d::Sprite* divider = vu::addSpriteFrame(row, "spliter.png", g2d::Point(c.x, 0), 0, vu::kAlignCenter);
    divider->setAnchorPoint(g2d::Vec2(0, 0.5f));
    divider->setRotation(270);
    divider->setScaleX(0.4f);
    addHeartHalf(row, c);
    addWineHalf(row, c);
    return row;
}

void SceneBattleGaugeCharge::addHeartHalf(vu::TableNode* row, const g2d::Point& c) {
    const AccountModel& account = AccountModel::inst();
    // Icon and count start at (0, 0) because their places depend on both widths, and the count's
    // width is settled only after fitWidth.
    g2d::Sprite* icon = vu::addSpriteFrame(row, "icon_heart.png", g2d::Point(0, 0), 1, vu::kAlignCenter);
    g2d::LabelTTF* hearts = vu::addLabel(
        row, vu::formatText("%s %d/%d", battleText("HEART").c_str(), account.heart, kHeartMaximum), nullptr,
        14, vu::kYellow, g2d::Point(0, 0), 1, vu::kAlignLeft | vu::kAlignMiddle);
    BattleCountdown::fitWidth(hearts, 100);
    // Icon and count centred together as one line.
    const float iconWidth = icon->getContentSize().width * icon->getScaleX();
    // Content size leaves scale out, so each width is multiplied by its scale to get what is seen
    // on screen.
    const float textWidth = hearts->getContentSize().width * hearts->getScaleX();
    // With an icon 20 wide and a count 57 wide, the line measures 20 + 3 + 57 = 80 and left is 160
    // - 80 - 40 = 40. The icon is then centred at 50 and the text runs from 63 to 120, which puts
    // the middle of the line at 80.
    const float left = c.x - 80 - (iconWidth + 3 + textWidth) / 2;
    icon->setPosition(g2d::Point(left + iconWidth / 2, c.y + 40));
    hearts->setPosition(g2d::Point(left + iconWidth + 3, c.y + 40));
    // The localised text is itself the format string, so each translation must have placeholders
    // that match the two integers passed here.
    describe(row, vu::formatText(battleText("HEART_DES").c_str(), 1, 1), g2d::Point(c.x - 80, c.y));
    GameData::addBlueButton(row, vu::text("BUTTON", "CHARGE_FROM_HEART"), this,
                            menu_selector(SceneBattleGaugeCharge::cbChargeFromHeart),
                            g2d::Point(c.x - 80, c.y - 35), 1, vu::kAlignCenter, kButtonPriority, false);
}

void SceneBattleGaugeCharge::addWineHalf(vu::TableNode* row, const g2d::Point& c) {
    const AccountModel& account = AccountModel::inst();
    // Both wines share the right half, with their icons at x 190 and 255. The counts are read once
    // here and change only when the row is built again.
    const struct {
        const char* picture;
        int count;
        float x;
    } wines[] = {{"icon_small_wine.png", account.wine, c.x + 30},
                 {"icon_small_battlewine.png", account.battleWine, c.x + 95}};
    for (const auto& wine : wines) {
        g2d::Sprite* icon =
            vu::addSpriteFrame(row, wine.picture, g2d::Point(wine.x, c.y + 40), 1, vu::kAlignCenter);
        // The count is a child of the icon, so (20, 10) is measured from the icon's lower left
        // corner and the label moves with it.
        vu::addLabel(icon, vu::formatText("x %d", wine.count), nullptr, 14, vu::kYellow, g2d::Point(20, 10),
                     1, vu::kAlignLeft | vu::kAlignMiddle);
    }
    describe(row, vu::formatText(battleText("WINE_DES").c_str(), 1, 100), g2d::Point(c.x + 80, c.y));
    GameData::addBlueButton(row, vu::text("BUTTON", "CHARGE_FROM_WINE"), this,
                            menu_selector(SceneBattleGaugeCharge::cbUseWineDialog),
                            g2d::Point(c.x + 80, c.y - 35), 1, vu::kAlignCenter, kButtonPriority, false);
}

void SceneBattleGaugeCharge::addTipRow() {
    vu::TableNode* row = pictureRow("box_common.png");
    const g2d::Point c = centreOf(row);
    vu::addLabel(row, battleText("TIP!"), nullptr, 10, kOrange, g2d::Point(c.x - 140, c.y + 18), 1,
                 vu::kAlignLeft | vu::kAlignMiddle);
    // The fixed box of 240 by 40 makes a long tip wrap; it runs from x 50 to 290 and so stays
    // inside the 320 wide row.
    vu::addLabel(row, battleText("TIP"), nullptr, 10, vu::kWhite, g2d::Point(c.x - 110, c.y + 25),
                 g2d::Size(240, 40), g2d::TextHAlignment::LEFT, 1, vu::kAlignLeft | vu::kAlignTop);
    list_->push_back(row);
}

// --- heart list -----------------------------------------------------------------------------------------

void SceneBattleGaugeCharge::askForList() {
    // The bar shown here is taken down by ncbGetList, whether the request succeeded or not. Used
    // on entry and again after a heart was refused.
    vu::showLoadingBar(this);
    HttpRequest::Friends::heartList(LoginInfoModel::inst().key, this,
                                    httpcallback_selector(SceneBattleGaugeCharge::ncbGetList));
}

void SceneBattleGaugeCharge::ncbGetList(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // On failure the error is only logged and the rows already on the page are left as they are.
    if (!error.empty()) {
        ZRLog::log("error = %s", error.c_str());
        return;
    }
    showList();
}

void SceneBattleGaugeCharge::showList() {
    // The list exists only once onEnter has run.
    if (list_ == nullptr) return;
    // The list is rebuilt from nothing, so the refill and tip rows have to be drawn again ahead of
    // the friends.
    list_->clearAllcreate();
    drawRefillRows();
    addHeartHeader();
    int number = 0;
    // Rows follow the order of the model's container and are numbered from 0. With no entries, the
    // header still appears with a count of 0 and nothing below it.
    for (const auto& entry : HeartListModel::inst().friends) addFriendRow(entry.second, number++);
}

void SceneBattleGaugeCharge::addHeartHeader() {
    vu::TableNode* row = pictureRow("topic_sub.png");
    const g2d::Point c = centreOf(row);
    g2d::LabelTTF* heading = vu::addLabel(row, battleText("HEART_TO_ME"), nullptr, 14, kHeaderColour,
                                          g2d::Point(c.x - 130, c.y), 1, vu::kAlignLeft | vu::kAlignMiddle);
    BattleCountdown::fitWidth(heading, 200);
    // Counted when the header is drawn; removing a single row later does not redraw it.
    const int count = static_cast<int>(HeartListModel::inst().friends.size());
    vu::addLabel(row, vu::formatText(battleText("HEART_TODAY").c_str(), count), nullptr, 10, kCountColour,
                 g2d::Point(c.x + 130, c.y), 1, vu::kAlignRight | vu::kAlignMiddle);
    list_->push_back(row);
}

void SceneBattleGaugeCharge::addFriendRow(const FriendModel& friendInfo, int number) {
    vu::TableNode* row = pictureRow("box_common.png");
    const g2d::Point c = centreOf(row);
    // The card view may be null, in which case the row is drawn without a picture.
    if (g2d::Node* card = Card::createCardView(friendInfo.slot[0], 5)) {
        card->setPosition(g2d::Point(c.x - 110, c.y));
        row->addChild(card, 1);
    }
    vu::addLabel(row, friendInfo.nick, nullptr, 16, kOrange, g2d::Point(c.x - 70, c.y + 20), 1,
                 vu::kAlignLeft | vu::kAlignMiddle);
    vu::addLabel(row, vu::formatText(vu::text("COMMON", "LEVEL_NUM").c_str(), friendInfo.level), nullptr, 12,
                 vu::kWhite, g2d::Point(c.x - 70, c.y - 5), 1, vu::kAlignLeft | vu::kAlignMiddle);
    const std::string caption = vu::text("BUTTON", "SEND_HEART");
    const g2d::Point at(c.x + 99, c.y);
    // A friend whose didUseLike is set gets the disabled button with no target or callback, so
    // cbSendHeart is reached only from the blue one.
    vu::Button* send =
        friendInfo.didUseLike
            ? GameData::addDisableButton(row, caption, nullptr, nullptr, at, 1, vu::kAlignCenter,
                                         kButtonPriority, false)
            : GameData::addBlueButton(row, caption, this, menu_selector(SceneBattleGaugeCharge::cbSendHeart),
                                      at, 1, vu::kAlignCenter, kButtonPriority, false);
    if (send) {
        send->setTag(number);
        // The friend's key travels as the button's name, which cbSendHeart reads back to know whom
        // to send to. Changing the name would send the request for the wrong key.
        send->setName(friendInfo.key);
    }
    list_->push_back(row);
}

void SceneBattleGaugeCharge::cbSendHeart(g2d::Ref* sender) {
    auto* button = dynamic_cast<vu::Button*>(sender);
    if (button == nullptr || list_ == nullptr) return;
    // Copied before the row is removed, because the button belongs to that row and the key is
    // still needed for the request.
    const std::string friendKey = button->getName();
    // Climbs from the button to the nearest enclosing table row, so it does not depend on how
    // deeply the button is nested.
    for (g2d::Node* up = button->getParent(); up != nullptr; up = up->getParent()) {
        if (auto* row = dynamic_cast<vu::TableNode*>(up)) {
            list_->removeNodeWithAnimation(row);
            break;
        }
    }
    vu::showLoadingBar(this);
    HttpRequest::Friends::like(LoginInfoModel::inst().key, friendKey, this,
                               httpcallback_selector(SceneBattleGaugeCharge::ncbSendHeart));
}

// A heart the server refused was not sent: the list is fetched again so its row comes back.
void SceneBattleGaugeCharge::ncbSendHeart(const std::string& error, const Json::Value& /*data*/) {
    // Success needs no redraw, as the row went when the button was pressed.
    vu::hideLoadingBar();
    if (error.empty()) return;
    ZRLog::log("error = %s", error.c_str());
    askForList();
}

// --- refills --------------------------------------------------------------------------------------------

void SceneBattleGaugeCharge::cbChargeFromHeart(g2d::Ref* /*sender*/) {
    // Hearts are checked before the gauge, so a player with no heart to spend and a full gauge
    // sees the heart notice. A gauge equal to its maximum counts as full. Either refusal ends here
    // without a request.
    const AccountModel& account = AccountModel::inst();
    if (!StaminaRules::canSpend(account.heart)) return showNotice("STAMINA", "HEARTLESS_DES");
    if (account.battleGauge >= account.maxBattleGauge) return showNotice("STAMINA", "BATTLEFULL_DES");
    vu::showLoadingBar(this);
    HttpRequest::Battle::useHeart(LoginInfoModel::inst().key, this,
                                  httpcallback_selector(SceneBattleGaugeCharge::ncbChargeFromHeart));
}

void SceneBattleGaugeCharge::cbUseWineDialog(g2d::Ref* /*sender*/) {
    // Nothing is spent at this point; the dialog is given one callback for each kind of wine, and
    // those make the checks and send the request.
    PopupDialog::addExceptDialog_SelectWine(this, menu_selector(SceneBattleGaugeCharge::cbChargeFromWine),
                                            menu_selector(SceneBattleGaugeCharge::cbChargeFromBattleWine),
                                            false);
}

// Wine also fills quest stamina, so it is refused only when both pools are full.
void SceneBattleGaugeCharge::cbChargeFromWine(g2d::Ref* /*sender*/) {
    // With stamina at 30 of 30 and the gauge at 3 of 5 the request still goes out; at 30 of 30 and
    // 5 of 5 the notice is shown instead.
    const AccountModel& account = AccountModel::inst();
    if (account.stamina >= account.maxStamina && account.battleGauge >= account.maxBattleGauge)
        return showNotice("STAMINA", "STAMINAFULL_DES");
    vu::showLoadingBar(this);
    HttpRequest::Stamina::wine(LoginInfoModel::inst().key, this,
                               httpcallback_selector(SceneBattleGaugeCharge::ncbChargeFromWine));
}

void SceneBattleGaugeCharge::cbChargeFromBattleWine(g2d::Ref* /*sender*/) {
    // Unlike ordinary wine, only the gauge counts here: a full gauge refuses battle wine even when
    // quest stamina is low.
    const AccountModel& account = AccountModel::inst();
    if (account.battleGauge >= account.maxBattleGauge) return showNotice("STAMINA", "STAMINAFULL_DES");
    vu::showLoadingBar(this);
    HttpRequest::Stamina::battleWine(LoginInfoModel::inst().key, this,
                                     httpcallback_selector(SceneBattleGaugeCharge::ncbChargeFromBattleWine));
}

void SceneBattleGaugeCharge::ncbChargeFromHeart(const std::string& error, const Json::Value& /*data*/) {
    refilled(error, "REFILL WITH HEART");
}

void SceneBattleGaugeCharge::ncbChargeFromWine(const std::string& error, const Json::Value& /*data*/) {
    refilled(error, "REFILL WITH WINE");
}

void SceneBattleGaugeCharge::ncbChargeFromBattleWine(const std::string& error, const Json::Value& /*data*/) {
    // Reported under the same value as ordinary wine, so the analytics count both kinds together.
    refilled(error, "REFILL WITH WINE");
}

// The shared error policy has answered a refused refill; a done one rebuilds the page.
void SceneBattleGaugeCharge::refilled(const std::string& error, const char* analyticsValue) {
    // Comes before the error check so that the loading bar goes away on refusal too, with the page
    // left as it stands.
    vu::hideLoadingBar();
    if (!error.empty()) return;
    ZRFlurry::EventLogParameter("BATTLE", "REFILL STAMINA", analyticsValue);
    // A new scene reads the account figures again for the counts and requests the heart list once
    // more, so no label has to be updated in place.
    ZR_ENGINE::ZR_Engine::changeScene(SceneBattleGaugeCharge::scene());
}

// The group and key choose only the message; the title is the common notice text. No callback is
// passed, so closing the dialog triggers nothing on this page.
void SceneBattleGaugeCharge::showNotice(const char* group, const char* key) {
    PopupDialog::addOKDialog(this, vu::text("COMMON", "NOTICE"), vu::text(group, key), nullptr, nullptr);
}

}  // namespace KRV
