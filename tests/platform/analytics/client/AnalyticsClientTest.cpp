/*
 * Exercises the analytics client as a recorder: calls go in through its setters, session methods
 * and logEvent, and the tests read back what it kept through getRecords and getEvents. The client
 * is one shared instance, so the fixture resets it before and after each test and fetches the
 * pointer again after the reset.
 */
#include "platform/analytics/AnalyticsClient.h"

#include <gtest/gtest.h>

#include <thread>

using analytics::AnalyticsClient;
using analytics::AnalyticsRecord;

namespace {

class AnalyticsClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AnalyticsClient::reset();
        client = AnalyticsClient::getInstance();
    }
    void TearDown() override { AnalyticsClient::reset(); }

    AnalyticsClient* client = nullptr;
};

TEST_F(AnalyticsClientTest, RecordsTheSessionSetUpAndEventsInOrder) {
    client->logEvent("EARLY");
    client->setAppVersion("2.0.4");
    client->setSessionContinueSeconds(143);
    client->setSecureTransportEnabled(true);
    ASSERT_TRUE(client->startSession("ABCDEFGHIJ0123456789"));
    client->logEvent("CARD", {{"BUTTON", "ENHANCE"}});

    EXPECT_TRUE(client->isSessionActive());
    EXPECT_EQ(client->getApiKey(), "ABCDEFGHIJ0123456789");
    EXPECT_EQ(client->getAppVersion(), "2.0.4");
    EXPECT_EQ(client->getSessionContinueSeconds(), 143);
    EXPECT_TRUE(client->isSecureTransportEnabled());
    // The last field follows the session state at the time of the call: EARLY is logged before
    // startSession and carries false, CARD comes after it and carries true, while startSession's
    // own record still has false.
    EXPECT_EQ(client->getRecords(), (std::vector<AnalyticsRecord>{
                                        {"logEvent", "EARLY", {}, false},
                                        {"setAppVersion", "2.0.4", {}, false},
                                        {"setSessionContinueSeconds", "143", {}, false},
                                        {"setSecureTransportEnabled", "true", {}, false},
                                        {"startSession", "ABCDEFGHIJ0123456789", {}, false},
                                        {"logEvent", "CARD", {{"BUTTON", "ENHANCE"}}, true},
                                    }));
    EXPECT_EQ(client->getEvents().size(), 2u);
}

TEST_F(AnalyticsClientTest, EmptyKeyStartsNoSessionAndEndSessionCloses) {
    EXPECT_FALSE(client->startSession(""));
    EXPECT_FALSE(client->isSessionActive());
    ASSERT_TRUE(client->startSession("KEY"));
    client->endSession();
    EXPECT_FALSE(client->isSessionActive());
    // Three calls give three records, so the refused start with the empty key is counted too.
    EXPECT_EQ(client->getRecords().size(), 3u);
}

TEST_F(AnalyticsClientTest, EventsWithFormatTextAreKeptAsTheyStand) {
    client->setDebugLogEnabled(true);
    client->logEvent("%s%n%d", {{"%x", "100%"}});
    ASSERT_EQ(client->getEvents().size(), 1u);
    EXPECT_EQ(client->getEvents()[0].value, "%s%n%d");
    EXPECT_EQ(client->getEvents()[0].parameters.at("%x"), "100%");
}

TEST_F(AnalyticsClientTest, ConcurrentEventsAreAllRecorded) {
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this] {
            for (int i = 0; i < kEach; ++i) client->logEvent("BATTLE", {{"ACTION", std::to_string(i)}});
        });
    }
    for (auto& thread : threads) thread.join();
    // 4 threads times 200 events make 800; the count is read after the joins, and an append lost
    // to a race would leave it short.
    EXPECT_EQ(client->getEvents().size(), static_cast<size_t>(kThreads * kEach));
}

TEST_F(AnalyticsClientTest, OldestRecordsGiveWayPastTheLimit) {
    for (size_t i = 0; i < AnalyticsClient::kMaxRecords + 5; ++i) client->logEvent(std::to_string(i));
    const auto records = client->getRecords();
    EXPECT_EQ(records.size(), AnalyticsClient::kMaxRecords);
    // Values run from "0" to kMaxRecords + 4, five more than fit, so "0" to "4" are dropped and
    // "5" is the oldest left.
    EXPECT_EQ(records.front().value, "5");
    EXPECT_EQ(client->getDroppedRecordCount(), 5u);
    client->clearRecords();
    EXPECT_TRUE(client->getRecords().empty());
}

}  // namespace
