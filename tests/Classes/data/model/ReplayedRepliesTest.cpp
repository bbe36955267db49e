// A long game hands the same models reply after reply; what they hold must follow the last reply,
// never pile up across them.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/model/ModelRegistry.h"
#include "data/model/ReplyAccess.h"
#include "data/model/ReplyParser.h"
#include "tests/support/EveryModel.h"
#include "ui/ZRLog.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// From the sanitizer runtime; g++ ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#define KRV_HEAP_FIGURE 1
#endif

namespace {

// The replies the demo world sent on its tour, one per server call.
std::vector<Json::Value> recordedReplies() {
    std::vector<Json::Value> replies;
    for (const auto& item : std::filesystem::directory_iterator(KRV_SOURCE_DIR "/tests/fuzz/corpus/models")) {
        std::ifstream in(item.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Json::Value root;
        std::string error;
        if (parseReplyText(text.str(), root, error)) replies.push_back(root);
    }
    return replies;
}

void replayAll(const std::vector<Json::Value>& replies) {
    for (const Json::Value& reply : replies) {
        parseEveryModel(reply);
        if (const Json::Value* data = memberOf(reply, "data")) parseEveryModel(*data);
    }
}

}  // namespace

TEST(ReplayedReplies, ModelsHoldNoMoreAfterManyRoundsThanAfterOne) {
#ifndef KRV_HEAP_FIGURE
    GTEST_SKIP() << "needs a sanitizer's heap figure";
#else
    ZRLog::setSink([](std::string_view) {});
    const std::vector<Json::Value> replies = recordedReplies();
    ASSERT_GT(replies.size(), 50u);
    // The first round sizes every model and the lazily made statics.
    replayAll(replies);
    const std::size_t afterOne = __sanitizer_get_current_allocated_bytes();
    for (int round = 0; round < 40; ++round) replayAll(replies);
    const std::size_t afterMany = __sanitizer_get_current_allocated_bytes();
    ModelRegistry::resetAll();
    ZRLog::resetSink();
    // Every reply is kept somewhere if the heap grows by about a round's worth each round.
    EXPECT_LT(afterMany, afterOne + 64 * 1024) << "after one round " << afterOne << " bytes, after 41 "
                                                << afterMany;
#endif
}
