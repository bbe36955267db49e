#pragma once

#include <set>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// The ids of everything the player has collected, for the collection book.
class Collection : public ModelBase, public Singletone<Collection> {
  public:
    void parse(const Json::Value& value) override;
    void print() const override;

    void insertCard(int id) { cards.insert(id); }
    void insertMonster(int id) { monsters.insert(id); }
    void insertItem(int id) { items.insert(id); }

    std::set<int> cards;  // "troop" and "hero"
    std::set<int> monsters;
    std::set<int> items;
};
