/*
 * Runs a single JSON value through the parse of a long list of models, one after another, on the
 * caller's thread. The models reached through inst() are shared by the whole process, so what one
 * call leaves in them is still there when the next call parses over it. A few others are locals
 * and start new on each call. Nothing is returned or compared: a problem shows only as a crash, an
 * exception or a report from the tool the caller runs under.
 */
#include "tests/support/EveryModel.h"

#include "data/model/AccountModel.h"
#include "data/model/AchievementModel.h"
#include "data/model/AttendanceModel.h"
#include "data/model/BannerListModel.h"
#include "data/model/BattleInfoListModel.h"
#include "data/model/BattleModel.h"
#include "data/model/BattleResultModel.h"
#include "data/model/BeyondTable.h"
#include "data/model/BoardListModel.h"
#include "data/model/CardListModel.h"
#include "data/model/CardModel.h"
#include "data/model/Collection.h"
#include "data/model/Composition.h"
#include "data/model/DailyMissionModel.h"
#include "data/model/DayDungeonInfoModel.h"
#include "data/model/DayDungeonListModel.h"
#include "data/model/DayDungeonRewardListModel.h"
#include "data/model/DevilInfoModel.h"
#include "data/model/EventMissionModel.h"
#include "data/model/FriendListModel.h"
#include "data/model/FriendRequestListModel.h"
#include "data/model/FuseModel.h"
#include "data/model/GiftListModel.h"
#include "data/model/HellgateListModel.h"
#include "data/model/HellgateTimeModel.h"
#include "data/model/ItemListModel.h"
#include "data/model/ItemModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/MissionListModel.h"
#include "data/model/ModelRegistry.h"
#include "data/model/MonsterModel.h"
#include "data/model/PartyModels.h"
#include "data/model/QuestBossInfoModel.h"
#include "data/model/QuestInfoModel.h"
#include "data/model/QuestListModel.h"
#include "data/model/RaidListModel.h"
#include "data/model/RaidListNodeModel.h"
#include "data/model/RankingListModel.h"
#include "data/model/ReplyAccess.h"
#include "data/model/RewardModel.h"
#include "data/model/SetEffectList.h"
#include "data/model/ShopNewPricesModel.h"
#include "data/model/ShopPricesModel.h"
#include "data/model/SpinOfWheelModel.h"
#include "data/model/StoneModel.h"
#include "data/model/TradeListModels.h"
#include "data/model/WorldBossListModel.h"
#include "data/model/WorldBossResult.h"

// The list is written out by hand, so a new model is reached only once its header and its own
// parse line are added here. The value is passed as const to each parse, whatever shape it has, so
// a model also meets replies meant for another one. An exception that leaves one parse ends the
// call, and the models after it do not see that value.
void parseEveryModel(const Json::Value& value) {
    // These calls run in a fixed order, so the same series of values repeats the same series of
    // parses, which matters when a failure depends on what an earlier value left behind.
    AccountModel::inst().parse(value);
    LoginInfoModel::inst().parse(value);
    CardListModel::inst().parse(value);
    ItemListModel::inst().parse(value);
    ShopPricesModel::inst().parse(value);
    BattleModel::inst().parse(value);
    BattleInfoListModel::inst().parse(value);
    BattleResultModel::inst().parse(value);
    Battle_BattleInfoModel::inst().parse(value);
    Battle_UserInfoModel::inst().parse(value);
    RankingListModel::inst().parse(value);
    BoardListModel::inst().parse(value);
    GiftListModel::inst().parse(value);
    BannerListModel::inst().parse(value);
    MainBannerModel::inst().parse(value);
    RaidListGameModel::inst().parse(value);
    RaidListModel::inst().parse(value);
    RaidDamageListModel::inst().parse(value);
    HellgateListModel::inst().parse(value);
    HellgateTimeModel::inst().parse(value);
    WorldBossListModel::inst().parse(value);
    WorldBossResult::inst().parse(value);
    ShopNewPricesModel::inst().parse(value);
    SpinOfWheelModel::inst().parse(value);
    FriendListModel::inst().parse(value);
    HeartListModel::inst().parse(value);
    RankingUserInfoModel::inst().parse(value);
    FriendRequestListModel::inst().parse(value);
    CodeFriendRewardInfoListModel::inst().parse(value);
    TradeMyListModel::inst().parse(value);
    TradeFriendListModel::inst().parse(value);
    TradeRequestListModel::inst().parse(value);
    TradeAcceptListModel::inst().parse(value);
    TradeResultListModel::inst().parse(value);
    MissionListModel::inst().parse(value);
    MissionNewList::inst().parse(value);
    DailyMissionModel::inst().parse(value);
    EventMissionModel::inst().parse(value);
    MedalListModel::inst().parse(value);
    MedalPletinumListModel::inst().parse(value);
    AchievementModel::inst().parse(value);
    AttendanceModel::inst().parse(value);
    AttendanceInfo::inst().parse(value);
    QuestParty::inst().parse(value);
    HellgateParty::inst().parse(value);
    BattleParty::inst().parse(value);
    SetEffectList::inst().parse(value);
    Composition::inst().parse(value);
    Collection::inst().parse(value);
    StoneModel::inst().parse(value);
    FuseModel::inst().parse(value);
    BeyondTable::inst().parse(value);
    QuestInfoModel::inst().parse(value);
    QuestBossInfoModel::inst().parse(value);
    DevilInfoModel::inst().parse(value);
    DayDungeonInfoModel::inst().parse(value);
    DayDungeonListModel::inst().parse(value);
    DayDungeonRewardListModel::inst().parse(value);
    RewardModel::inst().parse(value);
    // The quest list is picked by a number instead of inst(), so the loop parses the value once
    // for 0 and once for 1. The returned pointer is used at once and must not be null.
    for (int world = 0; world < 2; ++world) QuestListModel::CreateInstance(world)->parse(value);
    // From here on the objects are locals, destroyed on return, so no field parsed into them can
    // carry over to the next value.
    CardModel card;
    card.parse(value);
    ItemSlotInfo slot;
    slot.parse(value);
    ItemModel item;
    item.parse(value);
    MonsterModel monster;
    monster.parse(value);
    // The dumps read every member back.
    AccountModel::inst().print();
    // Dumping comes after the whole run of parses, so it reads what this value left in the shared
    // models together with anything older that the parse did not replace.
    CardListModel::inst().print();
    // The card and the monster are dumped here because they are gone once the function returns;
    // the slot and the item are only parsed.
    card.print();
    monster.print();
}
