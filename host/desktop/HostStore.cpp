// The desktop host's store: it answers every purchase as the script or the command line chose (paid,
// cancelled, failed, paid with a receipt the server refuses, paid and answered late, twice or only in
// the next process) and books each charge in its ledger, kept in the settings store so it survives a
// restart. Order ids count on there too, so a restarted demo never repeats one.
#include "host/desktop/HostServices.h"
#include "host/desktop/NativeEntries.h"
#include "host/server/world/ShopReceipt.h"
#include "net/ShopStore.h"
#include "platform/engine/system/UserDefault.h"

namespace krvhost {

namespace {

constexpr const char* kOrderCounterKey = "desktop_store_next_order";
constexpr const char* kLedgerKey = "desktop_store_ledger";
constexpr const char* kDeliver = "deliver";
constexpr int kPaid = 0;
constexpr int kCancelled = 1;
constexpr int kFailed = 2;

std::string nextOrderId() {
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    const int next = settings->getIntegerForKey(kOrderCounterKey, 1);
    settings->setIntegerForKey(kOrderCounterKey, next + 1);
    settings->flush();
    return "desktop-order-" + std::to_string(next);
}

void answer(jni::Env& env, int status, const std::string& productId, const std::string& orderId,
            const std::string& receipt) {
    Java_com_jni_JNISend_nativeStoreResult(&env, nullptr, status, env.newString(productId),
                                           env.newString(orderId), env.newString(receipt));
}

}  // namespace

bool HostServices::isStoreAnswer(const std::string& answer) {
    for (const char* word : {"success", "cancel", "fail", "refuse", "late", "twice", "restart"})
        if (answer == word) return true;
    return false;
}

bool HostServices::setStoreAnswer(const std::string& word) {
    if (word == kDeliver) {
        std::vector<std::string> held;
        {
            std::lock_guard<std::mutex> lock(stateMutex_);
            held.swap(heldOrders_);
        }
        for (const std::string& orderId : held) deliverCharge(orderId);
        return true;
    }
    if (!isStoreAnswer(word)) return false;
    std::lock_guard<std::mutex> lock(stateMutex_);
    storeAnswer_ = word;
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

StoreLedger HostServices::storeLedger() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return ledger_;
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
            if (ledger_.markFinished(orderId)) saveLedger();
            return jni::Value();
        });
    // A phone store hands the orders it charged but never got to answer to the next process.
    std::vector<StoreLedger::Charge> waiting;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        ledger_ = StoreLedger::fromText(g2d::UserDefault::getInstance()->getStringForKey(kLedgerKey, ""));
        waiting = ledger_.undelivered();
    }
    for (const StoreLedger::Charge& charge : waiting) deliverCharge(charge.orderId);
}

void HostServices::saveLedger() {
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    settings->setStringForKey(kLedgerKey, ledger_.toText());
    settings->flush();
}

void HostServices::onStoreBuy(const std::string& productId) {
    std::string mode;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        storeProducts_.push_back(productId);
        mode = storeAnswer_;
    }
    record("storeBuy", productId + " " + mode);
    const int row = ShopStore::rowOfProduct(productId);
    if (mode == "cancel" || mode == "fail" || row < 0) {
        const int status = mode == "cancel" ? kCancelled : kFailed;
        queueEvent([status, productId](jni::Env& env) { answer(env, status, productId, "", ""); });
        return;
    }
    const std::string orderId = nextOrderId();
    const bool forged = mode == "refuse";
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        ledger_.charge(
            orderId, productId,
            forged ? "desktop-store|" + orderId + "|forged" : krvserver::ShopReceipt::make(orderId, row),
            forged);
        saveLedger();
        if (mode == "late") heldOrders_.push_back(orderId);
    }
    record("storeCharge", orderId);
    // Late answers wait for "deliver"; a restart's answer goes only to the next process.
    if (mode == "late" || mode == "restart") return;
    deliverCharge(orderId);
    if (mode == "twice") deliverCharge(orderId);
}

void HostServices::deliverCharge(const std::string& orderId) {
    queueEvent([this, orderId](jni::Env& env) {
        StoreLedger::Charge charge;
        {
            std::lock_guard<std::mutex> lock(stateMutex_);
            if (!ledger_.markDelivered(orderId)) return;
            saveLedger();
            for (const StoreLedger::Charge& booked : ledger_.charges())
                if (booked.orderId == orderId) charge = booked;
        }
        answer(env, kPaid, charge.productId, charge.orderId, charge.receipt);
    });
}

}  // namespace krvhost
