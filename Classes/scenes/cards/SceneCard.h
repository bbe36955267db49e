#pragma once

#include <json/json.h>

#include <array>
#include <memory>
#include <string>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace ZR_ENGINE {
class ZR_Frame;
}

namespace KRV {

class Card;

// The card detail page: one owned card in full (type, picture, level, stats with the worn items'
// share, class, skills, battle figure, item slots, evolution partners, card set, description) and
// the actions on it (lock, sell, enhance, evolve, equip, share); its second view is the large
// picture alone. Each view change builds a new page of this class with a cross-fade.
//
// Sections, each in its own file:
//   entering, the two views, leaving          scenes/cards/SceneCard.cpp
//   button states, lock, sale, handovers,
//   item slots, help, share                   scenes/cards/SceneCardActions.cpp
class SceneCard : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneCard";
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kTickSeconds = 0.02f;
    static constexpr int kShareFeedType = 102;
    static constexpr int kMinimumCardsForSale = 5;
    static constexpr const char* kSetItemNoticeKey = "SetItemNotice";

    // The key of the owned card shown; kept while the page switches between its views.
    static std::string curCardKey;
    // 0 the description view, 1 the card-only view.
    static int mode;
    // The item slot (0 or 1) last tapped; the server counts slots from 1.
    static int selectedSlot;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneCard* create();
    // The card page that entered last and is still on stage, or none.
    static SceneCard* current();

    ~SceneCard() override;

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    // --- views ------------------------------------------------------------------------------------------
    void showCardWithDesc();
    void showCardOnly();
    void cbShowCardOnly(g2d::Ref* sender);
    void cbShowCardWithDesc(g2d::Ref* sender);
    // The type caption of a C_TYPE; empty outside 1 to 10.
    static std::string typeCaption(int typeCode);

    // --- button states and actions ----------------------------------------------------------------------
    struct ButtonStates {
        bool sell = false;
        bool enhance = false;
        bool evolve = false;
    };
    // The sell, enhance and evolve states of an owned card by the lock, the parties and its partners.
    static ButtonStates buttonStates(const Card& card);

    void cbLockPopup(g2d::Ref* sender);
    void cbLockCard(g2d::Ref* sender);
    void cbUnlockCard(g2d::Ref* sender);
    void cbButtonSell(g2d::Ref* sender);
    void cbSell(g2d::Ref* sender);
    void ncbSell(const std::string& error, const Json::Value& data);
    void dialogGainMixStone();
    void cbCloseDialogGainMixStone(g2d::Ref* sender);
    void cbEnhance(g2d::Ref* sender);
    void cbInvolve(g2d::Ref* sender);
    void cbSetItemPopup(g2d::Ref* sender);
    void cbSelectSlot(g2d::Ref* sender);
    void cbSkillInfo(g2d::Ref* sender);
    void cbShowSetInfo(g2d::Ref* sender);
    void cbFacebookConnect(g2d::Ref* sender);
    // The feed result, from any thread: carried out on the game thread.
    void cbfacebookFeedComplete();
    static void cbfacebookFeedCompletePerfom();

    // What the page shows, for its tests and the host's scripts.
    Card* getCard() const { return card_; }
    vu::Button* getLockButton() const { return lockButton_; }
    vu::Button* getSellButton() const { return sellButton_; }
    vu::Button* getEnhanceButton() const { return enhanceButton_; }
    vu::Button* getEvolveButton() const { return evolveButton_; }
    g2d::Node* getInfoBox() const { return infoBox_; }
    vu::TableView* getList() const { return list_; }

  protected:
    SceneCard() = default;

  private:
    static void switchToMode(int nextMode);
    void tick(float dt);
    g2d::Node* addRow(float height);
    void addTitleRow();
    void addPictureRow();
    g2d::Node* largePicture();
    vu::Button* addCardPicture(g2d::Node* parent, g2d::Node* view, const g2d::Point& centre,
                               g2d::SEL_MenuHandler handler);
    void addInfoBox();
    void addLevelLine(g2d::Node* box);
    void addStatLine(g2d::Node* box, const char* icon, float y, int total, int fromItems);
    void addClassAndSkills(g2d::Node* box);
    void addBattleSkill(g2d::Node* box);
    void addFigure(g2d::Node* box);
    void addItemSlots(g2d::Node* box);
    void addPartners(g2d::Node* box);
    void addSetRow();
    void addDescriptionRow();
    void addInvolveGuideRow();
    void addButtonRow();
    void addSocialRow();
    void placeLockButton(bool locked);
    void applyButtonStates();
    void setLock(bool locked);
    bool leaveWhenCardGone();

    Card* card_ = nullptr;
    vu::TableView* list_ = nullptr;
    g2d::Node* infoBox_ = nullptr;
    g2d::Node* buttonRow_ = nullptr;
    vu::Button* lockButton_ = nullptr;
    vu::Button* sellButton_ = nullptr;
    vu::Button* enhanceButton_ = nullptr;
    vu::Button* evolveButton_ = nullptr;
    std::array<g2d::Sprite*, 2> addAnimations_{};
    std::unique_ptr<ZR_ENGINE::ZR_Frame> figure_;
    bool ticking_ = false;
};

}  // namespace KRV
