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

#include "net/JNISend.h"

// The bridge between the library and the host app: routes server replies to their pending requests,
// hands the host's state-changing callbacks to the game thread, answers the host's queries and wraps
// the host's services. One instance for the process (sharedJNIcontroller).
class JNIController {
public:
    // Receives the reply text of one request, on the host's reply thread.
    using ReplyFunction = std::function<void(const std::string& reply)>;

    // What the later parts of the game plug in. Calls marked "game thread" run from the hand-off queue;
    // queries run on the host's calling thread and must only read. An empty hook does nothing (queries
    // then answer the empty text or 0).
    struct Hooks {
        std::function<void(int width, int height)> rendererStart;                     // game thread
        std::function<void()> resume;                                                 // game thread
        std::function<void(const std::string& id, const std::string& name)> facebookConnect;  // game thread
        std::function<void(bool liked)> facebookLike;                                 // game thread
        std::function<void(const std::string& ids)> facebookRequest;                  // game thread
        std::function<void(bool granted)> facebookPermission;                         // game thread
        std::function<void(int gems)> freeGemEnd;                                     // game thread
        std::function<void(bool low)> lowMemory;                                      // caller's thread
        std::function<std::string(const std::string& group, const std::string& key)> localization;
        std::function<int()> staminaTime;
        std::function<int()> hellbossTime;
    };

    static JNIController* sharedJNIcontroller();
    // Forgets pending requests, queued calls, flows, flags and hooks (tests; the process keeps the object).
    static void resetForTests();

    // The store build the app was made for (0, 1 or 2); 1 until applyMarket has run.
    static int m_marketInfo;
    static bool _doReview;
    static bool _doFacebookWork;

    // --- requests -----------------------------------------------------------------
    // Files the reply function under a fresh request id and asks the host to POST; returns the id.
    int sendHttps(const std::string& path, const std::string& body, ReplyFunction reply);
    // The reply entry (host thread): ignores a zero id or flag and ids that are not pending.
    void receiveHttps(const char* data, int id, int flag);
    bool isPending(int id) const;
    size_t pendingCount() const;
    void setServer(const std::string& host, int port);

    // --- game-thread hand-off ------------------------------------------------------------
    // Any thread: queues a one-shot call for the start of the next frame.
    void postToGameThread(std::function<void()> call);
    // Game thread, once per frame: runs the calls queued before it started, in arrival order.
    void runHandedOffCalls();
    size_t handedOffCount() const;

    // --- host callbacks (from the entry points) -----------------------------------------------
    void facebookConnectReceive(const std::string& id, const std::string& name);
    void facebookFeedReceive(bool posted);
    void facebookLikeReceive(bool liked);
    void facebookRequestReceive(const std::string& ids);
    void facebookPermissionReceive(bool granted);
    void editboxReceive(const char* text);
    void freeGemEnd(int gems);
    void onResume();
    void confirmPushToken(const std::string& token);
    void isLowMemory(bool low);
    bool isLowImage() const { return lowImage_.load(); }
    void backKey() {}
    void gameExit();
    std::string getLocalization(const std::string& group, const std::string& key) const;
    int getStaminaTime() const;
    int getHellbossTime() const;

    // --- host services (game thread) ----------------------------------------------------
    void facebookConnect();
    void facebookFeed(const std::string& first, const std::string& name, const std::string& description,
                      const std::string& caption, const std::string& link, const std::string& picture,
                      std::function<void(bool posted)> onDone);
    void facebookRequest(const std::string& message);
    void facebookLogout();
    void showEditbox(const std::string& prefill, std::function<void(const std::string& text)> onText);
    void startCheckFreeGem(const std::string& text);
    bool isOfferWallEnabled();
    void freeGemCall();
    void openReview();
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

    static std::string requestKey(int id);

private:
    JNIController() = default;
    int nextRequestIdLocked();
    void clearState();

    JNISend send_;

    mutable std::mutex pendingMutex_;  // guards m_callFuncNDMap_ and lastRequestId_; never held with ewMutex
    std::map<std::string, ReplyFunction> m_callFuncNDMap_;
    unsigned lastRequestId_ = 0;

    mutable std::mutex handOffMutex_;  // guards handOff_
    std::deque<std::function<void()>> handOff_;

    mutable std::mutex hooksMutex_;  // guards hooks_
    Hooks hooks_;

    // Pending-callback slots of the text-entry and feed flows (game thread only).
    std::function<void(const std::string&)> pendingText_;
    std::function<void(bool)> pendingFeed_;

    std::atomic<bool> lowImage_{false};
};
