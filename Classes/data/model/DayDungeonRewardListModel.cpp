/*
 * Reads the reward rows of the four difficulties, each from its own array in the reply, through
 * one shared helper.
 */
#include "data/model/DayDungeonRewardListModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ReplyAccess.h"

namespace {

void parseRows(const Json::Value& value, const char* name, DayDungeonRewardListModel::Rows& rows) {
    const Json::Value* list = memberOf(value, name);
    if (!list) return;
    for (int i = 0; i < DayDungeonRewardListModel::kRowCount; ++i) {
        // parseReward is called instead of parse because a row holds the reward members itself,
        // not inside a nested "reward". With five elements, rows 0 to 4 are overwritten and rows 5
        // and 6 stay.
        if (const Json::Value* row = elementOf(*list, i)) rows[static_cast<std::size_t>(i)].parseReward(*row);
    }
}

}  // namespace

void DayDungeonRewardListModel::parse(const Json::Value& value) {
    parseRows(value, "easy", easy);
    parseRows(value, "normal", normal);
    parseRows(value, "hard", hard);
    parseRows(value, "chaos", chaos);
}

void DayDungeonRewardListModel::print() const {
    const ModelDump dump("DayDungeonRewardListModel");
    dump.field("easy.reward", easy[0].reward);
    dump.field("chaos.reward", chaos[0].reward);
}
