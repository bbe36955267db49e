/*
 * Sends lines through ZRLog::log and reads them back with a LogCapture. The tests cover the
 * filling in of arguments, the overload that takes a std::string as it is, the length limit on
 * formatted results, and calls from several threads at once.
 */
#include "ui/ZRLog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"

namespace {

TEST(ZRLogTest, FormatsArgumentsAndKeepsTheirPercentSigns) {
    LogCapture log;
    ZRLog::log("SceneBase::onEnter >>");
    ZRLog::log("user %s has %d gems", "50%s off %n", 12);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"SceneBase::onEnter >>", "user 50%s off %n has 12 gems"}));
}

TEST(ZRLogTest, StringOverloadIsNeverFormatted) {
    LogCapture log;
    // The std::string type selects the overload that does not format, so even the doubled percent
    // sign stays doubled.
    ZRLog::log(std::string("%s%n%999999d %%"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "%s%n%999999d %%");
}

TEST(ZRLogTest, ResultIsCutAtTheBufferButALongerFormatIsWrittenWhole) {
    LogCapture log;
    const std::string wide(ZRLog::kBufferSize * 2, 'w');
    ZRLog::log("%s", wide.c_str());
    const std::string longFormat(ZRLog::kBufferSize + 1, 'f');
    ZRLog::log(longFormat.c_str(), 0);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    // One place in the buffer goes to the terminating zero, so kBufferSize - 1 characters remain.
    EXPECT_EQ(lines[0], std::string(ZRLog::kBufferSize - 1, 'w'));
    EXPECT_EQ(lines[1], longFormat);
}

TEST(ZRLogTest, CallsFromManyThreadsKeepTheirOwnLines) {
    LogCapture log;
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i) ZRLog::log("thread %d line %d", t, i);
        });
    }
    // All threads have to end before the lines are read, or some might still be on their way.
    for (auto& thread : threads) thread.join();
    const auto lines = log.lines();
    const std::set<std::string> unique(lines.begin(), lines.end());
    // Each pair of thread and line number gives a different text, 4 * 200 = 800 in all. A lost
    // line, or one overwritten by another thread's text, would leave fewer.
    EXPECT_EQ(unique.size(), static_cast<std::size_t>(kThreads * kLinesEach));
    EXPECT_TRUE(unique.count("thread 3 line 199"));
}

}  // namespace
