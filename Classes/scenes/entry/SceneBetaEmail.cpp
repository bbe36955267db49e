/*
 * Collects an e-mail address and sends it to the server before the player moves on. On entry the
 * screen either hands over to the title, when an address is already stored, or shows the form. The
 * label on the form is the working copy of the address: the edit box writes it, and the two
 * confirm steps read it. The second step copies it to the pending address and sends that, and the
 * reply handler stores it and leaves for the tutorial or the notices.
 */
#include "scenes/entry/SceneBetaEmail.h"

#include "Engine/ZR_Engine.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequestAccount.h"
#include "net/JNIController.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/entry/JoinForm.h"
#include "scenes/entry/SceneDownload.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {

g2d::UserDefault* settings() {
    return g2d::UserDefault::getInstance();
}

}  // namespace

g2d::Scene* SceneBetaEmail::scene() {
    return screenScene(SceneBetaEmail::create(), PopupStack::kLeave);
}

SceneBetaEmail* SceneBetaEmail::create() {
    return initialisedScreen(new SceneBetaEmail(), kName);
}

void SceneBetaEmail::onEnter() {
    SceneBase::onEnter();
    setTouchEnabled(true);
    if (!JoinForm::skipToTitle(kEmailKey)) showNewID();
}

void SceneBetaEmail::showNewID() {
    const JoinForm form =
        JoinForm::add(this, vu::text(kGroup, "GET_EMAIL"), this, menu_selector(SceneBetaEmail::cbEditCode),
                      menu_selector(SceneBetaEmail::cbNickConfirm));
    email_ = form.text;
    const g2d::Size panel = form.description->getContentSize();
    vu::addLabel(form.description, vu::text(kGroup, "MSG_EMAIL"), nullptr, 10, g2d::Color3B(255, 255, 255),
                 g2d::Point(panel.width / 2, panel.height / 2 + 10), g2d::Size(280, 80),
                 g2d::TextHAlignment::CENTER, 1, vu::kAlignCenter);
}

void SceneBetaEmail::cbEditCode(g2d::Ref* /*sender*/) {
    // The layer stays up while the edit box is open; cbEditCodeReceive is what takes it off.
    vu::showblackLayer(this);
    JNIController::sharedJNIcontroller()->showEditbox(
        email_ != nullptr ? email_->getString() : "",
        [this](const std::string& text) { cbEditCodeReceive(text); }, this);
}

void SceneBetaEmail::cbEditCodeReceive(const std::string& text) {
    vu::hideLoadingBar();  // the touch-blocking layer
    if (email_ != nullptr) email_->setString(text);
}

void SceneBetaEmail::cbNickConfirm(g2d::Ref* /*sender*/) {
    const std::string email = email_ != nullptr ? email_->getString() : "";
    // The limit counts bytes, not characters, so letters that take several bytes use it up sooner.
    // 100 bytes pass; an empty text or 101 bytes end here with no dialog.
    if (email.empty() || email.size() > kMaxEmailBytes) return;
    PopupDialog::addConfirmDialog(this, vu::text("COMMON", "NOTICE"),
                                  vu::formatText(vu::text(kGroup, "CONFIRM_EMAIL"), {email}), this,
                                  menu_selector(SceneBetaEmail::cbNickReConfirm));
}

void SceneBetaEmail::cbNickReConfirm(g2d::Ref* /*sender*/) {
    // The copy keeps what is stored later equal to what was sent, whatever the label shows when
    // the reply arrives.
    pending_ = email_ != nullptr ? email_->getString() : "";
    vu::showLoadingBar(this);
    HttpRequest::Account::setEmail(LoginInfoModel::inst().key, pending_, this,
                                   httpcallback_selector(SceneBetaEmail::cbAdd));
}

// Kept only once the server took it: a refused address leaves the form for another try, now and on
// the next visit.
void SceneBetaEmail::cbAdd(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        // The error text serves as the key into the ERROR texts.
        PopupDialog::addOKDialog(this, "Error", vu::text("ERROR", error), nullptr, nullptr);
        return;
    }
    settings()->setStringForKey(kEmailKey, pending_);
    settings()->flush();
    SceneDownload::leave(SceneTuto::storedStage());
}

}  // namespace KRV
