// Feeds arbitrary bytes to the reply reader and every model's parse, on the root and on "data".
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/model/AccountModel.h"
#include "data/model/CardListModel.h"
#include "data/model/CardModel.h"
#include "data/model/ItemListModel.h"
#include "data/model/ItemModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/ModelRegistry.h"
#include "data/model/MonsterModel.h"
#include "data/model/ReplyAccess.h"
#include "data/model/ReplyParser.h"
#include "data/model/ShopPricesModel.h"
#include "ui/ZRLog.h"

namespace {

void parseEveryModel(const Json::Value& value) {
    AccountModel::inst().parse(value);
    LoginInfoModel::inst().parse(value);
    CardListModel::inst().parse(value);
    ItemListModel::inst().parse(value);
    ShopPricesModel::inst().parse(value);
    CardModel card;
    card.parse(value);
    ItemSlotInfo slot;
    slot.parse(value);
    ItemModel item;
    item.parse(value);
    MonsterModel monster;
    monster.parse(value);
    // The dumps read every member back.
    AccountModel::inst().print();
    CardListModel::inst().print();
    card.print();
    monster.print();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ZRLog::setSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    Json::Value root;
    std::string err;
    if (!parseReplyText(std::string(reinterpret_cast<const char*>(data), size), root, err)) return 0;
    parseEveryModel(root);
    if (const Json::Value* reply = memberOf(root, "data")) parseEveryModel(*reply);
    ModelRegistry::resetAll();
    return 0;
}
