// The desktop host keeps the demo world in the game's writable folder between two starts.
#include <gtest/gtest.h>

#include "tests/support/HostHarness.h"
#include "tests/support/TempFolder.h"

namespace {

// Returns the detail of the last "demo world" note that mentions a world, or an empty text if
// there is none. Other notes under that name are passed over.
std::string worldNote(krvtest::HostHarness& harness) {
    std::string note;
    for (const auto& entry : harness.host().log().entriesOf("note"))
        if (entry.name == "demo world" && entry.detail.find("world") != std::string::npos)
            note = entry.detail;
    return note;
}

TEST(DemoWorldFileTest, ASecondStartOnTheDeviceFindsTheWorldTheFirstMade) {
    krvtest::TempFolder device;
    krvtest::HostHarness::Options options;
    options.writableDir = device.file("writable");
    options.installDir = device.file("app");
    std::string made;
    {
        // The block ends this host before the next one opens the same two folders.
        krvtest::HostHarness first(options);
        ASSERT_TRUE(first.boot()) << first.error();
        EXPECT_EQ(worldNote(first), "no saved world: a fresh world");
        first.server().handle("/vobrkdnn11/vobrkaccount/account_add", "goanftlfgdj_nickName=Ann");
        // The account's key is not known in advance, so it is looked up by nickname. It stays
        // empty if the request made no account, which the check below catches.
        first.server().withWorld([&](krvserver::DemoWorld& world) {
            for (const auto& [key, account] : world.accounts())
                if (account.nickName == "Ann") made = key;
        });
        ASSERT_FALSE(made.empty());
    }
    ASSERT_TRUE(device.exists("writable/demo_world.json"));
    {
        krvtest::HostHarness second(options);
        ASSERT_TRUE(second.boot()) << second.error();
        EXPECT_EQ(worldNote(second), "saved world loaded");
        second.server().withWorld(
            [&](krvserver::DemoWorld& world) { EXPECT_EQ(world.accounts().count(made), 1u); });
    }
    // Cut-off JSON must not stop the boot: the third host starts with a fresh world, so Ann's
    // account is gone.
    device.write("writable/demo_world.json", "{broken");
    krvtest::HostHarness third(options);
    ASSERT_TRUE(third.boot()) << third.error();
    EXPECT_NE(worldNote(third).find("is not JSON): a fresh world"), std::string::npos) << worldNote(third);
    third.server().withWorld(
        [&](krvserver::DemoWorld& world) { EXPECT_EQ(world.accounts().count(made), 0u); });
}

}  // namespace
