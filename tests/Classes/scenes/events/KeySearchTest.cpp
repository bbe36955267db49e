/*
 * Drives the key hunt through SceneMissionEvent::achieveSearchKey and checks what it leaves in
 * UserDefault, in the open dialogs and in the account model. A found key is a flag named
 * KEYSEARCHEVENT plus its number, while the bare name marks the whole event as claimed. A claim
 * runs from the dialog's first button to a scripted server reply, with frames run in between
 * before the results are read.
 */
#include <gtest/gtest.h>

#include "frame/PopupDialog.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/events/SceneMissionEvent.h"
#include "tests/Classes/scenes/events/HellGateFixture.h"

namespace hellgatetest {
namespace {

using KRV::SceneMissionEvent;

class KeySearchTest : public HellGateFixture {
  protected:
    void SetUp() override {
        HellGateFixture::SetUp();
        addFrame("keyicon.png", 40, 40);
        screen_ = enterMenu();
    }
    static bool stored(const std::string& key) {
        return g2d::UserDefault::getInstance()->getBoolForKey(key, false);
    }
    // Writes the flags directly, so these keys count as found without a dialog opening for each.
    static void find(std::initializer_list<int> keys) {
        for (int key : keys)
            g2d::UserDefault::getInstance()->setBoolForKey("KEYSEARCHEVENT" + std::to_string(key), true);
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void claim() {
        ASSERT_NE(topDialog(), nullptr);
        topDialog()->cbHander1(nullptr);
        frame();
    }
    menutest::MenuScreen* screen_ = nullptr;
};

TEST_F(KeySearchTest, EachScreensKeyIsFoundOnceWithTheKeyAlert) {
    SceneMissionEvent::achieveSearchKey(screen_, 3);
    EXPECT_TRUE(stored("KEYSEARCHEVENT3"));
    ASSERT_EQ(openDialogs(), 1u);
    EXPECT_TRUE(shows(topDialog(), "Key 1 of 7"));
    EXPECT_TRUE(showsFrame(topDialog(), "keyicon.png"));
    topDialog()->cbClose(nullptr);
    frame();
    SceneMissionEvent::achieveSearchKey(screen_, 3);
    EXPECT_EQ(openDialogs(), 0u);
    // 0 and 8 lie just outside the valid keys 1 to 7.
    SceneMissionEvent::achieveSearchKey(screen_, 0);
    SceneMissionEvent::achieveSearchKey(screen_, 8);
    EXPECT_EQ(openDialogs(), 0u);
}

TEST_F(KeySearchTest, TheSeventhKeyOffersTheClaimUntilAClaimSucceeds) {
    find({1, 2, 3, 4, 5, 6});
    SceneMissionEvent::achieveSearchKey(screen_, 7);
    ASSERT_EQ(openDialogs(), 1u);
    EXPECT_TRUE(shows(topDialog(), "All 7 of 7"));
    EXPECT_FALSE(stored("KEYSEARCHEVENT"));
    claim();
    ASSERT_EQ(sentCount("event_openeventreward"), 1u);

    // A refused claim leaves the claim open and the account's flag clear.
    answer("event_openeventreward", "{}", "5");
    EXPECT_FALSE(stored("KEYSEARCHEVENT"));
    EXPECT_FALSE(AccountModel::inst().openEvent);
    while (openDialogs() > 0) topDialog()->cbClose(nullptr);
    frame();
    // Key 2 was found long ago, yet it opens the dialog again, because all seven are found and the
    // claim is still open.
    SceneMissionEvent::achieveSearchKey(screen_, 2);
    ASSERT_EQ(openDialogs(), 1u);
    claim();
    answer("event_openeventreward", R"({"reward":{"gem":30}})");
    frame(2);
    EXPECT_TRUE(stored("KEYSEARCHEVENT"));
    EXPECT_TRUE(AccountModel::inst().openEvent);
    EXPECT_EQ(runningName(), "SceneReward");
}

TEST_F(KeySearchTest, AClaimedEventShowsNothingAndCountsEveryKey) {
    // Only the account's flag is set here; the count of 7 and the stored flag must both follow
    // from it.
    AccountModel::inst().openEvent = true;
    SceneMissionEvent::achieveSearchKey(screen_, 4);
    EXPECT_EQ(openDialogs(), 0u);
    EXPECT_EQ(SceneMissionEvent::foundKeys(), 7);
    EXPECT_TRUE(stored("KEYSEARCHEVENT"));
}

}  // namespace
}  // namespace hellgatetest
