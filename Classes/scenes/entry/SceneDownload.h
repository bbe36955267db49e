#pragma once

#include <json/json.h>

#include <memory>
#include <string>

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

class GxLabelNumber;

// The download screen follows every log-in: it brings the resource files to the server's version
// with the updater, showing its progress and tips, asks before a download and warns when storage is
// short; then it loads the sheets and the master tables (once per process) and opens the tutorial
// or the home screen.
class SceneDownload : public SceneBase {
  public:
    static constexpr float kPollSeconds = 0.2f;
    static constexpr float kTipSeconds = 5.0f;
    static constexpr int kTipCount = 10;
    static constexpr const char* kTutorialStageKey = "saveIndexTutorial";

    // The sheets and tables have been loaded in this process.
    static bool isLoadedSprite;
    static void resetStatics() { isLoadedSprite = false; }

    static g2d::Scene* scene();
    static SceneDownload* create();
    ~SceneDownload() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;

    void updateProgress(float dt);
    void tickPrincessComment(float dt);
    void cbConfirmCaution(g2d::Ref* sender);
    void cbConfirmDiskSpaceCaution(g2d::Ref* sender);
    void next(float dt);

    // The version request the updater asks for, answered here so that a failure can be retried.
    void requestVersionDocument();
    void ncbGetResourceDocu(const std::string& error, const Json::Value& data);
    void cbRetryVersionRequest(g2d::Ref* sender);
    void cbRetryDownload(g2d::Ref* sender);

    g2d::Sprite* progressFill() const { return fill_; }
    GxLabelNumber* percentNumber() const { return percent_; }
    g2d::LabelTTF* fileCountLabel() const { return fileCount_; }
    g2d::LabelTTF* stateLabel() const { return state_; }
    g2d::LabelTTF* tipLabel() const { return tip_; }

    // The start road after the resources: the tutorial while a stage is stored, else the notices.
    static void leave(int stage);

  protected:
    SceneDownload() = default;

  private:
    static SceneDownload* live_;

    void wireVersionRequest();
    void addBackground();
    void addProgressBar();
    void addTexts();
    void showProgress();
    bool offerDownloadRetry();
    void openDiskSpaceWarning();
    void loadSheetsAndTablesOnce();
    int tutorialStage();

    g2d::Sprite* bar_ = nullptr;
    g2d::Sprite* fill_ = nullptr;
    g2d::LabelTTF* percentSign_ = nullptr;
    GxLabelNumber* percent_ = nullptr;
    g2d::LabelTTF* fileCount_ = nullptr;
    g2d::LabelTTF* state_ = nullptr;
    g2d::LabelTTF* tip_ = nullptr;
    bool failureOffered_ = false;
};

}  // namespace KRV
