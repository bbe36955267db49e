#include "net/HttpConnector.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <set>
#include <utility>

#include "Engine/ZR_Engine.h"
#include "frame/SceneBase.h"
#include "net/JNIController.h"
#include "net/ReplyEnvelope.h"
#include "net/ResourceDocu.h"
#include "scenes/entry/SceneTitle.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRLog.h"

std::deque<HttpConnector*> HttpConnector::_resQ;
int HttpConnector::_requestCount = 0;

namespace {

// Every connector in existence (game thread). Lives until the process ends, because receivers may
// still be destroyed during exit.
std::set<HttpConnector*>& liveConnectors() {
    static auto* connectors = new std::set<HttpConnector*>();
    return *connectors;
}

void logException(const char* what) {
    ZRLog::log(std::string("exception caught: ") + what);
}

}  // namespace

void forgetHttpReceiver(HttpCallbackDelegate* receiver) {
    HttpConnector::forgetReceiver(receiver);
}

ewMutex& ewMutex::inst() {
    static auto* mutex = new ewMutex();  // shared with host threads that may outlive static destruction
    return *mutex;
}

HttpConnector::HttpConnector(const std::string& host, int port, const std::string& path,
                             const std::string& body, HttpCallbackDelegate* target, SEL_HttpCallback handler)
    : host_(host), port_(port), path_(path), body_(body) {
    liveConnectors().insert(this);
    push_callback(target, handler);
    // The posted start keeps its own reference until it has run (or is dropped unrun).
    g2d::RefPtr<HttpConnector> self(this);
    JNIController::sharedJNIcontroller()->delayCall([self] { self->create(); });
}

HttpConnector::~HttpConnector() {
    receivers_.clear();
    if (started_) --_requestCount;
    // A request destroyed before its reply came must not leave the bridge a way back to it.
    if (requestId_ != 0 && !answered_.load()) JNIController::sharedJNIcontroller()->forgetRequest(requestId_);
    liveConnectors().erase(this);
    ZRLog::log("HttpConnector::~HttpConnector() end");
}

void HttpConnector::push_callback(HttpCallbackDelegate* target, SEL_HttpCallback handler) {
    if (target == nullptr || handler == nullptr) return;
    receivers_.push_back({target, handler});
}

void HttpConnector::cancelUserCallback() {
    // Marked rather than erased: this may run from inside a receiver of this very connector.
    for (std::size_t i = 1; i < receivers_.size(); ++i) receivers_[i].target = nullptr;
}

std::vector<HttpCallbackPair> HttpConnector::receivers() const {
    std::vector<HttpCallbackPair> present;
    for (const HttpCallbackPair& pair : receivers_)
        if (pair.target != nullptr) present.push_back(pair);
    return present;
}

void HttpConnector::create() {
    started_ = true;
    ++_requestCount;
    requestByPost();
}

void HttpConnector::requestByPost() {
    try {
        // The suffix goes on a copy, so a resend carries exactly the stored body.
        std::string text = body_;
        text += "&version=";
        text += kVersionText;
        text += "&res_ver=";
        text += std::to_string(HttpRequest::ResourceDocu::inst().getLocalVer());
        requestId_ = JNIController::sharedJNIcontroller()->sendHttps(
            path_, text, [this](const std::string& reply) { callbackHttps(reply); });
    } catch (const std::exception& e) {
        logException(e.what());
        openAlertNextFrame();
    } catch (...) {
        logException("unknown");
        openAlertNextFrame();
    }
}

void HttpConnector::callbackHttps(const std::string& data) {
    answered_ = true;
    if (data.empty()) {
        // A failed transport; the spinner stays until the player picks RETRY or RELOGIN.
        openAlertNextFrame();
        return;
    }
    response_ = data;
    receivedLength_ = static_cast<int>(std::min<std::size_t>(data.size(), INT_MAX));
    ewMutex& mutex = ewMutex::inst();
    mutex.lock();
    _resQ.push_back(this);
    mutex.unlock();
}

void HttpConnector::openAlertNextFrame() {
    // Any thread: only the raw pointer crosses over; the alert owns the connector from then on.
    HttpConnector* connector = this;
    JNIController::sharedJNIcontroller()->postToGameThread(
        [connector] { KRV::SceneBase::runServerAlert(nullptr, connector); });
}

int HttpConnector::callback() {
    const ReplyEnvelope envelope = ReplyEnvelope::parse(response_);
    if (envelope.kind() == ReplyEnvelope::Kind::Unreadable) {
        ZRLog::log("HttpConnector::callback unreadable reply from " + path_ + ": " + envelope.problem());
        return 0;
    }
    if (envelope.kind() == ReplyEnvelope::Kind::Lost) return 0;
    try {
        dispatch(envelope.error(), envelope.data());
    } catch (const std::exception& e) {
        logException(e.what());
        vu::hideLoadingBar();  // the receiver that would have hidden it may never run
        return 1;
    } catch (...) {
        logException("unknown");
        vu::hideLoadingBar();
        return 1;
    }
    done_ = true;
    return 1;
}

// GCC's vptr check misreads a reply method reached through a screen's second base class (the
// delegate base sits after the layer) and aborts a valid call, so the check is off here alone.
__attribute__((no_sanitize("vptr"))) void HttpConnector::dispatch(const std::string& error,
                                                                  const Json::Value& data) {
    // By index: a receiver may cancel or forget the ones after it while it runs.
    for (std::size_t i = 0; i < receivers_.size(); ++i) {
        const HttpCallbackPair pair = receivers_[i];
        if (pair.target != nullptr) (pair.target->*pair.handler)(error, data);
    }
}

void HttpConnector::retry(g2d::Ref* /*sender*/) {
    const std::vector<HttpCallbackPair> present = receivers();
    const HttpCallbackPair first = present.empty() ? HttpCallbackPair{} : present[0];
    auto* again = new HttpConnector(host_, port_, path_, body_, first.target, first.handler);
    if (present.size() > 1) again->push_callback(present[1].target, present[1].handler);
    done_ = true;
    KRV::SceneBase::_isVisibleNetworkRetry = false;
    release();
}

void HttpConnector::reLogin(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneTitle::scene());
    done_ = true;
    KRV::SceneBase::_isVisibleNetworkRetry = false;
    release();
}

void HttpConnector::forgetReceiver(HttpCallbackDelegate* receiver) {
    if (receiver == nullptr) return;
    for (HttpConnector* connector : liveConnectors()) {
        if (connector->done_) continue;
        for (HttpCallbackPair& pair : connector->receivers_)
            if (pair.target == receiver) pair.target = nullptr;
    }
}

std::size_t HttpConnector::liveCount() {
    return liveConnectors().size();
}

void HttpConnector::resetForTests() {
    ewMutex& mutex = ewMutex::inst();
    mutex.lock();
    _resQ.clear();
    mutex.unlock();
    // Destroying removes each from the set, so work on a copy.
    const std::set<HttpConnector*> all = liveConnectors();
    for (HttpConnector* connector : all) delete connector;
    liveConnectors().clear();
    _requestCount = 0;
}
