/*
 * Lays out one player's profile from a static record and handles its heart, removal and back
 * buttons. open() stores the record and the opener's name, then changes scene; onEnter() takes
 * both into shown_ and openedFrom_, which the add methods read as they build the page. The buttons
 * depend on the opener and on whether the player's key is in the friend list. Server replies
 * arrive in the ncb methods, which hide the spinner and change something further only when the
 * error text is empty.
 */
#include "scenes/social/SceneSocialFriendInfo.h"

#include <algorithm>
#include <array>

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestFriends.h"
#include "net/HttpRequestAccount.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/social/SceneSocialFriend.h"
#include "scenes/social/SocialPalette.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuNodes.h"

namespace KRV {

// Statics carry the input across the scene change, because scene() is stored as a plain factory
// and takes no arguments. friendinfo stays set after the page is built, so building the page again
// still finds a player.
std::optional<FriendModel> SceneSocialFriendInfo::friendinfo;
std::string SceneSocialFriendInfo::m_preSceneStr;

namespace {

using namespace SocialPalette;

constexpr float kWidth = 320;
constexpr float kCardBaseY = 164;
// Centres of the party cards, 77 apart around the middle of the 320 wide row: 44, 121, 198 and
// 275. The index is also the party slot, so the order matters.
constexpr std::array<float, FriendModel::kPartySize> kCardX = {160 - 116, 160 - 39, 160 + 38, 160 + 115};
constexpr float kButtonY = 45;
constexpr std::size_t kDateStart = 2;
constexpr std::size_t kDateLength = 8;
// Equals kDateStart + kDateLength, the shortest text from which the whole eight characters can be
// cut.
constexpr std::size_t kDateMinimum = 10;
constexpr float kLoginWidth = 125;
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
constexpr int kRightMiddle = vu::kAlignRight | vu::kAlignMiddle;

// Compares with the exact scene names that openers pass as preScene; any other text, including the
// empty one, does not count as a ranking.
bool fromRanking(const std::string& opener) {
    return opener == SceneSocialFriendInfo::kHellBossRanking ||
           opener == SceneSocialFriendInfo::kBattleRanking;
}

GxLabelNumber* digits(const char* format, float spacing, std::int64_t value) {
    GxLabelNumber* number = GxLabelNumber::createWithSpriteFrameNameFormat(format, spacing, false, false, 1);
    number->setNumber(value);
    return number;
}

// Right-middle anchored at x; returns the left edge.
float packLeft(g2d::Node* parent, g2d::Node* node, float x, float y) {
    vu::setAnchorAlignment(node, kRightMiddle, g2d::Point(x, y));
    parent->addChild(node, 1);
    // The content size leaves out the node's own scale, so it is multiplied in. A node 20 wide at
    // scale 0.5 placed at x = 300 gives 290, ready to be the right edge of the next one.
    return x - node->getContentSize().width * node->getScaleX();
}

}  // namespace

void SceneSocialFriendInfo::resetStatics() {
    friendinfo.reset();
    m_preSceneStr.clear();
}

// Both statics must be set before the scene change, since onEnter() reads them. The default empty
// preScene also overwrites a name left by an earlier opener.
void SceneSocialFriendInfo::open(const FriendModel& player, const std::string& preScene) {
    friendinfo = player;
    m_preSceneStr = preScene;
    ZR_ENGINE::ZR_Engine::changeScene(scene());
}

void SceneSocialFriendInfo::openByCode(const std::string& code, g2d::Node* screen,
                                       HttpCallbackDelegate* target, SEL_HttpCallback looked) {
    // The pointer leads into the friend list, so open() copies the record at once. No opener is
    // passed on here, so a friend gets the heart and removal buttons instead of OK.
    if (const FriendModel* found = FriendListModel::inst().findFriend(code)) {
        open(*found);
        return;
    }
    // Nothing in this method hides the spinner again; that is left to the handler given in
    // `looked`.
    vu::showLoadingBar(screen);
    HttpRequest::Account::getUserInfoByCode(LoginInfoModel::inst().key, code, target, looked);
}

SceneSocialFriendInfo* SceneSocialFriendInfo::create() {
    return initialisedScreen(new SceneSocialFriendInfo(), kName);
}

g2d::Scene* SceneSocialFriendInfo::scene() {
    g2d::Scene* scene = g2d::Scene::create();
    SceneSocialFriendInfo* screen = create();
    scene->addChild(screen);
    ZR_ENGINE::ZR_Engine::setCurrentLayer(screen);
    // What is pushed is the factory, not this scene object. cbBack() counts on this entry being on
    // top and takes it off first.
    PopupManager::instance()->pushScene(&SceneSocialFriendInfo::scene);
    return scene;
}

// Works on the static record, not on shown_, so it can be asked without a page. With no player
// set, the first test ends it before the record is read.
bool SceneSocialFriendInfo::isFriend() {
    return friendinfo && FriendListModel::inst().findFriend(friendinfo->key) != nullptr;
}

std::string SceneSocialFriendInfo::loginDate(const std::string& loginTime) {
    // Without this test a nine character text such as "2014-03-0" would be cut to "14-03-0" and
    // shown as a date.
    if (loginTime.size() < kDateMinimum) return "";
    return loginTime.substr(kDateStart, kDateLength);
}

void SceneSocialFriendInfo::onEnter() {
    enterPage({"common.plist", "number.plist", "party.plist", "card.plist"});
    // A friend is shown as the list holds them now.
    if (friendinfo) {
        // The list's copy replaces the caller's, so a changed level, party or heart flag shows up.
        // A player who is not listed keeps the record given to open().
        if (const FriendModel* listed = FriendListModel::inst().findFriend(friendinfo->key))
            friendinfo = *listed;
        // From here on the page works from its own copy, so another open() cannot change whom its
        // requests concern. With no player set, shown_ stays a default record.
        shown_ = *friendinfo;
    }
    // Taken over and cleared in one go, so that a later visit does not inherit this opener. It has
    // to happen before addRow(), where the choice of buttons reads openedFrom_.
    openedFrom_ = m_preSceneStr;
    m_preSceneStr.clear();
    const float offset = openedFrom_ == kHellBossRanking ? kHellBossOffset : 0;
    addTitle(offset);
    addRow(offset);
}

void SceneSocialFriendInfo::onExit() {
    SceneTabMenuBase::onExit();
}

void SceneSocialFriendInfo::addTitle(float offset) {
    title_ = g2d::Node::create();
    // The offset is added to both the height and the position, so for the hell boss ranking the
    // bar is 50 taller and its node sits 50 higher.
    title_->setContentSize(g2d::Size(kTitleBarWidth, kTitleBarHeight + offset));
    title_->setPosition(g2d::Point(ZR_ENGINE::ZR_Engine::WIN_SIZE.width / 2, screenHeight() - 45 + offset));
    addChild(title_, kTitleBarDepth);
    g2d::Sprite* bar =
        vu::addSpriteFrame(title_, "topic.png", g2d::Point(-kTitleBarWidth / 2, 0), 0, kLeftMiddle);
    // The caption is centred on the bar's measured rectangle, so it follows the picture's real
    // width and not kTitleBarWidth.
    const g2d::Rect box = vu::getRect(bar);
    vu::addLabel(title_, vu::text("SOCIAL", "SOCIAL_FRIEND_PROFILE"), nullptr, kTitleTextSize, kDimCaption,
                 g2d::Point(box.origin.x + box.size.width / 2, 0), 1, vu::kAlignCenter);
    g2d::Sprite* shadow =
        vu::addSpriteFrame(title_, "list_shadow.png", g2d::Point(0, 0), -1, vu::kAlignCenter);
    shadow->setScaleX(kShadowStretch);
}

void SceneSocialFriendInfo::addRow(float offset) {
    list_ = vu::TableView::create();
    // The list starts lower by the offset and is taller by twice that, so both ends move outwards
    // equally. On a screen 480 high it spans 50 to 382 normally, and 0 to 432 with the offset of
    // 50.
    list_->initWithSize(g2d::Size(kWidth, screenHeight() - 148 + 2 * offset));
    list_->setPosition(g2d::Point(0, 50 - offset));
    list_->setGap(5);
    addChild(list_, 1);
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, kRowHeight));
    list_->push_back(row);
    // Kept because cbLike() later puts the grey heart button into this same row.
    row_ = row;
    g2d::Sprite* box = vu::addSpriteFrame(row, "battlebox.png", g2d::Point(kWidth / 2, kRowHeight / 2), 0,
                                          vu::kAlignTop | vu::kAlignHCenter);
    addCards(row);
    addButtons(row);
    // The information goes into the box picture, so its coordinates count from the box's corner;
    // cards and buttons are placed in the row's own space.
    addInformation(box);
}

void SceneSocialFriendInfo::addCards(g2d::Node* row) {
    for (std::size_t slot = 0; slot < kCardX.size(); ++slot) {
        g2d::Sprite* back = vu::addSpriteFrame(row, "card_t_back.png", g2d::Point(kCardX[slot], kCardBaseY),
                                               1, vu::kAlignBottom | vu::kAlignHCenter);
        const g2d::Size size = back->getContentSize();
        // Zero marks an empty party slot: the card back is still drawn, but no card is laid on it.
        if (shown_.slot[slot] != 0) {
            g2d::Node* card = Card::createCardView(shown_.slot[slot], 4);
            vu::setAnchorAlignment(card, vu::kAlignCenter, g2d::Point(size.width / 2, size.height / 2));
            back->addChild(card, 1);
        }
        // Slot 0 is the leader, the same slot that addInformation() uses for the large card, and
        // gets a mark centred on its top edge.
        if (slot == 0)
            vu::addSpriteFrame(back, "quest_reader_mark.png", g2d::Point(size.width / 2, size.height), 2,
                               vu::kAlignCenter);
    }
}

// There are three outcomes: OK alone when a ranking opened the page, removal and heart for a
// friend, and no button for anyone else. The ranking test comes first, so a friend opened with a
// ranking's name also gets only OK.
void SceneSocialFriendInfo::addButtons(g2d::Node* row) {
    if (fromRanking(openedFrom_)) {
        okButton_ = GameData::addBlueButton(
            row, vu::text("COMMON", "OK"), this, menu_selector(SceneSocialFriendInfo::cbBack),
            g2d::Point(160, kButtonY), 2, vu::kAlignTop | vu::kAlignHCenter, kButtonPriority, false);
        return;
    }
    if (!isFriend()) return;
    // Left aligned at 170, while the heart button is right aligned at 150, which leaves a gap of
    // 20 around the row's middle at 160.
    removeButton_ = GameData::addRedButton(row, vu::text("BUTTON", "REMOVE_FRIEND"), this,
                                           menu_selector(SceneSocialFriendInfo::cbDialogRemoveFriend),
                                           g2d::Point(170, kButtonY), 2, vu::kAlignTop | vu::kAlignLeft,
                                           kButtonPriority, false);
    addHeartButton(row, shown_.didUseLike);
}

// Adds a button without taking an old one away, so a caller that replaces the heart must remove
// the previous button itself.
void SceneSocialFriendInfo::addHeartButton(g2d::Node* row, bool grey) {
    const std::string caption = vu::text("BUTTON", "SEND_HEART");
    const g2d::Point at(150, kButtonY);
    const int flags = vu::kAlignTop | vu::kAlignRight;
    heartGrey_ = grey;
    heartButton_ =
        grey
            ? GameData::addDisableButton(row, caption, nullptr, nullptr, at, 2, flags, kButtonPriority, false)
            : GameData::addBlueButton(row, caption, this, menu_selector(SceneSocialFriendInfo::cbLike), at, 2,
                                      flags, kButtonPriority, false);
}

void SceneSocialFriendInfo::addInformation(g2d::Node* box) {
    g2d::Layer* layer = g2d::Layer::create();
    layer->setContentSize(g2d::Size(kWidth, box->getContentSize().height));
    // Shifts everything in the layer 10 to the left of the box: the level mark at 35 lands at 25
    // in the box's coordinates.
    layer->setPosition(g2d::Point(-10, 0));
    box->addChild(layer, 1);
    const g2d::Size size = layer->getContentSize();
    g2d::Node* leader = Card::createCardView(shown_.slot[0], 5);
    vu::setAnchorAlignment(leader, vu::kAlignCenter,
                           g2d::Point(size.width / 2 - 118, size.height / 2 + 7.5f));
    layer->addChild(leader, 1);
    vu::addSpriteFrame(layer, "lv_mi.png", g2d::Point(35, 10), 1, vu::kAlignCenter);
    GxLabelNumber* level = digits("num_border_%d.png", -1, shown_.level);
    // Anchored at its left edge, so a level with more digits grows to the right, away from the
    // level mark.
    level->setAnchorPoint(g2d::Vec2(0, 0.5f));
    level->setPosition(g2d::Point(43, 10));
    layer->addChild(level, 1);
    vu::addLabel(layer, shown_.nick, nullptr, 14, kNickOrange, g2d::Point(80, 64), 1, kLeftMiddle);
    vu::addSpriteFrame(layer, "att_mi.png", g2d::Point(80, 38), 1, kLeftMiddle);
    vu::addSpriteFrame(layer, "hp_mi.png", g2d::Point(200, 38), 1, kLeftMiddle);
    // Attack and hit points are shown as fixed pictures; no value is read from the record for
    // them.
    vu::addSpriteFrame(layer, "num_box_qm.png", g2d::Point(118, 38), 1, kLeftMiddle);
    vu::addSpriteFrame(layer, "num_box_qm.png", g2d::Point(231, 38), 1, kLeftMiddle);
    addRecord(layer);
    addForceAndLogin(layer);
}

// Packed from the right: wins label, wins, divider, losses label, losses.
void SceneSocialFriendInfo::addRecord(g2d::Node* layer) {
    const float y = 64;
    GxLabelNumber* losses = digits("num_box_%d.png", 1, shown_.battleLose);
    losses->setColor(kYellow);
    // Each call returns the left edge that the next one uses as its right edge, so the order of
    // calls is the layout from right to left. Losses 20 wide end at 300 and start at 280; the
    // extra 2 puts the label's right edge at 278.
    float x = packLeft(layer, losses, 300, y) - 2;
    x = packLeft(layer, SheetPictures::cachedFrame("lose_mi.png"), x, y);
    x = packLeft(layer, SheetPictures::cachedFrame("num_box_divide.png"), x, y);
    GxLabelNumber* wins = digits("num_box_%d.png", 1, shown_.battleWin);
    wins->setColor(kYellow);
    x = packLeft(layer, wins, x, y) - 2;
    packLeft(layer, SheetPictures::cachedFrame("win_mi.png"), x, y);
}

void SceneSocialFriendInfo::addForceAndLogin(g2d::Node* layer) {
    vu::addSpriteFrame(layer, "force_mi.png", g2d::Point(80, 14), 1, kLeftMiddle);
    g2d::Sprite* mark = vu::addSpriteFrame(layer, "num_box_qm.png", g2d::Point(118, 14), 1, kLeftMiddle);
    const g2d::Rect markBox = vu::getRect(mark);
    // Measured from the mark, so the force number moves with the picture's width. A mark 18 wide
    // starting at 118 ends at 136, which puts the divider at 138 and the number at 141.
    const float divider = markBox.origin.x + markBox.size.width + 2;
    vu::addSpriteFrame(layer, "num_box_divide.png", g2d::Point(divider, 14), 1, vu::kAlignCenter);
    GxLabelNumber* force = digits("num_box_%d.png", 1, shown_.battleForce);
    force->setColor(kYellow);
    force->setAnchorPoint(g2d::Vec2(0, 0.5f));
    force->setPosition(g2d::Point(divider + 3, 14));
    layer->addChild(force, 1);
    const std::string date = loginDate(shown_.loginTime);
    if (date.empty()) return;
    g2d::LabelTTF* login = vu::addLabel(layer, vu::formatText(vu::text("SOCIAL", "LAST_LOGIN"), date),
                                        nullptr, 12, kYellow, g2d::Point(240, 14), 20, vu::kAlignCenter);
    const float width = login->getContentSize().width;
    // Shrinks a long text to 125 wide but never enlarges a short one: width 250 gives scale 0.5,
    // width 100 stays at 1. The test for zero avoids a division by zero.
    if (width > 0) login->setScale(std::min(1.0f, kLoginWidth / width));
}

// --- heart, removal, back
// ------------------------------------------------------------------------------------

void SceneSocialFriendInfo::cbLike(g2d::Ref* sender) {
    vu::showLoadingBar(this);
    HttpRequest::Friends::like(LoginInfoModel::inst().key, shown_.key, this,
                               httpcallback_selector(SceneSocialFriendInfo::ncbLike));
    if (auto* pressed = dynamic_cast<g2d::Node*>(sender)) {
        // The button is removed while its own press is still being handled. Holding a reference
        // keeps it alive through the removal, and the deferred release gives that reference back
        // afterwards.
        pressed->retain();
        pressed->removeFromParentAndCleanup(true);
        g2d::autoreleased(pressed);
    }
    // The grey button appears without waiting for the reply, so the same heart cannot be sent
    // twice meanwhile.
    addHeartButton(row_, true);
}

void SceneSocialFriendInfo::ncbLike(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) return;
    shown_.didUseLike = true;
    // The static record may belong to another player by the time the reply comes, so the keys are
    // compared before it is marked.
    if (friendinfo && friendinfo->key == shown_.key) friendinfo->didUseLike = true;
}

// Sends nothing itself; the removal request goes out from cbRemoveFriend() once the dialog is
// confirmed.
void SceneSocialFriendInfo::cbDialogRemoveFriend(g2d::Ref* /*sender*/) {
    dialog_ =
        PopupDialog::addConfirmDialog(this, vu::text("COMMON", "NOTICE"), vu::text("SOCIAL", "DELETE_FRIEND"),
                                      this, menu_selector(SceneSocialFriendInfo::cbRemoveFriend));
}

void SceneSocialFriendInfo::cbRemoveFriend(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    HttpRequest::Friends::farewell(LoginInfoModel::inst().key, shown_.key, this,
                                   httpcallback_selector(SceneSocialFriendInfo::ncbRemoveFriend));
}

void SceneSocialFriendInfo::ncbRemoveFriend(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) return;
    // The history is cleared before the friends page opens, so going back from there does not lead
    // to the removed friend's profile. An error leaves this page as it is.
    GameData::getInstance()->clearPrevPage();
    ZR_ENGINE::ZR_Engine::changeScene(SceneSocialFriend::scene());
}

// The screen below is rebuilt; with none below, the page history leads back (home when empty).
void SceneSocialFriendInfo::cbBack(g2d::Ref* /*sender*/) {
    PopupManager* popups = PopupManager::instance();
    // Takes off this page's own entry, pushed by scene(). Testing for empty before this would
    // count the profile itself as a screen below.
    popups->pop();
    g2d::Scene* below = popups->empty() ? nullptr : popups->popScene();
    if (below != nullptr) {
        ZR_ENGINE::ZR_Engine::changeScene(below);
    } else {
        GameData::getInstance()->removePrevPage();
        GameData::getInstance()->goPrevPage();
    }
    cancelUpdateStamina();
    m_preSceneStr.clear();
}

}  // namespace KRV
