#pragma once

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

// The four-page story told once, the first time the second world's map would be shown: a tap on a
// page goes to the next; the last stores "WorldIntro_1" and opens the world map.
class SceneIntroWorld : public SceneBase {
  public:
    static constexpr const char* kName = "SceneIntroWorld";
    static constexpr const char* kSeenKey = "WorldIntro_1";
    static constexpr int kPageCount = 4;
    static constexpr int kBackgroundPriority = -128;

    static g2d::Scene* scene();
    static SceneIntroWorld* create();

    void onEnter() override;

    void phase1(g2d::Ref* sender);
    void phase2(g2d::Ref* sender);
    void phase3(g2d::Ref* sender);
    void phase4(g2d::Ref* sender);
    void ChangeSceneWorldMap(g2d::Ref* sender);
    void addCursor();

    int getPage() const { return page_; }

  protected:
    SceneIntroWorld() = default;

  private:
    void showPage(int page);

    int page_ = 0;
};

}  // namespace KRV
