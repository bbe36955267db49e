#pragma once

#include <array>
#include <string>

#include "data/model/CardModel.h"
#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

class BeyondRecord;

namespace KRV {

class BaseCard;
class Card;

// Evolution and limit break: two owned cards become one new card. Tab 0 evolves a main card with the
// partner its master record names; tab 1 breaks the limit of a card with a partner of the same
// limit-break type for synthetic stones, by the server's limit-break table (fetched once per run).
// The cards are chosen in the card picker, which writes the statics below and comes back by the page
// history; the result plays as the union of the two pictures and the new card's reveal.
//
// Sections, each in its own file:
//   entering, rows, buttons, start, reply     scenes/cards/SceneInvolve.cpp
//   the union animation and the result       scenes/cards/SceneInvolveResult.cpp
class SceneInvolve : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneInvolve";
    static constexpr const char* kFirstInvolveKey = "FIRST_INVOLVE";
    static constexpr const char* kFirstBeyondKey = "FIRST_BEYOND";
    static constexpr const char* kBeyondIntroKey = "tuto_beyond";
    static constexpr int kTutorialStage = 5;
    static constexpr int kStoneColours = 4;

    // The result card of the last evolution or limit break, for the result animation.
    static CardModel involveCardModel;
    // 0 evolution, 1 limit break.
    static int inxMenu;
    // The slot the card picker fills: 0 the main card, 1 the second card.
    static int curCardIndex;
    static std::string mainCardKey;
    static std::string subCardKey;
    // One-shot: the next entry keeps the keys.
    static bool saveSelectedCards;
    // The limit-break table has been fetched in this run.
    static bool isBeyondTable;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneInvolve* create();

    // The stones (red, blue, green, yellow) a limit break of the main card needs: the first row whose
    // type01 or type02 is its limit-break type; none when no row fits.
    static const BeyondRecord* beyondRowFor(const Card& main);
    static std::array<int, kStoneColours> stoneNeeds(const Card* main, const Card* partner);
    // The card both chosen cards evolve into: the one listing them as its ingredients, or none.
    static const BaseCard* evolutionResult(const Card* main, const Card* partner);

    void onEnter() override;

    void cbSelectInvolveTap(g2d::Ref* sender);
    void cbSelectBeyondTap(g2d::Ref* sender);
    void cbSelectMainCard(g2d::Ref* sender);
    void cbSelectSubCard(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);
    void cbFirstInvolve(g2d::Ref* sender);
    void cbStartInvolve(g2d::Ref* sender);
    void cbFirstBeyond(g2d::Ref* sender);
    void cbStartBeyond(g2d::Ref* sender);
    void cbFirstBeyond1(g2d::Ref* sender);
    void cbInvolveClose(g2d::Ref* sender);
    void ncbGetBeyondTable(const std::string& error, const Json::Value& data);
    void ncbStartInvolve(const std::string& error, const Json::Value& data);

    // --- the union animation and the result ----------------------------------------------------------
    void showInvolve2();
    void showInvolveUnion();
    void showInvolveResult();
    void addSkipButton();

    // What the screen shows, for its tests and the host's scripts.
    vu::Button* getStartButton() const { return startButton_; }
    bool isStartEnabled() const { return startEnabled_; }
    vu::Button* getMainSlot() const { return mainSlot_; }
    vu::Button* getPartnerSlot() const { return partnerSlot_; }
    int getPrice() const { return price_; }
    const std::array<g2d::Node*, kStoneColours>& getStoneCounts() const { return stoneCounts_; }
    const BaseCard* getResult() const { return result_; }
    g2d::Node* getResultLayer() const { return resultLayer_; }
    bool hasCloseButton() const { return closeButton_ != nullptr; }

  protected:
    SceneInvolve() = default;

  private:
    static bool tutorialRunning();
    void addTabs();
    void addSlotRow();
    void addEvolutionRow();
    void addBeyondRow();
    void addStartButton(g2d::Node* row, const g2d::Point& at, bool enabled, g2d::SEL_MenuHandler handler);
    void openPicker(int slot);
    void rebuild();
    void sendStart(bool beyond);
    g2d::Node* addFlyingCard(int cardId, float enterAt, float settleX);

    Card* main_ = nullptr;
    Card* partner_ = nullptr;
    const BaseCard* result_ = nullptr;
    // The sent pair's card ids: the reply frees both card objects before the union shows them.
    int mainId_ = 0;
    int partnerId_ = 0;
    bool busy_ = false;
    bool startEnabled_ = false;
    int price_ = 0;
    vu::TableView* list_ = nullptr;
    vu::Button* mainSlot_ = nullptr;
    vu::Button* partnerSlot_ = nullptr;
    vu::Button* startButton_ = nullptr;
    std::array<g2d::Node*, kStoneColours> stoneCounts_{};
    g2d::Node* stage_ = nullptr;
    g2d::Sprite* magic_ = nullptr;
    std::array<g2d::Node*, 2> holders_{};
    g2d::Node* resultLayer_ = nullptr;
    g2d::Node* closeButton_ = nullptr;
};

}  // namespace KRV
