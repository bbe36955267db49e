#pragma once

#include <string>

#include "data/model/CardModel.h"
#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "scenes/cards/GrowthStage.h"

namespace KRV {

class Card;

// Composition: a main card, a partner and up to three uncoloured stones become one new card the
// server chooses. The screen predicts the grade band of the result from the server's composition
// table (fetched once per run): each card is worth a value by its kind and level, each stone a fixed
// value, and the total falls into one of seven grades. The new card is shown by the reward screen,
// whose end comes back here by the page history.
class SceneComposition : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneComposition";
    static constexpr int kGradeCount = 7;
    static constexpr int kMaxStones = 3;
    static constexpr float kGraphStep = 45;
    static constexpr float kGraphWidth = 270;

    // The result card of the last composition.
    static CardModel involveCardModel;
    // The slot the card picker fills: 0 the main card, 1 the second card.
    static int curCardIndex;
    static std::string mainCardKey;
    static std::string subCardKey;
    // One-shot: the next entry keeps the keys.
    static bool saveSelectedCards;
    // The composition table has been fetched in this run.
    static bool m_isCompositionData;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneComposition* create();

    // --- the value rules, from the composition table -----------------------------------------------------
    // The card kind 0 to 6 of a type and evolution step; -1 when it counts nothing.
    static int GetCardKind(int cardType, int involve);
    static int GetCardValue(int cardType, int involve, int level);
    static int GetCardValue(const Card* card);
    static int GetStoneValue(int stones);
    static int GetTotalValue(const Card* main, const Card* partner, int stones);
    // The first grade whose upper bound reaches the total; the last grade when none does.
    static int GetCompositionGradeByValue(int total);
    static int GetCompositionCost(int cardType, int involve);
    // The graph bar's width: 45 points a grade, the part of the grade reached, at most 270.
    static float graphWidth(int total, int grade);
    // "%s~%s" with the grade's weakest and strongest card-grade names.
    static std::string gradeBand(int grade);

    void onEnter() override;

    void InitComposition();
    void ShowCompositionUI_Card();
    void ShowCompositionUI();
    void SetUI_Grade();
    void SetUI_Graph(int total, int grade);
    void SetUI_Stone();
    void SetUI_StoneButton();

    void cbSelectMainCard(g2d::Ref* sender);
    void cbSelectSubCard(g2d::Ref* sender);
    void cbCompositionStonPlus(g2d::Ref* sender);
    void cbCompositionStonMinus(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);
    void cbFuse(g2d::Ref* sender);
    void cbStartComposition(g2d::Ref* sender);
    void ncbGetTableData(const std::string& error, const Json::Value& data);
    void ncbStartComposition(const std::string& error, const Json::Value& data);

    // What the screen shows, for its tests and the host's scripts.
    int getStones() const { return stones_; }
    int getTotal() const { return total_; }
    int getGrade() const { return grade_; }
    int getCost() const { return cost_; }
    vu::Button* getPlusButton() const { return plusButton_; }
    vu::Button* getMinusButton() const { return minusButton_; }
    vu::Button* getStartButton() const { return startButton_; }
    g2d::LabelTTF* getBandLabel() const { return bandLabel_; }
    g2d::Sprite* getGraphBar() const { return graphBar_; }
    g2d::Node* getGradeBox() const { return gradeBox_; }
    g2d::Node* getStoneBox() const { return stoneBox_; }
    vu::Button* getMainSlot() const { return slots_.main; }
    vu::Button* getPartnerSlot() const { return slots_.partner; }

  protected:
    SceneComposition() = default;

  private:
    static bool tutorialRunning();
    void openPicker(int slot);
    vu::Button* addStoneButton(g2d::Node* row, const char* picture, g2d::SEL_MenuHandler handler,
                               const g2d::Point& at);
    void refreshStones();

    Card* main_ = nullptr;
    Card* partner_ = nullptr;
    int stones_ = 0;
    int total_ = 0;
    int grade_ = 0;
    int cost_ = 0;
    vu::TableView* list_ = nullptr;
    g2d::Node* gradeBox_ = nullptr;
    g2d::Node* stoneBox_ = nullptr;
    GrowthStage::PairSlots slots_;
    g2d::LabelTTF* bandLabel_ = nullptr;
    GxLabelNumber* stonesInUse_ = nullptr;
    GxLabelNumber* stonesLeft_ = nullptr;
    vu::Button* plusButton_ = nullptr;
    vu::Button* minusButton_ = nullptr;
    vu::Button* startButton_ = nullptr;
    g2d::Sprite* graphBar_ = nullptr;
};

}  // namespace KRV
