/*
 * Runs the new-account form, where the player enters a nickname or restores an account through
 * Facebook. A confirmed nickname is saved and sent to the server; success stores the account key,
 * logs in and moves on to the Facebook screen. A successful restore goes to the title instead.
 * Text typed through the host can also arrive at the static confirmText, which finds the form
 * through runningScreen, set on entry and cleared on destruction.
 */
#include "scenes/entry/SceneNewGame.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestInvite.h"
#include "net/HttpRequestAccount.h"
#include "net/JNIController.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/entry/EntryPictures.h"
#include "scenes/entry/JoinForm.h"
#include "scenes/entry/SceneTitle.h"
#include "scenes/social/SceneFacebook.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

// The running new-account screen, for the typed text that arrives from the host.
SceneNewGame* runningScreen = nullptr;

// Compared with the current layer's name in confirmText, so it has to match the name that screen
// carries.
constexpr const char* kFriendCodeScreen = "SceneSocialCode";
constexpr float kLineWidth = 310;
constexpr float kSocialCaptionWidth = 120;
constexpr int kSocialPriority = -130;
constexpr int kCentre = vu::kAlignCenter;

g2d::UserDefault* settings() {
    return g2d::UserDefault::getInstance();
}

void reportFlow(const char* value) {
    ZRFlurry::EventLogParameter("START", "FLOW", value);
}

g2d::Sprite* picture(const std::string& name) {
    return entryFrame(name);
}

// Narrows a text that is too wide and leaves its height alone: 400 points squeezed to 310 give a
// scale of 0.775. Narrower nodes keep their scale.
void squeezeTo(g2d::Node* node, float width) {
    const float shown = node->getContentSize().width;
    if (shown > width && shown > 0) node->setScaleX(width / shown);
}

}  // namespace

SceneNewGame* SceneNewGame::create() {
    return initialisedScreen(new SceneNewGame(), kName);
}

SceneNewGame::~SceneNewGame() {
    // Another instance may have registered itself in the meantime, so the pointer is cleared only
    // if it still refers to this one.
    if (runningScreen == this) runningScreen = nullptr;
}

g2d::Scene* SceneNewGame::scene() {
    return screenScene(SceneNewGame::create(), PopupStack::kLeave);
}

// The limit counts bytes, not letters. If a three-byte letter begins one byte before the limit,
// the cut moves back by one and the whole letter is dropped, so the result is never longer than
// the limit and does not end in half a letter.
std::string SceneNewGame::cutTypedText(const std::string& text) {
    if (text.size() <= kMaxTypedBytes) return text;
    std::size_t cut = kMaxTypedBytes;
    // A continuation byte at the cut means the letter started before it: cut before its first byte.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

// Kind 0 is a nickname and kind 1 a friend code; other kinds and empty text are ignored. A
// nickname arriving this way is sent at once, without the confirmation dialog that cbNickConfirm
// shows.
void SceneNewGame::confirmText(const std::string& typed, int kind) {
    const std::string text = cutTypedText(typed);
    if (text.empty()) return;
    g2d::Layer* current = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    // The form must also be the current layer, so text that arrives while another screen is in
    // front is dropped.
    if (kind == 0 && runningScreen != nullptr && current == runningScreen) {
        runningScreen->sendNickname(text);
    } else if (kind == 1 && current != nullptr && current->getName() == kFriendCodeScreen) {
        vu::showLoadingBar(current);
        HttpRequest::Invite::friend_(LoginInfoModel::inst().key, text, true);
    }
}

void SceneNewGame::onEnter() {
    runningScreen = this;
    SceneBase::onEnter();
    setTouchEnabled(true);
    // When skipToTitle reports true the form is not built and nickname_ is not set here, which is
    // one reason the callbacks test it for null.
    if (!JoinForm::skipToTitle(kAccountKey)) showNewID();
    reportFlow("1. NEW_GAME");
}

void SceneNewGame::showNewID() {
    const JoinForm form =
        JoinForm::add(this, vu::text(kGroup, "INPUT_NICK"), this, menu_selector(SceneNewGame::cbEditCode),
                      menu_selector(SceneNewGame::cbNickConfirm));
    nickname_ = form.text;
    const g2d::Size panel = form.description->getContentSize();
    // The two description lines sit 10 points above and 10 points below the panel's middle.
    for (const auto& [key, offset] : {std::pair{"NICK_DES1", 10.0f}, std::pair{"NICK_DES2", -10.0f}}) {
        g2d::LabelTTF* line =
            vu::addLabel(form.description, vu::text(kGroup, key), nullptr, 10, vu::kWhite,
                         g2d::Point(panel.width / 2, panel.height / 2 + offset), 1, kCentre);
        squeezeTo(line, kLineWidth);
    }
    const g2d::Size box = form.box->getContentSize();
    // Anchored by its top edge at y 0 of the box, so the button hangs just below it.
    vu::Button* social =
        vu::addButton(form.box, picture("quest_button.png"), picture("quest_button_ov.png"), this,
                      menu_selector(SceneNewGame::cbFacebookConnect), g2d::Point(box.width / 2, 0), 1,
                      vu::kAlignTop | vu::kAlignHCenter, kSocialPriority, true);
    // A button's children sit around its anchor, here its top edge.
    const g2d::Point middle(0, -social->getContentSize().height / 2);
    g2d::LabelTTF* caption =
        vu::addLabel(social, vu::text(kGroup, "BTN_FACEBOOK"), nullptr, 13, vu::kWhite, middle, 1, kCentre);
    squeezeTo(caption, kSocialCaptionWidth);
}

void SceneNewGame::cbEditCode(g2d::Ref* /*sender*/) {
    // The edited text comes back through cbEditCodeReceive, which changes the label and sends
    // nothing; the request waits for the confirm button.
    JNIController::sharedJNIcontroller()->showEditbox(
        nickname_ != nullptr ? nickname_->getString() : "",
        [this](const std::string& text) { cbEditCodeReceive(text); }, this);
}

void SceneNewGame::cbEditCodeReceive(const std::string& text) {
    if (nickname_ != nullptr) nickname_->setString(cutTypedText(text));
}

void SceneNewGame::cbNickConfirm(g2d::Ref* /*sender*/) {
    const std::string nickname = nickname_ != nullptr ? nickname_->getString() : "";
    if (nickname.empty()) {
        PopupDialog::addAlertDialog(this, vu::text("COMMON", "NOTICE"), vu::text(kGroup, "NICK_NONE"));
        return;
    }
    // The dialog repeats the nickname to the player, and only its confirmation leads on to
    // sendNickname.
    PopupDialog::addConfirmDialog(this, vu::text("COMMON", "NOTICE"),
                                  vu::formatText(vu::text(kGroup, "NICK_RECONFIRM"), {nickname}), this,
                                  menu_selector(SceneNewGame::cbNickReConfirm));
}

void SceneNewGame::cbNickReConfirm(g2d::Ref* /*sender*/) {
    sendNickname(nickname_ != nullptr ? nickname_->getString() : "");
}

// Written before the request, so the nickname is kept even when the server refuses it.
void SceneNewGame::sendNickname(const std::string& nickname) {
    // This bar stays up across both requests: cbAdd hides it on failure, otherwise cbLogin does.
    vu::showLoadingBar(this);
    settings()->setStringForKey(kNicknameKey, nickname);
    settings()->flush();
    HttpRequest::Account::add(nickname, this, httpcallback_selector(SceneNewGame::cbAdd));
}

void SceneNewGame::cbAdd(const std::string& error, const Json::Value& /*data*/) {
    if (!error.empty()) {
        vu::hideLoadingBar();
        // The server's error doubles as the key of the message text. The form remains in place
        // behind the dialog, so the player can try another nickname.
        PopupDialog::addOKDialog(this, "Error", vu::text("ERROR", error), this,
                                 menu_selector(SceneNewGame::cbOpenTextField));
        reportFlow("2. FAIL_MAKE_ACCOUNT");
        return;
    }
    // Stored before the log-in, so a start cut short here resumes at the title.
    const std::string key = AccountModel::inst().key;
    settings()->setStringForKey(kAccountKey, key);
    settings()->flush();
    reportFlow("2. SUCC_MAKE_ACCOUNT");
    HttpRequest::Account::login(key, this, httpcallback_selector(SceneNewGame::cbLogin));
}

void SceneNewGame::cbLogin(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // A failed log-in leaves the form standing with the bar gone; the account key has already been
    // stored by cbAdd.
    if (!error.empty()) return;
    ZR_ENGINE::ZR_Engine::changeScene(SceneFacebook::scene());
    removeAllChildren();
    // The label was removed with the other children, so the pointer is cleared to keep a late
    // cbEditCodeReceive from using it.
    nickname_ = nullptr;
}

void SceneNewGame::cbFacebookConnect(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(ZR_ENGINE::ZR_Engine::getCurrentLayer());
    // Set before the connect call, so the flag is already up when that work starts.
    JNIController::_doFacebookWork = true;
    JNIController::sharedJNIcontroller()->facebookConnect(this, [this] { cbJniFacebookConnect(); });
}

// A restore that found no account is a failure: the player stays on the form and the tutorial
// flags keep their values.
void SceneNewGame::cbJniFacebookConnect() {
    vu::hideLoadingBar();
    // The callback carries no result, so success is judged by whether an account key is now
    // stored.
    if (settings()->getStringForKey(kAccountKey, "").empty()) {
        PopupDialog::addOKDialog(this, vu::text("COMMON", "NOTICE"),
                                 vu::text("FACEBOOK", "FB_FAILPOPUP_TITLE"), nullptr, nullptr);
        return;
    }
    // A restored account does not repeat the tutorial: the stored step goes back to 0 and is
    // flushed before the title scene is created.
    settings()->setIntegerForKey("saveIndexTutorial", 0);
    settings()->setBoolForKey("tuto_card", false);
    settings()->flush();
    ZR_ENGINE::ZR_Engine::changeScene(SceneTitle::scene());
    removeAllChildren();
    nickname_ = nullptr;
}

// Serves as the target of the error dialog's OK button and does nothing but log, as the form is
// still there to be used.
void SceneNewGame::cbOpenTextField(g2d::Ref* /*sender*/) {
    ZRLog::log("SceneNewGame::cbOpenTextField");
}

}  // namespace KRV
