#pragma once

#include "frame/GameData.h"
#include "tests/support/JsonFile.h"

namespace krvtest {

// The one card record (id 1: class 1, type 1, grade 2) that tests owning cards give the master tables.
inline void loadOneCardRecord() {
    KRV::GameData::getInstance()->getMasterTables().loadCards(
        parseJson(R"({"CARDS": [{"CARD_ID": 1, "CLASS": 1, "C_TYPE": 1, "GRADE": 2}]})"), "EN");
}

}  // namespace krvtest
