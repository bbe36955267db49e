#pragma once

#include <array>
#include <memory>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

namespace ZR_ENGINE {
class ZR_Frame;
}

namespace KRV {

// The quest map of one world: its lands opened, cleared and current, the name bubble of a land that
// leads into it (through the chapter title when the newest land has just opened), the current-quest
// button and the change-world dialog.
class SceneWorldMap : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneWorldMap";
    static constexpr int kStagesPerLand = 36;
    static constexpr std::array<int, 2> LandNum = {13, 12};
    static constexpr int kMapSheet = 2;
    static constexpr int kBubbleModule = 17;
    static constexpr int kBubblePressedModule = 18;
    static constexpr int kPointerModule = 107;
    static constexpr int kCancelTag = 2;
    static constexpr float kBubbleOpenSeconds = 0.1f;

    static int curWorld;  // 0 or 1
    static int curOpenedLandNum;
    static SceneWorldMap* instance;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneWorldMap* create();

    ~SceneWorldMap() override;
    void onEnter() override;
    void onExit() override;

    void cbOpenLandName(g2d::Ref* sender);
    void cbCloseLandName(g2d::Ref* sender);
    void cbLand(g2d::Ref* sender);
    void cbQuest(g2d::Ref* sender);
    void cbChangeWorldDialog(g2d::Ref* sender);
    void cbChangeWorld(g2d::Ref* sender);
    void cbCanNotOpenWorld(g2d::Ref* sender);

    // --- rules ---------------------------------------------------------------------------------------
    // Lands opened by a list of n stages: (n - 1) / 36 + 1, 1 when empty, at most the world's lands.
    static int openedLands(int world, int stageCount);
    // The chapter title comes first when the newest land has just opened, has not been titled yet
    // and is the land tapped.
    static bool showsChapter(int stageCount, int storedChapter, int selectedLand, int openedLands);

    bool isBubbleOpen() const { return bubble_ != nullptr; }
    int getSelectedLand() const { return selectedLand_; }
    g2d::Node* getBubble() const { return bubble_; }
    g2d::Node* getMapRow() const { return mapRow_; }
    g2d::Node* getChangeWorldLayer() const { return changeWorldLayer_; }

  protected:
    SceneWorldMap() = default;

  private:
    bool showIntroFirst();
    void addTitle();
    void addMap();
    void markLands();
    void addLandButtons(float mapHeight);
    void addCurrentQuestRow();
    void addWorldButton(g2d::Node* layer, int world, float y);
    void addPointer(const g2d::Point& bubble, const g2d::Point& land);

    vu::TableView* list_ = nullptr;
    g2d::Node* mapRow_ = nullptr;
    std::unique_ptr<ZR_ENGINE::ZR_Frame> map_;
    g2d::Node* bubble_ = nullptr;
    g2d::Node* pointer_ = nullptr;
    g2d::Node* hand_ = nullptr;
    g2d::Node* changeWorldLayer_ = nullptr;
    int selectedLand_ = 0;
    bool builtMenu_ = false;
};

}  // namespace KRV
