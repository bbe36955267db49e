#pragma once

#include <json/json.h>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Engine/ZR_Animation.h"
#include "Engine/ZR_Frame.h"
#include "frame/Popup.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

class Card;

// The fusion board: a main card and up to four materials, FUSION, and the result: a flash over the
// slots, the experience bar running once per level gained, and a panel of the stats before and
// after. Slots hold card keys and look the cards up at each use, so a card sold or fused away since
// leaves its slot empty.
//
// Sections: board and slots (PopupCardFusion.cpp), the result (PopupCardFusionResult.cpp).
class PopupCardFusion : public Popup {
  public:
    static constexpr int kSlotCount = 5;  // 0 the main card, 1 to 4 the materials
    static constexpr int kMaterialCount = 4;
    static constexpr int kButtonTouchPriority = -128;
    // A reply can claim any level; the bar runs at most this many times.
    static constexpr int kMaxBarRuns = 100;

    // The card that receives the fusion (its key; empty when none).
    static std::string m_mainCard;
    // The materials of slots 1 to 4 (keys; empty when none).
    static std::array<std::string, kMaterialCount> m_subCard;
    // The slot being filled: 0 main, 1 to 4 materials.
    static int m_selectedIndex;

    static void clear();
    static void resetStatics();
    // Puts the card in slot 0 (main) or 1 to 4 (materials); any other slot stores nothing.
    static void setSlot(int slot, const Card* card);
    // The card of a slot as the holdings have it now; null for an empty slot or a card gone since.
    static Card* cardInSlot(int slot);
    // The card is the main card or one of the materials.
    static bool holdsKey(const std::string& key);
    // Experience as a share of the next level's need, 0 to 1.
    static float expFraction(int exp, int neededExp);

    // One stretch of the result's experience bar.
    struct BarRun {
        float from;
        float to;
        bool settles;  // the last run, eased to the new share
    };
    // A full run per level gained (from the old share, then from zero), then the run to the new share.
    static std::vector<BarRun> barScript(int levelBefore, float fractionBefore, int levelAfter,
                                         float fractionAfter);

    static g2d::Scene* scene();
    static PopupCardFusion* create();

    ~PopupCardFusion() override;
    void onEnter() override;
    void onExit() override;

    void cbSelectCard(g2d::Ref* sender);
    void cbFusion(g2d::Ref* sender);
    void ncbFusion(const std::string& error, const Json::Value& data);
    void cbComplete(g2d::Ref* sender);

    vu::Button* getSlotButton(int slot) const;
    g2d::Node* getSlotPicture(int slot) const;
    g2d::Layer* getFusionButton() const { return fusionButton_; }
    g2d::Layer* getResultPanel() const { return resultPanel_; }
    g2d::Layer* getOkButton() const { return okButton_; }
    // The bar runs the result played, as the script gave them.
    const std::vector<BarRun>& getPlayedBarRuns() const { return playedRuns_; }
    bool isFusing() const { return fusing_; }

  protected:
    PopupCardFusion() = default;

  private:
    // The slots' top-left corners on the board, and the material slots' picture, which the result's
    // flashes cover.
    static const std::array<g2d::Point, kSlotCount> kSlotCorners;
    static constexpr int kMaterialSlotModule = 77;

    // Experience, the next level's need and the level of the main card.
    struct Progress {
        int exp = 0;
        int neededExp = 0;
        int level = 0;
    };
    struct Stats {
        int atk = 0;
        int def = 0;
        int hp = 0;
    };

    // --- board and slots (PopupCardFusion.cpp) ---
    void buildBoard();
    void addSlots();
    void addSlotPicture(int slot);
    void removeSlotPicture(int slot);
    void addTexts();
    static Progress progressOf(const std::string& key);
    static void dropVanishedCards();

    // --- the result (PopupCardFusionResult.cpp) ---
    void tickAnimation(float dt);
    void playFlash();
    void flashSlot(const g2d::Point& topLeft, const g2d::Size& size);
    void startBarPhase();
    void playBar(std::size_t run);
    void showResultPanel();
    void addResultStats(g2d::Node* panel, const Card* card);

    std::array<vu::Button*, kSlotCount> slotButtons_{};
    std::array<g2d::Node*, kSlotCount> slotPictures_{};
    std::unique_ptr<ZR_ENGINE::ZR_Frame> board_;
    std::unique_ptr<ZR_ENGINE::ZR_Animation> flashAnimation_;
    g2d::Layer* fusionButton_ = nullptr;
    g2d::Layer* animationLayer_ = nullptr;
    g2d::Sprite* barFill_ = nullptr;
    g2d::Sprite* barTip_ = nullptr;
    g2d::Layer* resultPanel_ = nullptr;
    g2d::Layer* okButton_ = nullptr;
    std::string fusedKey_;
    Progress before_;
    Progress after_;
    Stats statsBefore_;
    std::vector<BarRun> script_;
    std::vector<BarRun> playedRuns_;
    bool built_ = false;
    bool fusing_ = false;
};

}  // namespace KRV
