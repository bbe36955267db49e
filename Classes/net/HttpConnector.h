#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "net/HttpCallbackDelegate.h"
#include "platform/engine/base/Ref.h"

// One receiver of a reply: a target and its reply method. A pair with a null target is a receiver that
// has gone away (or was cancelled) and is skipped.
struct HttpCallbackPair {
    HttpCallbackDelegate* target = nullptr;
    SEL_HttpCallback handler = nullptr;
};

// The lock of the reply queue HttpConnector::_resQ, and of nothing else. The host's reply thread takes
// it with lock(); the game thread only with tryLock(), so a busy lock delays a drain instead of a frame.
class ewMutex {
  public:
    static ewMutex& inst();

    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }
    bool tryLock() { return mutex_.try_lock(); }

  private:
    ewMutex() = default;
    std::mutex mutex_;
};

// One server call: path and form body, the ordered receivers of its reply and, once answered, the reply
// text. Built on the game thread by a request builder, which hands it over: the pipeline destroys it
// after dispatch, or the network alert's buttons do. It starts itself one frame after construction.
class HttpConnector : public g2d::Ref {
  public:
    static constexpr const char* kVersionText = "VER 2.0.4";
    static constexpr const char* kMethod = "POST";

    // Answered connectors waiting for the game thread's pump; guarded by ewMutex. Not owning.
    static std::deque<HttpConnector*> _resQ;
    // Connectors started and not yet destroyed (game thread). Screens refuse the back key meanwhile.
    static int _requestCount;

    // Registers (target, handler) as the first receiver and posts the start for the next frame; with no
    // running scene nothing is posted and the request is never sent.
    HttpConnector(const std::string& host, int port, const std::string& path, const std::string& body,
                  HttpCallbackDelegate* target, SEL_HttpCallback handler);
    ~HttpConnector() override;

    // Appends a receiver; a null target or handler is ignored.
    void push_callback(HttpCallbackDelegate* target, SEL_HttpCallback handler);
    // Keeps only the first receiver: the models still take the reply, no screen sees it.
    void cancelUserCallback();

    // The posted start (game thread): counts the request and sends it.
    void create();
    // Adds the version suffix to a copy of the body and hands it to the host bridge.
    void requestByPost();
    // The bridge's reply function (host thread): queues the connector, or for an empty text hands the
    // network alert to the game thread.
    void callbackHttps(const std::string& data);
    // Game thread: parses the reply and runs the receivers in order. 0 when the reply is lost or
    // unreadable (nothing ran; the caller opens the network alert), else 1.
    int callback();

    // The network alert's buttons.
    void retry(g2d::Ref* sender);
    void reLogin(g2d::Ref* sender);

    const std::string& getHost() const { return host_; }
    int getPort() const { return port_; }
    const std::string& getMethod() const { return method_; }
    const std::string& getPath() const { return path_; }
    const std::string& getBody() const { return body_; }
    const std::string& getResponse() const { return response_; }
    int getReceivedLength() const { return receivedLength_; }
    bool isDone() const { return done_; }
    bool isStarted() const { return started_; }
    // 0 until the request has been handed to the bridge.
    int getRequestId() const { return requestId_; }
    // The receivers still present, in order.
    std::vector<HttpCallbackPair> receivers() const;

    // Game thread: takes the receiver off every connector not dispatched yet.
    static void forgetReceiver(HttpCallbackDelegate* receiver);
    static std::size_t liveCount();
    // Empties the reply queue, destroys every connector and zeroes the count (tests). Reached through
    // JNIController::resetForTests, which first drops the host calls that still hold connectors.
    static void resetForTests();

  private:
    void dispatch(const std::string& error, const Json::Value& data);
    void openAlertNextFrame();

    std::vector<HttpCallbackPair> receivers_;
    std::string host_;
    int port_ = 0;
    std::string method_ = kMethod;
    std::string path_;
    std::string body_;
    int receivedLength_ = 0;
    std::string response_;
    bool done_ = false;
    bool started_ = false;
    int requestId_ = 0;
    // Set on the host's thread once the bridge has routed the reply, so the pending entry is gone.
    std::atomic<bool> answered_{false};
};
