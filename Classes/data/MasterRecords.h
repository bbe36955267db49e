#pragma once

#include <array>
#include <string>

namespace KRV {

class BaseCard;

// Rows of the smaller master tables: plain values.

// A row of "card_atk.json", "card_hp.json" or "card_exp.json": value[level] for levels 1 to 29.
struct tag_tableCardLevels {
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = 29;
    int KEY = 0;
    std::array<int, kLastLevel + 2> value{};  // index 0 and 30 stay 0
};
using tag_tableCardATK = tag_tableCardLevels;
using tag_tableCardHP = tag_tableCardLevels;
using tag_tableCardNeedExp = tag_tableCardLevels;

struct tag_tableCardEnhanceExp {
    int KEY = 0;
    int EXP = 0;
};

struct tag_tableBattleSikill {
    int KEY = 0;
    int TYPE = 0;
    int PARA = 0;
    int POS = 0;
    std::string NAME;
    std::string SK_DSC;
    std::string SK_DSC_POPUP;
};

struct tag_tableBattleSikillNew {
    int CON = 0;
    int BSK_TURN = 0;
    int PARA = 0;
    int POS = 0;
    std::string NAME;  // key of the text group "BATTLE_SK_NEW"
    std::string SK_DSC;
    std::string SK_DSC_POPUP;
};

// One card of a set, with whether the player holds it (the set screen fills that in).
struct tag_setCard {
    int cardId = 0;
    int held = 0;
};

struct tag_setInfo {
    static constexpr int kCardCount = 8;  // C10, C11, C20, C21, C30, C31, C40, C41
    int KEY = 0;
    int CAG = 0;
    int TYPE = 0;
    int GR = 0;
    int PARA = 0;
    std::array<tag_setCard, kCardCount> cards{};
    int memberCount = 0;  // members whose first card (Cx0) is set
    std::string NAME;
    std::string SK_DSC;
};

// One fusion recipe; resultCard points into the card table (re-pointed when the cards reload).
struct tag_fusionInfo {
    int key = 0;
    int resultCardId = 0;
    BaseCard* resultCard = nullptr;
    int c1 = 0;
    int c2 = 0;
    int c3 = 0;
    int c4 = 0;
};

}  // namespace KRV
