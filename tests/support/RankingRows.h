// Ranking rows as the ranking calls answer them, for the ranking boards' tests.
#pragma once

#include <string>

namespace krvtest {

// The ranks first..first+count-1 as a JSON array of rows, each of level 10 with `points`; the rank
// `ownRank` carries the friend code `ownCode`, the others "P" and their rank.
inline std::string rankingRows(int first, int count, int points, int ownRank = 0,
                               const std::string& ownCode = "ME") {
    std::string list;
    for (int rank = first; rank < first + count; ++rank) {
        const std::string code = rank == ownRank ? ownCode : "P" + std::to_string(rank);
        list += (list.empty() ? "" : ",") + std::string(R"({"nick":"N)") + std::to_string(rank) +
                R"(","frCode":")" + code + R"(","leader":0,"level":10,"ranking":)" + std::to_string(rank) +
                R"(,"rp":)" + std::to_string(points) + "}";
    }
    return "[" + list + "]";
}

}  // namespace krvtest
