/*
 * Drives the boss stage screen from its first frame to the start of the battle. The fixture's host
 * records the requests, and the tests answer them by id with fixed JSON, so nothing leaves the
 * process. The tables, the world and the stage index are set before the screen is entered, and the
 * friend list has to be delivered before the list has rows to press. Tests then call the screen's
 * callbacks directly and check the rows, the static support slot and the body of the last request.
 */
#include "battle/ScenePuzzle.h"
#include "data/MasterTables.h"
#include "data/model/FriendListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneBossRaid.h"
#include "scenes/battle/SceneWorldMap.h"
#include "scenes/social/SceneSocial.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"
#include "tests/support/JsonFile.h"
#include "ui/Button.h"
#include "ui/GxLabelNumber.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace menutest {
namespace {

using KRV::SceneBossRaid;

// lastId and lastBody compare the whole path, so these have to equal the sent paths exactly.
constexpr const char* kFriendsPath = "/vobrkdnn11/vobrkfriends/friends_getlist";
constexpr const char* kBossPath = "/vobrkdnn11/vobrkquest/quest_attackboss";

// The QUEST texts all differ, so the content of the top dialog tells which answer the screen
// chose.
constexpr const char* kBossTexts = R"({
    "QUEST": {"POPUP_BOSS_WEAK": {"EN": "Bosses are weak to one class"}, "ATTACK_DENY": {"EN": "Cannot attack"},
              "NOT_ENOUGH_STAMINA": {"EN": "Drink one of your %d wines?"},
              "NOT_ENOUGH_WINE": {"EN": "No stamina and no wine"}, "NO_FRIEND": {"EN": "No friends yet"}},
    "BUTTON": {"ATTACK": {"EN": "Attack"}, "SELECT": {"EN": "Select"}, "RESET": {"EN": "Reset"},
               "MOVE": {"EN": "Find friends"}},
    "COMMON": {"OK": {"EN": "OK"}, "CANCEL": {"EN": "Cancel"}, "LEVEL_NUM": {"EN": "Lv %d"}}
})";

// Two friends: Aria lends card 2 (level-1 ATK 40, HP 400), Bram lends card 3 but helped today.
constexpr const char* kFriends = R"({"error":"","data":{"friendList":[
    {"key":"fr-a","nick":"Aria","level":24,"slot":[2,0,0,0],"didHelpQuest":false},
    {"key":"fr-b","nick":"Bram","level":17,"slot":[3,0,0,0],"didHelpQuest":true},
    {"key":"fr-c","nick":"Cleo","level":9,"slot":[1,0,0,0],"didHelpQuest":false}]}})";

// Holds the game state for the boss screen and the helpers that find its rows, buttons and
// numbers. The helpers depend on the row order: party first, actions second, friends after the
// header.
class SceneBossRaidTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kBossTexts);
        addFrame("targeting_b.png", 20, 20);
        auto& tables = KRV::GameData::getInstance()->getMasterTables();
        tables.loadCards(krvtest::parseJson(R"({"CARDS": [
            {"CARD_ID": 1, "CLASS": 1, "C_TYPE": 1, "ATK": 1, "HP": 1},
            {"CARD_ID": 2, "CLASS": 2, "C_TYPE": 3, "ATK": 2, "HP": 2},
            {"CARD_ID": 3, "CLASS": 3, "C_TYPE": 1, "ATK": 3, "HP": 3}]})"),
                         "EN");
        // These level values differ from the ATK in the card rows above (card 2 has 2 there and 40
        // here), so a shown 40 proves that the level table was used. The lent card counts at level
        // 1, although Aria herself is level 24.
        tables.loadCardATK(krvtest::parseJson(R"({"CARD_ATK": [{"KEY": 1, "1": 10}, {"KEY": 2, "1": 40},
            {"KEY": 3, "1": 70}]})"));
        tables.loadCardHP(krvtest::parseJson(R"({"CARD_HP": [{"KEY": 1, "1": 100}, {"KEY": 2, "1": 400},
            {"KEY": 3, "1": 700}]})"));
        // World 0 and stage 6 come back as worldId=0 and questId=6 in the attack request.
        KRV::SceneWorldMap::curWorld = 0;
        KRV::GameData::getInstance()->setStageIndex(6);
        // The attack test expects this same page once the battle has started, so the boss screen
        // must not leave itself as the way back.
        KRV::GameData::getInstance()->setPrevPage("SceneQuest", 0);
        // Even with no stamina the attack request goes out. The refusal comes from the host's
        // reply, not from a check on the screen.
        AccountModel::inst().stamina = 0;
    }

    // The first frame lets the screen send its friend request, without which lastId would find no
    // id to answer. The two frames after the reply let the list fill. Null means another screen is
    // running.
    SceneBossRaid* enterBoss(const char* friends = kFriends) {
        auto* boss = dynamic_cast<SceneBossRaid*>(enter(SceneBossRaid::scene()));
        if (!boss) return nullptr;
        frame();
        deliver(lastId(kFriendsPath), friends);
        frame(2);
        return boss;
    }
    // Keeps the last match, since a test may send the same request several times and the reply
    // must go to the newest. -1 means that nothing was sent to this path.
    int lastId(const std::string& path) const {
        int id = -1;
        for (const auto& sent : host_.sent())
            if (sent.path == path) id = sent.id;
        return id;
    }
    // Works like lastId, with an empty string when nothing was sent.
    std::string lastBody(const std::string& path) const {
        std::string body;
        for (const auto& sent : host_.sent())
            if (sent.path == path) body = sent.body;
        return body;
    }
    // The SELECT button of the friend row showing this nick.
    static vu::Button* selectOf(const SceneBossRaid* boss, const std::string& nick) {
        for (int i = 0; i < boss->getList()->childrenCount(); ++i) {
            g2d::Node* row = boss->getList()->childAtIndex(i);
            // The label and the button are siblings and may come in either order, so the whole row
            // is read before deciding. The |= keeps a match found earlier when a later label shows
            // something else.
            bool named = false;
            vu::Button* button = nullptr;
            for (g2d::Node* child : row->getChildren()) {
                if (auto* label = dynamic_cast<g2d::LabelTTF*>(child)) named |= label->getString() == nick;
                if (auto* found = dynamic_cast<vu::Button*>(child)) button = found;
            }
            if (named) return button;
        }
        return nullptr;
    }
    // Row 1 holds the actions and exists once a friend list has been accepted, so call this after
    // enterBoss has succeeded.
    static vu::Button* resetOf(const SceneBossRaid* boss) {
        return dynamic_cast<vu::Button*>(
            boss->getList()->childAtIndex(1)->getChildByTag(SceneBossRaid::kResetTag));
    }
    // The ATK numbers of the party row: the four slots, then the total.
    static std::vector<std::int64_t> partyAtk(const SceneBossRaid* boss) {
        std::vector<std::int64_t> shown;
        // The row holds other numbers too, so the ATK values are picked by place: y 23 for the
        // slots and the point (85, 134) for the total. Moving those labels in the screen means
        // changing this test as well. The values come out in child order.
        for (g2d::Node* child : boss->getList()->childAtIndex(0)->getChildren())
            if (auto* number = dynamic_cast<KRV::GxLabelNumber*>(child))
                if (child->getPositionY() == 23 || child->getPosition() == g2d::Point(85, 134))
                    shown.push_back(number->getNumber());
        return shown;
    }
    // The sender is a bare node whose tag is the slot, counted from 0, which is all that the
    // callback is given.
    static void pressSlot(SceneBossRaid* boss, int slot) {
        g2d::Node* sender = g2d::Node::create();
        sender->setTag(slot);
        boss->cbSelectUnit(sender);
    }
};

TEST_F(SceneBossRaidTest, TheWeakPointNoticeComesOnTheFirstVisitOnly) {
    SceneBossRaid* boss = dynamic_cast<SceneBossRaid*>(enter(SceneBossRaid::scene()));
    ASSERT_NE(boss, nullptr);
    frame();
    // The friend request goes out even though the notice is opening over the screen.
    EXPECT_EQ(sentTo(kFriendsPath), 1u);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getContent()->getString(), "Bosses are weak to one class");
    // The flag is stored while the dialog is still open, so the notice does not wait for OK to
    // count as seen.
    EXPECT_TRUE(g2d::UserDefault::getInstance()->getBoolForKey("isBossFirst", false));
    enter(SceneBossRaid::scene());
    frame();
    EXPECT_EQ(openDialogs(), 0u);  // a new screen, the same stored flag: no second notice
    // A failed friend list leaves only the title: nothing to attack with.
    deliver(lastId(kFriendsPath), R"({"error":"9","data":{}})");
    frame(2);
    EXPECT_EQ(dynamic_cast<SceneBossRaid*>(runningScreen())->getList()->childrenCount(), 0);
}

TEST_F(SceneBossRaidTest, SupportFriendSlotAndMarker) {
    SceneBossRaid* boss = enterBoss();
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->getList()->childrenCount(), 6);  // party, actions, header, three friends
    // -1 means that no friend is chosen. The marker still starts on slot 1, ready for the first
    // choice.
    EXPECT_EQ(SceneBossRaid::inxFriendUnit, -1);
    EXPECT_EQ(boss->getMarker()->getPosition(), SceneBossRaid::markerPlace(1));
    // A friend who helped today cannot be chosen.
    vu::Button* bram = selectOf(boss, "Bram");
    ASSERT_NE(bram, nullptr);
    EXPECT_FALSE(bram->getOnOff());
    // Calling the callback directly goes past the disabled button, so this checks that the
    // callback refuses the friend by itself.
    boss->cbSelectFriend(bram);
    EXPECT_EQ(SceneBossRaid::inxFriendUnit, -1);

    pressSlot(boss, 2);
    EXPECT_EQ(boss->getMarker()->getPosition(), g2d::Point(200, 110));
    boss->cbSelectFriend(selectOf(boss, "Aria"));
    EXPECT_EQ(SceneBossRaid::inxFriendUnit, 2);
    EXPECT_EQ(boss->getSupportKey(), "fr-a");
    // Aria's card 2 has ATK 40 and lands in the marked slot 2. The player's own slots are empty,
    // so the total is 40 as well.
    EXPECT_EQ(partyAtk(boss), (std::vector<std::int64_t>{0, 0, 40, 0, 40}));

    // Moving the marker leaves the lent card where it is; the next friend goes to the new slot.
    pressSlot(boss, 3);
    EXPECT_EQ(SceneBossRaid::inxFriendUnit, 2);
    EXPECT_EQ(partyAtk(boss)[2], 40);
    boss->cbSelectFriend(selectOf(boss, "Cleo"));
    EXPECT_EQ(SceneBossRaid::inxFriendUnit, 3);
    // One friend at a time: Cleo's card 1 brings 10 to slot 3, and the 40 leaves slot 2 rather
    // than adding up to 50.
    EXPECT_EQ(partyAtk(boss), (std::vector<std::int64_t>{0, 0, 0, 10, 10}));

    boss->cbResetFriend(resetOf(boss));
    EXPECT_EQ(SceneBossRaid::inxFriendUnit, -1);
    // The reset also moves the choice from slot 3 back to the starting slot 1.
    EXPECT_EQ(boss->getChosenSlot(), 1);
    EXPECT_EQ(boss->getSupportKey(), "");
    EXPECT_EQ(partyAtk(boss), (std::vector<std::int64_t>{0, 0, 0, 0, 0}));
}

TEST_F(SceneBossRaidTest, AttackSendsOneFriendCodeAndStartsTheBattle) {
    SceneBossRaid* boss = enterBoss();
    ASSERT_NE(boss, nullptr);
    // Without a support friend the one friend code is empty.
    boss->cbGoRaid(nullptr);
    frame();
    // Checks the order of the fields as well as their values, with the body printed on failure.
    EXPECT_NE(
        lastBody(kBossPath).find("goanftlfgdj_questId=6&goanftlfgdj_worldId=0&goanftlfgdj_friendCode1="),
        std::string::npos)
        << lastBody(kBossPath);

    // "51" with wine offers one to drink, formatted with the count; without wine, the shop.
    AccountModel::inst().wine = 3;
    deliver(lastId(kBossPath), R"({"error":"51","data":{}})");
    frame(2);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getContent()->getString(), "Drink one of your 3 wines?");
    // The same error code again, so the wine count alone decides which dialog opens.
    AccountModel::inst().wine = 0;
    boss->cbGoRaid(nullptr);
    frame();
    deliver(lastId(kBossPath), R"({"error":"51","data":{}})");
    frame(2);
    EXPECT_EQ(topDialog()->getContent()->getString(), "No stamina and no wine");
    // Neither refusal leaves the boss screen, so the player can try again from there.
    EXPECT_EQ(runningName(), SceneBossRaid::kName);

    pressSlot(boss, 3);
    boss->cbSelectFriend(selectOf(boss, "Aria"));
    boss->cbGoRaid(nullptr);
    frame();
    const std::string body = lastBody(kBossPath);
    // The key is URL-encoded, so "fr-a" is sent as fr%2Da. The & after it shows that nothing else
    // was added to the value.
    EXPECT_NE(body.find("&goanftlfgdj_friendCode1=fr%2Da&"), std::string::npos) << body;
    EXPECT_EQ(body.find("friendCode2"), std::string::npos);
    deliver(lastId(kBossPath), R"({"error":"","data":{"questInfo":{"stageId":6,"scene":[
        {"itemType":2,"itemId":5,"enemy":[21,22,23]}]},"friendCard":[{"key":"lent","cardId":2,"level":24}],
        "stamina":4,"money":900,"lastStaminaTime":"2026-01-01 09:00:00"}})");
    frame(3);
    EXPECT_NE(dynamic_cast<KRV::ScenePuzzle*>(runningScreen()), nullptr);
    // The reply has one scene, which makes one area. Its third enemy, 23, is at index 2 and its
    // itemId 5 is the first item value.
    EXPECT_EQ(KRV::ScenePuzzle::totalArea, 1);
    EXPECT_EQ(KRV::ScenePuzzle::enemyCardID[2], 23);
    EXPECT_EQ(KRV::ScenePuzzle::itemValue[0], 5);
    // The support slot has to outlive the screen, so it is still 3 after the battle has replaced
    // it.
    EXPECT_EQ(SceneBossRaid::inxFriendUnit, 3);
    // The battle's way back is the stage list, not this screen.
    EXPECT_EQ(KRV::GameData::getInstance()->getPrevPage(false), (KRV::PageHistory::Page{"SceneQuest", 0}));
}

TEST_F(SceneBossRaidTest, WithoutFriendsMoveOpensTheInvitations) {
    SceneBossRaid* boss = enterBoss(R"({"error":"","data":{"friendList":[]}})");
    ASSERT_NE(boss, nullptr);
    // Three friends gave six rows: three fixed ones and one per friend. An empty list gives five,
    // so two rows take the place of the friends.
    ASSERT_EQ(boss->getList()->childrenCount(), 5);
    boss->cbFindFrend(nullptr);
    frame(2);
    EXPECT_EQ(runningName(), "SceneSocialInvite");
    EXPECT_EQ(KRV::SceneSocial::mode, 2);
    // Back from the invitations rebuilds this screen.
    EXPECT_EQ(KRV::GameData::getInstance()->getPrevPage(true), (KRV::PageHistory::Page{"SceneBossRaid", 0}));
}

}  // namespace
}  // namespace menutest
