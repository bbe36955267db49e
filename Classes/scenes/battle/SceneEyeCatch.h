#pragma once

#include <vector>

#include "platform/engine/base/Forward.h"
#include "platform/engine/layer/Layer.h"

namespace KRV {

// The page between a screen that starts a battle and the battle (mode 0: heading, a random tip, the
// devil floor, the battle after 1.0 s, touches ignored), and the chapter title of a newly opened land
// (mode 1: waits for a tap, then the land map). A plain layer: no bars, no page history, no back key.
class SceneEyeCatch : public g2d::Layer {
  public:
    static constexpr const char* kName = "SceneEyeCatch";
    static constexpr int kModeLoading = 0;
    static constexpr int kModeChapter = 1;
    static constexpr float kBattleDelay = 1.0f;
    // Tips "LOADING_TIP_1" to "LOADING_TIP_16".
    static constexpr int kFirstTip = 1;
    static constexpr int kTipCount = 16;
    static constexpr int kQuestsPerLand = 36;
    static constexpr const char* kChapterKeyFormat = "World_%d_CHAPTER";

    static int mode;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneEyeCatch* create();

    void onEnter() override;
    void onExit() override;
    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;

    void showLoding();
    void showChapter(int land);
    void tick(float dt);

    // The chapter key of a world, and the value a chapter tap stores: the complete lands opened.
    static std::string chapterKey(int world);
    static int chapterReached(int questCount) { return questCount / kQuestsPerLand; }

    g2d::Layer* getContent() const { return content_; }
    int getTip() const { return tip_; }

  protected:
    SceneEyeCatch() = default;

  private:
    void newContent();
    void addCorners();
    void addHand();
    static void storeChapterSeen();

    g2d::Layer* content_ = nullptr;
    int tip_ = 0;
};

}  // namespace KRV
