#include "scenes/social/SceneSocialInvite.h"

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/model/AccountModel.h"
#include "data/model/FriendListModel.h"
#include "data/model/LoginInfoModel.h"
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
#include "ui/ZRLog.h"

namespace KRV {

int SceneSocialInvite::curInviteTab = 0;

namespace {

constexpr float kWidth = 320;
constexpr float kHeaderFromTop = 67;
const g2d::Color3B kYellow(255, 255, 0);
const g2d::Color3B kWhite(255, 255, 255);
const g2d::Color3B kOrange(255, 174, 32);
const g2d::Color3B kLit(199, 226, 241);
const g2d::Color3B kDim(198, 175, 163);

const char* const kRandomTab = "INVITE_RANDOM";
const char* const kConfirmTab = "INVITE_CONFIRM";

std::string nameOf(g2d::Ref* sender) {
    const auto* node = dynamic_cast<const g2d::Node*>(sender);
    return node ? node->getName() : std::string();
}

const std::string& loginKey() {
    return LoginInfoModel::inst().key;
}

bool logged(const std::string& error) {
    if (error.empty()) return false;
    ZRLog::log("error = %s", error.c_str());
    return true;
}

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
    tabIndex = kTabSocial;
    g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common.plist");
    SceneTabMenuBase::onEnter();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    // This page itself, so that back from a page it opens comes here.
    GameData::getInstance()->setPrevPage(kName, 0);
    buildSocialTabs();
    addHeaderShadow(kHeaderFromTop);
    m_dialog = nullptr;
    pending_ = nullptr;
    vu::showLoadingBar(this);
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
    if (logged(error)) return;
    showInviteList();
}

void SceneSocialInvite::showInviteList() {
    addHeader();
    list_ = vu::TableView::create();
    list_->initWithSize(g2d::Size(kWidth, screenHeight() - kListHeightMargin));
    list_->setPosition(g2d::Point(0, 56));
    list_->setGap(2);
    vu::addClippedList(this, list_, 1);
    addSubTabs();
    for (const auto& entry : FriendRequestListModel::inst().requests) addPlayerRow(entry.second);
}

void SceneSocialInvite::addHeader() {
    g2d::Sprite* box =
        vu::addSpriteFrame(this, "box_glass.png", g2d::Point(kWidth / 2, screenHeight() - kHeaderFromTop), 1,
                           vu::kAlignTop | vu::kAlignHCenter);
    const g2d::Size size = box->getContentSize();
    const int friends = static_cast<int>(FriendListModel::inst().friends.size());
    vu::addLabel(box,
                 vu::formatText(vu::text("SOCIAL", "CUR_FRIEND"), friends, AccountModel::inst().maxFriend),
                 nullptr, 12, kYellow, g2d::Point(size.width / 2, size.height - 10), 1,
                 vu::kAlignTop | vu::kAlignHCenter);
    vu::addLabel(box, vu::text("SOCIAL", "DIALOG_INVITE_NOTICE"), nullptr, 11, kWhite,
                 g2d::Point(size.width / 2, size.height - 40), g2d::Size(250, 30),
                 g2d::TextHAlignment::CENTER, 1, vu::kAlignCenter);
}

void SceneSocialInvite::addSubTabs() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, 40));
    list_->push_back(row);
    const struct {
        const char* key;
        int tab;
        float x;
    } tabs[] = {{kRandomTab, kCandidates, 85}, {kConfirmTab, kRequests, 235}};
    for (const auto& tab : tabs) {
        const bool lit = curInviteTab == tab.tab;
        g2d::Node* normal =
            SheetPictures::cachedFrame(lit ? "topic_tab1d2full_selected.png" : "topic_tab1d2full.png");
        g2d::Node* pressed = lit ? nullptr : SheetPictures::cachedFrame("topic_tab1d2full_selected.png");
        vu::Button* button =
            vu::addButton(row, normal, pressed, this, menu_selector(SceneSocialInvite::cbSubTabInvite),
                          g2d::Point(tab.x, 20), 1, vu::kAlignCenter, kButtonPriority, false);
        if (button == nullptr) continue;
        button->setName(tab.key);
        vu::addButtonCaption(button, vu::text("SOCIAL", tab.key), nullptr, 14, lit ? kLit : kDim, 1);
    }
}

void SceneSocialInvite::addPlayerRow(const FriendRequestModel& player) {
    g2d::Sprite* background = SheetPictures::cachedFrame("box_common.png");
    const float height = background->getContentSize().height;
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kWidth, height));
    vu::setAnchorAlignment(background, vu::kAlignCenter, g2d::Point(kWidth / 2, height / 2));
    row->addChild(background, 0);
    list_->push_back(row);
    if (g2d::Node* leader = Card::createCardView(player.leaderCard, 5)) {
        vu::setAnchorAlignment(leader, vu::kAlignCenter, g2d::Point(50, height / 2));
        row->addChild(leader, 1);
    }
    g2d::LabelTTF* level =
        vu::addLabel(row, vu::formatText(vu::text("COMMON", "LEVEL_NUM"), player.level), nullptr, 12, kWhite,
                     g2d::Point(90, height / 2 + 10), 1, vu::kAlignBottom | vu::kAlignLeft);
    const g2d::Rect levelBox = vu::getRect(level);
    vu::addLabel(row, player.nick, nullptr, 12, kOrange,
                 g2d::Point(levelBox.origin.x + levelBox.size.width + 5, levelBox.origin.y), 1,
                 vu::kAlignBottom | vu::kAlignLeft);
    const float y = height / 2 - 13;
    vu::Button* main =
        curInviteTab == kRequests
            ? GameData::addBlueButton(row, vu::text("BUTTON", "CONFIRM"), this,
                                      menu_selector(SceneSocialInvite::cbConfirmDialog), g2d::Point(265, y),
                                      1, vu::kAlignCenter, kButtonPriority, false)
            : GameData::addBlueButton(row, vu::text("BUTTON", "INVITE"), this,
                                      menu_selector(SceneSocialInvite::cbInviteDialog), g2d::Point(265, y), 1,
                                      vu::kAlignCenter, kButtonPriority, false);
    if (main) main->setName(player.frCode);
    if (curInviteTab != kRequests) return;
    vu::Button* deny = GameData::addRedButton(
        row, vu::text("SOCIAL", "DENY"), this, menu_selector(SceneSocialInvite::cbDenyDialog),
        g2d::Point(190, y), 1, vu::kAlignCenter, kButtonPriority, false);
    if (deny) deny->setName(player.frCode);
}

void SceneSocialInvite::cbSubTabInvite(g2d::Ref* sender) {
    const std::string key = nameOf(sender);
    const int wanted = key == kConfirmTab ? kRequests : key == kRandomTab ? kCandidates : curInviteTab;
    if (wanted != curInviteTab) {
        curInviteTab = wanted;
        ZR_ENGINE::ZR_Engine::changeScene(SceneSocialInvite::scene());
    }
    cancelUpdateStamina();
}

void SceneSocialInvite::askAbout(g2d::Ref* sender, const char* question, g2d::SEL_MenuHandler onOk) {
    m_selectedFrCode = nameOf(sender);
    const auto& requests = FriendRequestListModel::inst().requests;
    const auto found = requests.find(m_selectedFrCode);
    selected_ = found != requests.end() ? found->second : FriendRequestModel();
    PopupDialog* dialog = PopupDialog::addConfirmDialog(
        this, "", vu::formatText(vu::text("SOCIAL", question), selected_.nick), this, onOk);
    if (dialog) reorderChild(dialog, kDialogDepth);
    m_dialog = dialog;
    const auto* button = dynamic_cast<const g2d::Node*>(sender);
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
    removeCurrentTable();
    if (logged(error)) {
        PopupDialog::addAlertDialog(this, vu::text("COMMON", "NOTICE"), vu::text("ERROR", error.c_str()));
        return;
    }
    ZRFlurry::EventLogParameter("SOCIAL", "EVENT", "FRIEND INVITE");
    m_dialog =
        PopupDialog::addOKDialog(this, "", vu::text("SOCIAL", "DIALOG_INVITE_SUCCESS"), nullptr, nullptr);
}

void SceneSocialInvite::ncbConfirm(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    removeCurrentTable();
    if (logged(error)) return;
    ZRFlurry::EventLogParameter("SOCIAL", "EVENT", "FRIEND ACCEPT");
    m_dialog = PopupDialog::addOKDialog(
        this, "", vu::formatText(vu::text("SOCIAL", "DIALOG_CONFIRM_SUCCESS"), selected_.nick), nullptr,
        nullptr);
    drawStamina();
    drawBattleGauge();
    drawHellGauge();
}

void SceneSocialInvite::ncbDeny(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (logged(error)) return;
    removeCurrentTable();
    m_dialog = PopupDialog::addOKDialog(
        this, "", vu::formatText(vu::text("SOCIAL", "DIALOG_DENY_SUCCESS"), selected_.nick), nullptr,
        nullptr);
}

void SceneSocialInvite::removeCurrentTable() {
    if (pending_ == nullptr || list_ == nullptr) return;
    list_->removeNode(pending_);
    list_->rearrangeChildrenWithAnimation();
    pending_ = nullptr;
}

}  // namespace KRV
