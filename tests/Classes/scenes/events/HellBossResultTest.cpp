/*
 * Checks the page that shows a hell boss's outcome, by feeding it canned replies and reading the
 * labels, buttons and sprite frames it then draws. Each test builds reply text with result() or
 * passes a bare object, and openResult() enters the scene, lets it send its request and answers
 * it. The boss models are shared state: SetUp loads a standing and a previous boss, and two tests
 * clear them to steer what the page asks for. They must be changed before the page is entered,
 * because the request goes out on the first frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/events/RewardKinds.h"
#include "scenes/events/SceneHellBossResult.h"
#include "tests/Classes/scenes/events/HellGateOpenFixture.h"
#include "ui/Button.h"

namespace hellgatetest {
namespace {

using KRV::SceneHellBossResult;

class HellBossResultTest : public HellGateOpenFixture {
  protected:
    void SetUp() override {
        HellGateOpenFixture::SetUp();
        // The two bosses carry different table ids, 4 for the standing one and 1 for the previous
        // one, so a request body reveals which of them the page chose.
        loadBosses(R"({"worldbosslist":{"id":3,"name_en":"Tyrant","ver":7,"tableid":4},
                       "worldbossprevlist":{"id":10,"name_en":"Warden","ver":6,"tableid":1},"period":{"version":7}})");
    }
    SceneHellBossResult* openResult(const std::string& reply, const std::string& error = "") {
        // The count is taken before entering, so a page that sends nothing is left unanswered.
        // Without the comparison, answer() would look up the newest matching call, which may
        // belong to a page opened earlier in the same test.
        const size_t asked = sentCount("worldboss_getresult");
        auto* page = dynamic_cast<SceneHellBossResult*>(enter(SceneHellBossResult::scene()));
        frame();
        if (sentCount("worldboss_getresult") > asked) answer("worldboss_getresult", reply, error);
        return page;
    }
    static std::string result(const std::string& finalRank, int blockScore,
                              const std::string& attendance = "[]") {
        // An empty finalRank leaves the whole "finalrank" key out, which is how a reply says that
        // the ranking is not settled. The fixed numbers are checked by the tests: day 1 and hour 2
        // read as 26 hours, and 30 user points exceed the maximum of 20 on purpose.
        return R"({"ranking":{"totalUsers":1284,"damageRank":3,"damageScore":15400,"blockRank":12,"blockScore":)" +
               std::to_string(blockScore) + R"(},"time":{"day":1,"hour":2,"minute":5},)" +
               (finalRank.empty() ? "" : R"("finalrank":)" + finalRank + ",") + R"("attendance_reward":)" +
               attendance + R"(,"worldbossuserpoint":{"maxpoint":20,"userpoint":30}})";
    }
    static float labelY(g2d::Node* page, const std::string& text) {
        g2d::LabelTTF* label = findLabel(page, text);
        // A missing label gives a height no page uses, so the comparison fails with a readable
        // number and does not dereference null.
        return label ? label->getPosition().y : 1e6f;
    }
    static int countFrames(const g2d::Node* node, const std::string& frame) {
        int count = 0;
        if (auto* sprite = dynamic_cast<const g2d::Sprite*>(node)) {
            g2d::SpriteFrame* cached = g2d::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
            // A frame name that is not in the cache adds nothing. Visibility is not looked at,
            // unlike in showsFrame(), so hidden sprites count too.
            count += cached && sprite->isFrameDisplayed(cached);
        }
        for (g2d::Node* child : node->getChildren()) count += countFrames(child, frame);
        return count;
    }
};

TEST_F(HellBossResultTest, TheSettledPreviousBossIsAskedForElseTheStandingOne) {
    openResult(result("", 0));
    EXPECT_NE(lastCall("worldboss_getresult").body.find("xnelakstp_boss_tableid=1"), std::string::npos);
    // With the previous boss gone, the page has to fall back to the standing one and its table id
    // 4.
    WorldBossListModel::inst().prevBoss.clear();
    openResult(result("", 0));
    EXPECT_NE(lastCall("worldboss_getresult").body.find("xnelakstp_boss_tableid=4"), std::string::npos);
}

TEST_F(HellBossResultTest, ThreeFacesByTheFinalFlagAndTheBlockScore) {
    struct Case {
        // Handed to result() as raw JSON; empty means no final ranking yet.
        std::string finalRank;
        int blockScore;
        const char* rewards;  // the text where the rank rewards stand
        bool rankButton;
    } cases[] = {
        {R"({"blockScore":7,"finalblocktable":{"type":3,"rank":20,"reward":5,"reward_num":10}})", 7,
         "Block top 20", true},
        {"", 0, "No play", true},
        {"", 5, "Gift later", false},
    };
    // The page is entered anew for each row, and c.rewards is printed on failure to tell the rows
    // apart.
    for (const Case& c : cases) {
        SceneHellBossResult* page = openResult(result(c.finalRank, c.blockScore));
        ASSERT_NE(page->getPage(), nullptr);
        EXPECT_TRUE(shows(page, c.rewards)) << c.rewards;
        EXPECT_EQ(buttonWith(page, "Ranks") != nullptr, c.rankButton) << c.rewards;
        // The counting notice and the rank button exclude each other: the notice appears just for
        // the row with a score of 5 and no final ranking.
        EXPECT_EQ(shows(page, "Counting"), !c.rankButton) << c.rewards;
        EXPECT_TRUE(shows(page, "1,284 joined"));
        EXPECT_TRUE(shows(page, "26 h 5 m"));
    }
}

TEST_F(HellBossResultTest, RankLinesStackDamageThenBlockWithTheirRewards) {
    using KRV::RewardKinds::rewardText;
    SceneHellBossResult* page = openResult(result(
        R"({"finaldamagetable":{"type":1,"rank":3,"gem":20,"reward":6,"reward_num":2,"lucky_type":3,"lucky_num":3000},
            "finalblocktable":{"type":2,"rank":9,"gem":0,"reward":5,"reward_num":10}})",
        7));
    EXPECT_FLOAT_EQ(labelY(page, "Damage #3"), -80);
    // The block line stands 20 points below the damage line. Both values are relative to the
    // label's parent.
    EXPECT_FLOAT_EQ(labelY(page, "Block #9"), -100);
    EXPECT_TRUE(shows(page, "20"));
    EXPECT_TRUE(shows(page, " + " + rewardText(6, 2) + " or " + rewardText(3, 3000)));
    // No gems: the text starts without the plus.
    EXPECT_TRUE(shows(page, rewardText(5, 10)));
    // Two reward lines but one gem picture, since the block entry has a gem value of 0.
    EXPECT_EQ(countFrames(page, "icon_gem.png"), 1);
}

TEST_F(HellBossResultTest, AttendanceTrackFillsClampedAndMarksEveryBoxButTheLast) {
    SceneHellBossResult* page = openResult(result(
        "", 0,
        R"([{"reward_pt":5,"reward":5,"reward_num":20},{"reward_pt":10,"reward":12,"reward_num":3,"lucky_type":3,
             "lucky_num":3000},{"reward_pt":20,"reward":5,"reward_num":50}])"));
    // With 30 points all three marks at 5, 10 and 20 are reached, yet two boxes are ticked because
    // the last one gets no tick.
    EXPECT_EQ(countFrames(page, "hell_boss_box_over.png"), 2);
    EXPECT_TRUE(shows(page, "30/20"));
    EXPECT_TRUE(shows(page, " or "));
    // The lucky reward's picture shows its own count.
    EXPECT_TRUE(shows(page, "3000"));
    // Starts out false, so an uncached frame or a bar that was never drawn fails the test as well.
    // Unclamped, 30 of 20 points would scale the bar to 1.5.
    bool clamped = false;
    std::function<void(g2d::Node*)> find = [&](g2d::Node* node) {
        if (auto* sprite = dynamic_cast<g2d::Sprite*>(node)) {
            g2d::SpriteFrame* red =
                g2d::SpriteFrameCache::getInstance()->spriteFrameByName("hell_boss_box_red.png");
            if (red && sprite->isFrameDisplayed(red)) clamped = sprite->getScaleX() == 1.0f;
        }
        for (g2d::Node* child : node->getChildren()) find(child);
    };
    find(page);
    EXPECT_TRUE(clamped);
}

// A box with a main and a lucky picture reward: each count keeps clear of the picture and the or-word
// beside it, read from left to right under the mark.
TEST_F(HellBossResultTest, ABoxWithTwoPictureRewardsKeepsEveryCountReadable) {
    // These match the reward and lucky_type numbers in the reply below, so the two frames searched
    // for are the ones this box should draw.
    constexpr int kWine = 6, kGold = 3;
    for (int kind : {kWine, kGold}) addSizedFrame(KRV::RewardKinds::bossBoxPreview(kind).frame, 20, 20);
    SceneHellBossResult* page = openResult(
        result("", 0, R"([{"reward_pt":10,"reward":6,"reward_num":1,"lucky_type":3,"lucky_num":3000}])"));
    auto worldBox = [](const g2d::Node* node) {
        // A bounding box is given in the parent's coordinates, so the parent converts its corners.
        // Two opposite corners are enough as long as no ancestor is rotated.
        const g2d::Rect box = node->boundingBox();
        const g2d::Point low =
            node->getParent()->convertToWorldSpace(g2d::Point(box.getMinX(), box.getMinY()));
        const g2d::Point high =
            node->getParent()->convertToWorldSpace(g2d::Point(box.getMaxX(), box.getMaxY()));
        return g2d::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    // Boxes that only touch do not cover each other.
    auto overlap = [](const g2d::Rect& a, const g2d::Rect& b) {
        // An edge at 20 and a neighbour starting at 19.6 still count as touching, because 19.6 is
        // not below 19.5; a neighbour starting at 19 overlaps.
        constexpr float kTouch = 0.5f;
        return a.getMinX() < b.getMaxX() - kTouch && b.getMinX() < a.getMaxX() - kTouch &&
               a.getMinY() < b.getMaxY() - kTouch && b.getMinY() < a.getMaxY() - kTouch;
    };
    std::vector<std::pair<std::string, g2d::Rect>> parts;
    for (const char* text : {"1", " or ", "3000"}) {
        g2d::LabelTTF* label = findLabel(page, text);
        ASSERT_NE(label, nullptr) << text;
        parts.emplace_back(text, worldBox(label));
    }
    std::function<void(g2d::Node*)> pictures = [&](g2d::Node* node) {
        for (int kind : {kWine, kGold}) {
            const std::string frame = KRV::RewardKinds::bossBoxPreview(kind).frame;
            if (auto* sprite = dynamic_cast<g2d::Sprite*>(node);
                sprite &&
                sprite->isFrameDisplayed(g2d::SpriteFrameCache::getInstance()->spriteFrameByName(frame)))
                parts.emplace_back(frame, worldBox(node));
        }
        for (g2d::Node* child : node->getChildren()) pictures(child);
    };
    pictures(page);
    // Three labels and two pictures. A part that was not found would silently drop out of the
    // pairwise check, so the number is settled first.
    ASSERT_EQ(parts.size(), 5u);
    for (std::size_t a = 0; a < parts.size(); ++a)
        for (std::size_t b = a + 1; b < parts.size(); ++b)
            EXPECT_FALSE(overlap(parts[a].second, parts[b].second))
                << parts[a].first << " over " << parts[b].first;
}

TEST_F(HellBossResultTest, AnErrorOrNoBossLeavesOnlyTheWayBack) {
    SceneHellBossResult* page = openResult("{}", "7");
    EXPECT_EQ(page->getPage(), nullptr);
    vu::Button* ok = buttonWith(page, "OK");
    ASSERT_NE(ok, nullptr);
    page->cbBack(ok);
    frame(2);
    EXPECT_EQ(runningName(), "SceneHellGate");

    WorldBossListModel::inst().prevBoss.clear();
    WorldBossListModel::inst().currentBoss.clear();
    // Taken after the first half's request, so the equality below proves that a page without any
    // boss sends nothing.
    const size_t asked = sentCount("worldboss_getresult");
    page = openResult("{}");
    // openResult() gives null when another scene type is running, hence the running scene's name
    // in the message.
    ASSERT_NE(page, nullptr) << runningName();
    EXPECT_EQ(sentCount("worldboss_getresult"), asked);
    EXPECT_NE(buttonWith(page, "OK"), nullptr);
}

}  // namespace
}  // namespace hellgatetest
