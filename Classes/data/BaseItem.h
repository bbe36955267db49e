#pragma once

#include <string>

#include "data/Model.h"

namespace KRV {

// The values of one row of "item.json".
struct BaseItemValues {
    int id = 0;         // "ITEM_ID"
    int itemClass = 0;  // "CLASS": the card class the item suits, 0 any
    int atk = 0;        // "ATK"
    int hp = 0;         // "HP"
    int extra = 0;      // "ETC"
    int price = 0;      // only owned items carry one
    std::string name;
    std::string description;
};

// One master item record.
class BaseItem : public Model, public BaseItemValues {
  public:
    BaseItem() = default;
    explicit BaseItem(const BaseItemValues& values) : BaseItemValues(values) {}
    ~BaseItem() override = default;

    const BaseItemValues& values() const { return *this; }
};

}  // namespace KRV
