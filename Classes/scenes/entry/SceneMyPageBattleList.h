#pragma once

#include <vector>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// A battle-list page of the menu: the quest / battle tabs, a page-top row,
// three opponent rows on the player's own record and the page selector (page 1
// of 1).
class SceneMyPageBattleList : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneMyPageBattleList";
    static constexpr float kRowGap = 5;
    static constexpr int kOpponentRows = 3;

    static g2d::Scene* scene();
    static SceneMyPageBattleList* create();

    void onEnter() override;
    void onExit() override;
    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;
    // No fusion is reached from this page.
    void cbGoFusion(g2d::Ref* sender) { (void)sender; }

    vu::TableView* getList() const { return list_; }

  protected:
    SceneMyPageBattleList() = default;

  private:
    void fillList();

    vu::TableView* list_ = nullptr;
};

}  // namespace KRV
