#pragma once

#include <string>

#include "platform/engine/base/Forward.h"

namespace KRV {

// What the daily dungeon and the devil's castle share around a start: the refusals they show and
// the way into the battle through the loading page once the battle's inputs are filled.
class DungeonStart {
  public:
    static constexpr const char* kNoStamina = "51";
    static constexpr const char* kNoSpace = "not enough space";
    static constexpr const char* kNoMoney = "not enough money";

    // A refused start: the stamina offer for "51", an alert for a full card box or too little gold,
    // nothing for the codes the shared error policy has reported.
    static void showRefusal(g2d::Node* screen, const std::string& error);
    // A stage reply without an area: no battle can start, the player is told and stays.
    static void showNoStage(g2d::Node* screen);
    // Records the page to come back to and opens the loading page that starts the battle.
    static void goToBattle(const std::string& page, int parameter);

    // A start's reply: the loading bar goes; an error is logged and shown as its refusal (true).
    static bool refused(g2d::Node* screen, const std::string& error);
    // Into the battle when its inputs were filled from the reply, else the no-stage notice.
    static void start(g2d::Node* screen, bool filled, const std::string& page, int parameter);
};

}  // namespace KRV
