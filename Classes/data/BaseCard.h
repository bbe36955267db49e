#pragma once

#include <string>
#include <vector>

#include "data/Model.h"

namespace KRV {

// The values of one row of "card.json"; kept apart from the node so an owned card can copy them.
struct BaseCardValues {
    int id = 0;                 // "CARD_ID"
    int typeCode = 0;           // "C_TYPE": rarity and kind, drives frames and grade badges
    int beyondType = 0;         // "D_PROBA": matched against the super-evolution recipes
    int atkRow = 0;             // "ATK": row of "card_atk.json"
    int hpRow = 0;              // "HP": row of "card_hp.json"
    int expRow1 = 0;            // "EX_LVUP": levels 1 to 10
    int expRow2 = 0;            // "EX_LVUP_01": levels 11 to 20
    int expRow3 = 0;            // "EX_LVUP_02": levels 21 to 30
    int maxLevel = 0;           // "MAX_LV"
    int skill = 0;              // "SK"
    int skillTurn = 0;          // "SK_TURN"
    int battleSkill = 0;        // "B_SK": row n-1 of "battle_skill_new.json", 0 none
    int cProba = 0;             // "C_PROBA"
    int evolutionStep = 0;      // "INVO"
    int grade = 0;              // "GRADE": stars on the picture
    int cardClass = 0;          // "CLASS": 1 sword, 2 magic, 3 archer, 4 thief
    int attackType = 0;         // "A_TYPE"
    int price = 0;              // "PRICE"
    int enhancePrice = 0;       // "ENH_PRICE"
    int evolvePrice = 0;        // "INV_PRICE"
    int materialExpRow = 0;     // "EX_INGRE": row of "card_exp_enh.json"
    int evolutionA = 0;         // "INV_1A"
    int evolutionB = 0;         // "INV_1B"
    int evolutionLimit = 0;     // "INVO_LIMIT"
    std::vector<int> partners;  // cards this one is an evolution ingredient with
    std::string name;
    std::string description;
};

// One master card record.
class BaseCard : public Model, public BaseCardValues {
  public:
    BaseCard() = default;
    explicit BaseCard(const BaseCardValues& values) : BaseCardValues(values) {}
    ~BaseCard() override = default;

    // The part of this record an owned card copies.
    const BaseCardValues& values() const { return *this; }
};

}  // namespace KRV
