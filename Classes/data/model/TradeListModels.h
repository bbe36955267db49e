#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/model/CardModel.h"
#include "data/model/ModelBase.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/Singletone.h"

// What a trade offers in return: a card (kind 1) by its key, or gold (3) or gems (5) as an amount.
struct TradeOffer {
    static constexpr int kCard = 1;
    static constexpr int kGold = 3;
    static constexpr int kGem = 5;

    // Reads "itemValue" the way "itemType" says; other kinds carry neither.
    void parse(const Json::Value& value, int itemType);

    std::string cardKey;
    int amount = 0;
};

// A card a friend offers for trade.
class TradeInfoModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;

    int cardId = 0;
    std::string card;  // card key
    std::string frCode;
    std::string nick;
    std::string msg;
    int pos = 0;
};

// What every sent, received or finished trade names: its number, the friend on the other side and what
// was offered in return.
class TradeEntryModel : public ModelBase {
  public:
    int seq = 0;
    std::string friendCode;
    std::string friendNick;
    int itemType = 0;
    TradeOffer offer;
    int itemCardId = 0;

  protected:
    void parseFriend(const Json::Value& value);
    void parseOffer(const Json::Value& value);
};

// A trade request the player sent.
class TradeRequestInfoModel : public TradeEntryModel {
  public:
    void parse(const Json::Value& value) override;

    std::string friendCard;  // the friend's card key
    int friendCardId = 0;
    int friendPos = 0;
    int friendSeq = 0;
};

// A trade offer the player received.
class TradeAcceptInfoModel : public TradeEntryModel {
  public:
    void parse(const Json::Value& value) override;

    std::string myCard;  // the player's card key
    int myCardId = 0;
    int pos = 0;
    int friendSeq = 0;
};

// A finished trade.
class TradeResultInfoModel : public TradeEntryModel {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    int myType = 0;
    int myValue = 0;
    int myCardId = 0;
    int resultType = 0;
};

// The player's three trade slots. A slot names a card of the card list by key and is looked up when
// read, so a rebuilt card list can never leave a slot pointing at a card that is gone.
class TradeMyListModel : public ModelBase, public Singletone<TradeMyListModel> {
  public:
    static constexpr int kSlotCount = 3;

    void parse(const Json::Value& value) override;
    void print() const override;

    // The card in slot 0..2, or none when the slot is empty, out of range or the card is no longer held.
    const CardModel* slotCard(int slot) const;

    std::array<std::string, kSlotCount> slotKeys;  // empty for an empty slot
    std::array<std::string, kSlotCount> msg;
    int acceptCount = 0;
    int requestCount = 0;

  private:
    void parseSlots(const Json::Value& slots);
};

void printTradeList(const char* title, std::size_t count);

// A list of trades, replaced by its reply; each list logs under its own title.
template <typename Entry>
class TradeListBase : public ModelBase {
  public:
    void parse(const Json::Value& value) override { refillParsed(value, list); }
    void print() const override { printTradeList(title_, list.size()); }

    std::vector<Entry> list;

  protected:
    explicit TradeListBase(const char* title) : title_(title) {}

  private:
    const char* title_;
};

class TradeFriendListModel : public TradeListBase<TradeInfoModel>, public Singletone<TradeFriendListModel> {
  public:
    TradeFriendListModel() : TradeListBase("----FriendTradeList----") {}
};

class TradeRequestListModel : public TradeListBase<TradeRequestInfoModel>,
                              public Singletone<TradeRequestListModel> {
  public:
    TradeRequestListModel() : TradeListBase("----TradeRequestList----") {}
};

class TradeAcceptListModel : public TradeListBase<TradeAcceptInfoModel>,
                             public Singletone<TradeAcceptListModel> {
  public:
    TradeAcceptListModel() : TradeListBase("----TradeAcceptList----") {}
};

class TradeResultListModel : public TradeListBase<TradeResultInfoModel>,
                             public Singletone<TradeResultListModel> {
  public:
    TradeResultListModel() : TradeListBase("----TradeResultList----") {}
};
