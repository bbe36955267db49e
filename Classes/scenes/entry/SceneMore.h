#pragma once

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// The more-menu's own page: the menu frame with the more tab lit over an empty
// list.
class SceneMore : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneMore";
    static constexpr float kRowGap = 5;

    static g2d::Scene* scene();
    static SceneMore* create();

    void onEnter() override;
    void onExit() override;

    vu::TableView* getList() const { return list_; }

  protected:
    SceneMore() = default;

  private:
    vu::TableView* list_ = nullptr;
};

}  // namespace KRV
