// The desktop store's book: it survives its text, and its check names every charge that is neither
// granted, kept nor still with the store, and every finish a charge should not have had.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/desktop/StoreLedger.h"

namespace {

using krvhost::StoreLedger;

// Two charges that differ in every field go through text and back, so a field lost or swapped on
// the way is noticed.
TEST(StoreLedgerTest, TheBookSurvivesItsTextAndSkipsWhatItCannotRead) {
    StoreLedger ledger;
    ledger.charge("o-1", "gem_package_2", "r-1", false);
    ledger.charge("o-2", "gem_package_3", "forged", true);
    ledger.markDelivered("o-1");
    ledger.markFinished("o-1");
    // An unknown order is refused with false and not added: the book read back still holds two
    // charges.
    EXPECT_FALSE(ledger.markDelivered("o-9"));

    const StoreLedger again = StoreLedger::fromText(ledger.toText());
    ASSERT_EQ(again.charges().size(), 2u);
    EXPECT_EQ(again.charges()[0].productId, "gem_package_2");
    EXPECT_EQ(again.charges()[0].finishes, 1);
    EXPECT_TRUE(again.charges()[1].forged);
    // Only o-1 was marked as delivered, so o-2 alone is left.
    ASSERT_EQ(again.undelivered().size(), 1u);
    EXPECT_EQ(again.undelivered()[0].orderId, "o-2");

    // An empty text, a broken one, an object in place of the array, and entries without a usable
    // order id all give an empty book instead of an error.
    for (const char* text : {"", "{", "{\"orderId\": 1}", "[1, {\"orderId\": \"\"}, {\"finishes\": 2}]"})
        EXPECT_TRUE(StoreLedger::fromText(text).charges().empty()) << text;
}

TEST(StoreLedgerTest, EveryChargeMustBeGrantedKeptOrStillWithTheStore) {
    // A genuine charge may be finished only if granted, and once delivered but unfinished it must
    // be kept. A forged one must be finished once and not granted. The last column tells whether
    // the check finds nothing to report.
    struct Case {
        const char* name;
        bool forged;
        bool delivered;
        int finishes;
        bool granted;
        bool kept;
        bool holds;
    } cases[] = {
        {"granted and finished", false, true, 1, true, false, true},
        {"granted, its reply lost, kept", false, true, 0, true, true, true},
        {"kept for a resend", false, true, 0, false, true, true},
        {"not answered yet", false, false, 0, false, false, true},
        {"refused and finished once", true, true, 1, false, false, true},
        {"dropped", false, true, 0, false, false, false},
        {"finished without a grant", false, true, 1, false, false, false},
        {"finished twice", false, true, 2, true, false, false},
        {"granted on a refused receipt", true, true, 1, true, false, false},
        {"refused, dropped unfinished", true, true, 0, false, false, false},
    };
    for (const Case& c : cases) {
        StoreLedger ledger;
        ledger.charge("o-1", "gem_package_1", "r", c.forged);
        if (c.delivered) ledger.markDelivered("o-1");
        // Finishes are booked one by one, so 2 makes the charge finished twice, which is reported
        // even though it was granted.
        for (int i = 0; i < c.finishes; ++i) ledger.markFinished("o-1");
        const std::set<std::string> granted =
            c.granted ? std::set<std::string>{"o-1"} : std::set<std::string>{};
        const std::set<std::string> kept = c.kept ? std::set<std::string>{"o-1"} : std::set<std::string>{};
        // The dropped case, for example, is delivered, not finished, and in neither set, so the
        // list is not empty and the row expects false.
        EXPECT_EQ(ledger.unsettled(granted, kept).empty(), c.holds) << c.name;
    }
}

}  // namespace
