/*
 * Checks that a logged event reaches the analytics client with its name and its one key and value.
 * The client is shared, so the test resets it before and after.
 */
#include "ui/ZRFlurry.h"

#include <gtest/gtest.h>

#include "platform/analytics/AnalyticsClient.h"
#include "ui/ZRHasOffers.h"

namespace {

TEST(ZRFlurryTest, HandsOneEventWithItsSingleParameterToTheClient) {
    analytics::AnalyticsClient::reset();
    ZRFlurry::EventLogParameter("MAIN", "BUTTON", "TOP STAMINA");
    ZRHasOffers::TrackAction("purchase %d", 1);  // tracks nothing
    const auto events = analytics::AnalyticsClient::getInstance()->getEvents();
    // A size of one also shows that TrackAction added no event; it is asserted because events[0]
    // is read next.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value, "MAIN");
    EXPECT_EQ(events[0].parameters, (std::map<std::string, std::string>{{"BUTTON", "TOP STAMINA"}}));
    analytics::AnalyticsClient::reset();
}

}  // namespace
