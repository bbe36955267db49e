/*
 * Keeps the shop's price list current from replies that may carry just part of it. The top-level
 * parse hands the sale flags, the gem table and the products to separate readers, and a part whose
 * key is absent keeps what an earlier reply set. Inside a part that is present, plain flags and
 * numbers fall back to false or 0 when missing.
 */
#include "data/model/ShopNewPricesModel.h"

#include <utility>

#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

void ShopNewPriceModel::parse(const Json::Value& value) {
    amount = asInt(value, "amount", 0);
    price = asInt(value, "price", 0);
    priceType = asInt(value, "priceType", 0);
    sale = asInt(value, "sale", 0);
}

namespace {

// Missing and empty text are treated alike: both leave the date as it was, which lets two calls in
// a row act as a fallback chain.
void takeDateWhenSet(const Json::Value& value, const char* key, std::string& date) {
    std::string text = asString(value, key, "");
    if (!text.empty()) date = std::move(text);
}

}  // namespace

void ShopNewPriceInfoModel::parse(const Json::Value& value) {
    // Without this, a product that lost both dates would still show the end of its previous offer.
    endDate.clear();
    // A sale end wins over the end of the offer.
    takeDateWhenSet(value, "openEndDate", endDate);
    // Has to come second, since the later call overwrites the earlier. With "openEndDate" A and
    // "saleEndDate" B the result is B; with an empty "saleEndDate" it stays A.
    takeDateWhenSet(value, "saleEndDate", endDate);
    open = asBool(value, "open", false);
    salePeriod = asBool(value, "salePeriod", false);
    // Rows and contents survive a reply that omits them, unlike the two flags above.
    if (hasMember(value, "table")) refillParsed(value["table"], table);
    if (hasMember(value, "list")) refillParsed(value["list"], list);
}

void ShopNewPricesModel::parse(const Json::Value& value) {
    if (hasMember(value, "saleInfo")) parseSaleInfo(value["saleInfo"]);
    if (hasMember(value, "gemTable")) gemTable.parse(value["gemTable"]);
    // Gets the whole value because the product keys sit at the top level, beside "saleInfo" and
    // "gemTable".
    parseProducts(value);
}

// A block that leaves a flag out switches it off, so "saleInfo" must be complete whenever it is
// sent.
void ShopNewPricesModel::parseSaleInfo(const Json::Value& saleInfo) {
    summonSale = asBool(saleInfo, "summonSale", false);
    shopSale = asBool(saleInfo, "shopSale", false);
    gemNew = asBool(saleInfo, "gemNew", false);
    wineNew = asBool(saleInfo, "wineNew", false);
    etcNew = asBool(saleInfo, "etcNew", false);
    cardNew = asBool(saleInfo, "cardNew", false);
    itemNew = asBool(saleInfo, "itemNew", false);
    specialNew = asBool(saleInfo, "specialNew", false);
}

void ShopNewPricesModel::parseProducts(const Json::Value& value) {
    using Product = ShopNewPriceInfoModel ShopNewPricesModel::*;
    // Pairs a reply key with a pointer to the member it fills. The pointers belong to no
    // particular object, so one static table can serve every call. A new product needs a member in
    // the class and a row here.
    static const std::pair<const char*, Product> kProducts[] = {
        {"SpecialWinePack", &ShopNewPricesModel::SpecialWinePack},
        {"wine", &ShopNewPricesModel::wine},
        {"battleWine", &ShopNewPricesModel::battleWine},
        {"hellWine", &ShopNewPricesModel::hellWine},
        {"SpecialEtcPack", &ShopNewPricesModel::SpecialEtcPack},
        {"ramp", &ShopNewPricesModel::ramp},
        {"battleCoin", &ShopNewPricesModel::battleCoin},
        {"devilTicket", &ShopNewPricesModel::devilTicket},
        {"gold", &ShopNewPricesModel::gold},
        {"platinumCardPack", &ShopNewPricesModel::platinumCardPack},
        {"goldCardPack", &ShopNewPricesModel::goldCardPack},
        {"silverCardPack", &ShopNewPricesModel::silverCardPack},
        {"platinumItemPack", &ShopNewPricesModel::platinumItemPack},
        {"goldItemPack", &ShopNewPricesModel::goldItemPack},
        {"silverItemPack", &ShopNewPricesModel::silverItemPack},
        {"FavoriteCardPack", &ShopNewPricesModel::FavoriteCardPack},
        {"FavoriteItemPack", &ShopNewPricesModel::FavoriteItemPack},
        {"WarriorCardPack", &ShopNewPricesModel::WarriorCardPack},
        {"ArcherCardPack", &ShopNewPricesModel::ArcherCardPack},
        {"ThiefCardPack", &ShopNewPricesModel::ThiefCardPack},
        {"MageCardPack", &ShopNewPricesModel::MageCardPack},
        {"URCardPack", &ShopNewPricesModel::URCardPack},
        {"SRCardPack", &ShopNewPricesModel::SRCardPack},
    };
    for (const auto& [key, product] : kProducts) {
        // Binds the member pointer to this object before parsing, so the product is updated in
        // place.
        if (hasMember(value, key)) (this->*product).parse(value[key]);
    }
}
