#pragma once

#include <string>
#include <vector>

#include <json/json.h>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

class Card;

// The trading post between friends, four pages by `mode`: my three slots and the offers received
// (0), the cards friends put up (1), my offers and their results (2), and the offer page with its
// amount keypad (3). Every action ends in a rebuild that reloads the page's lists from the server.
//
// Sections, each in its own file:
//   frame, loading, pages 0 to 2 and their dialogs   scenes/social/SceneTrade.cpp
//   the offer page and its keypad                    scenes/social/SceneTradeRequest.cpp
class SceneTrade : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneTrade";
    static constexpr int kMyTrade = 0;
    static constexpr int kFriendCards = 1;
    static constexpr int kMyOffers = 2;
    static constexpr int kOfferPage = 3;
    static constexpr int kHelpTopic = 9;
    static constexpr int kSlotCount = 3;
    static constexpr int kRowPriority = -129;
    static constexpr int kTabPriority = -128;
    // What the offer page composes (mySuggestType).
    static constexpr int kOfferNone = -1;
    static constexpr int kOfferCard = 0;
    static constexpr int kOfferGem = 1;
    static constexpr int kOfferGold = 2;
    // Keypad tags besides the digits.
    static constexpr int kKeyErase = 10;
    static constexpr int kKeyClear = 11;
    static constexpr int kKeypadLimit = 9999998;
    // The card list's two trade roles (SceneMyPageCardList::type).
    static constexpr int kCardListPutUp = 10;
    static constexpr int kCardListOffer = 11;
    // The longest message a card put up carries, in bytes of whole letters.
    static constexpr std::size_t kMessageBytes = 60;

    static int mode;
    static int curCardIndex;
    static int curListIndex;
    static int mySuggestType;
    static int mySuggestValue;
    static std::string mySuggestCardKey;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneTrade* create();

    void onEnter() override;
    void onExit() override;
    void ccTouchesBegan(const std::vector<g2d::Touch*>& /*touches*/) override {}

    // "%d,%03d,%03d", "%d,%03d" or "%d" by size.
    static std::string formatAmount(int amount);
    // The keypad's value after a key (digits 0 to 9, erase, clear), capped at what the player holds.
    static int keypadValue(int value, int key, int cap);
    // A typed message cut to kMessageBytes without splitting a letter.
    static std::string boundedMessage(const std::string& text);

    // --- frame and navigation ------------------------------------------------------------------------
    void cbTabMyTrade(g2d::Ref* sender);
    void cbTabTradeList(g2d::Ref* sender);
    void cbTabCurTrade(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);
    void cbRowGone(g2d::Ref* sender);

    // --- loading -------------------------------------------------------------------------------------
    void ncbMyTrade(const std::string& error, const Json::Value& data);
    void ncbMyAccept(const std::string& error, const Json::Value& data);
    void ncbTradeList(const std::string& error, const Json::Value& data);
    void ncbRequestList(const std::string& error, const Json::Value& data);
    void ncbResultList(const std::string& error, const Json::Value& data);

    // --- pages 0 to 2 --------------------------------------------------------------------------------
    void showMyTrade();
    void showTradeList();
    void showMySuggestList();
    void cbSelectAuctionCard(g2d::Ref* sender);
    void cbCancelSell(g2d::Ref* sender);
    void ncbCancelSell(const std::string& error, const Json::Value& data);
    void cbDialogSellConfirm(g2d::Ref* sender);
    void cbSellConfirm(g2d::Ref* sender);
    void ncbSellConfirm(const std::string& error, const Json::Value& data);
    void cbShowRequest(g2d::Ref* sender);
    void cbDialogCancelSuggestion(g2d::Ref* sender);
    void cbCancelSuggestion(g2d::Ref* sender);
    void ncbCancelSuggestion(const std::string& error, const Json::Value& data);
    void cbDialogSuccessSuggestion(g2d::Ref* sender);
    void cbSuccessSuggestion(g2d::Ref* sender);
    void cbFailSuggestion(g2d::Ref* sender);
    void ncbSuccessSuggestion(const std::string& error, const Json::Value& data);

    // --- the offer page ------------------------------------------------------------------------------
    void showTradeRequest();
    void cbSuggestCardToCard(g2d::Ref* sender);
    void cbShowInputPopup(g2d::Ref* sender);
    void cbInputButton(g2d::Ref* sender);
    void cbHideInputPopup(g2d::Ref* sender);
    void cbDialogSuggestConfirm(g2d::Ref* sender);
    void cbSuggestRequest(g2d::Ref* sender);
    void cbBack(g2d::Ref* sender);
    void ncbSuggestRequest(const std::string& error, const Json::Value& data);
    // The offer composed is one the server can take.
    static bool offerComplete();

    // --- what the screen shows (tests) ---------------------------------------------------------------
    vu::TableView* getList() const { return list_; }
    g2d::Node* getKeypad() const { return keypad_; }
    g2d::LabelTTF* getValueLabel() const { return valueLabel_; }
    int getInputValue() const { return inputValue_; }
    vu::Button* getOfferOkButton() const { return offerOk_; }

  protected:
    SceneTrade() = default;

  private:
    void addHeader();
    void loadPage();
    static void rebuild();
    // A reply's error is logged; true when there was one.
    static bool failed(const std::string& error);
    // The index a dialog kept, when it still names a row of a list this long; otherwise a notice and
    // a rebuild.
    bool rowStillListed(int index, std::size_t count);
    vu::TableNode* addCell(float height, const char* picture = nullptr);
    void addTopicBar(const std::string& left, float leftSize, const std::string& count);
    void addEmptyNotice(const std::string& text);
    // A trade row: the text, the card on the left, the other side by kind, and the row's button.
    vu::TableNode* addTradeRow(const std::string& text, float textSize, int leftCardId, int kind,
                               int otherCardId, int amount);
    void addRowButton(vu::TableNode* row, bool red, const char* caption, g2d::SEL_MenuHandler handler,
                      int tag);
    void addSlotsCell();
    void addOfferCells();
    void addOfferSummary(g2d::Node* cell);
    void openKeypad(int offerType);
    void addKeypadKeys(g2d::Node* pad);
    static std::string cardName(int cardId);

    vu::TableView* list_ = nullptr;
    g2d::Node* keypad_ = nullptr;
    g2d::LabelTTF* valueLabel_ = nullptr;
    int inputValue_ = 0;
    vu::Button* offerOk_ = nullptr;
};

}  // namespace KRV
