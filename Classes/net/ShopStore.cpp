#include "net/ShopStore.h"

#include <algorithm>
#include <memory>

#include "Engine/ZR_Engine.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/ReplyAccess.h"
#include "frame/PopupDialog.h"
#include "frame/SceneTabMenuBase.h"
#include "net/HttpRequest/HttpRequestNewShop.h"
#include "net/JNIController.h"
#include "platform/engine/system/UserDefault.h"
#include "ui/Localization.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRLog.h"

namespace {

constexpr int kPackages = 7;

}  // namespace

std::string ShopStore::productId(int row) {
    return "gem_package_" + std::to_string(row + 1);
}

ShopStore& ShopStore::instance() {
    static auto* store = new ShopStore();  // lives until the process ends
    return *store;
}

void ShopStore::reset() {
    requestedRow_ = -1;
}

void ShopStore::buy(int row) {
    if (row < 0 || row >= kPackages) return;
    requestedRow_ = row;
    JNIController::sharedJNIcontroller()->storeBuy(productId(row));
}

void ShopStore::onStoreAnswer(int status, const std::string& orderId, const std::string& receipt) {
    const int row = requestedRow_;
    requestedRow_ = -1;
    if (status == kCancelled) return;
    if (status != kPaid || orderId.empty() || row < 0) {
        if (g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer())
            KRV::PopupDialog::addAlertDialog(layer, vu::text("SHOP", "SHOP"),
                                             vu::text("SHOP", "STORE_FAILED"));
        return;
    }
    // Written first: whatever happens to the request, the paid order is not forgotten.
    std::vector<Order> orders = pendingOrders();
    const bool known = std::any_of(orders.begin(), orders.end(),
                                   [&](const Order& order) { return order.orderId == orderId; });
    if (!known) orders.push_back({row, orderId, receipt});
    storeOrders(orders);
    send({row, orderId, receipt});
}

void ShopStore::resendPending() {
    for (const Order& order : pendingOrders()) send(order);
}

std::vector<ShopStore::Order> ShopStore::pendingOrders() const {
    std::vector<Order> orders;
    Json::Value stored;
    const std::string text = g2d::UserDefault::getInstance()->getStringForKey(kPendingKey, "");
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string problem;
    if (text.empty() || !reader->parse(text.data(), text.data() + text.size(), &stored, &problem) ||
        !stored.isArray())
        return orders;
    for (const Json::Value& entry : stored) {
        const int row = asInt(entry, "row", -1);
        const std::string orderId = asString(entry, "orderId", "");
        if (row < 0 || row >= kPackages || orderId.empty()) continue;
        orders.push_back({row, orderId, asString(entry, "receipt", "")});
    }
    return orders;
}

void ShopStore::storeOrders(const std::vector<Order>& orders) const {
    Json::Value list(Json::arrayValue);
    for (const Order& order : orders) {
        Json::Value entry;
        entry["row"] = order.row;
        entry["orderId"] = order.orderId;
        entry["receipt"] = order.receipt;
        list.append(entry);
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    settings->setStringForKey(kPendingKey, Json::writeString(writer, list));
    settings->flush();
}

void ShopStore::send(const Order& order) {
    if (LoginInfoModel::inst().key.empty()) return;
    HttpRequest::ShopNew::buyGem(LoginInfoModel::inst().key, order.row + 1, order.orderId, order.receipt,
                                 this, httpcallback_selector(ShopStore::ncbBuyGem));
}

void ShopStore::settle(const std::string& orderId) {
    std::vector<Order> orders = pendingOrders();
    const auto kept = std::remove_if(orders.begin(), orders.end(),
                                     [&](const Order& order) { return order.orderId == orderId; });
    if (kept == orders.end()) return;
    orders.erase(kept, orders.end());
    storeOrders(orders);
    JNIController::sharedJNIcontroller()->storeFinishOrder(orderId);
}

// Granted (now or before) and refused are final; any other error leaves the order for the next try.
void ShopStore::ncbBuyGem(const std::string& error, const Json::Value& data) {
    const std::string orderId = asString(data, "orderId", "");
    if (orderId.empty()) {
        ZRLog::log("store reply without an order id: %s", error.c_str());
        return;
    }
    if (!error.empty() && error != kRefused) return;
    settle(orderId);
    if (!error.empty()) return;
    // The gems show at once on the menu screen the player is on.
    g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer();
    if (layer == nullptr) return;
    if (auto* menu = dynamic_cast<KRV::SceneTabMenuBase*>(layer)) menu->updateTop(nullptr);
    KRV::PopupDialog::addAlertDialog(layer, vu::text("SHOP", "SHOP"), vu::text("SHOP", "BUY_SUCCESS"));
}
