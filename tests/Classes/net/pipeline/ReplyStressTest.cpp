#include <atomic>
#include <set>
#include <thread>

#include "tests/Classes/net/pipeline/PipelineFixture.h"

namespace pipelinetest {
namespace {

// Several host threads answer thousands of requests, each id twice, while the game thread pumps:
// every request is dispatched exactly once, to its own receiver.
class ReplyStressTest : public PipelineFixture {
  protected:
    // Records which request's reply it got.
    class Counter : public HttpCallbackDelegate {
      public:
        void ncbReply(const std::string& error, const Json::Value& data) {
            if (error.empty()) seen.push_back(data["n"].asInt());
        }
        std::vector<int> seen;
    };
};

TEST_F(ReplyStressTest, ConcurrentRepliesAreNeitherLostNorDoubled) {
    constexpr int kRequests = 3000;
    constexpr int kThreads = 4;
    showScreen();
    Counter counter;
    for (int n = 0; n < kRequests; ++n) {
        new HttpConnector("api.test", 443, "/p", "n=" + std::to_string(n), &counter,
                          httpcallback_selector(Counter::ncbReply));
    }
    frame();
    const std::vector<FakeHost::Sent> sent = host_.sent();
    ASSERT_EQ(sent.size(), static_cast<size_t>(kRequests));
    std::set<int> ids;
    for (const auto& request : sent) ids.insert(request.id);
    EXPECT_EQ(ids.size(), sent.size());  // unique among pending requests

    std::atomic<int> finishedThreads{0};
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&sent, t, &finishedThreads] {
            // Every thread answers two quarters, so each id arrives twice from different threads.
            for (size_t i = 0; i < sent.size(); ++i) {
                const int quarter = static_cast<int>(i % kThreads);
                if (quarter != t && quarter != (t + 1) % kThreads) continue;
                const std::string n = sent[i].body.substr(2, sent[i].body.find('&') - 2);
                deliver(sent[i].id, R"({"error":"","data":{"n":)" + n + "}}");
            }
            ++finishedThreads;
        });
    }
    for (int frames = 0; frames < 100000 && (finishedThreads < kThreads || queued() > 0); ++frames) frame();
    for (auto& host : hosts) host.join();
    frame();

    ASSERT_EQ(counter.seen.size(), static_cast<size_t>(kRequests));
    const std::set<int> distinct(counter.seen.begin(), counter.seen.end());
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kRequests));
    EXPECT_EQ(*distinct.begin(), 0);
    EXPECT_EQ(*distinct.rbegin(), kRequests - 1);
    EXPECT_EQ(HttpConnector::liveCount(), 0u);
    EXPECT_EQ(HttpConnector::_requestCount, 0);
    EXPECT_EQ(JNIController::sharedJNIcontroller()->pendingCount(), 0u);
}

}  // namespace
}  // namespace pipelinetest
