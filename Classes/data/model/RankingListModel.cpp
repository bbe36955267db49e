/*
 * Collects ranking rows and reward bands across replies by appending, so a caller that wants a
 * fresh table has to empty it before parse. A band is built complete with its rewards first and
 * then stored as a row.
 */
#include "data/model/RankingListModel.h"

#include "data/model/ModelDump.h"
#include "data/model/ModelReadHelpers.h"
#include "data/model/ReplyAccess.h"

namespace {

RankingRewardRow parseRewardRow(const Json::Value& element) {
    RankingRewardRow row;
    row.rankFrom = asInt(element, "rankFrom", 0);
    row.rankTo = asInt(element, "rankTo", 0);
    row.lastreward = asInt(element, "lastreward", 0);
    appendParsed(memberOrNull(element, "reward"), row.rewards);
    return row;
}

}  // namespace

void RankingRewardModel::parse(const Json::Value& value) {
    const Json::Value& list = memberOrNull(value, "rewardList");
    if (list.isArray()) {
        for (const Json::Value& element : list) rows.push_back(parseRewardRow(element));
    }
    // The period survives a reply that leaves "begin" or "end" out, but a key holding another type
    // empties it.
    begin = asStringIfPresent(value, "begin", begin);
    end = asStringIfPresent(value, "end", end);
}

void RankingRewardModel::print() const {
    const ModelDump dump("RankingRewardModel");
    dump.field("rows", static_cast<int>(rows.size()));
    dump.field("begin", begin);
    dump.field("end", end);
}

void RankingListModel::parse(const Json::Value& value) {
    // Here value is the array itself, not an object around it; two pages of 20 rows leave 40.
    appendParsed(value, rows);
}

void RankingListModel::print() const {
    const ModelDump dump("RankingListModel");
    dump.field("count", static_cast<int>(rows.size()));
    for (const RankingInfoModel& row : rows) row.print();
}
