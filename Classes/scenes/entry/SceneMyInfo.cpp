/*
 * Builds the player page as a list of six rows, drawn from the account and other data models, and
 * handles their buttons. onEnter loads the picture sheets, lets the menu base enter, creates the
 * list and then appends the rows in display order. A button handler checks the models, shows the
 * loading bar and sends a request; the matching ncb method hides the bar, stops on an error and
 * otherwise updates a label, opens a popup or changes scene. What must outlive a handler, such as
 * the count labels and the chosen ticket reward, is kept in members.
 */
#include "scenes/entry/SceneMyInfo.h"

#include <array>

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/model/AccountModel.h"
#include "data/model/AttendanceModel.h"
#include "data/model/Collection.h"
#include "data/model/FriendListModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/StoneModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/StaminaRules.h"
#include "net/HttpRequest/HttpRequestAttendance.h"
#include "net/HttpRequest/HttpRequestStamina.h"
#include "net/HttpRequestAccount.h"
#include "net/JNIController.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/social/SceneFacebook.h"
#include "ui/Button.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr int kTStore = 1;
constexpr int kFacebookEventId = 1;
constexpr int kMaxStones = 12;
constexpr int kButtonPriority = -129;
constexpr int kRowPriority = -128;
constexpr float kTextSize = 12;
constexpr float kCaptionWidth = 45;
constexpr float kProfileCaptionWidth = 54;
constexpr float kCopyCaptionWidth = 40;
constexpr float kNormalSqueeze = 0.9f;
const g2d::Color3B kOrange(255, 174, 32);
const g2d::Color3B kCyan(0, 215, 215);
constexpr int kCentre = vu::kAlignCenter;
constexpr int kLeft = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kRight = vu::kAlignRight | vu::kAlignMiddle;
constexpr int kTopCentre = vu::kAlignTop | vu::kAlignHCenter;
constexpr int kBottomCentre = vu::kAlignBottom | vu::kAlignHCenter;
// Left and right resource entries: icon, caption (right edge) and value (right edge).
constexpr std::array<float, 2> kIconX = {82, 228};
// Index 0 is the left column and 1 the right. The right column is the left one moved by 146 in all
// three arrays (82 to 228, 63 to 209, 153 to 299), so a shift has to be made in each of them.
constexpr std::array<float, 2> kCaptionX = {63, 209};
constexpr std::array<float, 2> kValueX = {153, 299};

using vu::text;

// Wider than its room: squeezed to fit; otherwise the usual 0.9.
void squeezeTo(g2d::Node* label, float width) {
    // Lets callers pass the result of addLabel straight in, even when it is null.
    if (label == nullptr) return;
    const float own = label->getContentSize().width;
    // Only the width is scaled. With room for 45, a label 60 wide gets 45 / 60 = 0.75, while one
    // 40 wide gets the usual 0.9 and ends up 36 wide.
    label->setScaleX(own > width ? width / own : kNormalSqueeze);
}

std::string countText(int count) {
    return "X " + std::to_string(count);
}

AccountModel& account() {
    return AccountModel::inst();
}

}  // namespace

// What differs between the three wine rows; drawWineRow supplies the shared layout. The kind is
// also the index into wineCounts_, and the name and description keys are looked up in the SHOP
// text group.
struct SceneMyInfo::WinePanel {
    int kind;
    const char* picture;
    const char* nameKey;
    const char* descriptionKey;
    bool descriptionBoxed;
    const char* rewardIcon;
    int count;
    g2d::SEL_MenuHandler use;
};

SceneMyInfo* SceneMyInfo::staticSceneMyInfo = nullptr;

SceneMyInfo* SceneMyInfo::create() {
    return initialisedScreen(new SceneMyInfo(), kName);
}

// Clears the pointer only if it still names this page: a newer page may have entered and
// registered itself already, and must stay registered. onExit makes the same test.
SceneMyInfo::~SceneMyInfo() {
    if (staticSceneMyInfo == this) staticSceneMyInfo = nullptr;
}

g2d::Scene* SceneMyInfo::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneMyInfo::scene);
}

void SceneMyInfo::onEnter() {
    staticSceneMyInfo = this;
    for (const char* sheet :
         {"common.plist", "shop.plist", "myinfo.plist", "quest.plist", "facebook.plist", "reward.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // The tab and view type are set before the base enters, so that they are in place while the
    // base sets up the frame.
    tabIndex = kTabMore;
    _viewType = kViewMoney;
    SceneTabMenuBase::onEnter();
    GameData::getInstance()->setPrevPage(kName, 0);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    // The list has to exist before any draw method runs, because addRow appends to it without a
    // null check. The calls below fix the order of the rows.
    list_ = addTitledList(text(kGroup, "TITLE"), "topic.png", kListGap);
    drawFacebookPanel();
    drawInfoPanel();
    drawResourcePanel();
    drawWinePanel();
    drawBattleWinePanel();
    drawHellWinePanel();
}

// The event-check reply must not find a page that has gone.
void SceneMyInfo::onExit() {
    if (staticSceneMyInfo == this) staticSceneMyInfo = nullptr;
    SceneTabMenuBase::onExit();
}

// The row joins the list while still empty and the caller fills it afterwards, so its full size
// must be known at this point.
vu::TableNode* SceneMyInfo::addRow(const g2d::Size& size) {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(size);
    list_->push_back(row);
    return row;
}

// --- social network -----------------------------------------------------------------------------------

int SceneMyInfo::facebookState() {
    const AccountModel& model = account();
    // The connection is tested first, so an account that is not connected gets 2 even on the store
    // build that gives connected accounts 4.
    if (!model.facebook) return 2;
    if (JNIController::m_marketInfo == kTStore || model.facebookEvent[0]) return 4;
    return 3;
}

void SceneMyInfo::drawFacebookPanel() {
    g2d::Sprite* box = framePicture("box_glass1.png");
    const g2d::Size size = box->getContentSize();
    vu::TableNode* row = addRow(size);
    vu::addSprite(row, box, g2d::Point(size.width / 2, 0), 0, kBottomCentre);
    // The text area is 14 narrower than the box, which leaves 7 free on either side of the centred
    // notice.
    const g2d::Size area(size.width - 14, size.height);
    vu::addLabel(row, text(kGroup, "FB_NOTI"), nullptr, 9, vu::kWhite,
                 g2d::Point(size.width / 2, 0.75f * size.height), area, g2d::TextHAlignment::CENTER, 1,
                 kCentre);
    const int state = facebookState();
    vu::addLabel(row, text(kGroup, "FB_NOTI" + std::to_string(state)), nullptr, 10, vu::kWhite,
                 g2d::Point(0.3f * size.width, 0.33f * size.height), area, g2d::TextHAlignment::CENTER, 1,
                 kCentre);
    // In state 4 the button uses the same picture for normal and pressed and has neither target
    // nor handler, so a tap changes nothing. States 2 and 3 share one handler, which looks at the
    // account again to decide what to do.
    const bool active = state != 4;
    g2d::Sprite* normal = framePicture(active ? "facebook_b_0.png" : "facebook_b_0_no.png");
    g2d::Sprite* pressed = framePicture(active ? "facebook_b_0_down.png" : "facebook_b_0_no.png");
    vu::Button* button =
        vu::addButton(row, normal, pressed, active ? this : nullptr,
                      active ? menu_selector(SceneMyInfo::cbfacebookConnect) : nullptr,
                      g2d::Point(0.75f * size.width, 0.33f * size.height), 2, kCentre, kButtonPriority, true);
    vu::addButtonCaption(button, text(kGroup, "FB_BTN"), nullptr, 13, vu::kWhite, 1);
}

void SceneMyInfo::cbfacebookConnect(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    // Without a connection the platform side is asked to connect first, and the event check is
    // left for a later tap on the rebuilt page. With one, the server is asked whether the event
    // reward was already taken.
    if (!account().facebook) {
        JNIController::sharedJNIcontroller()->facebookConnect(this, [this] { cbJniFacebookConnect(); });
        return;
    }
    ZRLog::log("SceneMyInfo ::cbJniFacebookConnect 1");
    ZRLog::log("SceneMyInfo ::cbJniFacebookConnect 2");
    HttpRequest::Account::checkFacebookEventCleared(LoginInfoModel::inst().key, kFacebookEventId, this,
                                                    httpcallback_selector(SceneMyInfo::ncbIsFacebookEvent));
    ZRLog::log("SceneMyInfo ::cbJniFacebookConnect 3");
}

void SceneMyInfo::cbJniFacebookConnect() {
    ZRFlurry::EventLogParameter(kGroup, "EVENT", "FACEBOOK");
    // A whole new page is built rather than one row redrawn, so the panel's text, pictures and
    // handler all follow the new connection state.
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

// An error stops here: the shared policy has shown its dialog, and no reward may follow it.
void SceneMyInfo::ncbIsFacebookEvent(const std::string& error, const Json::Value& data) {
    // Hidden before the error test, so a failed request does not leave the bar on screen.
    vu::hideLoadingBar();
    if (!error.empty()) return;
    // Only a JSON true means the event is already done. The type is tested first because asBool
    // would turn a number such as 1 into true and throws on a string or an object. Any other reply
    // goes on to the event popup.
    if (data.isBool() && data.asBool()) {
        PopupDialog::addOKDialog(this, "", text("FACEBOOK", "ERROR1"), nullptr, nullptr);
        return;
    }
    // Set before the popup opens, so the flag is already there when the popup is built.
    SceneFacebook::m_isMyInfo = 1;
    SceneFacebook::showFacebookPopup(this, kFacebookEventId);
}

// --- profile ---------------------------------------------------------------------------------------------

void SceneMyInfo::drawInfoPanel() {
    g2d::Sprite* box = framePicture("myinfo_box.png");
    const g2d::Size size = box->getContentSize();
    vu::TableNode* row = addRow(size);
    vu::addSprite(row, box, g2d::Point(size.width / 2, 0), 0, kBottomCentre);
    const AccountModel& model = account();
    // When no card view comes back for the leader card, its place stays empty and the rest of the
    // panel is drawn as usual. The anchor is the top left corner, which puts the card 7 in from
    // the left and top edges.
    if (g2d::Node* card = Card::createCardView(model.leaderCard, 5)) {
        card->setAnchorPoint(g2d::Vec2(0, 1));
        card->setPosition(g2d::Point(7, size.height - 7));
        row->addChild(card, 1);
    }
    vu::addLabel(row, "Lv " + std::to_string(model.level), nullptr, 15, vu::kWhite, g2d::Point(45, 13), 2,
                 kCentre);
    vu::addLabel(row, model.nick, nullptr, kTextSize, kOrange, g2d::Point(85, size.height - 17), 1, kLeft);
    squeezeTo(vu::addLabel(row, text("SHOP", "BATTLE_COIN"), nullptr, kTextSize, vu::kGrey,
                           g2d::Point(105, size.height - 43), 1, kCentre),
              kProfileCaptionWidth);
    squeezeTo(vu::addLabel(row, text(kGroup, "FRIENDCODE"), nullptr, kTextSize, vu::kGrey,
                           g2d::Point(105, size.height - 70), 1, kCentre),
              kProfileCaptionWidth);
    g2d::Sprite* coin = vu::addSprite(row, framePicture("icon_small_battlecoin.png"),
                                      g2d::Point(296, size.height - 43), 1, kRight);
    coin->setScale(kNormalSqueeze);
    // The coin's right edge is at 296, and the amount ends where the scaled coin begins. A coin
    // picture 20 wide covers 18 at scale 0.9, so the amount's right edge is at 278. The content
    // size does not include the scale, hence the multiplication.
    const float coinLeft = 296 - coin->getContentSize().width * kNormalSqueeze;
    vu::addLabel(row, std::to_string(model.newbattleCoin), nullptr, kTextSize, kCyan,
                 g2d::Point(coinLeft, size.height - 43), 1, kRight);
    vu::addLabel(row, model.frCode, nullptr, kTextSize, vu::kWhite, g2d::Point(185, size.height - 70), 1,
                 kCentre);
    vu::Button* copy = vu::addButton(
        row, framePicture("button_blue_small.png"), framePicture("button_blue_small_down.png"), this,
        menu_selector(SceneMyInfo::cbCopyCode), g2d::Point(267, 16), 1, kCentre, kRowPriority, false);
    g2d::LabelTTF* caption = vu::addButtonCaption(copy, text("BUTTON", "COPY"), nullptr, 13, vu::kWhite, 1);
    // Unlike squeezeTo, this leaves a caption that fits at its own scale. One 50 wide is narrowed
    // to 40 / 50 = 0.8.
    if (caption != nullptr && caption->getContentSize().width > kCopyCaptionWidth)
        caption->setScaleX(kCopyCaptionWidth / caption->getContentSize().width);
}

void SceneMyInfo::cbCopyCode(g2d::Ref* /*sender*/) {
    JNIController::sharedJNIcontroller()->copyClipboard(account().frCode);
    ZRFlurry::EventLogParameter(kGroup, "EVENT", "CODE COPY");
    PopupDialog::addAlertDialog(this, text("COMMON", "NOTICE"), text("SOCIAL", "COPY_FRCODE"));
}

// --- resources --------------------------------------------------------------------------------------------

void SceneMyInfo::addResourceEntry(vu::TableNode* row, float y, bool right, const char* icon,
                                   const char* group, const char* key, const std::string& value,
                                   float iconScale) {
    // Picks the column in the three position arrays, so both sides share the code below.
    const int side = right ? 1 : 0;
    g2d::Sprite* picture = vu::addSprite(row, framePicture(icon), g2d::Point(kIconX[side], y), 1, kCentre);
    picture->setScale(iconScale);
    squeezeTo(vu::addLabel(row, text(group, key), nullptr, kTextSize, vu::kGrey,
                           g2d::Point(kCaptionX[side], y), 1, kRight),
              kCaptionWidth);
    vu::addLabel(row, value, nullptr, kTextSize, vu::kWhite, g2d::Point(kValueX[side], y), 1, kRight);
}

void SceneMyInfo::drawResourcePanel() {
    const float height = kResourceRowHeight;
    vu::TableNode* row = addRow(g2d::Size(kDesignWidth, height));
    vu::addSprite(row, framePicture("spliter.png"), g2d::Point(kDesignWidth / 2, height), 0, kTopCentre);
    const AccountModel& model = account();
    // Shown as owned over limit: three stones read 3/12. The stone limit is fixed in this code,
    // while the friend limit below comes from the account.
    const std::string stones =
        std::to_string(StoneModel::inst().stones.size()) + "/" + std::to_string(kMaxStones);
    const std::string friends =
        std::to_string(FriendListModel::inst().friends.size()) + "/" + std::to_string(model.maxFriend);
    struct Entry {
        const char* icon;
        const char* group;
        const char* key;
        std::string value;
        float scale;
    };
    // Each line holds its left entry first and its right entry second, and the loop below relies
    // on that order. The values are turned into text here, once, so the table shows the models as
    // they were when the page was entered.
    const std::array<std::array<Entry, 2>, kResourceLines> lines = {{
        {{{"icon_small_gem.png", kGroup, "GEM", GameData::insertComma(model.cash), 1},
          {"icon_small_coin.png", kGroup, "COIN", GameData::insertComma(model.money), 1}}},
        {{{"icon_small_wine.png", kGroup, "WINE", std::to_string(model.wine), 1},
          {"icon_attendanceticket_mini.png", "ATTENDANCE", "TICKET",
           std::to_string(AttendanceModel::inst().Ticket), 0.6f}}},
        {{{"icon_small_stone.png", kGroup, "STONE", stones, 1},
          {"icon_small_friend.png", kGroup, "FRIEND", friends, 1}}},
        {{{"icon_small_card.png", kGroup, "CARD", std::to_string(Collection::inst().cards.size()), 1},
          {"icon_small_equip.png", kGroup, "ITEM", std::to_string(Collection::inst().items.size()), 1}}},
        {{{"icon_small_battlewine.png", kGroup, "BATTLE_WINE", std::to_string(model.battleWine), 1},
          {"icon_small_hellwine.png", "SHOP", "HELL_WINE", std::to_string(model.hellWine), 1}}},
        {{{"icon_small_syntheticstone_red.png", "INVOLVE", "BEYOND_STONE", std::to_string(model.mixStone.red),
           1},
          {"icon_small_syntheticstone_blue.png", "INVOLVE", "BEYOND_STONE",
           std::to_string(model.mixStone.blue), 1}}},
        {{{"icon_small_syntheticstone_green.png", "INVOLVE", "BEYOND_STONE",
           std::to_string(model.mixStone.green), 1},
          {"icon_small_syntheticstone_yellow.png", "INVOLVE", "BEYOND_STONE",
           std::to_string(model.mixStone.yellow), 1}}},
    }};
    for (int line = 0; line < kResourceLines; ++line) {
        // Lines are 28 apart, counted down from the top: with the height of 219 the first is at
        // 189 and the seventh at 189 - 168 = 21. An eighth would land at -7, so adding a line
        // means raising kResourceRowHeight by 28 as well.
        const float y = height - 30 - 28 * static_cast<float>(line);
        vu::addSprite(row, framePicture("myinfo_resource_box.png"), g2d::Point(kDesignWidth / 2, y), 0,
                      kCentre);
        for (int side = 0; side < 2; ++side) {
            const Entry& entry = lines[line][side];
            addResourceEntry(row, y, side == 1, entry.icon, entry.group, entry.key, entry.value, entry.scale);
        }
    }
}

// --- wines -------------------------------------------------------------------------------------------------

void SceneMyInfo::drawWineRow(const WinePanel& panel) {
    const float height = kWineRowHeight;
    vu::TableNode* row = addRow(g2d::Size(kDesignWidth, height));
    vu::addSprite(row, framePicture("spliter.png"), g2d::Point(kDesignWidth / 2, height), 0, kTopCentre);
    vu::addSprite(row, framePicture("shop_box.png"), g2d::Point(kDesignWidth / 2, height - 15), 0,
                  kTopCentre);
    vu::addSprite(row, framePicture(panel.picture), g2d::Point(60, 50), 1, kCentre);
    vu::addLabel(row, text("SHOP", panel.nameKey), nullptr, 15, vu::kGrey, g2d::Point(25, height - 30), 1,
                 kLeft);
    // A boxed description is given an area of 200 by 60 to be laid out in. The other form passes
    // no area and is placed by its centre alone.
    if (panel.descriptionBoxed) {
        vu::addLabel(row, text("SHOP", panel.descriptionKey), nullptr, 10, kOrange, g2d::Point(210, 75),
                     g2d::Size(200, 60), g2d::TextHAlignment::CENTER, 1, kCentre);
    } else {
        vu::addLabel(row, text("SHOP", panel.descriptionKey), nullptr, 10, kOrange, g2d::Point(210, 75), 1,
                     kCentre);
    }
    vu::addSprite(row, framePicture(panel.rewardIcon), g2d::Point(140, 26), 1, kCentre);
    // The label is kept under its kind so that wineDone can change the number without redrawing
    // the row. The array has three places, so the kind must be 0, 1 or 2.
    wineCounts_[panel.kind] =
        vu::addLabel(row, countText(panel.count), nullptr, 14, vu::kWhite, g2d::Point(165, 26), 1, kLeft);
    GameData::addBlueButton(row, text("BUTTON", "USE"), this, panel.use, g2d::Point(255, 26), 1, kCentre,
                            kRowPriority, false);
}

void SceneMyInfo::drawWinePanel() {
    // The values follow the field order of WinePanel. A field added in the middle of the struct
    // has to be added at the same place in all three of these calls.
    drawWineRow({kWine, "shop_item_wine.png", "WINE", "WINE_DES", false, "icon_reward_wine.png",
                 account().wine, menu_selector(SceneMyInfo::cbUseWine)});
}

void SceneMyInfo::drawBattleWinePanel() {
    drawWineRow({kBattleWine, "shop_item_battlewine.png", "BATTLE_WINE", "ETC_BATTLE_WINE_DES", true,
                 "icon_reward_battlewine.png", account().battleWine,
                 menu_selector(SceneMyInfo::cbUseBattleWine)});
}

void SceneMyInfo::drawHellWinePanel() {
    drawWineRow({kHellWine, "shop_item_hellwine.png", "HELL_WINE", "ETC_HELL_WINE_DES", true,
                 "icon_reward_hellwine.png", account().hellWine, menu_selector(SceneMyInfo::cbUseHellWine)});
}

// Full: a notice. Wine in hand: the refill request. None: the shop's wine page on confirming (a
// negative quest-wine count goes through cdGoShop).
void SceneMyInfo::useWine(int kind, bool full, int count) {
    // Tested before the count, so a player with full gauges gets the notice whether or not there
    // is wine, and no request is sent that would spend one.
    if (full) {
        PopupDialog::addOKDialog(this, text("COMMON", "NOTICE"), text("STAMINA", "STAMINAFULL_DES"), nullptr,
                                 nullptr);
        return;
    }
    if (!StaminaRules::canSpend(count)) {
        // Only the first wine kind with a negative count takes cdGoShop. A count of zero, and the
        // other two kinds in every case, use the handler of the menu base.
        const g2d::SEL_MenuHandler toShop = kind == kWine && count < 0
                                                ? menu_selector(SceneMyInfo::cdGoShop)
                                                : menu_selector(SceneTabMenuBase::MoveToShop_Wine);
        PopupDialog::addConfirmDialog(this, "", text("SHOP", "DIALOG_WINE_NONE"), this, toShop);
        return;
    }
    vu::showLoadingBar(this);
    const std::string& key = LoginInfoModel::inst().key;
    // The kinds differ, so just one of the three requests goes out. Each has its own reply method
    // because a reply carries only an error and data, not the kind of wine it was for.
    if (kind == kWine) HttpRequest::Stamina::wine(key, this, httpcallback_selector(SceneMyInfo::ncbUseWine));
    if (kind == kBattleWine)
        HttpRequest::Stamina::battleWine(key, this, httpcallback_selector(SceneMyInfo::ncbUseBattleWine));
    if (kind == kHellWine)
        HttpRequest::Stamina::hellWine(key, this, httpcallback_selector(SceneMyInfo::ncbUseHellWine));
}

void SceneMyInfo::cbUseWine(g2d::Ref* /*sender*/) {
    const AccountModel& model = account();
    // This wine counts as useless only when both gauges are full. With stamina at 50 of 50 but the
    // battle gauge at 2 of 5, the request still goes out. The two handlers below look at a single
    // gauge each.
    useWine(kWine, model.stamina >= model.maxStamina && model.battleGauge >= model.maxBattleGauge,
            model.wine);
}

void SceneMyInfo::cbUseBattleWine(g2d::Ref* /*sender*/) {
    const AccountModel& model = account();
    useWine(kBattleWine, model.battleGauge >= model.maxBattleGauge, model.battleWine);
}

void SceneMyInfo::cbUseHellWine(g2d::Ref* /*sender*/) {
    const AccountModel& model = account();
    useWine(kHellWine, model.hellGauge >= model.maxHellGauge, model.hellWine);
}

void SceneMyInfo::wineDone(int kind, const std::string& error) {
    // Comes first so that the bar goes away on failure too. After an error the count label keeps
    // its number and no success notice appears.
    vu::hideLoadingBar();
    if (!error.empty()) return;
    const AccountModel& model = account();
    // The order must match the values of WineKind, since the kind is the index. The numbers come
    // from the account and not from the reply, so the label is right only if the account has been
    // updated by the time this runs.
    const int counts[] = {model.wine, model.battleWine, model.hellWine};
    if (wineCounts_[kind] != nullptr) wineCounts_[kind]->setString(countText(counts[kind]));
    PopupDialog::addAlertDialog(this, text("COMMON", "NOTICE"), text("SHOP", "WINE_SUCCESS"));
}

void SceneMyInfo::ncbUseWine(const std::string& error, const Json::Value& /*data*/) {
    wineDone(kWine, error);
}

void SceneMyInfo::ncbUseBattleWine(const std::string& error, const Json::Value& /*data*/) {
    wineDone(kBattleWine, error);
}

void SceneMyInfo::ncbUseHellWine(const std::string& error, const Json::Value& /*data*/) {
    wineDone(kHellWine, error);
}

void SceneMyInfo::cdGoShop(g2d::Ref* /*sender*/) {
    // Set before the shop page is built, so the page can find it while it is being made.
    SceneShop::mode = 1;
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneShop", 0));
}

// --- attendance tickets --------------------------------------------------------------------------

int SceneMyInfo::ticketsFor(int reward) {
    static constexpr int kTickets[kTicketRewards] = {10, 30, 50, 70};
    // The range is checked before the table is read: reward 2 costs 50, while -1 and 4 give 0
    // instead of reading outside the table.
    return reward >= 0 && reward < kTicketRewards ? kTickets[reward] : 0;
}

void SceneMyInfo::drawAttendancePanel() {
    const float height = 220;
    vu::TableNode* row = addRow(g2d::Size(kDesignWidth, height));
    vu::addSprite(row, framePicture("rewardicon_attendanceticket.png"), g2d::Point(45, height - 35), 1,
                  kCentre);
    vu::addLabel(row, text("ATTENDANCE", "TICKET"), nullptr, 15, vu::kGrey, g2d::Point(85, height - 25), 1,
                 kLeft);
    vu::addLabel(row, text("ATTENDANCE", "DES8"), nullptr, 10, kOrange, g2d::Point(85, height - 50), 1,
                 kLeft);
    vu::addLabel(row, countText(AttendanceModel::inst().Ticket), nullptr, 14, vu::kWhite,
                 g2d::Point(240, height - 30), 1, kLeft);
    for (int reward = 0; reward < kTicketRewards; ++reward) {
        // The four rewards sit 35 apart, at 135, 100, 65 and 30 in the row's height of 220. A
        // fifth would be at -5, below the row.
        const float y = height - 85 - 35 * static_cast<float>(reward);
        vu::addSprite(row, framePicture("icon_gold.png"), g2d::Point(30, y), 1, kCentre);
        // The text keys count from 1 and the index from 0, so reward 0 shows REWARD1.
        vu::addLabel(row, text("ATTENDANCE", "REWARD" + std::to_string(reward + 1)), nullptr, kTextSize,
                     vu::kWhite, g2d::Point(50, y), 1, kLeft);
        vu::Button* use = GameData::addBlueButton(row, text("ATTENDANCE", "BTN_USE"), this,
                                                  menu_selector(SceneMyInfo::cbIsUseTicket),
                                                  g2d::Point(255, y), 1, kCentre, kRowPriority, false);
        // The four buttons share one handler, and the tag is how it learns which reward was
        // tapped.
        if (use != nullptr) use->setTag(reward);
    }
}

void SceneMyInfo::cbIsUseTicket(g2d::Ref* sender) {
    auto* button = dynamic_cast<g2d::Node*>(sender);
    // The cast gives null for a null sender or one that is not a node. A node without a valid
    // reward tag is turned away as well, so the index saved next is within 0 to 3.
    if (button == nullptr || button->getTag() < 0 || button->getTag() >= kTicketRewards) return;
    // Kept in a member because cbUseTicket is called by the dialog, and the tapped button is no
    // longer its sender. The reply needs the choice once more to pick the reward list.
    chosenTicketReward_ = button->getTag();
    PopupDialog::addConfirmDialog(this, text("ATTENDANCE", "BTN_USE"), text("ATTENDANCE", "DES9"), this,
                                  menu_selector(SceneMyInfo::cbUseTicket));
}

void SceneMyInfo::cbUseTicket(g2d::Ref* /*sender*/) {
    AttendanceModel& attendance = AttendanceModel::inst();
    const int needed = ticketsFor(chosenTicketReward_);
    // Having exactly the price is enough: with 30 tickets reward 1 goes through, with 29 it is
    // refused before anything is sent.
    if (attendance.Ticket < needed) {
        PopupDialog::addAlertDialog(this, text("COMMON", "NOTICE"), text("ERROR", "81"));
        return;
    }
    // The tickets are taken before the request goes out, and the amount is remembered for the
    // refund. From 100 tickets, reward 2 leaves 50, and an error in the reply brings it back to
    // 100.
    attendance.Ticket -= needed;
    ticketsSpent_ = needed;
    vu::showLoadingBar(this);
    // The request numbers the rewards from 1, so index 3 is sent as 4.
    HttpRequest::Attendance::useTicket(LoginInfoModel::inst().key, chosenTicketReward_ + 1, this,
                                       httpcallback_selector(SceneMyInfo::ncbUseTicket));
}

// A refused exchange gives the tickets back; a granted one is revealed on the reward screen.
void SceneMyInfo::ncbUseTicket(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        AttendanceModel::inst().Ticket += ticketsSpent_;
        // Cleared together with the refund, so the same tickets cannot be given back a second
        // time.
        ticketsSpent_ = 0;
        return;
    }
    ticketsSpent_ = 0;
    const AttendanceModel& attendance = AttendanceModel::inst();
    // The reward lists are static and may hold entries from an earlier reward, so they are emptied
    // before this one is added.
    SceneReward::clearLists();
    // Reward 0 shows the item ticket, 1 the gold ticket, and 2 and 3 both show the card. What is
    // shown is read from the attendance model, not from the reply's data. The list has to be
    // filled before the reward scene is created below.
    if (chosenTicketReward_ == 0) SceneReward::equipTickets.push_back(attendance.Itemticket);
    if (chosenTicketReward_ == 1) SceneReward::goldTickets.push_back(attendance.Goldticket);
    if (chosenTicketReward_ >= 2) SceneReward::cardModels.push_back(attendance.card);
    ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
}

}  // namespace KRV
