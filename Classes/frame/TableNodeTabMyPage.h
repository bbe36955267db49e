#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"
#include "ui/TableNode.h"

namespace KRV {

// A row of two tabs at the top of a menu page: the selected tab is shown pressed, the other
// switches to its own screen.
class TableNodeTabMyPage : public vu::TableNode {
  public:
    using SceneFactory = std::function<g2d::Scene*()>;
    static constexpr int kTabCount = 2;
    static constexpr float kRowWidth = 300;
    static constexpr float kRowHeight = 50;
    static constexpr int kTouchPriority = -128;

    // selected is the index (0 or 1) of the tab that shows this page.
    static TableNodeTabMyPage* create(const std::string& first, const std::string& second, int selected,
                                      SceneFactory firstScene, SceneFactory secondScene);

    void onEnter() override;
    void cbTab(g2d::Ref* sender);

    int getSelected() const { return selected_; }
    vu::Button* getTab(int index) const;

  protected:
    TableNodeTabMyPage() = default;

  private:
    std::array<std::string, kTabCount> texts_;
    std::array<SceneFactory, kTabCount> factories_;
    std::array<vu::Button*, kTabCount> tabs_{};
    int selected_ = 0;
};

}  // namespace KRV
