#pragma once

#include <json/json.h>

#include <string>

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// The key-search event: seven screens each hide a key, found on the first visit; with all seven the
// player may claim the event's reward once. The page shows which keys are found and the reward; the
// static hook is what the seven screens call at the end of their entry.
class SceneMissionEvent : public SceneBase {
  public:
    static constexpr const char* kName = "SceneMissionEvent";
    static constexpr int kKeyCount = 7;
    static constexpr const char* kAllFoundKey = "KEYSEARCHEVENT";
    static constexpr const char* kKeyFormat = "KEYSEARCHEVENT%d";
    static constexpr int kBannerPage = 1;

    // 0 draws the list; any other value leaves the background alone.
    static int mode;
    static int totalPage;
    static int currentPage;

    static g2d::Scene* scene();
    static SceneMissionEvent* create();
    static void resetStatics();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    // The rows on the current layer.
    static void drawAll();
    vu::TableView* getList() const { return list_; }
    void cbBack(g2d::Ref* sender);
    void cbOK(g2d::Ref* sender);

    // The event's reward as the page words it: kinds 1, 3, 2, 4 to 8 with an amount, joined by ", ".
    static std::string rewardText();

    // Called by a screen (node: its layer) with its key 1..7 at the end of building it.
    static void achieveSearchKey(g2d::Node* node, int key);
    // Every key and the claim as done: the account has claimed the reward already.
    static void eventAlreadyClear(bool cleared = true);
    // How many of the seven keys are found.
    static int foundKeys();

    // The all-found dialog's OK: claims the reward (receiver: the dialog's reply receiver).
    static void cbAchievePopupOk(g2d::Ref* receiver);
    // The claim's reply.
    static void achieveSeuccess(const std::string& error, const Json::Value& data);

  protected:
    SceneMissionEvent() = default;

  private:
    static void offerClaim();
    static void showFoundKey(g2d::Node* node, int found);
    void drawRows();
    void addKeyBoard();
    void addEventText();
    void addInfoRow();

    vu::TableView* list_ = nullptr;
};

}  // namespace KRV
