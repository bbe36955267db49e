#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/HttpCallbackDelegate.h"
#include "net/JNISend.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/layer/Layer.h"

// The bridge between the library and the host app: routes server replies to their pending requests,
// hands the host's state-changing callbacks to the game thread, answers the host's queries and wraps
// the host's services. One instance for the process (sharedJNIcontroller); a layer only so that it
// can be the target of dialog buttons, never added to a scene.
class JNIController : public g2d::Layer, public HttpCallbackDelegate {
  public:
    // Receives the reply text of one request, on the host's reply thread.
    using ReplyFunction = std::function<void(const std::string& reply)>;

    // What the later parts of the game plug in. Every hook runs on the game thread, from the hand-off
    // queue, except localization (any thread; it must only read). An empty hook does nothing.
    struct Hooks {
        std::function<void(int width, int height)> rendererStart;
        std::function<void()> resume;
        std::function<void(bool liked)> facebookLike;
        std::function<void(const std::string& ids)> facebookRequest;
        std::function<void(bool granted)> facebookPermission;
        std::function<void(int gems)> freeGemEnd;
        // Text the activity's own text field confirmed (at most 63 bytes) and its kind.
        std::function<void(const std::string& text, int kind)> confirmText;
        // Replaces the text table's lookup (tests).
        std::function<std::string(const std::string& group, const std::string& key)> localization;
    };

    static constexpr const char* kDoneReviewKey = "DONE_REVIEW";
    static constexpr const char* kFacebookNameKey = "facebook_user_name";
    static constexpr const char* kPushTokenKey = "gcm_id";

    static JNIController* sharedJNIcontroller();
    // Forgets pending requests (destroying their connectors), queued calls, flows, flags and published
    // answers (tests; the process keeps the object). The hooks are wiring, not state, and stay.
    static void resetForTests();

    // The store build the app was made for (0, 1 or 2); 1 until applyMarket has run.
    static int m_marketInfo;
    static bool _doReview;
    static bool _doFacebookWork;

    // Puts the hand-off drain (and the publishing of the query answers) before the frame's timers.
    // The renderer start does it once; tests that drive the director themselves call it.
    void attachToFrameLoop();

    // --- requests -----------------------------------------------------------------
    // Files the reply function under a fresh request id and asks the host to POST; returns the id.
    int sendHttps(const std::string& path, const std::string& body, ReplyFunction reply);
    // The reply entry (host thread): ignores a zero id or flag and ids that are not pending.
    void receiveHttps(const char* data, int id, int flag);
    // Drops a pending request whose connector is going away (game thread).
    void forgetRequest(int id);
    bool isPending(int id) const;
    std::size_t pendingCount() const;
    void setServer(const std::string& host, int port);
    static std::string requestKey(int id);

    // --- game-thread hand-off ------------------------------------------------------------
    // Any thread: queues a one-shot call for the start of the next frame.
    void postToGameThread(std::function<void()> call);
    // Game thread: runs the call at the next frame, or drops it when no scene is running (a request
    // built before the first screen is never sent).
    void delayCall(std::function<void()> call);
    // Game thread, once per frame: runs the calls queued before it started, in arrival order.
    void runHandedOffCalls();
    std::size_t handedOffCount() const;

    // --- host callbacks (from the entry points; any thread) ---------------------------------------
    void facebookConnectReceive(const std::string& id, const std::string& name);
    void facebookFeedReceive(bool posted);
    void facebookLikeReceive(bool liked);
    void facebookRequestReceive(const std::string& ids);
    void facebookPermissionReceive(bool granted);
    void editboxReceive(const char* text);
    void freeGemEnd(int gems);
    // The store's answer to storeBuy, or an unfinished order it hands over later: 0 paid (with the
    // product, the order id and the receipt), 1 cancelled, 2 failed (the product when the store knows it).
    void storeResult(int status, const std::string& productId, const std::string& orderId,
                     const std::string& receipt);
    void onResume();
    void confirmPushToken(const std::string& token);
    void isLowMemory(bool low);
    bool isLowImage() const { return lowImage_.load(); }
    void backKey() {}
    void gameExit();

    // --- answers to the host's queries (any thread) ---------------------------------------------
    std::string getLocalization(const std::string& group, const std::string& key) const;
    // Both as the game thread last published them (publishQueryAnswers).
    int getStaminaTime() const { return staminaTime_.load(); }
    int getHellbossTime() const { return hellbossTime_.load(); }
    // Game thread, every frame: seconds to full stamina (0 with the stamina push off) and the
    // world-boss time (0 with its push off), for the host threads to read.
    void publishQueryAnswers();

    // --- social network (game thread) ----------------------------------------------------
    // The flows below hold one pending callback at a time; starting one replaces the last. A target
    // node, when given, is kept alive and must still be on stage for the callback to run.
    void facebookConnect(g2d::Node* target = nullptr, std::function<void()> onConnected = nullptr);
    void facebookFeed(const std::string& first, const std::string& name, const std::string& description,
                      const std::string& caption, const std::string& link, const std::string& picture,
                      std::function<void(bool posted)> onDone, g2d::Node* target = nullptr);
    void facebookRequest(const std::string& message);
    void facebookLogout();
    void facebookConnectReceivePerfom(int failure);
    void ncbGetUserKeyByFacebookId(const std::string& error, const Json::Value& data);
    void ncbSetFacebookId(const std::string& error, const Json::Value& data);
    bool hasPendingCallback() const;

    // --- text entry, offer wall, review (game thread) -------------------------------------------
    void showEditbox(const std::string& prefill, std::function<void(const std::string& text)> onText,
                     g2d::Node* target = nullptr);
    void startCheckFreeGem(const std::string& text);
    bool isOfferWallEnabled();
    void freeGemCall();
    void storeBuy(const std::string& productId);
    void storeFinishOrder(const std::string& orderId);
    void openReviewPopup();
    void openReviewNeverSeeMe(g2d::Ref* sender = nullptr);
    void openReview(g2d::Ref* sender = nullptr);

    // --- device and application ------------------------------------------------------------
    void applyMarket();
    std::optional<std::string> getVersion();
    std::optional<std::string> getCountryCode();
    std::optional<std::string> getUUID();
    int getAvailableMemorySize() const;
    void showWeb(const std::string& url);
    void copyClipboard(const std::string& text);
    void showNewsBanner(int kind, int value);
    void hideNewsBanner(int kind, int value);
    void showTarnpixLiveBtn(bool shown);
    void setPushAccept(bool on);
    void userDefaultRemove();
    void showAchievement(const int* ids, int count);
    void setAchievement(const int* ids, int count);

    // --- hooks ---------------------------------------------------------------------------
    void setHooks(Hooks hooks);
    Hooks hooks() const;

    // The renderer start runs once per process (until resetForTests); true the first time.
    bool markRendererStarted() { return !rendererStarted_.exchange(true); }

  private:
    // The one pending callback of the connect, feed and text-entry flows.
    struct PendingCallback {
        g2d::RefPtr<g2d::Node> target;
        std::function<void()> connected;
        std::function<void(bool)> posted;
        std::function<void(const std::string&)> typed;
    };

    JNIController() = default;
    int nextRequestIdLocked();
    void clearState();
    void setPending(PendingCallback pending);
    // The pending callback when its target may still be called; the slots are cleared either way.
    std::optional<PendingCallback> takePending();
    void runFacebookConnect(const std::string& id, const std::string& name);
    void sendFacebookAccountCall(const std::string& id);

    JNISend send_;

    mutable std::mutex pendingMutex_;  // guards m_callFuncNDMap_ and lastRequestId_; never held with ewMutex
    std::map<std::string, ReplyFunction> m_callFuncNDMap_;
    unsigned lastRequestId_ = 0;

    mutable std::mutex handOffMutex_;  // guards handOff_
    std::deque<std::function<void()>> handOff_;

    mutable std::mutex hooksMutex_;  // guards hooks_
    Hooks hooks_;

    PendingCallback pending_;  // game thread only

    std::atomic<bool> lowImage_{false};
    std::atomic<bool> rendererStarted_{false};
    std::atomic<int> staminaTime_{0};
    std::atomic<int> hellbossTime_{0};
};
