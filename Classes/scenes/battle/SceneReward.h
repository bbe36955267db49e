#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>

#include "data/model/CardModel.h"
#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"

namespace ZR_ENGINE {
class ZR_Frame;
}

namespace KRV {

class BaseCard;

// The reward reveal screen. It takes no arguments: whoever grants something appends it to the static
// queues below and switches here; the screen reveals the entries one by one, each queue first in,
// first out, and removes each one once it has been shown.
//
// Sections, each in its own file:
//   queues, entry, choice of the next reveal, touch, end routing, end step   SceneReward.cpp
//   the intro before cards, items and emblems, the princess                 SceneRewardIntro.cpp
//   the card, item, emblem and gold reveals                                  SceneRewardSingle.cpp
//   the counted reveals and their table                                      SceneRewardCounted.cpp
//   the frame the reveals share (glow, picture, title, strip, bottom)        SceneRewardFrame.cpp
class SceneReward : public SceneBase {
  public:
    // --- queues ----------------------------------------------------------------------------------
    using Queue = std::deque<int>;

    static constexpr const char* kName = "SceneReward";

    static std::deque<CardModel> cardModels;          // each revealed as a new card
    static std::deque<CardModel> emblemRewardModels;  // cards completed with emblems
    static Queue cardIDs;                             // appended by some handlers, never revealed
    static Queue itemIDs;                             // master ids of the items granted
    static Queue medalIDs;                            // emblem ids 1 to 12
    static Queue goldValues;
    static Queue wineValues;
    static Queue safeValues;
    static Queue gemValues;
    static Queue randomBox;
    static Queue devilTickets;
    static Queue silverTickets;
    static Queue goldTickets;
    static Queue equipTickets;
    static Queue platinumTickets;
    static Queue battleWines;
    static Queue hellWines;
    static Queue mixStoneRed;
    static Queue mixStoneBlue;
    static Queue mixStoneGreen;
    static Queue mixStoneYellow;
    static Queue _mixStoneDeprecated;  // counted by isExist, never revealed
    static Queue superRandomBoxes;
    static Queue superRandomBoxKeys;  // key numbers 1 to 6
    static Queue AttendanceTickets;
    static Queue battleCoin;

    // The cleared quest opened a hell gate; the reveal goes there after the last entry.
    static bool isHellGateOpen;

    // Empties every queue; isHellGateOpen keeps its value.
    static void clearLists();
    // True while any queue holds an entry.
    static bool isExist();
    // Moves every completed emblem card and pending random box of the medal list into the queues.
    static void takeEmblemRewards();
    // Empties the queues and clears isHellGateOpen (tests).
    static void resetStatics();

    // --- states ----------------------------------------------------------------------------------
    static constexpr int kStateCardChosen = 0;
    static constexpr int kStateItemChosen = 2;
    static constexpr int kStateEmblemChosen = 3;
    static constexpr int kStateGoldChosen = 4;
    static constexpr int kStateCard = 21;
    static constexpr int kStateItem = 22;
    static constexpr int kStateEmblem = 23;
    static constexpr int kStateGold = 24;
    static constexpr int kStateDone = 44;
    static constexpr int kStateNone = -1;

    // One counted kind: its queue, its states, what its reveal shows.
    struct CountedKind {
        Queue* queue;
        int chosenState;
        int animatedState;
        const char* picture;
        const char* captionGroup;
        const char* captionKey;
        const char* smallIcon;  // none for the key, which shows its name instead
        float iconDistance;
        bool endsWithNotice;  // the end step is dialogNewItem
    };
    static constexpr std::size_t kCountedKinds = 19;
    // In the order the screen chooses them (which is also the order it removes them in).
    static const std::array<CountedKind, kCountedKinds>& countedKinds();
    // The row of an animated counted state (25 to 43), or null.
    static const CountedKind* countedKindOfState(int animatedState);

    static constexpr int kStoneColours = 4;

    // --- screen ----------------------------------------------------------------------------------
    // A new scene holding a new reveal screen, made the current layer.
    static g2d::Scene* scene();
    static SceneReward* create();
    ~SceneReward() override;

    void onEnter() override;
    void onExit() override;
    void ccTouchesBegan(const std::vector<g2d::Touch*>& touches) override;

    int state() const { return m_state; }

    // Chooses and starts the next reveal; back to the previous page when nothing is left.
    void showBeginning();
    // A reveal is finished: state 44 and the entry it showed leaves its queue.
    void setStateDone();
    // The end of the item, super-random-box and key reveals: the first-time notice, else setStateDone.
    void dialogNewItem();
    void cbGotoPrevPage(g2d::Ref* sender);

    // The match-card offer's answers and their replies.
    void MatchCardBuy_Yes(g2d::Ref* sender);
    void MatchCardBuy_No(g2d::Ref* sender);
    void ncbBuyMatchCard_Yes(const std::string& error, const Json::Value& data);
    void ncbBuyMatchCard_No(const std::string& error, const Json::Value& data);

    // --- intro -----------------------------------------------------------------------------------
    void showIntro();
    void showPrincess();
    void showTalk();
    void rotateMagic();

    // --- card, item, emblem and gold reveals -----------------------------------------------------
    void showCardOpen() { showCard(true); }
    void showSkippedCardOpen() { showCard(false); }
    void showItemOpen() { showItem(true); }
    void showSkippedItemOpen() { showItem(false); }
    void showEmblemOpen() { showEmblem(true); }
    void showSkippedEmblemOpen() { showEmblem(false); }
    void showGoldOpen() { showGold(true); }
    void showSkippedGoldOpen() { showGold(false); }
    // The grade banner's name of a card type ("" outside 1 to 10).
    static std::string gradeName(int cardType);
    // The sparkle that plays over a revealed card picture.
    static void cardEffect(g2d::Node* picture);
    // The glow's endless fade out and in.
    static void cardGlowFadeInOut(g2d::Node* glow);

    // --- counted reveals -------------------------------------------------------------------------
    void showWineOpen() { showCounted(countedKinds()[0], true); }
    void showSkippedWineOpen() { showCounted(countedKinds()[0], false); }
    void showSafeOpen() { showCounted(countedKinds()[1], true); }
    void showSkippedSafeOpen() { showCounted(countedKinds()[1], false); }
    void showGemOpen() { showCounted(countedKinds()[2], true); }
    void showSkippedGemOpen() { showCounted(countedKinds()[2], false); }
    void showRandomBoxOpen() { showCounted(countedKinds()[3], true); }
    void showSkippedRandomBoxOpen() { showCounted(countedKinds()[3], false); }
    void showDevilTicketOpen() { showCounted(countedKinds()[4], true); }
    void showSkippedDevilTickeOpen() { showCounted(countedKinds()[4], false); }
    void showSilverTicketOpen() { showCounted(countedKinds()[5], true); }
    void showSkippedSilverTicketOpen() { showCounted(countedKinds()[5], false); }
    void showGoldTicketOpen() { showCounted(countedKinds()[6], true); }
    void showSkippedGoldTicketOpen() { showCounted(countedKinds()[6], false); }
    void showEquipTicketOpen() { showCounted(countedKinds()[7], true); }
    void showSkippedEquipTicketOpen() { showCounted(countedKinds()[7], false); }
    void showPlatinumTicketOpen() { showCounted(countedKinds()[8], true); }
    void showSkippedPlatinumTicketOpen() { showCounted(countedKinds()[8], false); }
    void showBattleWineOpen() { showCounted(countedKinds()[9], true); }
    void showSkippedBattleWineOpen() { showCounted(countedKinds()[9], false); }
    void showHellWineOpen() { showCounted(countedKinds()[10], true); }
    void showSkippedHellWineOpen() { showCounted(countedKinds()[10], false); }
    void showMixStoneOpen(int colour) { showCounted(stoneKind(colour), true); }
    void showSkippedMixStoneOpen(int colour) { showCounted(stoneKind(colour), false); }
    void showSuperRandomBoxOpen() { showCounted(countedKinds()[15], true); }
    void showSkippedSuperRandomBoxOpen() { showCounted(countedKinds()[15], false); }
    void showSuperRandomBoxKeyOpen() { showCounted(countedKinds()[16], true); }
    void showSkippedSuperRandomBoxKeyOpen() { showCounted(countedKinds()[16], false); }
    void showAttendanceTicketOpen() { showCounted(countedKinds()[17], true); }
    void showSkippedAttendanceTicketOpen() { showCounted(countedKinds()[17], false); }
    void showBattleCoinOpen() { showCounted(countedKinds()[18], true); }
    void showSkippedBattleCoinOpen() { showCounted(countedKinds()[18], false); }

  protected:
    SceneReward() = default;

  private:
    // --- choice, touch and routing ---------------------------------------------------------------
    void resetReveal();
    bool chooseCard();
    bool chooseCounted();
    void reportCardAnalytics(int cardType, int cardId) const;
    void showInstant();
    void routeOn();
    bool routeAway();
    void goTutorialOrBack();
    // The queue whose front entry the reveal of a state shows, or null.
    static Queue* queueOfState(int state);
    void endStep(bool notice);

    // --- intro -----------------------------------------------------------------------------------
    void addIntroBackground();
    void addIntroTitle();
    void addIntroMarble();
    void addBeamAndRays();
    void startChosenReveal();

    // --- reveals ---------------------------------------------------------------------------------
    void showCard(bool animated);
    void showItem(bool animated);
    void showEmblem(bool animated);
    void showGold(bool animated);
    void showCounted(const CountedKind& kind, bool animated);
    static const CountedKind& stoneKind(int colour);
    void addCardPlates(const CardModel& card, bool animated);
    void addCardFigure(int cardId, bool animated);
    g2d::Node* addCountedStrip(const CountedKind& kind, int value, bool animated);

    // --- shared frame ----------------------------------------------------------------------------
    struct Look {
        std::string glow = "effectimg_6.png";
        float glowPeak = 4;
        float glowRest = 2;
        bool ring = true;
        g2d::Node* picture = nullptr;  // not yet added
        float pictureFrom = 2;
        float pictureTo = 1;
        float fireworksY = 10;
        std::string banner;       // picture file; "" none
        std::string bannerFlash;  // its white flash; "" none
        std::string name;         // the sliding name line
        float nameSize = 14;
        float lift = 0;       // the instant emblem, item and key stand 20 points higher
        std::string useInfo;  // the line below the lifted picture
    };
    void clearScreen();
    void addFrame(const Look& look, bool animated);
    void addBottom();
    // Moves a placed node dx points right, hidden, and slides it back in at `at` seconds (overshooting
    // 10 points when it bounces); the one that ends the reveal then runs the end step.
    void slideIn(g2d::Node* node, float at, float dx, bool bounce, bool endsReveal, bool notice);

    int m_state = kStateNone;
    bool m_isMatchCard = false;
    int m_matchCardId = 0;
    int m_matchCardType = 0;
    bool m_isRareCard = false;
    const BaseCard* m_rareCard = nullptr;
    bool m_isNewItem = false;
    bool m_isSRandbox = false;
    bool m_isSRandboxKey = false;
    // The revealed card was not in the collection yet (decided once per card, before its reveals).
    bool cardIsNew_ = false;
    g2d::Node* princessBox_ = nullptr;
    g2d::Node* princessFigure_ = nullptr;
    g2d::Node* talkLabel_ = nullptr;
    g2d::Node* magicCircle_ = nullptr;
    std::unique_ptr<ZR_ENGINE::ZR_Frame> figure_;
};

}  // namespace KRV
