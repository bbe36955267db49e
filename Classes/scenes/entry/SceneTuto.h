#pragma once

#include "platform/engine/base/Forward.h"
#include "platform/engine/layer/Layer.h"
#include "ui/Forward.h"

namespace KRV {

// The guided tutorial: a guide character whose text box the player taps. Between its talking parts
// the player is sent to the real screens, whose own tutorial steps hand control back here. The stage
// is kept in the settings store, so an interrupted tutorial resumes at the stage it stood at.
class SceneTuto : public g2d::Layer {
  public:
    static constexpr const char* kName = "SceneTuto";
    static constexpr const char* kStageKey = "saveIndexTutorial";
    static constexpr const char* kGroup = "TUTO";
    static constexpr int kLastStage = 7;
    static constexpr int kRewardCards = 8;
    static constexpr int kRowTag = 100;
    static constexpr int kBoxPriority = -128;

    // The stage: 0 done, 1 to 7 running. Other screens read it to take their tutorial branches.
    static int saveIndexTutorial;
    // The step within the current stage, raised before each step; other screens' tutorials use it too.
    static int cntTutorial;
    static void resetStatics();
    // The stored stage, 0 for anything outside 0 to 7.
    static int storedStage();
    // How many texts a stage shows before it ends (0 for no stage).
    static int textCount(int stage);

    // A new tutorial layer made current; the popup stack holds only this page.
    static g2d::Scene* scene();
    static SceneTuto* create();

    void onEnter() override;
    void initTutorial();
    void cbNextTutorial();
    void nextStep(g2d::Ref* sender);
    void cbGetNewCard();
    void cbGoWorldMap();

    vu::Button* getTextBox() const { return textBox_; }
    g2d::LabelTTF* getTextLabel() const { return textLabel_; }
    g2d::Node* getShownPicture() const { return shown_; }
    g2d::Sprite* getArrow() const { return arrow_; }
    g2d::Sprite* getGuide() const { return guide_; }

  protected:
    SceneTuto() = default;

  private:
    void showText(int n);
    void reportOnce(const char* settingKey, const char* value);
    bool stepIntroduction(int n);
    bool stepCardExplanation(int n);
    bool stepCompletion(int n);
    void endCardExplanation();
    void showFirstCard();
    void addArrow(const g2d::Point& point);
    void moveArrow(const g2d::Point& point);
    void addPictureRow(const char* const (&pictures)[4], float spacing);
    void removePictureRow();
    void showGift(const char* picture, float scale);
    void openGiftPopup();
    void jumpItem(g2d::Node* picture);

    g2d::Sprite* background_ = nullptr;
    g2d::Sprite* guide_ = nullptr;
    vu::Button* textBox_ = nullptr;
    g2d::LabelTTF* textLabel_ = nullptr;
    g2d::Node* shown_ = nullptr;
    g2d::Sprite* arrow_ = nullptr;
};

}  // namespace KRV
