/*
 * Joins the game to its host platform in both directions. Requests go out through send_ under a
 * numeric id, and receiveHttps uses that id to find the reply function waiting in a locked map.
 * Other host callbacks may arrive on any thread, so they queue a closure that the pre-frame hook
 * runs on the game thread. There it answers the one pending callback of a screen, or an installed
 * hook. attachToFrameLoop must have been called, or the queued calls never run. Most of the
 * remaining methods pass straight through to the host.
 */
#include "net/JNIController.h"

#include "net/ShopStore.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "Engine/ZR_Engine.h"
#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/WorldBossListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "net/HttpConnector.h"
#include "net/HttpRequestAccount.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/UserDefault.h"
#include "platform/engine/texture/Texture2D.h"
#include "ui/Localization.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRLog.h"

// The same value that host market number 2 gives in applyMarket, and the one that stays when the
// number is not known.
int JNIController::m_marketInfo = 1;
bool JNIController::_doReview = false;
bool JNIController::_doFacebookWork = false;

namespace {

// Any non-zero value; the host never reads it back.
constexpr int kReplyTag = 1;
// The name the host reports when the player cancelled the connect.
constexpr int kConnectCancelled = -1;
// Connect texts shorter than this count as a failure, so a one-digit code as the name is enough. A
// name of "-1" has two characters and fails only together with a short id.
constexpr std::size_t kShortestConnectText = 2;

std::string localized(const char* group, const char* key) {
    return vu::Localization::instance()->getValue(group, key);
}

// The layer dialogs open on: the current screen, else the running scene's first layer.
g2d::Node* dialogParent() {
    if (g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer()) return layer;
    // This is the scene itself, and it is null when no scene runs, so callers must test the
    // result.
    return g2d::Director::getInstance()->getRunningScene();
}

}  // namespace

// A local static is set up once even when several threads arrive together. As the bridge is never
// deleted, it can be handed out as a reply receiver and captured in queued calls without any
// lifetime check.
JNIController* JNIController::sharedJNIcontroller() {
    static JNIController* controller = new JNIController();  // lives until the process ends
    return controller;
}

void JNIController::resetForTests() {
    m_marketInfo = 1;
    _doReview = false;
    _doFacebookWork = false;
    sharedJNIcontroller()->clearState();
}

void JNIController::clearState() {
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        m_callFuncNDMap_.clear();
        // The next id handed out is 1 again.
        lastRequestId_ = 0;
    }
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(handOffMutex_);
        dropped.swap(handOff_);
    }
    dropped.clear();  // outside the lock: a dropped call may release a connector
    HttpConnector::resetForTests();
    pending_ = PendingCallback();
    lowImage_ = false;
    rendererStarted_ = false;
    staminaTime_ = 0;
    hellbossTime_ = 0;
}

void JNIController::attachToFrameLoop() {
    g2d::Director::getInstance()->addPreFrameHook([] {
        JNIController* bridge = JNIController::sharedJNIcontroller();
        // Handed-off calls come first, so the answers published afterwards already reflect what
        // those calls changed in this frame.
        bridge->runHandedOffCalls();
        bridge->publishQueryAnswers();
    });
}

// --- requests --------------------------------------------------------------------------------

std::string JNIController::requestKey(int id) {
    // The map key is the id in lower-case hexadecimal: 26 gives "1a". A 32-bit id needs at most
    // eight digits and the end mark, well within the buffer.
    char key[16];
    std::snprintf(key, sizeof key, "%x", static_cast<unsigned>(id));
    return key;
}

// The caller must hold pendingMutex_, because both the counter and the map are read here. From
// INT_MAX the counter goes to 1, which keeps ids positive and leaves 0 free to mean no request.
int JNIController::nextRequestIdLocked() {
    // A counter that skips 0 and any id still waiting for its reply; it comes round again only after
    // two thousand million requests, long after any late reply for an old id.
    do {
        lastRequestId_ = lastRequestId_ >= static_cast<unsigned>(INT_MAX) ? 1 : lastRequestId_ + 1;
    } while (m_callFuncNDMap_.count(requestKey(static_cast<int>(lastRequestId_))) != 0);
    return static_cast<int>(lastRequestId_);
}

int JNIController::sendHttps(const std::string& path, const std::string& body, ReplyFunction reply) {
    int id = 0;
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        id = nextRequestIdLocked();
        // Stored before the host hears of the request; otherwise an immediate answer would find no
        // entry and be dropped.
        m_callFuncNDMap_[requestKey(id)] = std::move(reply);
    }
    // Not under the lock: the host may answer at once, from inside this call.
    try {
        send_.sendHttps(path, body, id, kReplyTag);
    } catch (...) {
        forgetRequest(id);  // never handed over: nothing may come back for it
        throw;
    }
    return id;
}

void JNIController::receiveHttps(const char* data, int id, int flag) {
    // An answer with flag 0 or id 0 is ignored before the map is searched, so a request still
    // waiting under another id is left alone.
    if (flag == 0 || id == 0) return;
    ReplyFunction reply;
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        const auto it = m_callFuncNDMap_.find(requestKey(id));
        if (it == m_callFuncNDMap_.end()) {
            ZRLog::log("it == null");
            return;
        }
        // Moved out and erased under the same lock, so a reply function runs at most once: a
        // second answer with the same id finds nothing and is only logged.
        reply = std::move(it->second);
        m_callFuncNDMap_.erase(it);
    }
    // The pending lock is released first: the reply function takes ewMutex.
    if (reply) reply(data ? std::string(data) : std::string());
}

// Once the entry is gone, a late answer for the id ends in the log line of receiveHttps.
// Forgetting an unknown id does nothing.
void JNIController::forgetRequest(int id) {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    m_callFuncNDMap_.erase(requestKey(id));
}

// The answer holds only for the moment of the lock; a reply on another thread may remove the entry
// right after.
bool JNIController::isPending(int id) const {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    return m_callFuncNDMap_.count(requestKey(id)) != 0;
}

std::size_t JNIController::pendingCount() const {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    return m_callFuncNDMap_.size();
}

void JNIController::setServer(const std::string& host, int port) {
    send_.setServer(host, port);
}

// --- hand-off ----------------------------------------------------------------------------------

void JNIController::postToGameThread(std::function<void()> call) {
    // An empty function is refused here, because calling it later in the frame loop would throw.
    if (!call) return;
    std::lock_guard<std::mutex> lock(handOffMutex_);
    handOff_.push_back(std::move(call));
}

void JNIController::delayCall(std::function<void()> call) {
    // The scene is checked when the call is queued, not when it runs. Without a running scene the
    // call is dropped, not kept for later.
    if (!g2d::Director::getInstance()->getRunningScene()) return;
    postToGameThread(std::move(call));
}

void JNIController::runHandedOffCalls() {
    std::deque<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(handOffMutex_);
        // The swap empties the shared queue in one short step. The calls then run in the order
        // they were queued and without the lock, so they may post further calls without a
        // deadlock.
        due.swap(handOff_);
    }
    // Calls queued while these run wait for the next frame.
    for (auto& call : due) call();
}

std::size_t JNIController::handedOffCount() const {
    std::lock_guard<std::mutex> lock(handOffMutex_);
    return handOff_.size();
}

void JNIController::setHooks(Hooks newHooks) {
    std::lock_guard<std::mutex> lock(hooksMutex_);
    hooks_ = std::move(newHooks);
}

// Returns a copy, so a hook runs after the lock is released and may itself install other hooks.
JNIController::Hooks JNIController::hooks() const {
    std::lock_guard<std::mutex> lock(hooksMutex_);
    return hooks_;
}

// --- pending callback ------------------------------------------------------------------------

void JNIController::setPending(PendingCallback pending) {
    // There is a single slot: a new screen request replaces a callback that is still waiting,
    // whatever kind it was.
    pending_ = std::move(pending);
}

std::optional<JNIController::PendingCallback> JNIController::takePending() {
    PendingCallback taken = std::move(pending_);
    // A moved-from function is not sure to be empty, so the slot is reset explicitly. It is free
    // before the callback runs, which lets the callback start another request without its entry
    // being wiped.
    pending_ = PendingCallback();
    // A screen that has left the stage is not called back.
    if (taken.target && !taken.target->isRunning()) {
        ZRLog::log("JNIController: the screen of the pending callback is gone");
        return std::nullopt;
    }
    return taken;
}

bool JNIController::hasPendingCallback() const {
    return pending_.connected || pending_.posted || pending_.typed;
}

// --- host callbacks ------------------------------------------------------------------------

void JNIController::facebookConnectReceive(const std::string& id, const std::string& name) {
    // The texts are captured by value because the host's call has returned by the time the closure
    // runs.
    postToGameThread([this, id, name] { runFacebookConnect(id, name); });
}

void JNIController::runFacebookConnect(const std::string& id, const std::string& name) {
    // Kept even when the connect failed: the name then carries the failure code.
    if (!name.empty()) {
        g2d::UserDefault* settings = g2d::UserDefault::getInstance();
        settings->setStringForKey(kFacebookNameKey, name);
        settings->flush();
    }
    if (id.size() < kShortestConnectText || name.size() < kShortestConnectText) {
        // The name is read as a number here. Text without leading digits gives 0, which is not the
        // cancel code, so the player sees the failure dialog.
        facebookConnectReceivePerfom(std::atoi(name.c_str()));
        return;
    }
    sendFacebookAccountCall(id);
}

void JNIController::facebookConnectReceivePerfom(int failure) {
    vu::hideLoadingBar();
    // A player who cancelled gets no dialog, but the logout below still runs, as it does for the
    // real failures.
    if (failure != kConnectCancelled) {
        if (g2d::Node* parent = dialogParent()) {
            KRV::PopupDialog::addOKDialog(parent, localized("COMMON", "NOTICE"),
                                          localized("FACEBOOK", "FB_FAILPOPUP_TITLE"), nullptr, nullptr,
                                          KRV::PopupDialog::kAlignCenter);
        }
    }
    facebookLogout();
}

void JNIController::sendFacebookAccountCall(const std::string& id) {
    // An account on this device is linked to the id; without one the id may lead to an existing one.
    const std::string accountKey = g2d::UserDefault::getInstance()->getStringForKey("accountkey");
    // The receiver is the bridge itself, and the reply comes back through ncbSetFacebookId or
    // ncbGetUserKeyByFacebookId.
    if (!accountKey.empty()) {
        HttpRequest::Account::setFacebookId(LoginInfoModel::inst().key, id, this,
                                            httpcallback_selector(JNIController::ncbSetFacebookId));
    } else {
        HttpRequest::Account::getUserKeyByFacebookId(
            id, this, httpcallback_selector(JNIController::ncbGetUserKeyByFacebookId));
    }
}

void JNIController::ncbGetUserKeyByFacebookId(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // Any error text undoes the connect by logging out at the host; the waiting callback is not
    // called.
    if (!error.empty()) {
        facebookLogout();
        return;
    }
    // Checked before taking: takePending empties the slot, so a waiting feed or edit-box callback
    // would be lost to a reply that is not meant for it.
    if (!pending_.connected) return;
    if (auto pending = takePending()) pending->connected();
}

void JNIController::ncbSetFacebookId(const std::string& error, const Json::Value& /*data*/) {
    if (!error.empty()) {
        facebookLogout();
        vu::hideLoadingBar();
        return;
    }
    if (!pending_.connected) {
        vu::hideLoadingBar();
        return;
    }
    // The callback hides the spinner itself.
    if (auto pending = takePending()) pending->connected();
}

void JNIController::facebookFeedReceive(bool posted) {
    postToGameThread([this, posted] {
        // The test runs on the game thread, as setPending does, so the slot needs no lock. A feed
        // answer leaves callbacks of the other kinds in place.
        if (!pending_.posted) return;
        if (auto pending = takePending()) pending->posted(posted);
    });
}

void JNIController::facebookLikeReceive(bool liked) {
    postToGameThread([this, liked] {
        // Hooks are looked up when the closure runs, so one installed after the host's call but
        // before the next frame still gets the answer.
        if (auto hook = hooks().facebookLike) hook(liked);
    });
}

void JNIController::facebookRequestReceive(const std::string& ids) {
    postToGameThread([this, ids] {
        if (auto hook = hooks().facebookRequest) hook(ids);
    });
}

void JNIController::facebookPermissionReceive(bool granted) {
    postToGameThread([this, granted] {
        if (auto hook = hooks().facebookPermission) hook(granted);
    });
}

void JNIController::editboxReceive(const char* text) {
    // Copied before queueing, since the host's pointer need not outlive this call. Null counts as
    // empty text, and the callback is still called with it.
    std::string copy = text ? text : "";
    postToGameThread([this, copy] {
        if (!pending_.typed) return;
        if (auto pending = takePending()) pending->typed(copy);
    });
}

void JNIController::freeGemEnd(int gems) {
    postToGameThread([this, gems] {
        ZRLog::log("gem : %d", gems);
        if (auto hook = hooks().freeGemEnd) hook(gems);
    });
}

void JNIController::storeResult(int status, const std::string& productId, const std::string& orderId,
                                const std::string& receipt) {
    // The store's answer is handled on the game thread, after this call has returned to the host.
    postToGameThread([status, productId, orderId, receipt] {
        ShopStore::instance().onStoreAnswer(status, productId, orderId, receipt);
    });
}

void JNIController::storeBuy(const std::string& productId) {
    send_.storeBuy(productId);
}

void JNIController::storeFinishOrder(const std::string& orderId) {
    send_.storeFinishOrder(orderId);
}

void JNIController::onResume() {
    postToGameThread([this] {
        if (auto hook = hooks().resume) hook();
    });
}

void JNIController::confirmPushToken(const std::string& token) {
    // Stored only; the title screen sends it at the next log-in.
    postToGameThread([token] { g2d::UserDefault::getInstance()->setStringForKey(kPushTokenKey, token); });
}

void JNIController::isLowMemory(bool low) {
    // Set at once on the calling thread, while the switch of the texture format waits for the
    // queue.
    lowImage_ = low;
    // Textures are made on the game thread only, so applying it there before the next frame's work is
    // in time for every texture made from now on.
    postToGameThread([low] {
        KRV::GameData::getInstance()->setLowImage(low);
        // RGBA4444 takes two bytes a pixel instead of four, so a 1024 by 1024 texture needs 2 MB
        // rather than 4 MB. Textures that already exist keep their format.
        g2d::Texture2D::setDefaultAlphaPixelFormat(low ? g2d::Texture2D::PixelFormat::RGBA4444
                                                       : g2d::Texture2D::PixelFormat::RGBA8888);
    });
}

void JNIController::gameExit() {
    send_.ndkFinish();
}

// --- queries ----------------------------------------------------------------------------------

std::string JNIController::getLocalization(const std::string& group, const std::string& key) const {
    // An installed hook takes the place of the text table entirely; its result is returned even if
    // it is empty.
    if (auto hook = hooks().localization) return hook(group, key);
    // The text table locks its own lookups and answers by value.
    return vu::Localization::instance()->getValue(group, key);
}

// Copies values from the game's models into plain fields once a frame, so a query can be answered
// without entering those models. A time of 0 is published when the matching notification is
// switched off.
void JNIController::publishQueryAnswers() {
    staminaTime_ = AccountModel::inst().pushEmblem ? KRV::GameData::getTimeFullStamina() : 0;
    // A player who has never touched the setting counts as having it on.
    const bool bossPush = g2d::UserDefault::getInstance()->getBoolForKey("isHellBossPushNoti", true);
    hellbossTime_ = bossPush ? WorldBossListModel::inst().restart : 0;
}

// --- host services ------------------------------------------------------------------------

void JNIController::facebookConnect(g2d::Node* target, std::function<void()> onConnected) {
    PendingCallback pending;
    pending.target = target;
    pending.connected = std::move(onConnected);
    // The callback is in place before the host is asked, so even an answer given during the call
    // finds it. The same order is kept in facebookFeed and showEditbox.
    setPending(std::move(pending));
    send_.facebookConnect();
    // Shown only when there is a layer to carry it. The failure path and the account replies take
    // it down again.
    if (g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer()) vu::showLoadingBar(layer);
}

void JNIController::facebookFeed(const std::string& first, const std::string& name,
                                 const std::string& description, const std::string& caption,
                                 const std::string& link, const std::string& picture,
                                 std::function<void(bool)> onDone, g2d::Node* target) {
    PendingCallback pending;
    pending.target = target;
    // Filling just this member is what marks the slot as a feed request; facebookFeedReceive looks
    // for it and passes on whether the post was made.
    pending.posted = std::move(onDone);
    setPending(std::move(pending));
    send_.facebookFeed(first, name, description, caption, link, picture);
}

void JNIController::facebookRequest(const std::string& message) {
    send_.facebookRequest(message);
}

void JNIController::facebookLogout() {
    send_.facebookLogout();
}

void JNIController::showEditbox(const std::string& prefill, std::function<void(const std::string&)> onText,
                                g2d::Node* target) {
    PendingCallback pending;
    pending.target = target;
    pending.typed = std::move(onText);
    setPending(std::move(pending));
    send_.showEditbox(prefill);
}

void JNIController::startCheckFreeGem(const std::string& text) {
    send_.startCheckFreeGem(text);
}

bool JNIController::isOfferWallEnabled() {
    return send_.isOfferWallEnabled();
}

void JNIController::freeGemCall() {
    // Raised before the host is called, so code that runs during that call already sees it.
    _doFacebookWork = true;
    send_.freeGemCall();
}

void JNIController::openReviewPopup() {
    // One stored flag ends the prompt for good. The first button sets it, the third sets it and
    // opens the store, and the second has no handler, so the popup can come back later.
    if (g2d::UserDefault::getInstance()->getBoolForKey(kDoneReviewKey, false)) return;
    g2d::Node* parent = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    if (parent == nullptr) return;
    KRV::PopupDialog::addBtn3(
        parent, localized("REVIEW_POPUP", "REVIEW_TITLE"), localized("REVIEW_POPUP", "REVIEW_MSG"), this,
        localized("REVIEW_POPUP", "REVIEW_BTN1"), menu_selector(JNIController::openReviewNeverSeeMe),
        localized("REVIEW_POPUP", "REVIEW_BTN2"), nullptr, localized("REVIEW_POPUP", "REVIEW_BTN3"),
        menu_selector(JNIController::openReview), KRV::PopupDialog::kAlignCenter);
}

void JNIController::openReviewNeverSeeMe(g2d::Ref* /*sender*/) {
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    settings->setBoolForKey(kDoneReviewKey, true);
    // Written out right away, so the choice does not depend on a later save.
    settings->flush();
}

void JNIController::openReview(g2d::Ref* sender) {
    // The choice is saved before the store page opens, so the prompt stays away even if the game
    // does not come back from there.
    openReviewNeverSeeMe(sender);
    _doReview = true;
    send_.showMarketReview();
}

void JNIController::applyMarket() {
    // The host counts stores from 1 and m_marketInfo from 0, so host number 3 becomes 2. Any other
    // number leaves the present value as it is.
    switch (send_.getMarketNumver()) {
        case 1:
            m_marketInfo = 0;
            break;
        case 2:
            m_marketInfo = 1;
            break;
        case 3:
            m_marketInfo = 2;
            break;
        default:
            break;  // unknown store: keep the default build
    }
}

std::optional<std::string> JNIController::getVersion() {
    return send_.getVersion();
}

std::optional<std::string> JNIController::getCountryCode() {
    return send_.getCountryCode();
}

std::optional<std::string> JNIController::getUUID() {
    return send_.getUUID();
}

int JNIController::getAvailableMemorySize() const {
    g2d::FileUtils* files = g2d::FileUtils::getInstance();
    // The figure is free storage where the game writes its files, in megabytes, and not working
    // memory.
    const std::int64_t megabytes = files->getFreeStorageMB(files->getWritablePath());
    // Capped before narrowing, as a larger 64-bit value would not fit the int.
    return megabytes > INT_MAX ? INT_MAX : static_cast<int>(megabytes);
}

void JNIController::showWeb(const std::string& url) {
    send_.showWeb(url);
}

void JNIController::copyClipboard(const std::string& text) {
    send_.copyClipboard(text);
}

void JNIController::showNewsBanner(int kind, int value) {
    send_.showNewsBanner(kind, value);
}

void JNIController::hideNewsBanner(int kind, int value) {
    send_.hideNewsBanner(kind, value);
}

void JNIController::showTarnpixLiveBtn(bool shown) {
    send_.showTarnpixLiveBtn(shown);
}

void JNIController::setPushAccept(bool on) {
    send_.setPushAccept(on);
}

void JNIController::userDefaultRemove() {
    send_.userDefaultRemove();
}

void JNIController::showAchievement(const int* ids, int count) {
    // The ids are copied, so the caller's array is needed only during this call. With count 2, an
    // array of 7, 9 and 12 sends 7 and 9; a null array or a count of 0 or less sends an empty
    // list.
    send_.showAchievement(ids && count > 0 ? std::vector<int>(ids, ids + count) : std::vector<int>());
}

void JNIController::setAchievement(const int* ids, int count) {
    send_.setAchievement(ids && count > 0 ? std::vector<int>(ids, ids + count) : std::vector<int>());
}
