#pragma once

#include <array>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

// The card menu: six buttons to the card list, the party editor, enhancement, evolution, limit
// break and the equipment items, and a row of two to composition and the inventory. The first visit
// steps through an explanation of the six (every button inert until it is tapped through); later
// visits show the guide with a link to the ways to get stronger.
class SceneCardselect : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneCardselect";
    static constexpr const char* kTutorialKey = "tuto_card";
    static constexpr int kMenuButtons = 6;
    static constexpr int kExtraButtons = 2;
    // Texts "TUTO_CARD_1" to "_7"; the arrow from the second on.
    static constexpr int kTutorialSteps = 7;
    static constexpr int kArrowDepth = 1000;

    static g2d::Scene* scene();
    static SceneCardselect* create();

    void onEnter() override;

    void cbBtn1(g2d::Ref* sender);
    void cbBtn2(g2d::Ref* sender);
    void cbBtn3(g2d::Ref* sender);
    void cbBtn4(g2d::Ref* sender);
    void cbBtn5(g2d::Ref* sender);
    void cbBtn6(g2d::Ref* sender);
    void cbFuse(g2d::Ref* sender);
    void cbInven(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);
    void cbNextTutorial(g2d::Ref* sender);
    void cbMoreThenStronger(g2d::Ref* sender);
    void initTutorial();
    void showPrincess();

    bool isTutorialActive() const { return tutorialActive_; }
    const std::array<vu::Button*, kMenuButtons>& getMenuButtons() const { return menuButtons_; }
    const std::array<vu::Button*, kExtraButtons>& getExtraButtons() const { return extraButtons_; }
    g2d::LabelTTF* getGuideText() const { return guideText_; }
    g2d::Sprite* getArrow() const { return arrow_; }
    vu::Button* getGuideBox() const { return guideBox_; }
    vu::Button* getStrongerButton() const { return strongerButton_; }

  protected:
    SceneCardselect() = default;

  private:
    void keepTextLeftOf(const vu::Button* link);
    void addTitle();
    void addMenuButtons();
    void addExtraRow();
    void addGuideBox();
    void pointArrowAt(int buttonIndex);
    void endTutorial();
    // Inert during the explanation; otherwise reports the button and switches to the page.
    void open(const char* eventValue, const char* page);

    bool tutorialActive_ = false;
    std::array<vu::Button*, kMenuButtons> menuButtons_{};
    std::array<vu::Button*, kExtraButtons> extraButtons_{};
    vu::Button* guideBox_ = nullptr;
    g2d::LabelTTF* guideText_ = nullptr;
    g2d::Sprite* arrow_ = nullptr;
    g2d::Node* hand_ = nullptr;
    g2d::Node* character_ = nullptr;
    vu::Button* strongerButton_ = nullptr;
};

}  // namespace KRV
