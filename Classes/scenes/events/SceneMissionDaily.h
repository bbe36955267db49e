#pragma once

#include <json/json.h>

#include <string>

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// The daily missions' banner page: asks for the daily missions and shows its frame, so that it can
// always be left.
class SceneMissionDaily : public SceneBase {
  public:
    static constexpr const char* kName = "SceneMissionDaily";

    // 0 draws the list; any other value leaves the background alone.
    static int mode;
    static int totalPage;
    static int currentPage;

    static g2d::Scene* scene();
    static SceneMissionDaily* create();
    static void resetStatics();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    // The daily missions' reply: the frame, whatever the error.
    void drawAll(const std::string& error, const Json::Value& data);
    vu::TableView* getList() const { return list_; }
    void cbBack(g2d::Ref* sender);
    void cbOK(g2d::Ref* sender);

  protected:
    SceneMissionDaily() = default;

  private:
    vu::TableView* list_ = nullptr;
};

}  // namespace KRV
