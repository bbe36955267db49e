/*
 * Keeps a list of charges in memory, turns it into JSON and back, and checks it against what was
 * granted or kept elsewhere. An order enters through charge, and markDelivered and markFinished
 * then update it by its id. unsettled reads those marks at the end to report orders whose history
 * does not add up. Nothing here touches a file or takes a lock.
 */
#include "host/desktop/StoreLedger.h"

#include <json/json.h>

#include <memory>

namespace krvhost {

StoreLedger StoreLedger::fromText(const std::string& text) {
    StoreLedger ledger;
    Json::Value book;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string problem;
    if (text.empty() || !reader->parse(text.data(), text.data() + text.size(), &book, &problem) ||
        !book.isArray())
        return ledger;
    // An entry without a usable order id is skipped and the rest of the book still loads.
    for (const Json::Value& entry : book) {
        if (!entry.isObject() || !entry["orderId"].isString() || entry["orderId"].asString().empty())
            continue;
        Charge charge;
        charge.orderId = entry["orderId"].asString();
        charge.productId = entry.get("productId", "").asString();
        charge.receipt = entry.get("receipt", "").asString();
        charge.forged = entry.get("forged", false).asBool();
        charge.delivered = entry.get("delivered", false).asBool();
        charge.finishes = entry.get("finishes", 0).isInt() ? entry.get("finishes", 0).asInt() : 0;
        // When an id occurs twice in the text, the first entry wins.
        if (ledger.find(charge.orderId) == nullptr) ledger.charges_.push_back(charge);
    }
    return ledger;
}

std::string StoreLedger::toText() const {
    Json::Value book(Json::arrayValue);
    for (const Charge& charge : charges_) {
        Json::Value entry;
        entry["orderId"] = charge.orderId;
        entry["productId"] = charge.productId;
        entry["receipt"] = charge.receipt;
        entry["forged"] = charge.forged;
        entry["delivered"] = charge.delivered;
        entry["finishes"] = charge.finishes;
        book.append(entry);
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, book);
}

const StoreLedger::Charge& StoreLedger::charge(const std::string& orderId, const std::string& productId,
                                               const std::string& receipt, bool forged) {
    // The returned reference points into the vector, so a later charge can invalidate it; copy
    // what must last longer.
    charges_.push_back({orderId, productId, receipt, forged, false, 0});
    return charges_.back();
}

StoreLedger::Charge* StoreLedger::find(const std::string& orderId) {
    for (Charge& charge : charges_)
        if (charge.orderId == orderId) return &charge;
    return nullptr;
}

bool StoreLedger::markDelivered(const std::string& orderId) {
    Charge* charge = find(orderId);
    if (charge != nullptr) charge->delivered = true;
    return charge != nullptr;
}

bool StoreLedger::markFinished(const std::string& orderId) {
    Charge* charge = find(orderId);
    // This is a count and not a flag, so that unsettled can tell a second finish from the first.
    if (charge != nullptr) ++charge->finishes;
    return charge != nullptr;
}

std::vector<StoreLedger::Charge> StoreLedger::undelivered() const {
    std::vector<Charge> waiting;
    for (const Charge& charge : charges_)
        if (!charge.delivered) waiting.push_back(charge);
    return waiting;
}

std::vector<std::string> StoreLedger::unsettled(const std::set<std::string>& granted,
                                                const std::set<std::string>& kept) const {
    std::vector<std::string> broken;
    for (const Charge& charge : charges_) {
        const std::string order = "store order " + charge.orderId;
        const bool isGranted = granted.count(charge.orderId) > 0;
        // An order not yet delivered counts as kept, because undelivered can still hand it out.
        const bool isKept = kept.count(charge.orderId) > 0 || !charge.delivered;
        if (charge.finishes > 1)
            broken.push_back(order + " was finished " + std::to_string(charge.finishes) + " times");
        // A refused receipt may be finished once without a grant, so it skips the checks for paid
        // orders below. Delivered, with no finish and not kept, it is reported as dropped.
        if (charge.forged) {
            if (isGranted)
                broken.push_back(order + " was granted on a refused receipt");
            else if (charge.finishes == 0 && !isKept)
                broken.push_back(order + " (refused) was dropped unfinished");
            continue;
        }
        // One order can break both rules: delivered and finished once, but neither granted nor
        // kept, it adds two lines.
        if (charge.finishes > 0 && !isGranted) broken.push_back(order + " was finished without a grant");
        if (!isGranted && !isKept) broken.push_back(order + " was charged, and neither granted nor kept");
    }
    return broken;
}

}  // namespace krvhost
