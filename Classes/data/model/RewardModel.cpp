/*
 * Reads a reward reply and, on the shared instance alone, adds it to the player's holdings; other
 * instances just hold the contents. Parsing the same reply twice on the shared instance would pay
 * medals and currencies twice.
 */
#include "data/model/RewardModel.h"

#include "data/model/AccountModel.h"
#include "data/model/CardListModel.h"
#include "data/model/ItemListModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"

void RewardModel::parse(const Json::Value& value) {
    parseContents(value);
    if (this == &inst()) grant();
}

void RewardModel::grant() const {
    // try_emplace keeps a record already stored under that key, so a repeated card or item neither
    // replaces nor duplicates it.
    for (const CardModel& card : cards) CardListModel::inst().cards.try_emplace(card.key, card);
    for (const ItemModel& item : items) ItemListModel::inst().items.try_emplace(item.key, item);
    for (const int medal : medals) MedalListModel::inst().increase(medal);
    AccountModel& account = AccountModel::inst();
    if (money != 0) account.money = addClamped(account.money, money);
    if (gem != 0) account.cash = addClamped(account.cash, gem);
    if (wine != 0) account.wine = addClamped(account.wine, wine);
}

void RewardModel::print() const {
    const ModelDump dump("RewardModel");
    dump.field("cards", static_cast<int>(cards.size()));
    dump.field("items", static_cast<int>(items.size()));
    dump.field("medals", static_cast<int>(medals.size()));
    dump.field("money", money);
    dump.field("gem", gem);
    dump.field("wine", wine);
}
