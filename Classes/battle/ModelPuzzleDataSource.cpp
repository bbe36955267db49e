/*
 * Copies what a battle needs out of the game's shared models and master tables into plain records,
 * so the battle holds no pointers into them. Queries read the models at the moment of the call and
 * cache nothing, so two calls can differ if a model was refreshed in between. Where a card,
 * monster or world boss is absent, the answer is an empty optional. The battle reaches this class
 * through PuzzleDataSource::current(), which creates it on first use unless another source was
 * installed before.
 */
#include "battle/ModelPuzzleDataSource.h"

#include "scenes/battle/SceneWorldMap.h"

#include "data/BaseCard.h"
#include "data/BaseMonster.h"
#include "data/Card.h"
#include "data/MasterRecords.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/BattleModel.h"
#include "data/model/Collection.h"
#include "data/model/DayDungeonInfoModel.h"
#include "data/model/DevilInfoModel.h"
#include "data/model/QuestBossInfoModel.h"
#include "data/model/QuestInfoModel.h"
#include "data/model/QuestListModel.h"
#include "data/model/RaidListNodeModel.h"
#include "data/model/StoneModel.h"
#include "data/model/WorldBossListModel.h"
#include "frame/GameData.h"

namespace KRV {

namespace {

constexpr int kFirstFieldBg = 1;

// A null pointer and a card with id 0 both count as an empty slot, so the party getters can pass
// on whatever they find there.
std::optional<FighterCard> fighterCardOf(const Card* card) {
    if (!card || card->id == 0) return std::nullopt;
    FighterCard made;
    made.cardId = card->id;
    made.totalAtk = card->totalATK;
    made.def = card->def;
    made.totalHp = card->totalHP;
    made.cardClass = card->cardClass;
    made.skill = card->skill;
    made.skillTurns = card->skillTurn;
    made.grade = card->grade;
    made.attackKind = card->attackType;
    made.force = card->force;
    return made;
}

GimmickRecord gimmickOf(int kind, int count, std::int64_t cells) {
    return GimmickRecord{kind, count, cells};
}

// The two StageGimmicks are different types: the argument is the model's, the result the battle's.
// Copying stops at the shorter of the two, and places left over keep kind 0, which means no
// gimmick.
PuzzleDataSource::StageGimmicks stageGimmicksOf(const StageGimmicks& stage) {
    PuzzleDataSource::StageGimmicks gimmicks{};
    for (std::size_t i = 0; i < gimmicks.size() && i < stage.size(); ++i)
        gimmicks[i] = gimmickOf(stage[i].type, stage[i].count, stage[i].position);
    return gimmicks;
}

// Keeping the pointer inside a function means it is built on the first call, so start-up order
// between source files does not matter.
std::unique_ptr<PuzzleDataSource>& installedSource() {
    static std::unique_ptr<PuzzleDataSource> source;
    return source;
}

}  // namespace

PuzzleDataSource& PuzzleDataSource::current() {
    std::unique_ptr<PuzzleDataSource>& source = installedSource();
    // This also runs after setCurrent() was given a null pointer, so passing null brings the
    // default source back.
    if (!source) source = std::make_unique<ModelPuzzleDataSource>();
    return *source;
}

// The previous source is destroyed here, so references obtained earlier from current() must no
// longer be used.
void PuzzleDataSource::setCurrent(std::unique_ptr<PuzzleDataSource> source) {
    installedSource() = std::move(source);
}

std::optional<FighterCard> ModelPuzzleDataSource::questPartyCard(int slot) const {
    return fighterCardOf(UserInfo::instance()->getQuestParty(slot));
}

std::optional<FighterCard> ModelPuzzleDataSource::hellgatePartyCard(int slot) const {
    return fighterCardOf(UserInfo::instance()->getHellGateParty(slot));
}

std::optional<FighterCard> ModelPuzzleDataSource::bossStageFriendCard() const {
    const QuestBossInfoModel& boss = QuestBossInfoModel::inst();
    if (boss.friendCards.empty()) return std::nullopt;
    // Only the first friend card is used. This function gives up its reference to the created card
    // with release(), so the figures have to be copied out before that call.
    Card* lent = Card::createFromRecord(boss.friendCards.front());
    std::optional<FighterCard> card = fighterCardOf(lent);
    if (lent) lent->release();
    return card;
}

// The entries keep the order of the model's list.
std::vector<PvpCardEntry> ModelPuzzleDataSource::pvpParty(bool opponent) const {
    std::vector<PvpCardEntry> entries;
    const BattleModel& model = BattleModel::inst();
    for (const BattleAttack& listed : opponent ? model.enemyParty : model.myParty)
        entries.push_back({listed.cardId, listed.atk, listed.hp, listed.battleSkill});
    return entries;
}

PuzzleDataSource::Stones ModelPuzzleDataSource::stones(bool opponent) const {
    const BattleModel& model = BattleModel::inst();
    Stones result{};
    // The player's own stones come from the stone model, the opponent's from the battle model.
    for (int i = 0; i < kStoneSlots; ++i)
        result[i] = opponent ? model.enemyStone[i] : StoneModel::inst().slots[i];
    return result;
}

// The order must stay that of the model, because cards name a skill by its 1-based place in this
// list. The fields are filled by position and are all numbers, so a swapped pair would compile
// unnoticed.
std::vector<BattleSkillRecord> ModelPuzzleDataSource::battleSkills() const {
    std::vector<BattleSkillRecord> records;
    for (const BattleSkill& skill : BattleModel::inst().battleSkills)
        records.push_back(
            {skill.type, skill.ap_type, skill.bsk_turn, skill.con, skill.para, skill.over, skill.loop});
    return records;
}

std::optional<BattleSkillTexts> ModelPuzzleDataSource::battleSkillTexts(int index) const {
    // The index is 1-based and the table rows are 0-based: skill 1 reads row 0.
    const tag_tableBattleSikillNew* row =
        GameData::getInstance()->getMasterTables().getBattleSkillNew(index - 1);
    if (!row) return std::nullopt;
    return BattleSkillTexts{row->NAME, row->SK_DSC};
}

std::vector<int> ModelPuzzleDataSource::battleItemValues() const {
    std::vector<int> values;
    for (const BattleItem& item : BattleModel::inst().battleItems) values.push_back(item.value);
    return values;
}

std::string ModelPuzzleDataSource::pvpNickname(bool opponent) const {
    return opponent ? BattleModel::inst().enemyBattleInfo.nick : AccountModel::inst().nick;
}

int ModelPuzzleDataSource::friendLeaderCard() const {
    return QuestInfoModel::inst().assistingFriend.slot[0];
}

// A base card stores rows for its attack and health, not the figures themselves; both are looked
// up here at level 1.
std::optional<BaseCardRecord> ModelPuzzleDataSource::baseCardAtLevelOne(int cardId) const {
    GameData* game = GameData::getInstance();
    const BaseCard* base = game->getBaseCard(cardId);
    if (!base) return std::nullopt;
    return BaseCardRecord{base->id,
                          game->getCardATK(base->atkRow, 1),
                          game->getCardHP(base->hpRow, 1),
                          base->cardClass,
                          base->skill,
                          base->skillTurn,
                          base->attackType};
}

std::optional<MonsterRecord> ModelPuzzleDataSource::monster(int monsterId) const {
    const BaseMonster* record = GameData::getInstance()->getBaseMonster(monsterId);
    if (!record) return std::nullopt;
    // Filled by position in the order of MonsterRecord, which has size second and health sixth.
    // BossRecord is ordered differently, so the lists cannot be copied from one to the other.
    return MonsterRecord{
        record->id,         record->size,
        record->atk,        record->weak,
        record->turn,       record->hp,
        record->attackType, gimmickOf(record->obstacleType, record->obstacleCount, record->obstaclePosition)};
}

// This result is always filled, even if the model holds no raid, so testing it does not tell
// whether one is running.
std::optional<BossRecord> ModelPuzzleDataSource::raidBoss() const {
    const RaidListGameModel& raid = RaidListGameModel::inst();
    return BossRecord{raid.id,   raid.atk,    raid.maxHp,
                      raid.hp,   raid.a_type, raid.size,
                      raid.turn, raid.weak,   gimmickOf(raid.o1Type, raid.o1Num, raid.o1Pos)};
}

std::optional<BossRecord> ModelPuzzleDataSource::worldBoss() const {
    const WorldBossListModel& list = WorldBossListModel::inst();
    if (list.currentBoss.empty()) return std::nullopt;
    const WorldBossListNodeModel& boss = list.currentBoss.front();
    // In the world boss model hp is the maximum and currentHp what is left, whereas in the raid
    // model hp is what is left and maxHp the maximum.
    return BossRecord{boss.id,        boss.atk,    boss.hp,
                      boss.currentHp, boss.a_type, boss.size,
                      boss.turn,      boss.weak,   gimmickOf(boss.o1Type, boss.o1Num, boss.o1Pos)};
}

std::string ModelPuzzleDataSource::worldBossName() const {
    const WorldBossListModel& list = WorldBossListModel::inst();
    // The check comes first because front() on an empty list is undefined.
    return list.currentBoss.empty() ? std::string() : list.currentBoss.front().name();
}

bool ModelPuzzleDataSource::worldBossSpecialTime() const {
    return WorldBossListModel::inst().timeAttackOn;
}

// Modes 2 and 5 have a single list each and ignore bossStage. Any other mode, known or not, is
// counted from the quest models.
int ModelPuzzleDataSource::areaRecordCount(int gameMode, bool bossStage) const {
    switch (gameMode) {
        case 2:
            return static_cast<int>(DevilInfoModel::inst().areas.size());
        case 5:
            return static_cast<int>(DayDungeonInfoModel::inst().areas.size());
        default:
            return static_cast<int>(bossStage ? QuestBossInfoModel::inst().areas.size()
                                              : QuestInfoModel::inst().areas.size());
    }
}

PuzzleDataSource::StageGimmicks ModelPuzzleDataSource::stageGimmicks(int gameMode, bool bossStage) const {
    switch (gameMode) {
        case 0:
            return stageGimmicksOf(bossStage ? QuestBossInfoModel::inst().gimmicks
                                             : QuestInfoModel::inst().gimmicks);
        case 2:
            return stageGimmicksOf(DevilInfoModel::inst().gimmicks);
        case 5:
            return stageGimmicksOf(DayDungeonInfoModel::inst().gimmicks);
        // Unlike areaRecordCount(), modes without a case do not fall back to the quest models;
        // they get a list in which each kind is 0.
        default:
            return {};
    }
}

int ModelPuzzleDataSource::stageBackground(int stageIndex) const {
    // The stage index is the caller's; an index outside the world's list shows the first field. Its
    // background is 1: frames 0 and 1 of the field sheet are the world maps, and the field is frame bg + 1.
    const QuestListModel* world = QuestListModel::CreateInstance(questWorld());
    // The size is cast to int so that the comparison stays signed, and the negative test must
    // precede the cast of the index below, which would turn -1 into a huge number.
    if (!world || stageIndex < 0 || stageIndex >= static_cast<int>(world->stages.size()))
        return kFirstFieldBg;
    return world->stages[static_cast<std::size_t>(stageIndex)].bg;
}

bool ModelPuzzleDataSource::questFriendRequest() const {
    const auto& requester = QuestInfoModel::inst().assistingFriend;
    // Either a nickname or a level other than 0 is enough; only when both are blank is there no
    // request.
    return !requester.nick.empty() || requester.level != 0;
}

int ModelPuzzleDataSource::devilFloor() const {
    return DevilInfoModel::inst().floor;
}

bool ModelPuzzleDataSource::devilHard() const {
    // Only the value 2 means hard; any other value counts as not hard.
    return DevilInfoModel::inst().stage.b1 == 2;
}

bool ModelPuzzleDataSource::devilBoss() const {
    return DevilInfoModel::inst().boss;
}

int ModelPuzzleDataSource::devilTreasureKind() const {
    return DevilInfoModel::inst().chest.kind;
}

int ModelPuzzleDataSource::dailyDifficulty() const {
    return DayDungeonInfoModel::inst().difficulty;
}

int ModelPuzzleDataSource::playerLevel() const {
    return AccountModel::inst().level;
}

// The result is always 0 or 1, whatever curWorld holds, and stageBackground() uses it to choose
// the stage list.
int ModelPuzzleDataSource::questWorld() const {
    return SceneWorldMap::curWorld == 1 ? 1 : 0;  // the lists exist for the two worlds only
}

int ModelPuzzleDataSource::pvpWinningStreak() const {
    return BattleModel::inst().myBattleInfo.winningStreak;
}

bool ModelPuzzleDataSource::monsterCollected(int monsterId) const {
    // Uses count() so that asking about a monster never adds it to the collection.
    return Collection::inst().monsters.count(monsterId) > 0;
}

void ModelPuzzleDataSource::collectMonster(int monsterId) {
    Collection::inst().insertMonster(monsterId);
}

}  // namespace KRV
