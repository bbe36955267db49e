#pragma once

#include <string>
#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/RewardEntry.h"
#include "data/model/ShopPackModels.h"
#include "data/model/Singletone.h"

// One price row of a product: an amount for a price in some currency, maybe on sale.
class ShopNewPriceModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;

    int amount = 0;
    int price = 0;
    int priceType = 0;
    int sale = 0;
};

// One product of the price list.
class ShopNewPriceInfoModel : public ModelBase {
  public:
    void parse(const Json::Value& value) override;

    std::vector<ShopNewPriceModel> table;
    std::vector<RewardEntry> list;  // what the product contains
    std::string endDate;            // the sale end, else the offer end; empty when neither
    bool open = false;
    bool salePeriod = false;
};

// The price list the shop and summon screens show. Each reply replaces only the products it names.
class ShopNewPricesModel : public ModelBase, public Singletone<ShopNewPricesModel> {
  public:
    void parse(const Json::Value& value) override;

    // "saleInfo"
    bool summonSale = false;
    bool shopSale = false;
    bool gemNew = false;
    bool wineNew = false;
    bool etcNew = false;
    bool cardNew = false;
    bool itemNew = false;
    bool specialNew = false;
    GemTableModel gemTable;
    ShopNewPriceInfoModel SpecialWinePack;
    ShopNewPriceInfoModel wine;
    ShopNewPriceInfoModel battleWine;
    ShopNewPriceInfoModel hellWine;
    ShopNewPriceInfoModel SpecialEtcPack;
    ShopNewPriceInfoModel ramp;
    ShopNewPriceInfoModel battleCoin;
    ShopNewPriceInfoModel devilTicket;
    ShopNewPriceInfoModel gold;
    ShopNewPriceInfoModel platinumCardPack;
    ShopNewPriceInfoModel goldCardPack;
    ShopNewPriceInfoModel silverCardPack;
    ShopNewPriceInfoModel platinumItemPack;
    ShopNewPriceInfoModel goldItemPack;
    ShopNewPriceInfoModel silverItemPack;
    ShopNewPriceInfoModel FavoriteCardPack;
    ShopNewPriceInfoModel FavoriteItemPack;
    ShopNewPriceInfoModel WarriorCardPack;
    ShopNewPriceInfoModel ArcherCardPack;
    ShopNewPriceInfoModel ThiefCardPack;
    ShopNewPriceInfoModel MageCardPack;
    ShopNewPriceInfoModel URCardPack;
    ShopNewPriceInfoModel SRCardPack;

  private:
    void parseSaleInfo(const Json::Value& saleInfo);
    void parseProducts(const Json::Value& value);
};
