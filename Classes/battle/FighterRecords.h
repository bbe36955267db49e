#pragma once

#include <cstdint>
#include <string>

namespace KRV {

// One gimmick a stage or a monster lays on the board: its kind (0 none), how many and on which cells
// (a list of cell codes; 0 lets the board choose).
struct GimmickRecord {
    int kind = 0;
    int count = 0;
    std::int64_t cells = 0;
};

// One battle skill of a player-against-player battle as the lobby reply lists it; a card names it by
// its 1-based place in the list.
struct BattleSkillRecord {
    int type = 0;
    int ap_type = 0;  // when it fires
    int bsk_turn = 0;
    int con = 0;
    int para = 0;
    int over = 0;  // 0: the weaker of two on one side goes
    int loop = 0;  // 1: fires on every multiple of bsk_turn; 0: once
};

// The localisation keys (group "BATTLE_SK_NEW") of a battle skill's master row.
struct BattleSkillTexts {
    std::string name;
    std::string description;  // a format with the skill's para as its one number
};

// What a fighter takes from an owned card: its totals with worn items included.
struct FighterCard {
    int cardId = 0;
    int totalAtk = 0;
    int def = 0;
    std::int64_t totalHp = 0;
    int cardClass = 0;  // the job, 1 to 4
    int skill = 0;      // 0 none
    int skillTurns = 0;
    int grade = 0;
    int attackKind = 0;
    int force = 0;  // cost against the hell-gate force budget
};

// What a fighter takes from a monster's master record (stage patches already applied).
struct MonsterRecord {
    int monsterId = 0;
    int size = 1;
    int atk = 0;
    int weakJob = -1;
    int attackTurn = 0;
    std::int64_t hp = 0;
    int attackKind = 0;
    GimmickRecord gimmick{};  // "O1_TYPE", "O1_NUM", "O1_POS"
};

// A base card's statistics at level 1, for fighters made from an id rather than an owned card.
struct BaseCardRecord {
    int cardId = 0;
    int atk = 0;
    std::int64_t hp = 0;
    int job = 0;
    int skill = 0;
    int skillTurns = 0;
    int attackKind = 0;
};

// A raid boss or world boss: a monster whose figures come from the server.
struct BossRecord {
    int monsterId = 0;
    int atk = 0;
    std::int64_t maxHp = 0;
    std::int64_t hp = 0;
    int attackKind = 0;
    int size = 1;
    int turn = 0;
    int weakJob = -1;
    GimmickRecord gimmick{};  // "o1Type", "o1Num", "o1Pos"
};

}  // namespace KRV
