/*
 * Shows either proposed players or friend requests, and runs each action through question, request
 * and reply. onEnter() asks the server for the list chosen by curInviteTab, and the page is filled
 * only when the reply succeeds. Row buttons carry the player's friend code as their node name;
 * askAbout() uses it to copy the record into selected_ and remembers the row in pending_. The
 * confirmed handler sends selected_.frCode, and its reply removes the pending row and reports the
 * result. Changing the sub-page builds a new scene, so the choice is static.
 */
#include "scenes/social/SceneSocialInvite.h"

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/model/AccountModel.h"
#include "data/model/FriendListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestAccept.h"
#include "net/HttpRequest/HttpRequestInvite.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/social/SocialCallbacks.h"
#include "scenes/social/SocialPalette.h"
#include "scenes/social/TabStrip.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"

namespace KRV {

int SceneSocialInvite::curInviteTab = 0;

namespace {

using namespace SocialPalette;

constexpr float kWidth = 320;

// Each key serves twice: as the localisation key of the caption and as the button's node name,
// which cbSubTabInvite() compares to tell which tab was pressed.
const char* const kRandomTab = "INVITE_RANDOM";
const char* const kConfirmTab = "INVITE_CONFIRM";

using SocialCallbacks::failed;
using SocialCallbacks::loginKey;
using SocialCallbacks::nameOf;

}  // namespace

void SceneSocialInvite::resetStatics() {
    curInviteTab = 0;
}

SceneSocialInvite* SceneSocialInvite::create() {
    return initialisedScreen(new SceneSocialInvite(), kName);
}

g2d::Scene* SceneSocialInvite::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneSocialInvite::scene);
}

void SceneSocialInvite::onEnter() {
    // This page itself is recorded, so that back from a page it opens comes here.
    enterPage({"common.plist"});
    buildSocialTabs();
    addHeaderShadow(kHeaderFromTop);
    // Cleared before the request goes out, so neither pointer can refer to a node from an earlier
    // build of the page.
    m_dialog = nullptr;
    pending_ = nullptr;
    vu::showLoadingBar(this);
    // One handler serves both requests, since either list is read from FriendRequestListModel
    // afterwards. Any tab value other than kRequests asks for the candidates.
    const auto reply = httpcallback_selector(SceneSocialInvite::ncbSocialInvite);
    if (curInviteTab == kRequests)
        HttpRequest::Accept::getList(loginKey(), this, reply);
    else
        HttpRequest::Invite::getList(loginKey(), this, reply);
}

void SceneSocialInvite::onExit() {
    SceneTabMenuBase::onExit();
}

void SceneSocialInvite::ncbSocialInvite(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // After an error the header, list and sub-tabs are not built.
    if (failed(error)) return;
    showInviteList();
}

void SceneSocialInvite::showInviteList() {
    addHeader();
    // The list must exist before the next two steps, which push rows into it. The tabs go in first
    // and so come before the players; with no players the tab row is still there to switch with.
    list_ = addPageList(2, 1);
    addSubTabs();
    for (const auto& entry : FriendRequestListModel::inst().requests) addPlayerRow(entry.second);
}

void SceneSocialInvite::addHeader() {
    g2d::Sprite* box = addHeaderBox();
    const g2d::Size size = box->getContentSize();
    addFriendCount(box);
    vu::addLabel(box, vu::text("SOCIAL", "DIALOG_INVITE_NOTICE"), nullptr, 11, kWhite,
                 g2d::Point(size.width / 2, size.height - 40), g2d::Size(250, 30),
                 g2d::TextHAlignment::CENTER, 1, vu::kAlignCenter);
}

void SceneSocialInvite::addSubTabs() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, 40));
    list_->push_back(row);
    // The two tabs sit 75 to either side of the row's middle at 160.
    const struct {
        const char* key;
        int tab;
        float x;
    } tabs[] = {{kRandomTab, kCandidates, 85}, {kConfirmTab, kRequests, 235}};
    TabStrip::Look look;
    look.picture = "topic_tab1d2full";
    look.z = 1;
    look.priority = kButtonPriority;
    for (const auto& tab : tabs) {
        vu::Button* button =
            TabStrip::addButtonTab(row, look, vu::text("SOCIAL", tab.key), curInviteTab == tab.tab, this,
                                   menu_selector(SceneSocialInvite::cbSubTabInvite), g2d::Point(tab.x, 20));
        // The name is what makes the tab work: a press on an unnamed button would match neither
        // key and change nothing.
        if (button != nullptr) button->setName(tab.key);
    }
}

void SceneSocialInvite::addPlayerRow(const FriendRequestModel& player) {
    // The class name is needed because this method hides the base class's method of the same name,
    // and an unqualified call would not compile.
    vu::TableNode* row = SceneSocialPage::addPlayerRow(list_, player.leaderCard, player.level, player.nick);
    const float y = playerButtonsY(row);
    vu::Button* main =
        curInviteTab == kRequests
            ? GameData::addBlueButton(row, vu::text("BUTTON", "CONFIRM"), this,
                                      menu_selector(SceneSocialInvite::cbConfirmDialog), g2d::Point(265, y),
                                      1, vu::kAlignCenter, kButtonPriority, false)
            : GameData::addBlueButton(row, vu::text("BUTTON", "INVITE"), this,
                                      menu_selector(SceneSocialInvite::cbInviteDialog), g2d::Point(265, y), 1,
                                      vu::kAlignCenter, kButtonPriority, false);
    // The code is stored on the button, not a pointer to the model, so a press after the list has
    // been refilled still looks up a current record or finds none.
    if (main) main->setName(player.frCode);
    // Candidates have a single button; only a request also gets DENY, to the left of CONFIRM.
    if (curInviteTab != kRequests) return;
    vu::Button* deny = GameData::addRedButton(
        row, vu::text("SOCIAL", "DENY"), this, menu_selector(SceneSocialInvite::cbDenyDialog),
        g2d::Point(190, y), 1, vu::kAlignCenter, kButtonPriority, false);
    if (deny) deny->setName(player.frCode);
}

void SceneSocialInvite::cbSubTabInvite(g2d::Ref* sender) {
    const std::string key = nameOf(sender);
    // An unknown name falls back to the current tab, so the test below sees no change and the page
    // is not rebuilt.
    const int wanted = key == kConfirmTab ? kRequests : key == kRandomTab ? kCandidates : curInviteTab;
    if (wanted != curInviteTab) {
        // Must be set before the scene change, because onEnter() of the new page picks its request
        // by it.
        curInviteTab = wanted;
        ZR_ENGINE::ZR_Engine::changeScene(SceneSocialInvite::scene());
    }
    cancelUpdateStamina();
}

// Shared first step of all three actions; `onOk` decides which request follows. Nothing is sent
// here.
void SceneSocialInvite::askAbout(g2d::Ref* sender, const char* question, g2d::SEL_MenuHandler onOk) {
    m_selectedFrCode = nameOf(sender);
    const auto& requests = FriendRequestListModel::inst().requests;
    const auto found = requests.find(m_selectedFrCode);
    // A copy, since the reply handlers still need the nick later. A code that is no longer listed
    // gives a default record, not one left over from an earlier question.
    selected_ = found != requests.end() ? found->second : FriendRequestModel();
    PopupDialog* dialog = PopupDialog::addConfirmDialog(
        this, "", vu::formatText(vu::text("SOCIAL", question), selected_.nick), this, onOk);
    // Raised to depth 10000 so that the dialog is drawn above the page's other children.
    if (dialog) reorderChild(dialog, kDialogDepth);
    m_dialog = dialog;
    const auto* button = dynamic_cast<const g2d::Node*>(sender);
    // The buttons are added straight to their row, so the parent is the row to remove. If the cast
    // fails, pending_ is null and removeCurrentTable() does nothing.
    pending_ = button ? dynamic_cast<vu::TableNode*>(button->getParent()) : nullptr;
}

void SceneSocialInvite::cbInviteDialog(g2d::Ref* sender) {
    askAbout(sender, "DIALOG_INVITE", menu_selector(SceneSocialInvite::cbInvite));
}

void SceneSocialInvite::cbConfirmDialog(g2d::Ref* sender) {
    askAbout(sender, "DIALOG_CONFIRM", menu_selector(SceneSocialInvite::cbConfirm));
}

void SceneSocialInvite::cbDenyDialog(g2d::Ref* sender) {
    askAbout(sender, "DIALOG_DENY", menu_selector(SceneSocialInvite::cbDeny));
}

void SceneSocialInvite::cbInvite(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    // The sender here belongs to the dialog and not to the row, so the code comes from the record
    // kept by askAbout(). The underscore is there because friend is a C++ keyword.
    HttpRequest::Invite::friend_(loginKey(), selected_.frCode, false, this,
                                 httpcallback_selector(SceneSocialInvite::ncbInvite));
}

void SceneSocialInvite::cbConfirm(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    HttpRequest::Accept::friend_(loginKey(), selected_.frCode, this,
                                 httpcallback_selector(SceneSocialInvite::ncbConfirm));
}

void SceneSocialInvite::cbDeny(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    HttpRequest::Accept::deny(loginKey(), selected_.frCode, this,
                              httpcallback_selector(SceneSocialInvite::ncbDeny));
}

// The invitation's shared handler only logs, so this page words its errors.
void SceneSocialInvite::ncbInvite(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // Runs before the error test, so the row leaves on a refused invitation as well.
    removeCurrentTable();
    if (failed(error)) {
        // The server's error text is itself the localisation key, looked up in the ERROR group.
        PopupDialog::addAlertDialog(this, vu::text("COMMON", "NOTICE"), vu::text("ERROR", error.c_str()));
        return;
    }
    ZRFlurry::EventLogParameter("SOCIAL", "EVENT", "FRIEND INVITE");
    m_dialog =
        PopupDialog::addOKDialog(this, "", vu::text("SOCIAL", "DIALOG_INVITE_SUCCESS"), nullptr, nullptr);
}

void SceneSocialInvite::ncbConfirm(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // As with an invitation, the row leaves whether or not the server reports an error.
    removeCurrentTable();
    if (failed(error)) return;
    ZRFlurry::EventLogParameter("SOCIAL", "EVENT", "FRIEND ACCEPT");
    m_dialog = PopupDialog::addOKDialog(
        this, "", vu::formatText(vu::text("SOCIAL", "DIALOG_CONFIRM_SUCCESS"), selected_.nick), nullptr,
        nullptr);
    // Of the three action replies, only a successful confirmation draws the stamina and both
    // gauges again.
    drawStamina();
    drawBattleGauge();
    drawHellGauge();
}

void SceneSocialInvite::ncbDeny(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (failed(error)) return;
    // Comes after the error test, unlike in the other two replies: a failed denial keeps its row,
    // and the player can press DENY again.
    removeCurrentTable();
    m_dialog = PopupDialog::addOKDialog(
        this, "", vu::formatText(vu::text("SOCIAL", "DIALOG_DENY_SUCCESS"), selected_.nick), nullptr,
        nullptr);
}

void SceneSocialInvite::removeCurrentTable() {
    if (pending_ == nullptr || list_ == nullptr) return;
    list_->removeNode(pending_);
    list_->rearrangeChildrenWithAnimation();
    // Reset after the removal, so a further reply without a new question stops at the test above
    // instead of removing the same row twice.
    pending_ = nullptr;
}

}  // namespace KRV
