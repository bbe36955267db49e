#pragma once

#include <json/json.h>

#include <string>

#include "net/HttpCallbackDelegate.h"
#include "platform/engine/scene/Node.h"

namespace KRV {

// What a screen offers when the server refuses an attack for want of stamina ("51"): a wine to
// drink, or without wine the shop's wine page; a declined wine offers the lobby, a declined shop the
// wine event. One object rides on the screen that attacked (the stage list, the boss stage, the
// dungeons), so its dialogs' buttons act on that screen, whichever class it is.
class StaminaOffer : public g2d::Node, public HttpCallbackDelegate {
  public:
    static constexpr const char* kName = "StaminaOffer";

    // The screen's offer, added to it on first use.
    static StaminaOffer* on(g2d::Node* screen);

    // Two choices: OK drinks a wine (CANCEL: the lobby), or without wine opens the shop (CANCEL: the
    // wine event).
    void offerWithChoices();
    // One confirm: OK drinks a wine, or without wine opens the shop's wine page.
    void offerConfirm();

    // Drinks one wine unless every pool is full; without wine offers the shop.
    void cbUseWine(g2d::Ref* sender);
    void cbCancelWine(g2d::Ref* sender);
    void cbGoBattle(g2d::Ref* sender);
    void cbGoWine(g2d::Ref* sender);
    void cbRequestWineEvent(g2d::Ref* sender);
    void cbGoWineEvent(g2d::Ref* sender);
    void ncbWineUse(const std::string& error, const Json::Value& data);
    void ncbIsFacebookEventPopup(const std::string& error, const Json::Value& data);

  private:
    StaminaOffer() = default;
    std::string staminaText() const;
};

}  // namespace KRV
