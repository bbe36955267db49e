#pragma once

#include <json/json.h>

#include <string>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

class PopupDialog;

// The random boxes: normal boxes the player owns as tickets, super boxes owned or opened at once for
// gems, and the six super-box keys collected. Every opening is a purchase whose rewards the reward
// screen reveals.
class SceneRandomBox : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneRandomBox";
    static constexpr int kTouchPriority = -128;
    // The gem price of an immediate super box: shown only, the server charges it.
    static constexpr int kGemPrice = 30;
    static constexpr int kKeyCount = 6;
    // The super-box buttons' tags: open an owned box, or one at once for gems.
    static constexpr int kOwnedSuperBox = 0;
    static constexpr int kSuperBoxForGems = 1;

    static g2d::Scene* scene();
    static SceneRandomBox* create();

    void onEnter() override;
    void onExit() override;
    void drawPanel();

    void cbBuyRandomBoxDialog(g2d::Ref* sender);
    void cbBuySuperRandomBoxDialog(g2d::Ref* sender);
    void cbBuyRandomBox(g2d::Ref* sender);
    void cbBuySuperRandomBox(g2d::Ref* sender);
    void ncbBuyRandomBox(const std::string& error, const Json::Value& data);
    void ncbBuySuperRandomBox(const std::string& error, const Json::Value& data);
    void cbMoveToSceneReward(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);

    vu::TableView* getList() const { return list_; }
    PopupDialog* getDialog() const { return dialog_; }
    int getSuperBoxChoice() const { return superBoxChoice_; }

  protected:
    SceneRandomBox() = default;

  private:
    void addNormalBoxRow();
    void addSuperBoxRow();
    void addKeyRow();
    void addDescriptionRow();

    vu::TableView* list_ = nullptr;
    PopupDialog* dialog_ = nullptr;
    int superBoxChoice_ = kOwnedSuperBox;
};

}  // namespace KRV
