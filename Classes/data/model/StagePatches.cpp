/*
 * Holds the reading that the stage models share: it patches monster records with a stage's values
 * and reads its gimmicks and scenes. The monster patch writes straight into the records owned by
 * the game data, so other users of those records see the change; gimmicks and scenes go to the
 * caller.
 */
#include "data/model/StagePatches.h"

#include "data/BaseMonster.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"
#include "frame/GameData.h"

namespace {

// A stage value of 0 keeps the table's; lock, weakness and obstacle values always replace.
void patchMonster(const Json::Value& entry, KRV::BaseMonster& monster) {
    const auto replaceUnlessZero = [&entry](const char* key, int& member) {
        const int value = asInt(entry, key, 0);
        if (value != 0) member = value;
    };
    replaceUnlessZero("atk", monster.atk);
    replaceUnlessZero("hp", monster.hp);
    replaceUnlessZero("level", monster.level);
    replaceUnlessZero("size", monster.size);
    replaceUnlessZero("aType", monster.attackType);
    replaceUnlessZero("turn", monster.turn);
    // Here 0 is a real value meaning none, so a stage that omits these keys clears them on the
    // record.
    monster.lockCount = asInt(entry, "lockEa", 0);
    monster.lockTurns = asInt(entry, "lockTurn", 0);
    monster.weak = asInt(entry, "weak", 0);
    monster.obstacleType = asInt(entry, "o1Type", 0);
    monster.obstacleCount = asInt(entry, "o1Num", 0);
    monster.obstaclePosition = asInt(entry, "o1Pos", 0);
}

}  // namespace

bool StagePatches::patchMonsters(const Json::Value& stage, bool devilCastle) {
    const Json::Value& list = memberOrNull(stage, "monster");
    // Without a monster array nothing is patched and no boss is reported.
    if (!list.isArray()) return false;
    bool boss = false;
    KRV::GameData* game = KRV::GameData::getInstance();
    for (const Json::Value& entry : list) {
        const int id = asInt(entry, "monsterId", 0);
        if (id == 0) continue;
        // Boss ids are noted and skipped, and the loop goes on so that the remaining monsters are
        // still patched. Id 10000 sets boss in the devil's castle; elsewhere the same id is looked
        // up like any other.
        if (devilCastle && id >= kDevilBossId) {
            boss = true;
            continue;
        }
        // An id the game data has no record for is passed over.
        if (KRV::BaseMonster* monster = game->getBaseMonster(id)) patchMonster(entry, *monster);
    }
    return boss;
}

StageGimmicks StagePatches::readGimmicks(const Json::Value& stage, bool camelCase) {
    struct Names {
        const char* type;
        const char* count;
        const char* position;
    };
    static const Names kCamel[] = {
        {"o1Type", "o1Num", "o1Pos"}, {"o2Type", "o2Num", "o2Pos"}, {"o3Type", "o3Num", "o3Pos"}};
    static const Names kSnake[] = {
        {"o1_type", "o1_num", "o1_pos"}, {"o2_type", "o2_num", "o2_pos"}, {"o3_type", "o3_num", "o3_pos"}};
    StageGimmicks gimmicks;
    // Index i picks the same gimmick in both name tables, so their rows must stay in step and
    // cover the three entries of StageGimmicks.
    for (std::size_t i = 0; i < gimmicks.size(); ++i) {
        const Names& names = camelCase ? kCamel[i] : kSnake[i];
        gimmicks[i].type = asInt(stage, names.type, 0);
        gimmicks[i].count = asInt(stage, names.count, 0);
        gimmicks[i].position = asInt(stage, names.position, 0);
    }
    return gimmicks;
}

void StagePatches::readAreas(const Json::Value& stage, std::vector<QuestSceneModel>& areas) {
    refillParsed(memberOrNull(stage, "scene"), areas);
}
