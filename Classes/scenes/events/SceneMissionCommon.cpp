/*
 * Shows the page of one of two social network missions, chosen by the static mode, and follows the
 * network's answers until the mission's event is handed on. onEnter makes the list and has drawAll
 * fill it; the mission button then opens a web page, sends an invitation or, with no linked
 * account, first offers to connect. Answers come back through the facebook... methods, which mark
 * the account's event flags and, for invitations, keep friend ids and their count in UserDefault.
 * staticSceneMissionCommon points to the page waiting for an answer: cbOk sets it, and leaving the
 * page clears it.
 */
#include "scenes/events/SceneMissionCommon.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "app/AppConfig.h"
#include "data/model/AccountModel.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "net/JNIController.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/events/MissionPageFrame.h"
#include "scenes/social/SceneFacebook.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

constexpr int kLikeBannerPage = 11;
constexpr int kInviteBannerPage = 12;
// Events are numbered from 1 while the account's flag array starts at 0, so each use as an index
// subtracts 1.
constexpr int kLikeEvent = 2;
constexpr int kInviteEvent = 3;
constexpr float kTitleSize = 11;
constexpr float kTextSize = 10;
const g2d::Color3B kHeading(220, 150, 0);
const g2d::Color3B kGrey(220, 220, 220);

std::string missionText(const char* key) {
    return vu::text("COMMONMISSION", key);
}

g2d::UserDefault& store() {
    return *g2d::UserDefault::getInstance();
}

// Ids are stored under one key per slot, numbered from 0 up to the saved count less one.
std::string friendKey(int index) {
    return vu::formatText(SceneMissionCommon::kFriendKeyFormat, index);
}

float step(const g2d::Sprite* box, int parts) {
    // Cut to a whole number so that lines fall on whole units: a box 108 high in 5 parts gives 21,
    // not 21.6.
    return static_cast<float>(static_cast<int>(box->getContentSize().height / static_cast<float>(parts)));
}

// A text box cut into `parts` lines: its heading on the top one, its description over the two lines
// below it. Returns the box.
g2d::Sprite* addTextBox(vu::TableView* list, const char* picture, int parts, const char* headingKey,
                        const char* textKey, float textSize) {
    g2d::Sprite* box = MissionPageFrame::addPictureRow(list, picture);
    const float width = box->getContentSize().width;
    // Positions count up from the bottom of the box. At a height of 108 with 5 parts, f is 21 and
    // the heading sits at 84; the description is centred at 42 and is 42 high, so it fills 21 to
    // 63.
    const float f = step(box, parts);
    const float heading = static_cast<float>(parts - 1) * f;
    vu::addLabel(box, missionText(headingKey), nullptr, kTitleSize, kHeading, g2d::Point(width / 2, heading),
                 1, vu::kAlignCenter);
    vu::addLabel(box, missionText(textKey), nullptr, textSize, kGrey, g2d::Point(20, heading - 2 * f),
                 g2d::Size(width - 40, 2 * f), g2d::TextHAlignment::CENTER, 1,
                 vu::kAlignMiddle | vu::kAlignLeft);
    return box;
}

}  // namespace

int SceneMissionCommon::mode = 0;
int SceneMissionCommon::totalPage = 1;
int SceneMissionCommon::currentPage = 1;
// Does not own the page; it is null when no page is waiting for an answer.
SceneMissionCommon* SceneMissionCommon::staticSceneMissionCommon = nullptr;

void SceneMissionCommon::resetStatics() {
    mode = 0;
    totalPage = 1;
    currentPage = 1;
    staticSceneMissionCommon = nullptr;
}

SceneMissionCommon* SceneMissionCommon::create() {
    return initialisedScreen(new SceneMissionCommon(), kName);
}

g2d::Scene* SceneMissionCommon::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneMissionCommon::scene);
}

SceneMissionCommon::~SceneMissionCommon() {
    // Compared with this first, since a newer page may already have registered itself and must not
    // be cut off when an older one is destroyed.
    if (staticSceneMissionCommon == this) staticSceneMissionCommon = nullptr;
}

int SceneMissionCommon::invitedFriends() {
    // A negative stored count is read as 0. There is no upper limit here, so callers cap the value
    // themselves.
    return std::max(0, store().getIntegerForKey(kFriendCountKey, 0));
}

void SceneMissionCommon::onEnter() {
    SceneBase::onEnter();
    // Reset on each entry, so the invite event can be sent once per visit.
    inviteEventSent_ = false;
    setTouchEnabled(true);
    // Must precede drawAll, which finds the page through the engine's current layer; the list must
    // exist by then too, or nothing is drawn.
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    MissionPageFrame::addBackground(this);
    list_ = MissionPageFrame::addList(this);
    drawAll();
}

// A page off the stage hears no more answers.
void SceneMissionCommon::onExit() {
    if (staticSceneMissionCommon == this) staticSceneMissionCommon = nullptr;
    SceneBase::onExit();
}

void SceneMissionCommon::onEnterTransitionDidFinish() {
    g2d::Layer::onEnterTransitionDidFinish();
}

void SceneMissionCommon::drawAll() {
    // Draws on whichever page is the current layer, not necessarily this object. If that is
    // another kind of layer, or its list is not made yet, nothing happens.
    if (auto* page = dynamic_cast<SceneMissionCommon*>(ZR_ENGINE::ZR_Engine::getCurrentLayer());
        page && page->list_)
        page->drawRows();
}

void SceneMissionCommon::drawRows() {
    // Any mode other than the like mission is drawn as the invitation page. Rows are added from
    // top to bottom, so the order of the calls below is the order on screen.
    const bool like = mode == kLikeMission;
    MissionPageFrame::addTopRow(list_);
    MissionPageFrame::addBannerRow(list_, like ? kLikeBannerPage : kInviteBannerPage);
    if (like)
        addLikeText();
    else
        addInviteText();
    MissionPageFrame::addFinalRow(
        this, list_, missionText(like ? "FL_LIKE" : "FV_INVITE"), missionText(like ? "FL_TITLE" : "FV_TITLE"),
        this, menu_selector(SceneMissionCommon::cbOk), menu_selector(SceneMissionCommon::cbBack));
}

void SceneMissionCommon::addLikeText() {
    addTextBox(list_, "banner_box.png", 5, "FL_DES", "FL_DES1", kTitleSize);
}

void SceneMissionCommon::addInviteText() {
    g2d::Sprite* box = addTextBox(list_, "banner_box2.png", 7, "FV_DES", "FV_DES1", kTextSize);
    const float width = box->getContentSize().width;
    // Uses the same 7 parts as the text box so the lines match: heading at 6f, description from 3f
    // to 5f, the count at 2f and the closing line at f.
    const float f = step(box, 7);
    countLabel_ =
        vu::addLabel(box, "", nullptr, kTextSize, kGrey, g2d::Point(width / 2, 2 * f), 1, vu::kAlignCenter);
    completeLabel_ = vu::addLabel(box, vu::text("EVENTMISSION", "COMPLETE"), nullptr, kTitleSize, vu::kYellow,
                                  g2d::Point(width / 2 + 40, 2 * f), 1, vu::kAlignMiddle | vu::kAlignLeft);
    vu::addLabel(box, missionText("FV_DES3"), nullptr, kTextSize, kGrey, g2d::Point(width / 2, f), 1,
                 vu::kAlignCenter);
    // Comes last because it fills the count label, created empty, and hides the completion mark,
    // created visible, until enough friends are invited.
    showInviteCount(invitedFriends());
}

void SceneMissionCommon::showInviteCount(int count) {
    // Capped so the text does not show more friends than the mission asks for. The labels are
    // tested because the like page does not create them.
    const int shown = std::min(count, kFriendsWanted);
    if (countLabel_) countLabel_->setString(vu::formatText(missionText("FV_DES2"), shown));
    if (completeLabel_) completeLabel_->setVisible(shown >= kFriendsWanted);
}

// --- the mission button -------------------------------------------------------------------------

void SceneMissionCommon::cbOk(g2d::Ref* /*sender*/) {
    // Flag and page are set before any request is made, so an answer that comes back at once finds
    // this page waiting.
    JNIController::_doFacebookWork = true;
    staticSceneMissionCommon = this;
    // Without a linked account the tap only asks whether to connect. Connecting does not resume
    // the mission; the player has to press the button again.
    if (!AccountModel::inst().facebook) {
        PopupDialog::addConfirmDialog(this, missionText("POPUP_TITLE"), missionText("POPUP_DES"), this,
                                      menu_selector(SceneMissionCommon::cbFacebookOk));
        return;
    }
    if (mode == kLikeMission) {
        SceneFacebook::setType(kLikeEvent);
        JNIController::sharedJNIcontroller()->showWeb(AppConfig::kSocialNetworkPage);
    } else {
        SceneFacebook::setType(kInviteEvent);
        JNIController::sharedJNIcontroller()->facebookRequest(vu::text("FACEBOOK", "FEED_INVITE"));
    }
}

void SceneMissionCommon::cbFacebookOk(g2d::Ref* /*sender*/) {
    // Asked again because the account may have been linked while the dialog was open.
    if (AccountModel::inst().facebook) return;
    JNIController::sharedJNIcontroller()->facebookConnect(this, [this] { cbFacebookConnectReceive(); });
}

void SceneMissionCommon::cbFacebookConnectReceive() {
    vu::hideLoadingBar();
}

// --- host answers ------------------------------------------------------------------------------

void SceneMissionCommon::facebookLikeReceive(bool liked) {
    // In invitation mode the answer is dropped and the page goes on waiting.
    if (mode != kLikeMission) return;
    if (liked) {
        // The flag is set before the call so that checkSendFacebookEvent runs with the event
        // already marked.
        AccountModel::inst().facebookEvent[kLikeEvent - 1] = true;
        SceneFacebook::checkSendFacebookEvent(this, kLikeEvent);
    }
    // One answer ends the wait, liked or not; cbOk has to register the page again for another.
    staticSceneMissionCommon = nullptr;
}

void SceneMissionCommon::facebookPermission(bool granted) {
    // Repeats the invitation request from cbOk once the permission is there.
    if (mode == kInviteMission && granted)
        JNIController::sharedJNIcontroller()->facebookRequest(vu::text("FACEBOOK", "FEED_INVITE"));
}

// Ids are kept up to the three the mission needs; an empty id is no friend.
void SceneMissionCommon::facebookFriendIdReceive(const char* friendId) {
    const std::string id = friendId ? friendId : "";
    if (id.empty()) return;
    // Capped so the search covers only the slots the mission uses.
    int count = std::min(invitedFriends(), kFriendsWanted);
    bool known = false;
    // Stops at the first match, so inviting the same friend twice does not raise the count.
    for (int i = 0; i < count && !known; ++i) known = store().getStringForKey(friendKey(i), "") == id;
    if (!known && count < kFriendsWanted) {
        // The new id goes into the slot just past the saved ones and the count follows. With two
        // ids saved, a third goes to slot 2, the count becomes 3 and the event below is sent.
        store().setStringForKey(friendKey(count), id);
        ++count;
        store().setIntegerForKey(kFriendCountKey, count);
        store().flush();
        showInviteCount(count);
    }
    // Stands outside the saving branch on purpose of its condition: a page opened with three
    // friends already saved still sends the event on the next non-empty id, even a known one. The
    // flag keeps further ids from sending it again.
    if (count > 2 && !inviteEventSent_) {
        AccountModel::inst().facebookEvent[kInviteEvent - 1] = true;
        inviteEventSent_ = true;
        SceneFacebook::checkSendFacebookEvent(this, kInviteEvent);
    }
}

void SceneMissionCommon::leave() {
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneNotice", 0));
}

void SceneMissionCommon::cbBack(g2d::Ref* /*sender*/) {
    // Cleared before the scene change, so an answer that arrives during it no longer finds this
    // page.
    staticSceneMissionCommon = nullptr;
    leave();
}

void SceneMissionCommon::cbOK(g2d::Ref* /*sender*/) {
    // Differs from cbOk only in the case of one letter, yet it just leaves; the waiting pointer is
    // then cleared by onExit.
    leave();
}

}  // namespace KRV
