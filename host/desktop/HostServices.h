#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/desktop/HostLog.h"
#include "host/desktop/HttpsWorker.h"
#include "host/desktop/StoreLedger.h"
#include "platform/jni/JniEnv.h"

namespace krvhost {

// The phone app's Java side: every static method of "com/jni/JNIReceive", registered in the bridge
// layer's registry. Answers that a phone would give later (text entry, social network, offer wall)
// are queued as host events and delivered by the driver between frames.
class HostServices {
  public:
    static constexpr const char* kClass = "com/jni/JNIReceive";

    struct Settings {
        int storeNumber = 1;
        std::string deviceId = "desktop-0001";
        std::string version = "2.0.4";
        std::string countryCode = "US";
        bool offerWall = false;
        int offerWallGems = 10;  // what closing the offer wall reports
        // How the store answers purchases until a script line chooses otherwise.
        std::string storeAnswer = "success";
        bool interactiveText = false;  // ask the terminal when no scripted text is waiting
        // How the social network answers until a script line chooses otherwise.
        std::string socialAnswer = "cancel";
        // The game's page on the social network: opening it is answered as a like.
        std::string socialNetworkPage = "https://social.krv-game.example/krv";
        // The friends an invitation reaches.
        std::string invitedFriends = "desk-friend-1,desk-friend-2,desk-friend-3";
    };
    struct Banner {
        int kind = 0;
        int value = 0;
        bool shown = false;
    };

    HostServices(HostLog& log, HttpsWorker& https, Settings settings);
    ~HostServices();
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    // Puts every host method into the registry (replacing earlier ones); unregister removes them.
    void registerMethods();
    void unregisterMethods();

    // Driver thread, between frames: delivers queued host answers through the library's entries.
    void deliverHostEvents();
    // The next text-entry answer (a script's "text" line).
    void queueTypedText(const std::string& text);
    size_t typedTextsWaiting() const;

    // The store's answer to the next purchases: "success", "cancel", "fail", "refuse" (paid, with a
    // receipt the server refuses), "late" (paid, answered at the next "deliver"), "twice" (paid, the
    // answer delivered two times) or "restart" (paid, answered only by the next host process).
    // setStoreAnswer also takes "deliver": the late answers held now go out. False for any other word.
    static bool isStoreAnswer(const std::string& answer);
    bool setStoreAnswer(const std::string& word);

    // The social network's answer from now on: "success" (linked, posted, liked, friends invited),
    // "cancel" (the player backed out) or "fail" (the network refused). False for any other word.
    static bool isSocialAnswer(const std::string& answer);
    bool setSocialAnswer(const std::string& answer);
    std::string socialAnswer() const;
    std::vector<std::string> feedsPosted() const;

    // --- what the library asked for -------------------------------------------------------
    std::string serverHost() const;
    int serverPort() const;
    std::string clipboard() const;
    std::vector<std::string> webPages() const;
    std::vector<Banner> banners() const;
    std::vector<int> lastAchievements() const;
    std::optional<bool> pushAccept() const;
    std::optional<bool> communityButton() const;
    std::vector<std::string> storeProducts() const;
    std::vector<std::string> finishedOrders() const;
    // Every charge the store booked on this device, in this process or earlier ones.
    StoreLedger storeLedger() const;
    int requestsSent() const { return requestsSent_.load(); }
    bool finishRequested() const { return finishRequested_.load(); }

  private:
    using Body = std::function<jni::Value(jni::Env&, const std::vector<jni::Value>&)>;
    void add(const char* name, const char* signature, Body body);
    void record(const std::string& name, const std::string& detail = "");
    void queueEvent(std::function<void(jni::Env&)> event);
    static std::string text(jni::Env& env, const jni::Value& value);

    void registerNetwork();
    void registerSocial();
    void registerDevice();
    void registerPages();
    void registerStore();
    void onStoreBuy(const std::string& productId);
    void deliverCharge(const std::string& orderId);
    void saveLedger();  // with stateMutex_ held

    void onSendHttps(jni::Env& env, const std::vector<jni::Value>& args);
    void onShowEditbox(const std::string& prefill);
    void answerConnect();
    void answerFeed(const std::string& description);
    void answerInvite();
    void answerLike();

    HostLog& log_;
    HttpsWorker& https_;
    const Settings settings_;
    std::vector<std::pair<std::string, std::string>> registered_;  // name, signature

    mutable std::mutex stateMutex_;  // guards the fields below
    std::string serverHost_;
    int serverPort_ = 0;
    std::string clipboard_;
    std::vector<std::string> webPages_;
    std::vector<Banner> banners_;
    std::vector<int> achievements_;
    std::optional<bool> pushAccept_;
    std::optional<bool> communityButton_;
    std::deque<std::string> typedTexts_;
    std::string storeAnswer_;
    std::string socialAnswer_;
    std::vector<std::string> feedsPosted_;
    std::vector<std::string> storeProducts_;
    std::vector<std::string> finishedOrders_;
    StoreLedger ledger_;
    std::vector<std::string> heldOrders_;  // charged, their answers held for "deliver"
    std::deque<std::function<void(jni::Env&)>> events_;

    std::atomic<int> requestsSent_{0};
    std::atomic<bool> finishRequested_{false};
};

}  // namespace krvhost
