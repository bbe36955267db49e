#pragma once

#include <array>

#include "platform/engine/base/Forward.h"
#include "platform/engine/layer/Layer.h"

namespace KRV {

// The three-reel bonus roulette after a quest clear that won a spin. The outcome is the server's
// ("number" of the spin model): the player pulls the lever, the reels stop on that outcome one a
// second, the prize shows, and closing it leads on to the celebration, the land map, the land-cleared
// result or the world map.
class SceneRoulette : public g2d::Layer {
  public:
    static constexpr const char* kName = "SceneRoulette";
    static constexpr int kOutcomes = 14;
    static constexpr int kPrizes = 7;
    static constexpr int kReels = 3;
    static constexpr int kRandomReel = 9;
    static constexpr int kLeverTravel = 55;
    static constexpr int kLeverRise = 10;
    static constexpr int kLastTick = 6;

    static g2d::Scene* scene();
    static SceneRoulette* create();

    // The reel symbols of an outcome row (9: the third reel is drawn); a number outside 1 to 14 shows
    // three different symbols.
    static std::array<int, kReels> reelsOf(int number);
    // The prize picture of an outcome: 1 shows 2, 6 and every near miss show 7.
    static int prizePicture(int number);

    void onEnter() override;
    void onExit() override;
    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;
    void ccTouchesMoved(const std::vector<g2d::Touch*>& touches) override;
    void ccTouchesEnded(const std::vector<g2d::Touch*>& touches) override;

    void chechbtn(float dt);
    void cbBosang();
    void makebosang(float dt);
    void make_result();
    void cbViewbosang(g2d::Ref* sender);
    void cbClosebosang(g2d::Ref* sender);
    void close_result();
    void cbGoLandMap(g2d::Ref* sender);
    void machine_action(int speed);
    void reset_machine();

    bool isSpinning() const { return spinning_; }
    bool isTableOpen() const { return tableOpen_; }
    int tickCount() const { return ticks_; }
    int leverOffset() const { return leverOffset_; }
    int leverState() const { return leverState_; }
    const std::array<int, kReels>& stoppedSymbols() const { return stopped_; }

  protected:
    SceneRoulette() = default;

  private:
    void addPrincess();
    void addMachine();
    void addReels();
    void moveLever(const g2d::Point& touch);
    void placeLever();
    int reelValue(int reel);
    void stopReel(int reel, int value);
    void fireworks();
    void openPopup();
    void closePopup();
    void addPopupButton();
    void addTableRows();
    void toLandClearedResult();
    void toWorldMapOrNotice();

    bool tableOpen_ = false;
    int ticks_ = 0;
    std::array<int, kReels> stopped_{};
    bool spinning_ = false;
    bool resultShown_ = false;
    g2d::Sprite* lever_ = nullptr;
    g2d::Point leverRest_;
    int leverState_ = 0;  // 0 at rest, 1 dragged, 2 released
    int dragStart_ = 0;
    int leverOffset_ = 0;
    std::array<g2d::Sprite*, kReels> reelAnimations_{};
    std::array<g2d::Sprite*, kReels> reelSymbols_{};
    std::array<float, kReels> reelX_{};
    float reelY_ = 0;
    g2d::Sprite* body_ = nullptr;
    g2d::Sprite* lightA_ = nullptr;
    g2d::Sprite* lightB_ = nullptr;
    g2d::Sprite* arrow_ = nullptr;
    g2d::Sprite* dimmer_ = nullptr;
    g2d::Sprite* popup_ = nullptr;
};

}  // namespace KRV
