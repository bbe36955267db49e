/*
 * Shows the player's own friend code, takes in another player's code and hands out rewards for
 * friends gained by code. onEnter builds the rows from top to bottom and requests the reward
 * state; the reply fills in the count and adds the row of claim buttons. A typed code passes
 * through cbEditCodeReceive into codeLabel_, then through checkTypedCode in cbInputCode, and only
 * a valid one is sent. requestOut_ keeps a second code from going out before the first is
 * answered. The share's completion finds the page again through g_livePage, which onEnter sets and
 * the destructor clears.
 */
#include "scenes/social/SceneSocialCode.h"

#include <algorithm>
#include <string_view>

#include "Engine/ZR_Engine.h"
#include "battle/ScenePuzzle.h"
#include "data/BaseCard.h"
#include "data/Card.h"
#include "data/model/AccountModel.h"
#include "data/model/FriendListModel.h"
#include "data/model/FriendRequestListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestFriends.h"
#include "net/HttpRequest/HttpRequestInvite.h"
#include "net/JNIController.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Scale9Sprite.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/social/SceneFacebook.h"
#include "scenes/social/SocialCallbacks.h"
#include "scenes/social/SocialPalette.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

using namespace SocialPalette;

constexpr float kWidth = 320;
constexpr float kCodeRowHeight = 105;
constexpr float kNoticeRowHeight = 50;
constexpr float kRewardRowHeight = 200;
constexpr float kButtonRowHeight = 40;
// Centres of the two halves of the code row: the player's own code on the left, the entry field on
// the right.
constexpr float kShareX = 85;
constexpr float kEntryX = 235;
const g2d::Size kFieldSize(84, 22);
// The typed code keeps clear of the field's rim on both sides.
constexpr float kFieldMargin = 6;
// One centre per reward column. The index is shared with kRewardCounts and kRewardCards, so the
// three tables must keep the same order.
constexpr std::array<float, SceneSocialCode::kRewardColumns> kColumnX = {60, 160, 260};
constexpr int kCentre = vu::kAlignCenter;
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;

// Only one friend-code page is on stage at a time; the share's completion finds it here.
SceneSocialCode* g_livePage = nullptr;

using SocialCallbacks::failed;
using SocialCallbacks::loginKey;

// Compares plain ASCII ranges instead of calling isalnum, so the result doesn't depend on the
// locale and a negative char, such as a byte of a UTF-8 letter, is simply refused.
bool isCodeCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Used for trimming the ends only. A blank inside a code is not a code character and makes it
// malformed.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The row is pushed while still empty, so rows appear in the order of these calls and not in the
// order in which they are filled.
vu::TableNode* addRow(vu::TableView* list, float height) {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, height));
    list->push_back(row);
    return row;
}

}  // namespace

// The tests run from cheap to specific and the first that fits decides. The trimmed code is
// written to the output for every result, but only Valid means it may be sent. " ab12 " gives
// "ab12", while "ab 12" is malformed.
SceneSocialCode::TypedCode SceneSocialCode::checkTypedCode(const std::string& typed, std::string& code) {
    const auto first = std::find_if_not(typed.begin(), typed.end(), isBlank);
    // The backward search stops at first, so it can't run past the start of the text. With nothing
    // but blanks, first is the end, the backward range is empty and the code comes out empty.
    const auto last = std::find_if_not(typed.rbegin(), std::string::const_reverse_iterator(first), isBlank);
    code.assign(first, last.base());
    if (code.empty()) return TypedCode::Empty;
    if (code.size() > kMaxCodeLength || !std::all_of(code.begin(), code.end(), isCodeCharacter))
        return TypedCode::Malformed;
    // An exact comparison: the player's own code typed in another letter case is not recognised as
    // their own here.
    if (code == AccountModel::inst().frCode) return TypedCode::Own;
    return TypedCode::Valid;
}

// Gives the first count that is still above the number of friends, which needs kRewardCounts in
// ascending order. Reaching a count exactly moves on to the next one; from the last count on, the
// last is kept, so the label can show more friends than its target.
int SceneSocialCode::rewardTarget(int codeFriends) {
    for (const int count : kRewardCounts)
        if (codeFriends < count) return count;
    return kRewardCounts.back();
}

SceneSocialCode* SceneSocialCode::livePage() {
    return g_livePage;
}

SceneSocialCode* SceneSocialCode::create() {
    return initialisedScreen(new SceneSocialCode(), kName);
}

g2d::Scene* SceneSocialCode::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneSocialCode::scene);
}

SceneSocialCode::~SceneSocialCode() {
    // The comparison matters when a new page has entered before the old one is destroyed: the old
    // destructor then leaves the new page's pointer alone.
    if (g_livePage == this) g_livePage = nullptr;
}

void SceneSocialCode::onEnter() {
    enterPage({"facebook.plist", "common.plist", "quest.plist", "reward.plist", "number.plist"});
    g_livePage = this;
    buildSocialTabs(true);
    addHeaderShadow(kHeaderFromTop);
    addHeader();
    // Under the header, so that rows scrolled past the list's top pass beneath it.
    list_ = addPageList(5, 0);
    // The rows stack in this order, and the reward row has to be last because addRewardButtons
    // later appends its row to the end, directly under the cards.
    addCodeRow();
    addNoticeRow();
    addShareRow();
    addRewardRow();
    dialog_ = nullptr;
    // Cleared on entry so that a request left unanswered on an earlier visit can't block the INPUT
    // button.
    requestOut_ = false;
    vu::showLoadingBar(this);
    // The claim buttons are not built yet: whether a slot is in progress, open or claimed is read
    // from the model once this reply is in.
    HttpRequest::Friends::getCodeFriendRewardState(
        loginKey(), this, httpcallback_selector(SceneSocialCode::ncbGetCodeFriendRewardState));
}

void SceneSocialCode::onExit() {
    SceneTabMenuBase::onExit();
}

// --- the page --------------------------------------------------------------------------------------

void SceneSocialCode::addHeader() {
    g2d::Sprite* box = addHeaderBox();
    const g2d::Size size = box->getContentSize();
    addFriendCount(box);
    // A layer is placed by its corner whatever the alignment asks, so this shade starts near the left.
    vu::addLayerColor(box, g2d::Color4B(0, 0, 0, 100), g2d::Size(255, 30),
                      g2d::Point(size.width / 2 - 135, size.height - 55), 0, kCentre);
    vu::addLabel(box, vu::text("SOCIAL", "SOCIAL_FRIEND_CODE_NOTICE"), nullptr, 11, kWhite,
                 g2d::Point(size.width / 2, size.height - 40), g2d::Size(280, 40),
                 g2d::TextHAlignment::CENTER, 1, kCentre);
}

void SceneSocialCode::addCodeRow() {
    vu::TableNode* row = addRow(list_, kCodeRowHeight);
    // One divider on the row's top edge, at 105, and one on its bottom edge, at 0.
    for (const float y : {kCodeRowHeight, 0.0f})
        vu::addSpriteFrame(row, "spliter.png", g2d::Point(kWidth / 2, y), 1, kCentre);
    vu::addLabel(row, vu::text("SOCIAL", "CODE_SHARE"), nullptr, 12, kYellow, g2d::Point(kShareX, 90), 1,
                 kCentre);
    vu::addLabel(row, vu::text("SOCIAL", "CODE_INPUT"), nullptr, 12, kYellow, g2d::Point(kEntryX, 90), 1,
                 kCentre);
    g2d::Sprite* codeBox = vu::addSpriteFrame(row, "codebox.png", g2d::Point(kShareX, 60), 1, kCentre);
    const g2d::Size boxSize = codeBox->getContentSize();
    vu::addLabel(codeBox, AccountModel::inst().frCode, nullptr, 17, kWhite,
                 g2d::Point(boxSize.width / 2, boxSize.height / 2), 1, kCentre);
    GameData::addBlueButton(row, vu::text("BUTTON", "COPY"), this, menu_selector(SceneSocialCode::cbCopyCode),
                            g2d::Point(kShareX, 20), 1, kCentre, kButtonPriority, false);

    // Called once per button state, since a node can have only one parent and one picture could
    // not serve both. The size is set only if the picture was found.
    auto fieldPicture = [] {
        g2d::Scale9Sprite* picture = g2d::Scale9Sprite::createWithSpriteFrameName("text_box.png");
        if (picture != nullptr) picture->setPreferredSize(kFieldSize);
        return picture;
    };
    // The field is a button dressed as a text box. Tapping it opens the platform's edit box; the
    // text itself lives in codeLabel_.
    codeField_ =
        vu::addButton(row, fieldPicture(), fieldPicture(), this, menu_selector(SceneSocialCode::cbEditCode),
                      g2d::Point(kEntryX, 60), 2, kCentre, kButtonPriority, false);
    // A button's children are placed from its centre; a long code is narrowed to the field.
    codeLabel_ =
        vu::addLabel(codeField_ != nullptr ? static_cast<g2d::Node*>(codeField_) : row, "", nullptr, 15,
                     kBlack, codeField_ != nullptr ? g2d::Point(0, 0) : g2d::Point(kEntryX, 60), 3, kCentre);
    inputButton_ = GameData::addBlueButton(row, vu::text("BUTTON", "INPUT"), this,
                                           menu_selector(SceneSocialCode::cbInputCode),
                                           g2d::Point(kEntryX, 20), 1, kCentre, kButtonPriority, false);
}

void SceneSocialCode::addNoticeRow() {
    vu::TableNode* row = addRow(list_, kNoticeRowHeight);
    vu::addLabel(row, vu::text("SOCIAL", "SOCIAL_FRIEND_CODE_NOTICE2"), nullptr, 10, kWhite,
                 g2d::Point(40, 48), g2d::Size(260, 40), g2d::TextHAlignment::LEFT, 1,
                 vu::kAlignTop | vu::kAlignLeft);
}

void SceneSocialCode::addShareRow() {
    // The picture is fetched before the row is made because the row takes its height from it.
    g2d::Sprite* box = SheetPictures::cachedFrame("box_glass1.png");
    const g2d::Size size = box->getContentSize();
    vu::TableNode* row = addRow(list_, size.height);
    vu::setAnchorAlignment(box, kCentre, g2d::Point(kWidth / 2, size.height / 2));
    row->addChild(box, 1);
    vu::addLabel(box, vu::text("SOCIAL", "POST_SNS"), nullptr, 10, kWhite,
                 g2d::Point(size.width / 2, size.height - 10), 1, kCentre);
    vu::addLabel(box, vu::text("FACEBOOK", "FACEBOOK_CODE"), nullptr, 10, kWhite,
                 g2d::Point(size.width / 2 - 60, 27), g2d::Size(size.width - 14, size.height),
                 g2d::TextHAlignment::CENTER, 1, kCentre);
    addShareButton(box, g2d::Point(size.width / 2 + 60, 27));
}

void SceneSocialCode::addRewardRow() {
    vu::TableNode* row = addRow(list_, kRewardRowHeight);
    vu::addSpriteFrame(row, "topic_sub.png", g2d::Point(kWidth / 2, kRewardRowHeight), 1,
                       vu::kAlignTop | vu::kAlignHCenter);
    vu::addLabel(row, vu::text("SOCIAL", "CODE_PRESENT_TITLE"), nullptr, 14, kTopicGold, g2d::Point(30, 185),
                 1, kLeftMiddle);
    vu::addLabel(row, vu::text("SOCIAL", "CODE_PRESENT_SUBJECT"), nullptr, 10, kTopicGold,
                 g2d::Point(190, 185), 1, kLeftMiddle);
    // Empty until the reward state arrives. It is pinned by its right end at 270, so a longer
    // count grows to the left and doesn't run into the unit text that starts at 275.
    countLabel_ = vu::addLabel(row, "", nullptr, 10, kWhite, g2d::Point(270, 185), 1,
                               vu::kAlignRight | vu::kAlignMiddle);
    vu::addLabel(row, vu::text("SOCIAL", "CODE_PRESENT_SUBJECT_COUNT"), nullptr, 10, kTopicGold,
                 g2d::Point(275, 185), 1, kLeftMiddle);
    for (int column = 0; column < kRewardColumns; ++column) {
        const auto at = static_cast<std::size_t>(column);
        const float x = kColumnX[at];
        // The icon ends at the column's centre and the number begins there, so the pair meets in
        // the middle however many digits the number has.
        vu::addSpriteFrame(row, "people_icon.png", g2d::Point(x, 145), 1, vu::kAlignBottom | vu::kAlignRight);
        GxLabelNumber* count =
            GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", -2, false, false, 1);
        count->setNumber(kRewardCounts[at]);
        count->setColor(kYellow);
        vu::setAnchorAlignment(count, vu::kAlignBottom | vu::kAlignLeft, g2d::Point(x, 145));
        row->addChild(count, 1);
        // A card view that can't be made leaves its place empty; the count above and the name
        // below are still drawn.
        if (g2d::Node* card = Card::createCardView(kRewardCards[at], 4)) {
            vu::setAnchorAlignment(card, kCentre, g2d::Point(x, 85));
            row->addChild(card, 1);
        }
        // The name comes from the base card and is left blank when there is none.
        const BaseCard* base = GameData::getInstance()->getBaseCard(kRewardCards[at]);
        vu::addLabel(row, base != nullptr ? base->name : "", nullptr, 9, kWhite, g2d::Point(x, 25),
                     g2d::Size(60, 30), g2d::TextHAlignment::CENTER, 1, vu::kAlignTop | vu::kAlignHCenter);
    }
}

// One button per reward under its card: in progress, to be claimed, or claimed.
void SceneSocialCode::addRewardButtons() {
    // A button's look is fixed when it is built, so the whole row is replaced instead of being
    // updated. On the first call there is no row to remove.
    if (rewardButtons_ != nullptr) list_->removeNode(rewardButtons_);
    rewardButtons_ = addRow(list_, kButtonRowHeight);
    const auto& rewards = CodeFriendRewardInfoListModel::inst().rewards;
    for (int i = 0; i < kRewardColumns; ++i) {
        // The slots are read by position without a size test, so the model must hold at least
        // kRewardColumns entries, in the same order as the cards above.
        const CodeFriendRewardInfoModel& reward = rewards[static_cast<std::size_t>(i)];
        // Slots 0, 1 and 2 land at 62, 160 and 258, close to the card centres at 60, 160 and 260.
        const g2d::Point at(62 + 98.0f * static_cast<float>(i), 25);
        // The order of the tests matters: received counts only once clear is set. The first two
        // states get no target and no handler, so only a cleared and unclaimed slot can send a
        // claim.
        if (!reward.clear) {
            GameData::addRedButton(rewardButtons_, vu::text("ACHIEVEMENT", "ACHIEVEMENT_DOING"), nullptr,
                                   nullptr, at, 1, kCentre, kButtonPriority, false);
        } else if (reward.received) {
            GameData::addDisableButton(rewardButtons_, vu::text("ACHIEVEMENT", "ACHIEVEMENT_DONE"), nullptr,
                                       nullptr, at, 1, kCentre, kButtonPriority, false);
        } else if (vu::Button* claim = GameData::addBlueButton(
                       rewardButtons_, vu::text("ACHIEVEMENT", "ACHIEVEMENT_GETREWARD"), this,
                       menu_selector(SceneSocialCode::cbGetCodeFriendReward), at, 1, kCentre, kButtonPriority,
                       false)) {
            // The tag is the slot only: the server's reward id is read back from its entry, so no
            // arithmetic is done on it.
            claim->setTag(i);
        }
    }
}

// --- rewards ---------------------------------------------------------------------------------------

// Also on an error: the page shows what the models hold.
void SceneSocialCode::ncbGetCodeFriendRewardState(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // Called for what it does with an error; its result is not used, because the count and the
    // buttons are drawn in both cases.
    failed(error);
    // The target follows the count shown, which this reply has just brought.
    const int codeFriends = CodeFriendRewardInfoListModel::inst().codeFriendCount;
    // The label shows the friends gained against the next goal, for example "2/5" if the lowest
    // count above 2 is 5.
    if (countLabel_ != nullptr)
        countLabel_->setString(vu::formatText("%d/%d", codeFriends, rewardTarget(codeFriends)));
    addRewardButtons();
}

void SceneSocialCode::cbGetCodeFriendReward(g2d::Ref* sender) {
    const auto* button = dynamic_cast<const g2d::Node*>(sender);
    if (button == nullptr) return;
    const int column = button->getTag();
    // The tag is used as an index, so a value outside the columns is turned away before the list
    // is read.
    if (column < 0 || column >= kRewardColumns) return;
    const auto& rewards = CodeFriendRewardInfoListModel::inst().rewards;
    // The reply doesn't say here which slot it belongs to, so the slot is kept for
    // ncbGetCodeFriendReward. It is set before the request is sent.
    claimedIndex_ = column;
    vu::showLoadingBar(this);
    HttpRequest::Friends::getCodeFriendReward(loginKey(), rewards[static_cast<std::size_t>(column)].rewardId,
                                              this,
                                              httpcallback_selector(SceneSocialCode::ncbGetCodeFriendReward));
}

// A refused claim stays on the page with its entry unclaimed; the shared policy has shown why.
void SceneSocialCode::ncbGetCodeFriendReward(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (failed(error)) return;
    // The entry is marked in the local model right away, so buttons built from it show the slot as
    // claimed without another request. The game mode is then set before the reward scene is
    // created.
    CodeFriendRewardInfoListModel::inst().rewards[static_cast<std::size_t>(claimedIndex_)].received = true;
    ScenePuzzle::gameMode = 6;
    ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
}

// --- the codes -------------------------------------------------------------------------------------

void SceneSocialCode::cbCopyCode(g2d::Ref* /*sender*/) {
    JNIController::sharedJNIcontroller()->copyClipboard(AccountModel::inst().frCode);
    ZRFlurry::EventLogParameter("SOCIAL", "EVENT", "CODE COPY");
    dialog_ =
        PopupDialog::addAlertDialog(this, vu::text("COMMON", "NOTICE"), vu::text("SOCIAL", "COPY_FRCODE"));
}

// Opens the platform's edit box with an empty text. Nothing in the field changes until the text
// comes back through the lambda to cbEditCodeReceive.
void SceneSocialCode::cbEditCode(g2d::Ref* /*sender*/) {
    ZRLog::log("SceneSocialCode::cbEditCode >>");
    vu::showblackLayer(this);
    JNIController::sharedJNIcontroller()->showEditbox(
        "", [this](const std::string& text) { cbEditCodeReceive(text); }, this);
    ZRLog::log("SceneSocialCode::cbEditCode <<");
}

// The typed text goes in as the field would take it, one character at a time.
void SceneSocialCode::cbEditCodeReceive(const std::string& text) {
    vu::hideLoadingBar();
    if (codeLabel_ == nullptr) return;
    // New input replaces the old code instead of extending it, which matches the edit box opening
    // empty.
    codeLabel_->setString("");
    for (const char c : text) {
        // True means the character is not to be added. A newline ends the input and drops what
        // follows it; a character refused because the field is full is skipped, but the loop goes
        // on, so a newline further along still submits the code.
        if (onTextFieldInsertText(nullptr, &c, 1)) {
            if (c == '\n') return;
            continue;
        }
        codeLabel_->setString(codeLabel_->getString() + c);
    }
    // Only the width is squeezed, and a short code is set back to full width. The room is 84 - 2 *
    // 6 = 72, so a text 90 wide is scaled by 72 / 90 = 0.8 and one 60 wide stays at 1.
    const float width = codeLabel_->getContentSize().width;
    const float room = kFieldSize.width - 2 * kFieldMargin;
    codeLabel_->setScaleX(width > room ? room / width : 1.0f);
}

// Returns true to keep the text out of the field. A newline works as the INPUT key and submits
// what is shown, or does nothing if the field is empty. Other text is refused once the field holds
// kMaxCodeLength characters.
bool SceneSocialCode::onTextFieldInsertText(g2d::TextFieldTTF* /*field*/, const char* text,
                                            std::size_t length) {
    const std::string shown = codeLabel_ != nullptr ? codeLabel_->getString() : "";
    if (text != nullptr && std::string_view(text, length).find('\n') != std::string_view::npos) {
        if (!shown.empty()) cbInputCode(nullptr);
        return true;
    }
    return shown.size() >= kMaxCodeLength;
}

void SceneSocialCode::cbInputCode(g2d::Ref* /*sender*/) {
    // Reached from the INPUT button and from a typed newline, so the guard against a second
    // request sits here and not at the button.
    if (requestOut_ || codeLabel_ == nullptr) return;
    std::string code;
    switch (checkTypedCode(codeLabel_->getString(), code)) {
        case TypedCode::Empty:
            // An empty field is passed over without a dialog; the other refusals tell the player
            // why and leave the typed code in place.
            return;
        case TypedCode::Malformed:
            showInviteResult(vu::text("SOCIAL", "WRONG_CODE"));
            return;
        case TypedCode::Own:
            showInviteResult(vu::text("SOCIAL", "WARN_SELFINVITE"));
            return;
        case TypedCode::Valid:
            break;
    }
    // Set before the call and cleared in ncbInviteAlly, on success and on failure alike, so a
    // failed code doesn't lock the field.
    requestOut_ = true;
    vu::showLoadingBar(this);
    HttpRequest::Invite::friend_(loginKey(), code, true, this,
                                 httpcallback_selector(SceneSocialCode::ncbInviteAlly));
}

void SceneSocialCode::ncbInviteAlly(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    requestOut_ = false;
    // The field is emptied whatever the answer was. A refused code has to be typed again, unlike
    // one that checkTypedCode turned down.
    if (codeLabel_ != nullptr) codeLabel_->setString("");
    if (failed(error)) {
        showInviteResult(vu::text("SOCIAL", "WRONG_CODE"));
        return;
    }
    ZRFlurry::EventLogParameter("SOCIAL", "EVENT", "CODE INPUT");
    showInviteResult(vu::text("SOCIAL", "DIALOG_INVITE_SUCCESS"));
}

void SceneSocialCode::showInviteResult(const std::string& text) {
    dialog_ = PopupDialog::addAlertDialog(this, vu::text("SOCIAL", "INVITE"), text);
    // Raises the dialog above the page's other children. It has to be a child of this page
    // already, so this comes after it is added, and a dialog that was not created is skipped.
    if (dialog_ != nullptr) reorderChild(dialog_, kDialogDepth);
}

// --- the share -------------------------------------------------------------------------------------

void SceneSocialCode::addShareButton(g2d::Node* box, const g2d::Point& centre) {
    // The picture is fetched twice because each button state needs a node of its own, although
    // both look the same.
    vu::Button* share = vu::addButton(box, SheetPictures::cachedFrame("facebook_b_0.png"),
                                      SheetPictures::cachedFrame("facebook_b_0.png"), this,
                                      menu_selector(SceneSocialCode::cbfacebookConnect), centre, 2, kCentre,
                                      kShareButtonPriority, true);
    if (share == nullptr) return;
    share->setName("share");
    vu::addLabel(share, vu::text("MYINFO", "FB_BTN"), nullptr, 13, kWhite, g2d::Point(0, 0), 1, kCentre);
}

void SceneSocialCode::cbfacebookConnect(g2d::Ref* /*sender*/) {
    ZRLog::log("SceneSocialCode::cbfacebookConnect >>");
    const std::string text =
        vu::formatText(vu::text("FACEBOOK", "FACEBOOK_CODE_FEED"), AccountModel::inst().frCode);
    // The same text, with the player's code filled in, goes into the feed data and into the popup.
    // The feed data is set before the popup opens so that it is ready when the player confirms.
    SceneFacebook::setFacebookFeedData(vu::text("FACEBOOK", "FEED_NAME"),
                                       vu::text("FACEBOOK", "FEED_CAPTION"), text);
    SceneFacebook::showFacebookCustomPopup(this, kCodeFeedType, vu::text("FACEBOOK", "FACEBOOK_CODE_TITLE"),
                                           text, this,
                                           callfunc_selector(SceneSocialCode::cbfacebookFeedComplete));
    ZRLog::log("SceneSocialCode::cbfacebookConnect <<");
}

// The page may be gone by the time the game thread runs this: the dialog then waits for nobody.
void SceneSocialCode::cbfacebookFeedComplete() {
    ZRLog::log("SceneSocialCode::cbfacebookFeedComplete >>");
    if (g2d::Scene* running = g2d::Director::getInstance()->getRunningScene()) {
        // The work is handed to the running scene as an action, so it runs in that scene's update
        // and not inside this callback. The lambda captures nothing and asks livePage at that
        // moment, so a page destroyed in between is not touched. With no running scene the
        // completion is dropped.
        running->runAction(g2d::CallFunc::create([] {
            if (SceneSocialCode* page = livePage()) page->cbfacebookFeedCompletePerfom();
        }));
    }
    ZRLog::log("SceneSocialCode::cbfacebookFeedComplete <<");
}

void SceneSocialCode::cbfacebookFeedCompletePerfom() {
    ZRLog::log("SceneSocialCode::cbfacebookFeedCompletePerfom >>");
    vu::hideLoadingBar();
    // The dialog is given no target and no handler, so pressing OK calls nothing on this page.
    dialog_ = PopupDialog::addOKDialog(this, vu::text("COMMON", "NOTICE"),
                                       vu::text("FACEBOOK", "FACEBOOK_CODE_COMPLETE"), nullptr, nullptr);
    ZRLog::log("SceneSocialCode::cbfacebookFeedCompletePerfom <<");
}

}  // namespace KRV
