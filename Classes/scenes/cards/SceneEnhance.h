#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

class Card;

// Enhancement: a main card eats up to eight owned materials. The player picks the cards through the
// card picker (which writes the statics below and comes back by the page history), the screen shows
// the cost, checks the start, chooses which materials are worth sending and plays the server's answer
// in the temple: the flipping card, the materials flying in, then the rebuilt card with its level
// counted up and its attack and HP before and after.
//
// Sections, each in its own file:
//   entering, rows, buttons, start, reply          scenes/cards/SceneEnhance.cpp
//   the rules (kept choice, checks, surplus)       scenes/cards/SceneEnhanceRules.cpp
//   the temple animation and the result           scenes/cards/SceneEnhanceResult.cpp
class SceneEnhance : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneEnhance";
    static constexpr int kMaterialSlots = 8;
    static constexpr const char* kFirstEnhanceKey = "FIRST_ENHANCE";
    static constexpr int kTutorialStage = 4;
    static constexpr int kMainSlotTag = 1;
    // Face switches of the turning card until the result is built.
    static constexpr int kRebuildFlip = 6;

    // The slot the picker fills: -1 the main card, 0 to 7 a material.
    static int curCardIndex;
    static std::string mainCardKey;
    static std::array<std::string, kMaterialSlots> subCardKey;
    // One-shot: the next entry keeps the keys.
    static bool saveSelectedCards;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneEnhance* create();
    static void clearAllCardKey();
    static bool getIsEnableEnhance();

    // --- the rules --------------------------------------------------------------------------------------
    // Why a start is refused, in the order the checks run.
    enum class Refusal { kNone, kNothingChosen, kMaxLevel, kTooFewCards, kNotEnoughMoney };
    static Refusal checkStart(const Card* main, int filledSlots, int ownedCards, int cost, int money);
    // The experience the main card still needs to reach its last level (levels up to 29 counted);
    // -1 when a growth row it needs is missing.
    static int neededToMax(const Card& main);
    // The surplus rule: the slots whose materials are sent, in slot order. A material is sent while
    // the experience of those sent before it is at most the need; without the need every one is.
    static std::vector<int> keptSlots(const Card& main,
                                      const std::array<const Card*, kMaterialSlots>& materials);
    // A kept choice names only owned, unlocked, non-leader materials, each once and never the main card.
    static void cleanKeptChoice();

    void onEnter() override;
    void onExit() override;

    void calcExceptForEnhance();
    void clearMainCard();
    void clearSubCard(int slot);
    void refreshEnableEnhance();
    void cbSelectMainCard(g2d::Ref* sender);
    void cbSelectSubCard(g2d::Ref* sender);
    void cbFirstEnhance(g2d::Ref* sender);
    void cbStartEnhance(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);
    void cbEnhanceClose(g2d::Ref* sender);
    void ncbEnhanceStart(const std::string& error, const Json::Value& data);

    // --- the temple animation and the result -------------------------------------------------------------
    void cbShowStartEnhance();
    void rotateMagic();
    void cbFlipCard();
    void cbEnhanceSuccess();
    void cbUpExp();

    // What the screen shows, for its tests and the host's scripts.
    int getCost() const { return cost_; }
    bool isEnabled() const { return enabled_; }
    vu::Button* getStartButton() const { return startButton_; }
    vu::Button* getMainSlot() const { return mainSlot_; }
    const std::array<vu::Button*, kMaterialSlots>& getMaterialSlots() const { return materialSlots_; }
    const std::vector<std::string>& getKeptKeys() const { return keptKeys_; }
    g2d::Node* getResult() const { return result_; }
    int getShownLevel() const { return shownLevel_; }
    int getFlipCount() const { return flipCount_; }
    g2d::LabelTTF* getLevelUpLabel() const { return levelUpLabel_; }
    g2d::LabelTTF* getMaxLevelLabel() const { return maxLevelLabel_; }
    g2d::Sprite* getResultGauge() const { return resultGauge_; }
    g2d::Node* getStatBar() const { return statBar_; }
    GxLabelNumber* getCostNumber() const { return costNumber_; }

  protected:
    SceneEnhance() = default;

  private:
    struct Before {
        int level = 0;
        int exp = 0;
        int neededExp = 0;
        int atk = 0;
        int hp = 0;
    };

    static bool tutorialRunning();
    void buildRows();
    void addMainRow();
    void addMainCardDetails(g2d::Node* row, const Card& card, float middle);
    void addCostRow();
    void addStartButton();
    void addMaterialRow();
    void setSlotPicture(int slot);
    void addTutorialHints();
    void openPicker(int slot);

    // --- the temple animation and the result -------------------------------------------------------------
    void addTempleBackdrop();
    void addTurningCard();
    void flyMaterialsIn();
    void addResultCard();
    void addResultTexts();
    void startLevelCount();
    void moveGaugeTo(float ratio, bool thenBar);
    void addLevelUpLabel();
    void showLevel(int level);
    void addStatBar();
    int newAtk() const;
    int newHp() const;

    Card* main_ = nullptr;
    std::array<Card*, kMaterialSlots> materials_{};
    int cost_ = 0;
    bool enabled_ = false;
    bool busy_ = false;
    std::vector<std::string> keptKeys_;
    // The kept materials' card ids: the reply frees their card objects before the animation shows them.
    std::vector<int> keptIds_;
    Before before_;
    int shownLevel_ = 0;
    int flipCount_ = 0;
    vu::TableView* list_ = nullptr;
    g2d::Node* costRow_ = nullptr;
    vu::Button* mainSlot_ = nullptr;
    std::array<vu::Button*, kMaterialSlots> materialSlots_{};
    std::array<g2d::Node*, kMaterialSlots> slotRows_{};
    vu::Button* startButton_ = nullptr;
    GxLabelNumber* costNumber_ = nullptr;
    g2d::LayerColor* overlay_ = nullptr;
    g2d::Sprite* magic_ = nullptr;
    g2d::Node* cardLayer_ = nullptr;
    g2d::Node* cardFace_ = nullptr;
    g2d::Node* cardBack_ = nullptr;
    g2d::Sprite* cardLight_ = nullptr;
    g2d::Node* result_ = nullptr;
    g2d::LabelAtlas* levelNumber_ = nullptr;
    g2d::Sprite* resultGauge_ = nullptr;
    g2d::LabelTTF* levelUpLabel_ = nullptr;
    g2d::LabelTTF* maxLevelLabel_ = nullptr;
    g2d::Node* statBar_ = nullptr;
};

}  // namespace KRV
