// The desktop host's store: it answers every purchase as the script or the command line chose (paid,
// cancelled, failed, or paid with a receipt the server refuses) and records the orders the library
// settles. Order ids count on in the settings store, so a restarted demo never repeats one.
#include "host/desktop/HostServices.h"
#include "host/desktop/NativeEntries.h"
#include "host/server/world/ShopReceipt.h"
#include "platform/engine/system/UserDefault.h"

namespace krvhost {

namespace {

constexpr const char* kOrderCounterKey = "desktop_store_next_order";
constexpr int kPaid = 0;
constexpr int kCancelled = 1;
constexpr int kFailed = 2;

// The package row of a product id "gem_package_N" (N from 1), or -1.
int rowOfProduct(const std::string& productId) {
    const std::string prefix = "gem_package_";
    if (productId.rfind(prefix, 0) != 0 || productId.size() == prefix.size()) return -1;
    int number = 0;
    for (size_t i = prefix.size(); i < productId.size(); ++i) {
        const char c = productId[i];
        if (c < '0' || c > '9' || number > 1000) return -1;
        number = number * 10 + (c - '0');
    }
    return number - 1;
}

std::string nextOrderId() {
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    const int next = settings->getIntegerForKey(kOrderCounterKey, 1);
    settings->setIntegerForKey(kOrderCounterKey, next + 1);
    settings->flush();
    return "desktop-order-" + std::to_string(next);
}

}  // namespace

bool HostServices::isStoreAnswer(const std::string& answer) {
    return answer == "success" || answer == "cancel" || answer == "fail" || answer == "refuse";
}

bool HostServices::setStoreAnswer(const std::string& answer) {
    if (!isStoreAnswer(answer)) return false;
    std::lock_guard<std::mutex> lock(stateMutex_);
    storeAnswer_ = answer;
    return true;
}

std::vector<std::string> HostServices::storeProducts() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return storeProducts_;
}

std::vector<std::string> HostServices::finishedOrders() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return finishedOrders_;
}

void HostServices::registerStore() {
    add("storeBuy", "(Ljava/lang/String;)V", [this](jni::Env& env, const std::vector<jni::Value>& args) {
        onStoreBuy(text(env, args[0]));
        return jni::Value();
    });
    add("storeFinishOrder", "(Ljava/lang/String;)V",
        [this](jni::Env& env, const std::vector<jni::Value>& args) {
            const std::string orderId = text(env, args[0]);
            record("storeFinishOrder", orderId);
            std::lock_guard<std::mutex> lock(stateMutex_);
            finishedOrders_.push_back(orderId);
            return jni::Value();
        });
}

void HostServices::onStoreBuy(const std::string& productId) {
    std::string answer;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        storeProducts_.push_back(productId);
        answer = storeAnswer_;
    }
    record("storeBuy", productId + " " + answer);
    const int row = rowOfProduct(productId);
    int status = kPaid;
    std::string orderId;
    std::string receipt;
    if (answer == "cancel") {
        status = kCancelled;
    } else if (answer == "fail" || row < 0) {
        status = kFailed;
    } else {
        orderId = nextOrderId();
        receipt = answer == "refuse" ? "desktop-store|" + orderId + "|forged"
                                     : krvserver::ShopReceipt::make(orderId, row);
    }
    queueEvent([status, orderId, receipt](jni::Env& env) {
        Java_com_jni_JNISend_nativeStoreResult(&env, nullptr, status, env.newString(orderId),
                                               env.newString(receipt));
    });
}

}  // namespace krvhost
