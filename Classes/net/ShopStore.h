#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "net/HttpCallbackDelegate.h"

// Gem packages bought for money through the host's store. A paid order is written to the settings
// store before anything else, then sent to the server; only the server's definitive answer (granted,
// granted before, receipt refused) drops it and tells the store to finish the order. An order whose
// answer never came is sent again on the next shop entry and after every log-in, and the server grants
// each order id once, so nothing paid is lost and nothing is granted twice. Game thread only.
class ShopStore : public HttpCallbackDelegate {
  public:
    static constexpr const char* kPendingKey = "store_pending_orders";
    static constexpr const char* kRefused = "receipt refused";
    enum Answer : int { kPaid = 0, kCancelled = 1, kFailed = 2 };

    struct Order {
        int row = 0;
        std::string orderId;
        std::string receipt;
    };

    static ShopStore& instance();
    // The store's product of package row 0 to 6.
    static std::string productId(int row);
    // Forgets the row asked for (tests); the stored orders stay, as they would on a phone.
    void reset();

    // Asks the store for package row 0 to 6.
    void buy(int row);
    // The store's answer to the last buy.
    void onStoreAnswer(int status, const std::string& orderId, const std::string& receipt);
    // Sends every stored order again.
    void resendPending();
    std::vector<Order> pendingOrders() const;

    void ncbBuyGem(const std::string& error, const Json::Value& data);

  private:
    ShopStore() = default;
    void storeOrders(const std::vector<Order>& orders) const;
    void send(const Order& order);
    void settle(const std::string& orderId);

    int requestedRow_ = -1;
};
