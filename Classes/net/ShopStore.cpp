#include "net/ShopStore.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/ReplyAccess.h"
#include "frame/PopupDialog.h"
#include "frame/SceneTabMenuBase.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequest/HttpRequestNewShop.h"
#include "net/JNIController.h"
#include "platform/engine/system/UserDefault.h"
#include "ui/Localization.h"
#include "ui/VuLoadingBar.h"
#include "ui/ZRLog.h"

namespace {

constexpr const char* kProductPrefix = "gem_package_";

std::optional<Json::Value> readJson(const std::string& text) {
    if (text.empty()) return std::nullopt;
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string problem;
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &problem)) return std::nullopt;
    return value;
}

void writeSetting(const char* key, const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    settings->setStringForKey(key, value.isNull() ? "" : Json::writeString(writer, value));
    settings->flush();
}

void alert(const char* key) {
    if (g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer())
        KRV::PopupDialog::addAlertDialog(layer, vu::text("SHOP", "SHOP"), vu::text("SHOP", key));
}

}  // namespace

// The receiver of one order's grant request: the reply is the answer to that order, whatever it echoes.
class ShopStore::GrantRequest : public HttpCallbackDelegate {
  public:
    explicit GrantRequest(std::string orderId) : orderId_(std::move(orderId)) {}
    void ncbBuyGem(const std::string& error, const Json::Value& data) {
        ShopStore::instance().onGrantReply(orderId_, error, data);
    }

  private:
    std::string orderId_;
};

ShopStore::ShopStore() = default;
ShopStore::~ShopStore() = default;

std::string ShopStore::productId(int row) {
    return kProductPrefix + std::to_string(row + 1);
}

int ShopStore::rowOfProduct(const std::string& productId) {
    for (int row = 0; row < kPackages; ++row)
        if (productId == ShopStore::productId(row)) return row;
    return -1;
}

ShopStore& ShopStore::instance() {
    static auto* store = new ShopStore();  // lives until the process ends
    return *store;
}

void ShopStore::reset() {
    purchaseOpen_ = false;
    givenUpAlertShown_ = false;
    sessions_.clear();
    requests_.clear();
}

bool ShopStore::buy(int row) {
    if (row < 0 || row >= kPackages || purchaseOpen_) return false;
    // Written first: an answer that reaches a later process still finds what was asked for.
    Json::Value asked;
    asked["row"] = row;
    writeSetting(kAskedKey, asked);
    purchaseOpen_ = true;
    if (g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer()) vu::showLoadingBar(layer);
    JNIController::sharedJNIcontroller()->storeBuy(productId(row));
    return true;
}

int ShopStore::askedRow() const {
    const std::optional<Json::Value> asked =
        readJson(g2d::UserDefault::getInstance()->getStringForKey(kAskedKey, ""));
    if (!asked || !asked->isObject()) return -1;
    const int row = asInt(*asked, "row", -1);
    return row >= 0 && row < kPackages ? row : -1;
}

void ShopStore::closePurchase() {
    if (!purchaseOpen_) return;
    purchaseOpen_ = false;
    vu::hideLoadingBar();
}

// The package an answer is for: the product it names, else the one saved before asking.
std::optional<int> ShopStore::rowOfAnswer(const std::string& product) const {
    if (!product.empty()) {
        const int row = rowOfProduct(product);
        if (row >= 0) return row;
        return std::nullopt;
    }
    const int asked = askedRow();
    if (asked >= 0) return asked;
    return std::nullopt;
}

void ShopStore::onStoreAnswer(int status, const std::string& product, const std::string& orderId,
                              const std::string& receipt) {
    const std::optional<int> row = rowOfAnswer(product);
    // An answer for another package (an order a store hands over late) leaves the open purchase open.
    const bool answersAsked = !row || *row == askedRow() || product.empty();
    if (answersAsked) {
        writeSetting(kAskedKey, Json::Value());
        closePurchase();
    }
    if (status == kCancelled) return;
    if (status != kPaid || orderId.empty() || !row) {
        // Nothing to send; an order the store did charge stays unfinished there, so it comes again.
        ZRLog::log("store answer %d without a usable order (%s, %s)", status, product.c_str(),
                   orderId.c_str());
        alert("STORE_FAILED");
        return;
    }
    const std::vector<Order> held = pendingOrders();
    const bool known =
        std::any_of(held.begin(), held.end(), [&](const Order& order) { return order.orderId == orderId; });
    if (known) {
        ZRLog::log("store answered order %s again", orderId.c_str());
        return;
    }
    const Order order{*row, orderId, receipt};
    keepOrder(order);
    send(order);
}

void ShopStore::keepOrder(const Order& order) {
    std::vector<Order> orders = pendingOrders();
    orders.push_back(order);
    storeOrders(orders);
}

void ShopStore::resendPending() {
    for (const Order& order : pendingOrders()) {
        const Session& session = sessions_[order.orderId];
        if (!session.inFlight && !session.givenUp) send(order);
    }
}

void ShopStore::onLoggedIn() {
    // Requests of the last session may be lost with it; a reply that still comes settles nothing twice.
    sessions_.clear();
    givenUpAlertShown_ = false;
    resendPending();
}

std::vector<ShopStore::Order> ShopStore::pendingOrders() const {
    std::vector<Order> orders;
    const std::optional<Json::Value> stored =
        readJson(g2d::UserDefault::getInstance()->getStringForKey(kPendingKey, ""));
    if (!stored || !stored->isArray()) return orders;
    for (const Json::Value& entry : *stored) {
        const int row = asInt(entry, "row", -1);
        const std::string orderId = asString(entry, "orderId", "");
        if (row < 0 || row >= kPackages || orderId.empty()) continue;
        const bool twice = std::any_of(orders.begin(), orders.end(),
                                       [&](const Order& order) { return order.orderId == orderId; });
        if (!twice) orders.push_back({row, orderId, asString(entry, "receipt", "")});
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
    writeSetting(kPendingKey, list);
}

void ShopStore::send(const Order& order) {
    // Before the log-in there is no session to send with; the log-in sends it.
    if (LoginInfoModel::inst().key.empty()) return;
    Session& session = sessions_[order.orderId];
    session.inFlight = true;
    std::unique_ptr<GrantRequest>& request = requests_[order.orderId];
    if (!request) request = std::make_unique<GrantRequest>(order.orderId);
    HttpRequest::ShopNew::buyGem(LoginInfoModel::inst().key, order.row + 1, order.orderId, order.receipt,
                                 request.get(), httpcallback_selector(GrantRequest::ncbBuyGem));
}

bool ShopStore::settle(const std::string& orderId) {
    std::vector<Order> orders = pendingOrders();
    const auto kept = std::remove_if(orders.begin(), orders.end(),
                                     [&](const Order& order) { return order.orderId == orderId; });
    if (kept == orders.end()) return false;
    orders.erase(kept, orders.end());
    storeOrders(orders);
    JNIController::sharedJNIcontroller()->storeFinishOrder(orderId);
    return true;
}

// Granted (now or before) and an invalid receipt are final; any other error keeps the order.
void ShopStore::onGrantReply(const std::string& orderId, const std::string& error,
                             const Json::Value& /*data*/) {
    sessions_[orderId].inFlight = false;
    if (!error.empty() && error != kRefused) {
        onGrantRefused(orderId, error);
        return;
    }
    if (!settle(orderId)) return;  // a reply for an order settled already
    if (!error.empty()) {
        alert("STORE_REFUSED");
        return;
    }
    // The gems show at once on the menu screen the player is on.
    if (auto* menu = dynamic_cast<KRV::SceneTabMenuBase*>(ZR_ENGINE::ZR_Engine::getCurrentLayer()))
        menu->updateTop(nullptr);
    alert("BUY_SUCCESS");
}

void ShopStore::onGrantRefused(const std::string& orderId, const std::string& error) {
    const std::vector<Order> held = pendingOrders();
    const auto order = std::find_if(held.begin(), held.end(),
                                    [&](const Order& candidate) { return candidate.orderId == orderId; });
    if (order == held.end()) return;
    ZRLog::log("store order %s not taken: %s", orderId.c_str(), error.c_str());
    Session& session = sessions_[orderId];
    // The shared error policy leads to a new log-in, which sends the order again.
    if (DefaultCallBack::endsSession(error)) {
        session.givenUp = true;
        return;
    }
    if (session.resends < kResends) {
        ++session.resends;
        send(*order);
        return;
    }
    session.givenUp = true;
    if (givenUpAlertShown_) return;
    givenUpAlertShown_ = true;
    alert("STORE_PENDING");
}
