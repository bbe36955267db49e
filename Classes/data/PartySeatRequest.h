#pragma once

#include <functional>
#include <string>

namespace KRV {

// One seat change as the server hears it. Positions count from 1.
struct PartySeatRequest {
    enum class Party { Quest, Hellgate, Battle };
    enum class Action { Set, Swap, Remove };

    Party party = Party::Quest;
    Action action = Action::Set;
    int position = 0;
    int otherPosition = 0;  // the swap's second seat
    std::string cardKey;    // the card a set seats
    std::string loginKey;
};

// Called with the reply's error text; empty is success.
using PartySeatReply = std::function<void(const std::string& error)>;
// Sends one seat change and calls the reply handler when the server has answered.
using PartySeatSender = std::function<void(const PartySeatRequest& request, PartySeatReply onReply)>;

}  // namespace KRV
