#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/FighterRecords.h"

namespace KRV {

// One card of a player-against-player list as the lobby reply gives it.
struct PvpCardEntry {
    int cardId = 0;
    int atk = 0;
    int hp = 0;
    int battleSkill = 0;  // 1-based index into battleSkills(); 0 none
};

// What the battle reads of the player's holdings, the master data and the server models when it
// is built. The battle screen goes through this one seam, so a test can open any kind of battle
// from a fixture; the game uses the model-backed source.
class PuzzleDataSource {
  public:
    static constexpr int kStoneSlots = 4;
    using Stones = std::array<int, kStoneSlots>;

    virtual ~PuzzleDataSource() = default;

    // The source in use; the model-backed one unless a test put another in place.
    static PuzzleDataSource& current();
    // Takes the source in use; null returns to the model-backed one.
    static void setCurrent(std::unique_ptr<PuzzleDataSource> source);

    // --- party -----------------------------------------------------------------------------------
    virtual std::optional<FighterCard> questPartyCard(int slot) const = 0;
    virtual std::optional<FighterCard> hellgatePartyCard(int slot) const = 0;
    // The friend's card lent for a boss stage.
    virtual std::optional<FighterCard> bossStageFriendCard() const = 0;
    virtual std::vector<PvpCardEntry> pvpParty(bool opponent) const = 0;
    virtual Stones stones(bool opponent) const = 0;
    // The nickname shown under a side's bar in a player-against-player battle.
    virtual std::string pvpNickname(bool opponent) const = 0;
    // The battle skills the parties' cards name, the master texts of skill number `index` (1-based),
    // and the "value" of each battle item on sale, in the reply's order.
    virtual std::vector<BattleSkillRecord> battleSkills() const { return {}; }
    virtual std::optional<BattleSkillTexts> battleSkillTexts(int /*index*/) const { return std::nullopt; }
    virtual std::vector<int> battleItemValues() const { return {}; }
    // The leader card of the player who asks for friendship after a quest.
    virtual int friendLeaderCard() const = 0;

    // --- master data -----------------------------------------------------------------------------
    virtual std::optional<BaseCardRecord> baseCardAtLevelOne(int cardId) const = 0;
    virtual std::optional<MonsterRecord> monster(int monsterId) const = 0;

    // --- bosses and stages -----------------------------------------------------------------------
    virtual std::optional<BossRecord> raidBoss() const = 0;
    virtual std::optional<BossRecord> worldBoss() const = 0;
    virtual std::string worldBossName() const = 0;
    virtual bool worldBossSpecialTime() const = 0;
    // Area records of the stage: quest info (or the boss quest for a boss stage), the devil's
    // castle floor or the daily dungeon.
    virtual int areaRecordCount(int gameMode, bool bossStage) const = 0;
    virtual int stageBackground(int stageIndex) const = 0;
    virtual bool questFriendRequest() const = 0;
    virtual int devilFloor() const = 0;
    virtual bool devilHard() const = 0;
    // The castle's floor names its boss among its monsters.
    virtual bool devilBoss() const = 0;
    virtual int devilTreasureKind() const = 0;
    virtual int dailyDifficulty() const = 0;
    static constexpr int kStageGimmicks = 3;
    using StageGimmicks = std::array<GimmickRecord, kStageGimmicks>;
    // The three gimmicks a stage lays when its first area opens: the quest info's (the boss quest's
    // for a boss stage), the devil's castle floor's or the daily dungeon's; none in other modes.
    virtual StageGimmicks stageGimmicks(int /*gameMode*/, bool /*bossStage*/) const { return {}; }

    // --- account ---------------------------------------------------------------------------------
    virtual int playerLevel() const = 0;
    virtual int questWorld() const = 0;
    virtual int pvpWinningStreak() const = 0;

    // --- collection ------------------------------------------------------------------------------
    // A monster the collection book already holds is not introduced again; meeting one adds it.
    virtual bool monsterCollected(int /*monsterId*/) const { return true; }
    virtual void collectMonster(int /*monsterId*/) {}
};

}  // namespace KRV
