#pragma once

#include <json/json.h>

#include <string>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

// The inventory page: the stamina wine with a button that drinks one, and the medal boxes with a
// button to the shop. It reopens itself after a drink; the page history cannot rebuild it.
class SceneInven : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneInven";
    static constexpr int kMainSheet = 8;
    static constexpr float kTitleSlideSeconds = 0.2f;

    static g2d::Scene* scene();
    static SceneInven* create();

    void onEnter() override;
    void keyBackClicked() override;

    void showInven();
    void cbWineUse(g2d::Ref* sender);
    void cdGoShop(g2d::Ref* sender);
    void ncbWineUse(const std::string& error, const Json::Value& data);
    void cbBack(g2d::Ref* sender);

    // What the page shows, for its tests and the host's scripts.
    g2d::LabelTTF* getWineCount() const { return wineCount_; }
    g2d::LabelTTF* getBoxCount() const { return boxCount_; }
    g2d::Node* getTitleBar() const { return titleBar_; }

  protected:
    SceneInven() = default;

  private:
    void addTitleBar();
    g2d::LabelTTF* addRow(vu::TableView* list, int pictureIndex, const char* title, const char* description,
                          int countIcon, int count, int normal, int pressed, int tag,
                          g2d::SEL_MenuHandler handler);

    vu::TableView* list_ = nullptr;
    g2d::Node* titleBar_ = nullptr;
    g2d::LabelTTF* wineCount_ = nullptr;
    g2d::LabelTTF* boxCount_ = nullptr;
};

}  // namespace KRV
