#pragma once

#include <set>
#include <string>
#include <vector>

namespace krvhost {

// The desktop store's own book of the orders it charged, written out after every change so it
// outlives the game's process as a phone store's does: an order whose answer one process never got is
// handed to the next, and a run can be checked for paid orders that went missing. Not thread-safe; the
// store's owner locks.
class StoreLedger {
  public:
    struct Charge {
        std::string orderId;
        std::string productId;
        std::string receipt;
        bool forged = false;     // a receipt the server must refuse
        bool delivered = false;  // the answer reached a game process
        int finishes = 0;        // storeFinishOrder calls for it
    };

    // The book as text (JSON); an unreadable text gives an empty book.
    static StoreLedger fromText(const std::string& text);
    std::string toText() const;

    // Books a charge under the order id given.
    const Charge& charge(const std::string& orderId, const std::string& productId, const std::string& receipt,
                         bool forged);
    // False for an order id the book lacks.
    bool markDelivered(const std::string& orderId);
    bool markFinished(const std::string& orderId);
    std::vector<Charge> undelivered() const;
    const std::vector<Charge>& charges() const { return charges_; }

    // What breaks "every charge is granted once or kept": a charge neither granted by the world, kept on
    // the device nor still with the store; a grant or a finish for a refused receipt beyond the one
    // finish it gets; a finish without a grant; an order finished twice.
    std::vector<std::string> unsettled(const std::set<std::string>& granted,
                                       const std::set<std::string>& kept) const;

  private:
    Charge* find(const std::string& orderId);
    std::vector<Charge> charges_;
};

}  // namespace krvhost
