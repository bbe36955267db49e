// A long game hands the same models reply after reply; what they hold must follow the last reply,
// never pile up across them.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/model/BoardListModel.h"
#include "data/model/ModelRegistry.h"
#include "data/model/RankingListModel.h"
#include "data/model/ReplyAccess.h"
#include "data/model/ReplyParser.h"
#include "tests/support/EveryModel.h"
#include "ui/ZRLog.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// From the sanitizer runtime; g++ ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#define KRV_HEAP_FIGURE 1
#endif

// Only a sanitizer's allocator gives the heap figure this test weighs.
#ifdef KRV_HEAP_FIGURE

namespace {

struct RecordedReply {
    std::string name;
    Json::Value value;
};

// The replies the demo world sent on its tour, one per server call.
std::vector<RecordedReply> recordedReplies() {
    std::vector<RecordedReply> replies;
    for (const auto& item : std::filesystem::directory_iterator(KRV_SOURCE_DIR "/tests/fuzz/corpus/models")) {
        std::ifstream in(item.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Json::Value root;
        std::string error;
        if (parseReplyText(text.str(), root, error)) replies.push_back({item.path().filename().string(), root});
    }
    return replies;
}

// The heap figure after each reply, so a failure can name the replies that left more behind.
std::vector<std::size_t> replayAll(const std::vector<RecordedReply>& replies) {
    // The ranking rows and the board's messages are pages appended one after another until their
    // screen empties them on the next visit; a round is one visit.
    RankingListModel::inst().rows.clear();
    BoardListModel::inst().messages.clear();
    std::vector<std::size_t> heapAfter;
    heapAfter.reserve(replies.size());
    for (const RecordedReply& reply : replies) {
        parseEveryModel(reply.value);
        if (const Json::Value* data = memberOf(reply.value, "data")) parseEveryModel(*data);
        heapAfter.push_back(__sanitizer_get_current_allocated_bytes());
    }
    return heapAfter;
}

std::string growingReplies(const std::vector<RecordedReply>& replies, const std::vector<std::size_t>& before,
                           const std::vector<std::size_t>& after) {
    std::string names;
    std::size_t grownBefore = 0;
    for (std::size_t i = 0; i < replies.size(); ++i) {
        const std::size_t grown = after[i] > before[i] ? after[i] - before[i] : 0;
        if (grown > grownBefore) names += " " + replies[i].name + " (+" + std::to_string(grown - grownBefore) + ")";
        grownBefore = grown;
    }
    return names;
}

}  // namespace

TEST(ReplayedReplies, ModelsHoldNoMoreAfterManyRoundsThanAfterOne) {
    ZRLog::setSink([](std::string_view) {});
    const std::vector<RecordedReply> replies = recordedReplies();
    ASSERT_GT(replies.size(), 50u);
    // The first round sizes every model and the lazily made statics.
    replayAll(replies);
    const std::size_t afterOne = __sanitizer_get_current_allocated_bytes();
    std::vector<std::size_t> previous = replayAll(replies);
    std::vector<std::size_t> last = previous;
    for (int round = 0; round < 40; ++round) {
        previous = std::move(last);
        last = replayAll(replies);
    }
    const std::size_t afterMany = __sanitizer_get_current_allocated_bytes();
    ModelRegistry::resetAll();
    ZRLog::resetSink();
    // Every reply is kept somewhere if the heap grows by about a round's worth each round.
    EXPECT_LT(afterMany, afterOne + 64 * 1024) << "after one round " << afterOne << " bytes, after 42 "
                                                << afterMany << "; grown in the last round by:"
                                                << growingReplies(replies, previous, last);
}

#endif
