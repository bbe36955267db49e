#pragma once

#include <json/json.h>
#include <array>
#include <memory>
#include <string>

#include "Engine/ZR_Frame.h"
#include "frame/Popup.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

class Card;
class PopupDialog;

// One owned card with its stats and SELL, LEADER and FUSION, over the list it was opened from. The
// card is held by its key and looked up at each use: the card list is rebuilt whenever the
// holdings change, and a card sold or fused away closes the popup.
class PopupCardInfo : public Popup {
  public:
    static constexpr int kDialogDepth = 10000;
    static constexpr int kButtonTouchPriority = -128;

    // The key of the card shown; set by the opener.
    static std::string m_selectedCard;
    // 0 or 1: the item slot last tapped.
    static int m_selectedSlot;
    static void resetStatics();

    static g2d::Scene* scene();
    static PopupCardInfo* create();
    // The card popup on stage, if any (seat replies may come after it has gone).
    static PopupCardInfo* current();

    ~PopupCardInfo() override;
    void onEnter() override;
    void onExit() override;

    // The card shown, as the holdings have it now; null once it is gone.
    static Card* selectedCard();

    void cbSellDialog(g2d::Ref* sender);
    void cbSell(g2d::Ref* sender);
    void ncbSell(const std::string& error, const Json::Value& data);
    void cbLeaderDialog(g2d::Ref* sender);
    void cbLeader(g2d::Ref* sender);
    void cbFusion(g2d::Ref* sender);
    void cbSlot1(g2d::Ref* sender);
    void cbSlot2(g2d::Ref* sender);

    PopupDialog* getDialog() const { return dialog_; }
    g2d::Layer* getSellButton() const { return actionButtons_[0]; }
    g2d::Node* getCardPicture() const { return cardPicture_; }
    g2d::Layer* getLeaderButton() const { return actionButtons_[1]; }
    g2d::Layer* getFusionButton() const { return actionButtons_[2]; }
    g2d::Sprite* getItemPicture(int slot) const;

  protected:
    PopupCardInfo() = default;

  private:
    void build(Card* card);
    void addCardPicture(Card* card);
    void addStats(const Card* card);
    void addActions();
    void addItemSlots(const Card* card);
    // The popup's one dialog, built on first use and shown again for each message.
    void showDialog(int kind, const std::string& titleKey, const std::string& text,
                    g2d::SEL_MenuHandler handler);
    void showLeaderSuccess(const std::string& cardKey);
    void openItemPicker(int slot);

    static void seatAsLeader(const std::string& cardKey);

    PopupDialog* dialog_ = nullptr;
    std::array<g2d::Layer*, 3> actionButtons_{};
    std::array<g2d::Sprite*, 2> itemPictures_{};
    g2d::Node* cardPicture_ = nullptr;
    std::unique_ptr<ZR_ENGINE::ZR_Frame> statsFrame_;
    bool built_ = false;
    bool leaving_ = false;
};

}  // namespace KRV
