/*
 * Draws the player's news board and acts on its messages. onEnter puts up the tabs and the gift
 * banner, then requests the messages; the reply leads to showSocialBoard, which turns the entries
 * of BoardListModel into rows. A row's VIEW button carries the message id as its tag and a handler
 * picked by the message kind. That handler calls viewed, which finds the message again, notes or
 * forgets the row and usually marks the message read. What a dialog's button needs later waits in
 * rememberedRow_, heartFrCode_ and presentMessageId_, so these must be set before the dialog
 * opens.
 */
#include "scenes/social/SceneSocial.h"

#include "Engine/ZR_Engine.h"
#include "battle/ScenePuzzle.h"
#include "data/BaseCard.h"
#include "data/Card.h"
#include "data/model/FriendListModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestBoard.h"
#include "net/HttpRequest/HttpRequestFriends.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/battle/SceneBattle.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/events/SceneMissionEvent.h"
#include "scenes/social/SceneSocialFriendInfo.h"
#include "scenes/social/SocialCallbacks.h"
#include "scenes/social/SocialPalette.h"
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

int SceneSocial::mode = 0;

namespace {

using namespace SocialPalette;

constexpr const char* kGroup = "SOCIAL";
constexpr const char* kRowPicture = "box_common.png";
constexpr float kIconX = 48;
constexpr float kTextX = 150;
constexpr float kViewX = 260;
constexpr float kTextWidth = 130;
constexpr float kTextHeight = 50;
constexpr float kEmblemScale = 0.3f;
// Values of an attached item's itemType. The meaning of itemId changes with the type: the emblem
// number for an emblem, the amount for gold, the card's id for a card.
constexpr int kEmblemItem = 4;
constexpr int kLockerItem = 7;
constexpr int kGoldItem = 3;
constexpr int kCardItem = 1;
const g2d::Color3B kWinColour(103, 178, 255);
const g2d::Color3B kLoseColour(255, 107, 107);

std::string socialText(const char* key) {
    return vu::text(kGroup, key);
}

// The text under the key is used as a format and the nick is its one argument, so a key passed
// here needs a text that takes a single string.
std::string withNick(const char* key, const BoardMessageModel& message) {
    return vu::formatText(socialText(key), message.nick);
}

// The operator's present without a text of its own; an attached card is named on a second line.
std::string presentText(const BoardMessageModel& message) {
    // Looks at the first attached item and no further. An empty list, another item type, a card
    // that is not found or a card without a name all leave the plain present text.
    std::string text = socialText("BOARD_CONTENTS_PRESENT");
    if (message.itemList.empty() || message.itemList.front().itemType != kCardItem) return text;
    const BaseCard* card = GameData::getInstance()->getBaseCard(message.itemList.front().itemId);
    if (card != nullptr && !card->name.empty()) text += "\n" + card->name;
    return text;
}

// Groups the two win kinds, 9 and 16, for the icon and the dialog text. The row's colour and
// emblem don't use this: they test for kBattleWin itself, so a normal win gets neither.
bool isWin(int kind) {
    return kind == SceneSocial::kBattleWin || kind == SceneSocial::kNormalBattleWin;
}

bool isLose(int kind) {
    return kind == SceneSocial::kBattleLose || kind == SceneSocial::kNormalBattleLose;
}

// Kinds whose row can show the writer's leader card. Quest boss and hellgate rows also name a
// player, yet keep the representative picture because they are left out here.
bool drawsLeader(int kind) {
    return kind == SceneSocial::kHeart || kind == SceneSocial::kNewFriend || isWin(kind) || isLose(kind);
}

// A row is as tall as its background picture, so replacing that picture changes the row height
// without a constant to adjust.
float rowHeight() {
    return SheetPictures::cachedFrame(kRowPicture)->getContentSize().height;
}

// The row comes back with its background at depth 0 and belongs to no list yet. The caller pushes
// it into one and adds its contents at depth 1 or above to keep them in front.
vu::TableNode* newRow(float height) {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(SceneSocial::kListWidth, height));
    vu::addSpriteFrame(row, kRowPicture, g2d::Point(SceneSocial::kListWidth / 2, height / 2), 0,
                       vu::kAlignCenter);
    return row;
}

// Pinned by its top-right corner to the icon's.
void pinToCorner(g2d::Node* row, g2d::Node* icon, g2d::Node* mark) {
    const g2d::Rect box = vu::getRect(icon);
    vu::setAnchorAlignment(mark, vu::kAlignTop | vu::kAlignRight,
                           g2d::Point(box.origin.x + box.size.width, box.origin.y + box.size.height));
    row->addChild(mark, 2);
}

}  // namespace

void SceneSocial::resetStatics() {
    mode = 0;
}

SceneSocial* SceneSocial::create() {
    return initialisedScreen(new SceneSocial(), kName);
}

g2d::Scene* SceneSocial::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneSocial::scene);
}

void SceneSocial::onEnter() {
    // A row remembered on an earlier visit belongs to that visit's list, so it is forgotten before
    // a new list can be built.
    rememberedRow_ = nullptr;
    mode = 0;
    enterPage({"common.plist", "emblem.plist"});
    buildSocialTabs();
    g2d::Sprite* shadow =
        vu::addSpriteFrame(this, "list_shadow.png",
                           g2d::Point(kListWidth / 2, screenHeight() - kStripFromTop), 1, vu::kAlignCenter);
    shadow->setScaleX(kShadowStretch);
    vu::showLoadingBar(this);
    GoGift();
    // The rows come later, through ncbSocialBoard. The tabs, the shadow and the banner don't
    // depend on the reply and are therefore already in place if the request fails.
    HttpRequest::Board::getList(LoginInfoModel::inst().key, 0, this,
                                httpcallback_selector(SceneSocial::ncbSocialBoard));
    SceneMissionEvent::achieveSearchKey(this, kSearchKey);
}

void SceneSocial::onExit() {
    SceneTabMenuBase::onExit();
}

// --- what a row shows ------------------------------------------------------------------------------------

bool SceneSocial::hasRowContent(int kind) {
    // Kinds 0 to 11 form one run, then 14 to 17 are named one by one, which leaves 12 and 13 out.
    // A new kind has to be added here as well as in rowText and viewHandler, or its row stays
    // bare.
    return (kind >= kNotice && kind <= kNewFriend) || kind == kStones || kind == kPresent ||
           kind == kNormalBattleWin || kind == kNormalBattleLose;
}

std::string SceneSocial::rowText(const BoardMessageModel& message) {
    switch (message.type) {
        case kNotice:
        case kNoticePopup:
        case kImportant:
        case kImportantPopup:
            return message.msg;
        case kHeart:
            return withNick("BOARD_MSG_TYPE_HEART", message);
        case kMission:
            return socialText("BOARD_MSG_TYPE_MISSION");
        case kQuestBoss:
            return withNick("BOARD_MSG_TYPE_BOSS", message);
        case kHellgate:
            return withNick("BOARD_MSG_TYPE_HELLGATE", message);
        case kTrade:
            return socialText("BOARD_MSG_TYPE_TRADESUCCESS");
        case kBattleWin:
        case kNormalBattleWin:
            return withNick("BOARD_BATTLE_WIN", message);
        case kBattleLose:
        case kNormalBattleLose:
            // With no attached item a lost battle shows this fixed line. With at least one, the
            // localized text names the opponent.
            return message.itemList.empty() ? std::string("You lose!")
                                            : withNick("BOARD_BATTLE_LOSE", message);
        case kNewFriend:
            return withNick("BOARD_MSG_TYPE_ADDFRIEND", message);
        case kStones:
            return withNick("BOARD_MSG_TYPE_STONECOLLECT", message);
        case kPresent:
            // A text sent with the present wins over the built one; presentText is the fallback
            // for an empty message.
            return message.msg.empty() ? presentText(message) : message.msg;
        default:
            return "";
    }
}

std::string SceneSocial::rowIcon(const BoardMessageModel& message) {
    // The order of the tests matters to addMessage. Notices, kinds 0 to 3, take the notice picture
    // whatever their leader card is. An empty result asks for a card view, and it is given only
    // for a leader card of 1 or more, so a card number of 0 ends up with the representative
    // picture.
    if (message.type >= kNotice && message.type <= kImportantPopup) return "icon_notice.png";
    if (drawsLeader(message.type) && message.leaderCard >= 1) return "";
    return "representative_icon.png";
}

// Only the emblem battles carry one, and only with an item attached to name it.
std::string SceneSocial::rowEmblem(const BoardMessageModel& message) {
    if (message.type != kBattleWin && message.type != kBattleLose) return "";
    if (message.itemList.empty()) return "";
    // Item ids count from 1 and the pictures from 0: item 1 gives platinum_emblem_0.png and item
    // 12 gives platinum_emblem_11.png.
    return vu::formatText("platinum_emblem_%d.png", message.itemList.front().itemId - 1);
}

bool SceneSocial::rowHasHeart(int kind) {
    return kind == kHeart || kind == kQuestBoss;
}

std::string SceneSocial::getEmblemName(int kind) {
    static const char* const kNames[] = {
        "PREMIUM_EMBLEM_SKY",   "PREMIUM_EMBLEM_RED",  "PREMIUM_EMBLEM_ORANGE",
        "PREMIUM_EMBLEM_GREEN", "PREMIUM_EMBLEM_BLUE", "PREMIUM_EMBLEM_VIOLET",
        "EMBLEM_SKY",           "EMBLEM_RED",          "EMBLEM_ORANGE",
        "EMBLEM_GREEN",         "EMBLEM_BLUE",         "EMBLEM_VIOLET",
    };
    // Emblem numbers count from 1, the table from 0. Number 1 reads PREMIUM_EMBLEM_SKY, 7 reads
    // EMBLEM_SKY and 12, the last, EMBLEM_VIOLET; 0 and 13 fall outside and give an empty name.
    // The order of the table is therefore part of the data's meaning and must not be rearranged.
    if (kind < 1 || kind > static_cast<int>(std::size(kNames))) return "";
    return vu::text("MEDAL", kNames[kind - 1]);
}

// Starts with the outcome line and appends one part per item it knows, in list order, each after
// two spaces. A win with emblem item 7 and 500 gold reads as the win line, the emblem part naming
// EMBLEM_SKY, then the money part with 500. An item without a part for that outcome, such as a
// card, or a locker item on a loss, is skipped without leaving a gap.
std::string SceneSocial::battleText(const BoardMessageModel& message) {
    const bool win = isWin(message.type);
    std::string text = withNick(win ? "BOARD_BATTLE_WIN" : "BOARD_BATTLE_LOSE", message);
    for (const BoardAttachedItem& item : message.itemList) {
        std::string part;
        if (win && item.itemType == kEmblemItem)
            part = vu::formatText(socialText("BOARD_BATTLE_WIN_EMBLEM"), getEmblemName(item.itemId));
        else if (win && item.itemType == kLockerItem)
            part = socialText("BOARD_BATTLE_BROKE_SAFE");
        else if (win && item.itemType == kGoldItem)
            part = vu::formatText(socialText("BOARD_BATTLE_EARN_MONEY"), item.itemId);
        else if (!win && item.itemType == kGoldItem)
            part = vu::formatText(socialText("BOARD_BATTLE_LOSE_MONEY"), item.itemId);
        else if (!win && item.itemType == kEmblemItem)
            part = vu::formatText(socialText("BOARD_BATTLE_LOSE_EMBLEM"), getEmblemName(item.itemId));
        else
            continue;
        text += "  " + part;
    }
    return text;
}

// --- list ------------------------------------------------------------------------------------------------

void SceneSocial::ncbSocialBoard(const std::string& error, const Json::Value& /*data*/) {
    // The bar comes down before the error test, so a failed request doesn't leave it on the page.
    // The reply's own data is not read here: the rows are built from BoardListModel, which must
    // hold the messages by this point.
    vu::hideLoadingBar();
    if (SocialCallbacks::failed(error)) return;
    showSocialBoard();
}

void SceneSocial::showSocialBoard() {
    // The list sits in its clipping node: the two go together.
    if (list_ != nullptr) list_->getParent()->removeFromParentAndCleanup(true);
    // A fresh list is made on each call, so the board can be shown again without rows doubling up.
    list_ = addPageList(kRowGap, 1);
    const auto& messages = BoardListModel::inst().messages;
    // An empty board still gets one row, with the no-news text in its centre and no VIEW button.
    if (messages.empty()) {
        vu::TableNode* row = newRow(rowHeight());
        vu::addLabel(row, socialText("NO_NEWS"), nullptr, 10, kWhite,
                     g2d::Point(kListWidth / 2, row->getContentSize().height / 2), 1, vu::kAlignCenter);
        list_->push_back(row);
        return;
    }
    for (const BoardMessageModel& message : messages) addMessage(list_, message);
}

void SceneSocial::addMessage(vu::TableView* list, BoardMessageModel message) {
    if (list == nullptr) return;
    vu::TableNode* row = newRow(rowHeight());
    // The row goes into the list before its kind is tested. A message of an unlisted kind
    // therefore still takes its place as a bare background, and the rows after it keep their
    // order.
    list->push_back(row);
    if (!hasRowContent(message.type)) return;
    const float middle = row->getContentSize().height / 2;
    const std::string iconName = rowIcon(message);
    g2d::Node* icon = nullptr;
    // An empty picture name means the leader card is drawn. Both branches leave an icon centred at
    // the same point, and the marks below are pinned to it, so the icon has to exist first.
    if (iconName.empty()) {
        icon = Card::createCardView(message.leaderCard, 5);
        vu::setAnchorAlignment(icon, vu::kAlignCenter, g2d::Point(kIconX, middle));
        row->addChild(icon, 1);
    } else {
        icon = vu::addSpriteFrame(row, iconName, g2d::Point(kIconX, middle), 1, vu::kAlignCenter);
    }
    if (rowHasHeart(message.type)) pinToCorner(row, icon, SheetPictures::cachedFrame("icon_heart.png"));
    // The emblem is shrunk before it is pinned. It uses the same corner as the heart, but the two
    // can't meet: hearts belong to kinds 4 and 6, emblems to 9 and 10.
    const std::string emblem = rowEmblem(message);
    if (!emblem.empty()) {
        g2d::Sprite* picture = SheetPictures::cachedFrame(emblem);
        picture->setScale(kEmblemScale);
        pinToCorner(row, icon, picture);
    }
    // Only the two emblem battle kinds are coloured. Normal battles, 16 and 17, stay white like
    // the rest.
    const g2d::Color3B colour =
        message.type == kBattleWin ? kWinColour : (message.type == kBattleLose ? kLoseColour : kWhite);
    vu::addLabel(row, rowText(message), nullptr, message.type == kQuestBoss ? 10 : 11, colour,
                 g2d::Point(kTextX, middle), g2d::Size(kTextWidth, kTextHeight), g2d::TextHAlignment::LEFT, 1,
                 vu::kAlignCenter);
    vu::Button* view =
        GameData::addBlueButton(row, vu::text("BUTTON", "VIEW"), this, viewHandler(message.type),
                                g2d::Point(kViewX, middle), 1, vu::kAlignCenter, kViewPriority, false);
    // The tag is the link back to the message: viewed searches the model for this id. No pointer
    // into the model is kept, so the button doesn't depend on where the message is stored.
    if (view) view->setTag(message.msgId);
}

// Covers the same kinds as hasRowContent, so a row that gets as far as its button finds a handler
// here. The null default is for kinds that addMessage has already turned away.
g2d::SEL_MenuHandler SceneSocial::viewHandler(int kind) {
    switch (kind) {
        case kNotice:
            return menu_selector(SceneSocial::cbViewNoticeMove);
        case kNoticePopup:
            return menu_selector(SceneSocial::cbViewNoticePopup);
        case kImportant:
            return menu_selector(SceneSocial::cbViewImportantMove);
        case kImportantPopup:
            return menu_selector(SceneSocial::cbViewImportantPopup);
        case kHeart:
            return menu_selector(SceneSocial::cbViewLike);
        case kMission:
            return menu_selector(SceneSocial::cbViewMission);
        case kQuestBoss:
            return menu_selector(SceneSocial::cbViewQuestBoss);
        case kHellgate:
            return menu_selector(SceneSocial::cbViewHellgate);
        case kTrade:
            return menu_selector(SceneSocial::cbViewTrade);
        case kBattleWin:
            return menu_selector(SceneSocial::cbViewBattleWin);
        case kBattleLose:
            return menu_selector(SceneSocial::cbViewBattleLose);
        case kNewFriend:
            return menu_selector(SceneSocial::cbViewFriend);
        case kStones:
            return menu_selector(SceneSocial::cbViewCollectStone);
        case kPresent:
            return menu_selector(SceneSocial::cbViewPresentFromSupervisor);
        case kNormalBattleWin:
            return menu_selector(SceneSocial::cbViewNormalBattleWin);
        case kNormalBattleLose:
            return menu_selector(SceneSocial::cbViewNormalBattleLose);
        default:
            return nullptr;
    }
}

// The gift box banner under the tab strip.
void SceneSocial::GoGift() {
    g2d::Node* banner = g2d::Node::create();
    addChild(banner, 1);
    // The box hangs by its top edge from this height, while the shadow and the dark layer are
    // placed at it. Depths 0, 1 and 2 put the shadow at the back and the box in front.
    const float y = screenHeight() - 67;
    const float x = ZR_ENGINE::ZR_Engine::WIN_SIZE.width / 2;
    g2d::Sprite* shadow = vu::addSpriteFrame(banner, "list_shadow_long.png", g2d::Point(kListWidth / 2, y), 0,
                                             vu::kAlignCenter);
    shadow->setScaleX(kShadowStretch);
    shadow->setScaleY(1.5f);
    g2d::Sprite* box =
        vu::addSpriteFrame(banner, "box_glass.png", g2d::Point(x, y), 2, vu::kAlignTop | vu::kAlignHCenter);
    vu::addLayerColor(banner, g2d::Color4B(0, 0, 0, 100), g2d::Size(255, 30), g2d::Point(x, y), 1,
                      vu::kAlignCenter);
    const g2d::Size size = box->getContentSize();
    // The button and the label are children of the box and use its coordinates. They move along
    // with the box and follow its size, the button ending 10 short of the right edge.
    GameData::addBlueButton(box, vu::text("BUTTON", "MOVE"), this, menu_selector(SceneSocial::cbGoGift),
                            g2d::Point(size.width - 10, size.height / 2), 10,
                            vu::kAlignRight | vu::kAlignMiddle, kGiftPriority, true);
    vu::addLabel(box, socialText("HEART_GET_GIFT"), nullptr, 12, kWhite, g2d::Point(25, size.height - 15),
                 g2d::Size(170, 30), g2d::TextHAlignment::LEFT, 1, vu::kAlignLeft | vu::kAlignTop);
}

// --- VIEW --------------------------------------------------------------------------------------------------

BoardMessageModel SceneSocial::viewed(g2d::Ref* sender, bool remember, bool markRead) {
    // Turns the pressed button back into its message. A sender that is not a node gives an empty
    // message and changes nothing: no row is noted and nothing is marked read. Otherwise the
    // result is a copy, so the caller can go on using it whatever happens to the model's list.
    // Should two messages share an id, the later one is returned.
    auto* button = dynamic_cast<g2d::Node*>(sender);
    BoardMessageModel message;
    if (button == nullptr) return message;
    for (const BoardMessageModel& held : BoardListModel::inst().messages)
        if (held.msgId == button->getTag()) message = held;
    // Works because addMessage puts the button directly into its row, which makes the parent the
    // row. If a node were put between them the cast would give null and the row would no longer be
    // removed.
    rememberedRow_ = remember ? dynamic_cast<vu::TableNode*>(button->getParent()) : nullptr;
    if (markRead) {
        // The new count is redrawn only when the model's setRead returns true; the server is told
        // either way. This request names no callback, so its outcome has no effect on the page.
        if (BoardListModel::inst().setRead(message.msgId)) drawNewCount();
        HttpRequest::Board::setRead(LoginInfoModel::inst().key, message.msgId);
    }
    return message;
}

// OK leads to cbComfirmPopup, which takes the remembered row off the list. Callers therefore run
// viewed with remember set before they come here.
void SceneSocial::openMessageDialog(const std::string& text) {
    dialog_ = PopupDialog::addOKDialog(this, vu::text("COMMON", "NOTICE"), text, this,
                                       menu_selector(SceneSocial::cbComfirmPopup));
}

void SceneSocial::cbViewNoticeMove(g2d::Ref* sender) {
    openMessageDialog(viewed(sender, true).msg);
}

void SceneSocial::cbViewNoticePopup(g2d::Ref* sender) {
    openMessageDialog(viewed(sender, true).msg);
}

void SceneSocial::cbViewImportantMove(g2d::Ref* sender) {
    openMessageDialog(viewed(sender, true).msg);
}

void SceneSocial::cbViewImportantPopup(g2d::Ref* sender) {
    openMessageDialog(viewed(sender, true).msg);
}

// A friend's heart opens the friend's profile; anyone else's only says who sent it.
void SceneSocial::cbViewLike(g2d::Ref* sender) {
    const BoardMessageModel message = viewed(sender, true);
    // The lookup uses the writer's friend code, not the nick. The message was marked read by
    // viewed before this choice, so both outcomes count as viewed.
    if (const FriendModel* writer = FriendListModel::inst().findFriend(message.frCode)) {
        SceneSocialFriendInfo::open(*writer);
        return;
    }
    openMessageDialog(withNick("BOARD_MSG_TYPE_HEART", message));
}

// Marking it read is all; the row stays.
void SceneSocial::cbViewMission(g2d::Ref* sender) {
    viewed(sender, false);
}

void SceneSocial::cbViewQuestBoss(g2d::Ref* sender) {
    const BoardMessageModel message = viewed(sender, true);
    // The dialog's buttons hand over only themselves as sender, so the code of the friend to be
    // thanked is kept for cbLike. Either button removes the row, since cbLike starts by calling
    // cbComfirmPopup.
    heartFrCode_ = message.frCode;
    dialog_ = PopupDialog::addSelectDialog(
        this, vu::text("COMMON", "NOTICE"), withNick("BOARD_MSG_TYPE_BOSS", message), this,
        vu::text("BUTTON", "OK"), menu_selector(SceneSocial::cbComfirmPopup),
        vu::text("BUTTON", "SEND_HEART"), menu_selector(SceneSocial::cbLike));
}

void SceneSocial::cbViewHellgate(g2d::Ref* sender) {
    const BoardMessageModel message = viewed(sender, true);
    heartFrCode_ = message.frCode;
    // This static is set before the dialog is built, so the code is already there for the dialog's
    // construction.
    PopupDialog::frCode = message.frCode;
    dialog_ = PopupDialog::addBoardHellgateClearDialog(
        this, vu::text("COMMON", "NOTICE"), withNick("BOARD_HELLGATTE_CLEAR", message), this,
        menu_selector(SceneSocial::cbLike), this, menu_selector(SceneSocial::cbComfirmPopup));
}

void SceneSocial::cbViewTrade(g2d::Ref* sender) {
    viewed(sender, false);
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneTrade", 0));
}

// Shared by the four battle kinds, which differ in the handler they pass. Their handlers call
// viewed without remembering the row, so it stays on the board after the dialog.
void SceneSocial::openCounterAttack(const BoardMessageModel& message, g2d::SEL_MenuHandler handler) {
    dialog_ = PopupDialog::addCounterAttackDialog(this, vu::text("COMMON", "NOTICE"), battleText(message),
                                                  this, handler);
}

void SceneSocial::cbViewBattleWin(g2d::Ref* sender) {
    openCounterAttack(viewed(sender, false), menu_selector(SceneSocial::cbCounterAttack));
}

void SceneSocial::cbViewBattleLose(g2d::Ref* sender) {
    openCounterAttack(viewed(sender, false), menu_selector(SceneSocial::cbCounterAttack));
}

void SceneSocial::cbViewNormalBattleWin(g2d::Ref* sender) {
    openCounterAttack(viewed(sender, false), menu_selector(SceneSocial::cbNormalCounterAttack));
}

void SceneSocial::cbViewNormalBattleLose(g2d::Ref* sender) {
    openCounterAttack(viewed(sender, false), menu_selector(SceneSocial::cbNormalCounterAttack));
}

// The gold a new friend brings; without an amount the row's own text.
void SceneSocial::cbViewFriend(g2d::Ref* sender) {
    const BoardMessageModel message = viewed(sender, true);
    if (message.itemList.empty()) {
        openMessageDialog(withNick("BOARD_MSG_TYPE_ADDFRIEND", message));
        return;
    }
    // For this kind the first item's itemId is taken as the amount of gold; its itemType is not
    // looked at. An itemId of 200 reads "You got 200 Gold".
    openMessageDialog(vu::formatText("You got %d Gold", message.itemList.front().itemId));
}

void SceneSocial::cbViewCollectStone(g2d::Ref* sender) {
    // The message counts as read as soon as it is opened, whether or not the player goes on to the
    // missions.
    viewed(sender, false);
    dialog_ = PopupDialog::addConfirmDialog(this, vu::text("COMMON", "NOTICE"),
                                            socialText("BOARD_CONTENTS_STONECOLLECT"), this,
                                            menu_selector(SceneSocial::cbGoMission));
}

// Read only once claimed.
void SceneSocial::cbViewPresentFromSupervisor(g2d::Ref* sender) {
    const BoardMessageModel message = viewed(sender, false, false);
    // Kept for cbGetPresent, which marks this message read on the server to claim the present.
    // Until then opening the dialog changes nothing in the message's state.
    presentMessageId_ = message.msgId;
    dialog_ =
        PopupDialog::addOKDialog(this, vu::text("COMMON", "NOTICE"), socialText("BOARD_CONTENTS_PRESENT"),
                                 this, menu_selector(SceneSocial::cbGetPresent));
}

// --- dialogs -----------------------------------------------------------------------------------------------

void SceneSocial::cbComfirmPopup(g2d::Ref* sender) {
    updateTop(sender);
    // Both pointers are tested because the dialog can be confirmed with no row to remove.
    // Forgetting the row afterwards keeps a second confirmation from removing the same node again.
    if (rememberedRow_ != nullptr && list_ != nullptr) list_->removeNodeWithAnimation(rememberedRow_);
    rememberedRow_ = nullptr;
}

void SceneSocial::cbLike(g2d::Ref* sender) {
    // Closing comes first, so the row leaves the board before the request is sent and does not
    // come back if it fails. heartFrCode_ must have been set by the handler that opened the
    // dialog.
    cbComfirmPopup(sender);
    vu::showLoadingBar(this);
    HttpRequest::Friends::like(LoginInfoModel::inst().key, heartFrCode_, this,
                               httpcallback_selector(SceneSocial::ncbLike));
}

void SceneSocial::ncbLike(const std::string& /*error*/, const Json::Value& /*data*/) {
    // Success and failure end the same way: the bar goes and the board stays as it is.
    vu::hideLoadingBar();
}

void SceneSocial::cbGetPresent(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    // Unlike the call in viewed, this one asks for a reply, because the next screen depends on
    // whether the claim went through.
    HttpRequest::Board::setRead(LoginInfoModel::inst().key, presentMessageId_, this,
                                httpcallback_selector(SceneSocial::ncbGetPresent));
}

void SceneSocial::ncbGetPresent(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // On an error the page stays and the present's row with it, so VIEW can be pressed again for
    // another try.
    if (!error.empty()) return;
    // With a reward to show, the game mode is set before the reward scene is built. Without one
    // the board is opened anew, and its onEnter requests the list again.
    if (SceneReward::isExist()) {
        ScenePuzzle::gameMode = kRewardGameMode;
        ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
        return;
    }
    ZR_ENGINE::ZR_Engine::changeScene(SceneSocial::scene());
}

void SceneSocial::cbCounterAttack(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneBattle::scene());
}

void SceneSocial::cbNormalCounterAttack(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(SceneBattle::scene());
}

void SceneSocial::cbGoMission(g2d::Ref* sender) {
    MoveToMission(sender);
}

void SceneSocial::cbGoGift(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneGift", 0));
}

}  // namespace KRV
