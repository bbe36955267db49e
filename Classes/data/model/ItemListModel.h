#pragma once

#include <map>
#include <string>

#include "data/model/ItemModel.h"
#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// The player's items by item key, as the server lists them.
class ItemListModel : public ModelBase, public Singletone<ItemListModel> {
  public:
    // value is the array of item objects; the map is replaced.
    void parse(const Json::Value& value) override;
    void print() const override;
    // The list screens call this when the player leaves them.
    void resetNew();

    std::map<std::string, ItemModel> items;
    int maxCount = 0;  // set by the log-in data, not by parse
};
