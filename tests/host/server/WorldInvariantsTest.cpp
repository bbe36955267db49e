/*
 * Runs brokenWorldInvariants over a fresh DemoWorld, which must give no lines, and over worlds
 * damaged on purpose, which must give the line naming the damage. Each case pairs a change to the
 * state with the text expected for it. The texts quote seeded keys such as card-0003, so a change
 * to the seed can break them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "host/server/DemoWorld.h"
#include "host/server/world/WorldInvariants.h"

namespace {

using krvserver::WorldState;

// An empty list gives an empty string, so comparing with that prints the broken rules when the
// test fails.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(WorldInvariantsTest, TheSeededWorldHoldsThem) {
    krvserver::DemoWorld world;
    EXPECT_EQ(joined(krvserver::brokenWorldInvariants(world.state())), "");
}

TEST(WorldInvariantsTest, EachBrokenRuleIsNamed) {
    struct Case {
        const char* name;
        // Damages the state directly, past the requests that would normally change it.
        std::function<void(WorldState&)> breakIt;
        std::string line;
    };
    const Case cases[] = {
        {"negative money", [](WorldState& w) { w.profile["money"] = -1; }, "profile.money is negative"},
        {"negative stamina", [](WorldState& w) { w.profile["stamina"] = -3; }, "profile.stamina is negative"},
        {"negative card level", [](WorldState& w) { w.cards["cardList"][0]["level"] = -1; },
         "cardList[0].level is negative"},
        {"negative clears", [](WorldState& w) { w.quests[0][0]["clearCount"] = -1; },
         "quests0[0].clearCount is negative"},
        {"card held twice", [](WorldState& w) { w.cards["cardList"].append(w.cards["cardList"][1]); },
         "cardList holds card-0002 twice"},
        {"item held twice", [](WorldState& w) { w.items["itemList"].append(w.items["itemList"][0]); },
         "itemList holds item-0001 twice"},
        {"sold card still seated",
         [](WorldState& w) {
             // Rebuilds the list without card-0003 and leaves the party alone, so a seat now
             // points to a card that is not held.
             Json::Value kept(Json::arrayValue);
             for (const Json::Value& card : w.cards["cardList"])
                 if (card["key"] != "card-0003") kept.append(card);
             w.cards["cardList"] = kept;
         },
         "questParty seats card-0003, which is not held"},
        {"receipt granted twice",
         [](WorldState& w) {
             // The same receipt goes in twice, since the rule is about a repeat and not about a
             // granted receipt as such.
             w.part("shop")["grantedReceipts"].append("r-1");
             w.part("shop")["grantedReceipts"].append("r-1");
         },
         "shop granted receipt r-1 twice"},
    };
    for (const Case& c : cases) {
        // A new world per case keeps one case's damage out of the next.
        krvserver::DemoWorld world;
        c.breakIt(world.state());
        const std::string broken = joined(krvserver::brokenWorldInvariants(world.state()));
        // Looks for the line within the whole text, because one change may break further rules and
        // add lines of its own.
        EXPECT_NE(broken.find(c.line), std::string::npos) << c.name << ": " << broken;
    }
}

}  // namespace
