#include "net/JNIController.h"

#include <climits>
#include <cstdio>

#include "platform/engine/base/Log.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/UserDefault.h"

int JNIController::m_marketInfo = 1;
bool JNIController::_doReview = false;
bool JNIController::_doFacebookWork = false;

namespace {

// Any non-zero value; the host never reads it back.
constexpr int kReplyTag = 1;

}  // namespace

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
        lastRequestId_ = 0;
    }
    {
        std::lock_guard<std::mutex> lock(handOffMutex_);
        handOff_.clear();
    }
    {
        std::lock_guard<std::mutex> lock(hooksMutex_);
        hooks_ = Hooks();
    }
    pendingText_ = nullptr;
    pendingFeed_ = nullptr;
    lowImage_ = false;
}

std::string JNIController::requestKey(int id) {
    char key[16];
    std::snprintf(key, sizeof key, "%x", static_cast<unsigned>(id));
    return key;
}

int JNIController::nextRequestIdLocked() {
    // A counter that skips 0 and any id still waiting for its reply.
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
        m_callFuncNDMap_[requestKey(id)] = std::move(reply);
    }
    // Not under the lock: the host may answer at once, from inside this call.
    send_.sendHttps(path, body, id, kReplyTag);
    return id;
}

void JNIController::receiveHttps(const char* data, int id, int flag) {
    if (flag == 0 || id == 0) return;
    ReplyFunction reply;
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        const auto it = m_callFuncNDMap_.find(requestKey(id));
        if (it == m_callFuncNDMap_.end()) {
            g2d::log("it == null");
            return;
        }
        reply = std::move(it->second);
        m_callFuncNDMap_.erase(it);
    }
    if (reply) reply(data ? std::string(data) : std::string());
}

bool JNIController::isPending(int id) const {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    return m_callFuncNDMap_.count(requestKey(id)) != 0;
}

size_t JNIController::pendingCount() const {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    return m_callFuncNDMap_.size();
}

void JNIController::setServer(const std::string& host, int port) { send_.setServer(host, port); }

void JNIController::postToGameThread(std::function<void()> call) {
    if (!call) return;
    std::lock_guard<std::mutex> lock(handOffMutex_);
    handOff_.push_back(std::move(call));
}

void JNIController::runHandedOffCalls() {
    std::deque<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(handOffMutex_);
        due.swap(handOff_);
    }
    // Calls queued while these run wait for the next frame.
    for (auto& call : due) call();
}

size_t JNIController::handedOffCount() const {
    std::lock_guard<std::mutex> lock(handOffMutex_);
    return handOff_.size();
}

void JNIController::setHooks(Hooks newHooks) {
    std::lock_guard<std::mutex> lock(hooksMutex_);
    hooks_ = std::move(newHooks);
}

JNIController::Hooks JNIController::hooks() const {
    std::lock_guard<std::mutex> lock(hooksMutex_);
    return hooks_;
}

// --- host callbacks ------------------------------------------------------------------------

void JNIController::facebookConnectReceive(const std::string& id, const std::string& name) {
    postToGameThread([this, id, name] {
        if (auto hook = hooks().facebookConnect) hook(id, name);
    });
}

void JNIController::facebookFeedReceive(bool posted) {
    postToGameThread([this, posted] {
        if (!pendingFeed_) return;
        auto done = std::move(pendingFeed_);
        pendingFeed_ = nullptr;
        done(posted);
    });
}

void JNIController::facebookLikeReceive(bool liked) {
    postToGameThread([this, liked] {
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
    std::string copy = text ? text : "";
    postToGameThread([this, copy] {
        if (!pendingText_) return;
        auto done = std::move(pendingText_);
        pendingText_ = nullptr;
        done(copy);
    });
}

void JNIController::freeGemEnd(int gems) {
    postToGameThread([this, gems] {
        g2d::log("gem : " + std::to_string(gems));
        if (auto hook = hooks().freeGemEnd) hook(gems);
    });
}

void JNIController::onResume() {
    postToGameThread([this] {
        if (auto hook = hooks().resume) hook();
    });
}

void JNIController::confirmPushToken(const std::string& token) {
    // Stored only; the title screen sends it at the next log-in.
    postToGameThread([token] { g2d::UserDefault::getInstance()->setStringForKey("gcm_id", token); });
}

void JNIController::isLowMemory(bool low) {
    lowImage_ = low;
    if (auto hook = hooks().lowMemory) hook(low);
}

void JNIController::gameExit() { send_.ndkFinish(); }

std::string JNIController::getLocalization(const std::string& group, const std::string& key) const {
    auto hook = hooks().localization;
    return hook ? hook(group, key) : std::string();
}

int JNIController::getStaminaTime() const {
    auto hook = hooks().staminaTime;
    return hook ? hook() : 0;
}

int JNIController::getHellbossTime() const {
    auto hook = hooks().hellbossTime;
    return hook ? hook() : 0;
}

// --- host services ------------------------------------------------------------------------

void JNIController::facebookConnect() { send_.facebookConnect(); }

void JNIController::facebookFeed(const std::string& first, const std::string& name,
                                 const std::string& description, const std::string& caption,
                                 const std::string& link, const std::string& picture,
                                 std::function<void(bool)> onDone) {
    pendingFeed_ = std::move(onDone);
    send_.facebookFeed(first, name, description, caption, link, picture);
}

void JNIController::facebookRequest(const std::string& message) { send_.facebookRequest(message); }

void JNIController::facebookLogout() { send_.facebookLogout(); }

void JNIController::showEditbox(const std::string& prefill, std::function<void(const std::string&)> onText) {
    pendingText_ = std::move(onText);
    send_.showEditbox(prefill);
}

void JNIController::startCheckFreeGem(const std::string& text) { send_.startCheckFreeGem(text); }

bool JNIController::isOfferWallEnabled() { return send_.isOfferWallEnabled(); }

void JNIController::freeGemCall() {
    _doFacebookWork = true;
    send_.freeGemCall();
}

void JNIController::openReview() {
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    settings->setBoolForKey("DONE_REVIEW", true);
    settings->flush();
    _doReview = true;
    send_.showMarketReview();
}

void JNIController::applyMarket() {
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

std::optional<std::string> JNIController::getVersion() { return send_.getVersion(); }

std::optional<std::string> JNIController::getCountryCode() { return send_.getCountryCode(); }

std::optional<std::string> JNIController::getUUID() { return send_.getUUID(); }

int JNIController::getAvailableMemorySize() const {
    g2d::FileUtils* files = g2d::FileUtils::getInstance();
    const std::int64_t megabytes = files->getFreeStorageMB(files->getWritablePath());
    return megabytes > INT_MAX ? INT_MAX : static_cast<int>(megabytes);
}

void JNIController::showWeb(const std::string& url) { send_.showWeb(url); }

void JNIController::copyClipboard(const std::string& text) { send_.copyClipboard(text); }

void JNIController::showNewsBanner(int kind, int value) { send_.showNewsBanner(kind, value); }

void JNIController::hideNewsBanner(int kind, int value) { send_.hideNewsBanner(kind, value); }

void JNIController::showTarnpixLiveBtn(bool shown) { send_.showTarnpixLiveBtn(shown); }

void JNIController::setPushAccept(bool on) { send_.setPushAccept(on); }

void JNIController::userDefaultRemove() { send_.userDefaultRemove(); }

void JNIController::showAchievement(const int* ids, int count) {
    send_.showAchievement(ids && count > 0 ? std::vector<int>(ids, ids + count) : std::vector<int>());
}

void JNIController::setAchievement(const int* ids, int count) {
    send_.setAchievement(ids && count > 0 ? std::vector<int>(ids, ids + count) : std::vector<int>());
}
