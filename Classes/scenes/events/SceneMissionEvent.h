#pragma once

#include <json/json.h>

#include <string>

#include "net/HttpCallbackDelegate.h"
#include "platform/engine/scene/Node.h"

namespace KRV {

// The key-search event: seven screens each hide a key, found on the first visit; with all seven the
// player may claim the event's reward once. The event's own page is still the page stand-in; this is
// the hook the seven screens call at the end of their entry. An instance is only the claim dialog's
// receiver, attached to the screen that shows the dialog so a late reply never reaches a gone screen.
class SceneMissionEvent : public g2d::Node, public HttpCallbackDelegate {
  public:
    static constexpr int kKeyCount = 7;
    static constexpr const char* kAllFoundKey = "KEYSEARCHEVENT";
    static constexpr const char* kKeyFormat = "KEYSEARCHEVENT%d";

    static SceneMissionEvent* create();

    // Called by a screen (node: its layer) with its key 1..7 at the end of building it.
    static void achieveSearchKey(g2d::Node* node, int key);
    // Every key and the claim as done: the account has claimed the reward already.
    static void eventAlreadyClear(bool cleared = true);
    // How many of the seven keys are found.
    static int foundKeys();

    // The all-found dialog's OK: claims the reward.
    void cbAchievePopupOk(g2d::Ref* sender);
    // The claim's reply.
    void achieveSeuccess(const std::string& error, const Json::Value& data);

  protected:
    SceneMissionEvent() = default;

  private:
    static void offerClaim();
    static void showFoundKey(g2d::Node* node, int found);
};

}  // namespace KRV
