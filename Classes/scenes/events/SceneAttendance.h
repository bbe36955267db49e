#pragma once

#include <json/json.h>

#include <array>
#include <functional>
#include <string>

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// The daily attendance page between the notices and home: five face-down cards, one pick turns over the
// day's gift (decided by the server), the others show what was not picked, then a popup confirms it.
class SceneAttendance : public SceneBase {
  public:
    static constexpr const char* kName = "SceneAttendance";
    static constexpr float kWidth = 320;
    static constexpr float kPageHeight = 555;
    static constexpr int kCards = 5;
    static constexpr int kTouchPriority = -129;
    static constexpr float kTurnSeconds = 0.25f;
    static constexpr float kGlowSeconds = 1;
    static constexpr float kPopupDelay = 1;

    struct Reward {
        int kind = 0;
        int amount = 0;
        bool operator==(const Reward&) const = default;
    };
    using Decoys = std::array<Reward, kCards>;
    // Five distinct decoys, none equal to the gift, from draws of 0..99 (repeated until they fit).
    static Decoys drawDecoys(const std::function<int()>& draw, const Reward& gift);
    // The decoy a draw of 0..99 stands for, in reward kinds.
    static Reward decoyOfDraw(int v);
    // Where decoy draws come from; the engine's generator unless a test sets one.
    static std::function<int()> randomDraw;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneAttendance* create();
    ~SceneAttendance() override;

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    void ncbAttendance(const std::string& error, const Json::Value& data);
    void ncbSelectCard(const std::string& error, const Json::Value& data);
    void setRandomReward();
    void drawPage();
    void updateRemainTime(float dt);
    void cbSelectCard(g2d::Ref* sender);
    void cardAnimation(vu::Button* button);
    void cbFlipCard(vu::Button* button);
    void cbAnotherFlipCard();
    void cbSuccessPopup();
    void cbMoveToMyPage(g2d::Ref* sender);
    void cbMoveToMyInfo(g2d::Ref* sender);
    void cbStayHere(g2d::Ref* sender);
    void cbRetrySelect(g2d::Ref* sender);
    void cbLeaveAfterError(g2d::Ref* sender);

    g2d::LabelTTF* getRemainLabel() const { return remainLabel_; }
    g2d::LabelTTF* getTicketLabel() const { return ticketLabel_; }
    vu::TableNode* getPage() const { return page_; }
    vu::Button* getCard(int index) const {
        return index >= 0 && index < kCards ? cards_[static_cast<std::size_t>(index)] : nullptr;
    }
    const Decoys& getDecoys() const { return decoys_; }
    bool isGiftConfirmed() const { return giftConfirmed_; }

  protected:
    SceneAttendance() = default;

  private:
    void showRemainTime();
    void showTickets(int count);
    void drawTitle(float top, float cx);
    void drawInfoBox(float top, float cx);
    void drawCards(float top);
    void drawTicketBox(float top, float cx);
    void drawRules(float top, float cx);
    bool leaveAllowed();

    g2d::LabelTTF* remainLabel_ = nullptr;
    g2d::LabelTTF* ticketLabel_ = nullptr;
    vu::TableView* list_ = nullptr;
    vu::TableNode* page_ = nullptr;
    std::array<vu::Button*, kCards> cards_{};
    vu::Button* picked_ = nullptr;
    Decoys decoys_{};
    bool cardPicked_ = false;
    bool othersTurned_ = false;
    bool giftConfirmed_ = false;
};

// The live attendance page, for replies and delayed steps; null once it is gone.
extern SceneAttendance* staticSceneAttendance;

}  // namespace KRV
