#pragma once

#include <json/json.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/HttpCallbackDelegate.h"

// Gem packages bought for money through the host's store. The package asked for is written to the
// settings store before the store is asked, so an answer that comes late, twice or to the next process
// still finds its product; a paid order is written there before it is sent to the server. Only the
// server's definitive answer (granted, granted before, receipt refused) drops an order and tells the
// store to finish it. Each grant request carries its own order, so every reply settles the order it
// answers. Orders the server could not take are sent again at most kResends times a session and after
// every log-in; the server grants each order id once, so nothing paid is lost or granted twice.
// Game thread only.
class ShopStore {
  public:
    static constexpr const char* kPendingKey = "store_pending_orders";
    static constexpr const char* kAskedKey = "store_pending_purchase";
    static constexpr const char* kRefused = "receipt refused";
    static constexpr int kPackages = 7;
    static constexpr int kResends = 3;
    enum Answer : int { kPaid = 0, kCancelled = 1, kFailed = 2 };

    struct Order {
        int row = 0;
        std::string orderId;
        std::string receipt;
    };

    static ShopStore& instance();
    // The store's product of package row 0 to 6, and back (-1 for any other text).
    static std::string productId(int row);
    static int rowOfProduct(const std::string& productId);
    // Forgets this session's state (tests); what the settings store holds stays, as on a phone.
    void reset();

    // Asks the store for package row 0 to 6 under a modal spinner; false (nothing asked) while an
    // earlier purchase of this session waits for the store's answer.
    bool buy(int row);
    bool purchaseOpen() const { return purchaseOpen_; }
    // The package saved before the store was asked and not answered yet, or -1.
    int askedRow() const;
    // The store's answer: its status, the product and order it names (either may be empty) and the
    // receipt. Any answer may come at any time, late, twice or in a later process.
    void onStoreAnswer(int status, const std::string& productId, const std::string& orderId,
                       const std::string& receipt);
    // Sends the stored orders that are neither on their way nor given up for this session.
    void resendPending();
    // A log-in starts a session: every stored order is sent again with its resends restored.
    void onLoggedIn();
    std::vector<Order> pendingOrders() const;

  private:
    class GrantRequest;
    struct Session {
        bool inFlight = false;
        bool givenUp = false;
        int resends = 0;
    };

    ShopStore();
    ~ShopStore();
    void closePurchase();
    std::optional<int> rowOfAnswer(const std::string& productId) const;
    void keepOrder(const Order& order);
    void storeOrders(const std::vector<Order>& orders) const;
    void send(const Order& order);
    // Drops the order and finishes it at the store; false when it was not held (a replayed reply).
    bool settle(const std::string& orderId);
    void onGrantReply(const std::string& orderId, const std::string& error, const Json::Value& data);
    void onGrantRefused(const std::string& orderId, const std::string& error);

    bool purchaseOpen_ = false;
    bool givenUpAlertShown_ = false;
    std::map<std::string, Session> sessions_;
    std::map<std::string, std::unique_ptr<GrantRequest>> requests_;
};
