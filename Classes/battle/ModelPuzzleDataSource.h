#pragma once

#include "battle/PuzzleDataSource.h"

namespace KRV {

// The battle's inputs read from the player's holdings, the master data and the server models.
// Stage models not yet in the game (quest info, boss quest, devil's castle, daily dungeon, stones)
// answer with neutral values until they join.
class ModelPuzzleDataSource : public PuzzleDataSource {
  public:
    std::optional<FighterCard> questPartyCard(int slot) const override;
    std::optional<FighterCard> hellgatePartyCard(int slot) const override;
    std::optional<FighterCard> bossStageFriendCard() const override;
    std::vector<PvpCardEntry> pvpParty(bool opponent) const override;
    Stones stones(bool opponent) const override;
    std::string pvpNickname(bool opponent) const override;
    std::vector<BattleSkillRecord> battleSkills() const override;
    std::optional<BattleSkillTexts> battleSkillTexts(int index) const override;
    std::vector<int> battleItemValues() const override;
    int friendLeaderCard() const override;
    std::optional<BaseCardRecord> baseCardAtLevelOne(int cardId) const override;
    std::optional<MonsterRecord> monster(int monsterId) const override;
    std::optional<BossRecord> raidBoss() const override;
    std::optional<BossRecord> worldBoss() const override;
    std::string worldBossName() const override;
    bool worldBossSpecialTime() const override;
    int areaRecordCount(int gameMode, bool bossStage) const override;
    int stageBackground(int stageIndex) const override;
    bool questFriendRequest() const override;
    int devilFloor() const override;
    bool devilHard() const override;
    bool devilBoss() const override;
    int devilTreasureKind() const override;
    int dailyDifficulty() const override;
    StageGimmicks stageGimmicks(int gameMode, bool bossStage) const override;
    int playerLevel() const override;
    int questWorld() const override;
    int pvpWinningStreak() const override;
    bool monsterCollected(int monsterId) const override;
    void collectMonster(int monsterId) override;
};

}  // namespace KRV
