/*
 * These tests drive the social screens (the news board, the friend list and the friend profile)
 * through scripted server replies and direct calls to their button handlers. A test fills the
 * models or answers a pending request, enters a scene, runs some frames, and then checks rows,
 * labels, sent requests or the name of the running screen. The models, the page history and
 * several scene statics such as the profile's record and opener are shared state, so they have to
 * be set before the scene that reads them is entered. Row text, emblem, waiting time and date
 * rules are checked as plain static calls, some without a screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "data/MasterTables.h"
#include "data/model/AccountModel.h"
#include "data/model/BoardListModel.h"
#include "data/model/FriendListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "platform/engine/system/Clock.h"
#include "scenes/social/SceneSocial.h"
#include "scenes/social/SceneSocialFriend.h"
#include "scenes/social/SceneSocialFriendInfo.h"
#include "tests/Classes/scenes/events/HellGateFixture.h"
#include "tests/support/ListClip.h"
#include "ui/Button.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace socialtest {
namespace {

using KRV::SceneSocial;
using KRV::SceneSocialFriend;
using KRV::SceneSocialFriendInfo;

// The row texts expected below come from these templates with the message's nick filled in: "%s
// sent a heart" and nick "Aria" give "Aria sent a heart". "You lose!", expected on a lost battle's
// row, and the word "hours" on the friends page are not in this table, so changing it does not
// change them.
constexpr const char* kSocialTexts = R"({
  "SOCIAL": {"NO_NEWS": {"EN": "No news"}, "BOARD": {"EN": "News"}, "FRIEND": {"EN": "Friends"}, "INVITE": {"EN": "Invite"}, "CODE": {"EN": "Code"}, "BOARD_MSG_TYPE_HEART": {"EN": "%s sent a heart"}, "BOARD_MSG_TYPE_MISSION": {"EN": "Mission"}, "BOARD_MSG_TYPE_BOSS": {"EN": "%s met a boss"}, "BOARD_MSG_TYPE_HELLGATE": {"EN": "%s cleared a gate"}, "BOARD_HELLGATTE_CLEAR": {"EN": "%s cleared"}, "BOARD_MSG_TYPE_TRADESUCCESS": {"EN": "Traded"}, "BOARD_BATTLE_WIN": {"EN": "Beat %s"}, "BOARD_BATTLE_LOSE": {"EN": "Lost to %s"}, "BOARD_BATTLE_WIN_EMBLEM": {"EN": "took %s"}, "BOARD_BATTLE_BROKE_SAFE": {"EN": "broke a safe"}, "BOARD_BATTLE_EARN_MONEY": {"EN": "earned %d"}, "BOARD_BATTLE_LOSE_MONEY": {"EN": "lost %d"}, "BOARD_BATTLE_LOSE_EMBLEM": {"EN": "lost %s"}, "BOARD_MSG_TYPE_ADDFRIEND": {"EN": "%s is a friend"}, "BOARD_MSG_TYPE_STONECOLLECT": {"EN": "%s got stones"}, "BOARD_CONTENTS_STONECOLLECT": {"EN": "Stones!"}, "BOARD_CONTENTS_PRESENT": {"EN": "A present"}, "CUR_FRIEND": {"EN": "%d/%d friends"}, "LAST_LOGIN": {"EN": "Last %s"}, "DELETE_FRIEND": {"EN": "Delete?"}},
  "BUTTON": {"VIEW": {"EN": "View"}, "OK": {"EN": "OK"}, "SEND_HEART": {"EN": "Heart"}, "REMOVE_FRIEND": {"EN": "Remove"}, "ALL": {"EN": "All"}, "MOVE": {"EN": "Move"}},
  "COMMON": {"NOTICE": {"EN": "Notice"}, "OK": {"EN": "OK"}, "LEVEL_NUM": {"EN": "Lv %d"}},
  "MEDAL": {"EMBLEM_SKY": {"EN": "Sky"}, "PREMIUM_EMBLEM_ORANGE": {"EN": "Orange+"}}})";

// One message of every kind the board draws, and three it does not.
constexpr const char* kAllKinds = R"({"seq":0,"newCount":20,"messageList":[
  {"msgId":100,"type":0,"msg":"Hello","read":false},
  {"msgId":101,"type":4,"frCode":"fr-a","nick":"Aria","leaderCard":0},
  {"msgId":102,"type":4,"frCode":"stranger","nick":"Ivo"},
  {"msgId":103,"type":5},
  {"msgId":104,"type":6,"frCode":"fr-b","nick":"Bram"},
  {"msgId":105,"type":7,"frCode":"fr-a","nick":"Aria"},
  {"msgId":106,"type":9,"nick":"Dara","itemList":[{"itemType":4,"itemId":3},{"itemType":3,"itemId":500},{"itemType":9,"itemId":1}]},
  {"msgId":107,"type":10,"nick":"Bram"},
  {"msgId":108,"type":11,"nick":"Hugo","itemList":[{"itemType":3,"itemId":1000}]},
  {"msgId":109,"type":14,"nick":"Aria"},
  {"msgId":110,"type":15,"msg":""},
  {"msgId":111,"type":16,"nick":"Egon","itemList":[{"itemType":7,"itemId":1}]},
  {"msgId":112,"type":12},{"msgId":113,"type":13},{"msgId":114,"type":99}]})";

// Two of the three friends have didUseLike false, which gives the "2/3" hearts count, and fr-b is
// the one whose heart is already used. The keys mix upper and lower case on purpose of the
// ordering check: 'B' sorts before 'f' in byte order, though B-upper is listed last.
constexpr const char* kFriends = R"({"likeAllTime":"","friendList":[
  {"key":"fr-a","nick":"Aria","level":24,"slot":[21,1,2,0],"didUseLike":false,"battleWin":5,"battleLose":2,
   "battleForce":900,"loginTime":"2014-03-05 10:11:12"},
  {"key":"fr-b","nick":"Bram","level":17,"slot":[15,0,0,0],"didUseLike":true},
  {"key":"B-upper","nick":"Cleo","level":9,"slot":[10,0,0,0],"didUseLike":false}]})";

// Shared set-up for the social tests, with helpers that open a filled board, pick the parts of a
// row and count the read notices sent. The scenes, the scripted host and the frame stepping come
// from the base fixture.
class SocialTest : public hellgatetest::HellGateFixture {
  protected:
    void SetUp() override {
        HellGateFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kSocialTexts);
        addFrame("box_common.png", 310, 60);
        addFrame("box_glass.png", 300, 60);
        addFrame("battlebox.png", 300, 120);
        addFrame("card_t_back.png", 60, 80);
        // This is the right-hand number of "3/30 friends" on the friends page.
        AccountModel::inst().maxFriend = 30;
    }
    static Json::Value parsed(const char* text) {
        Json::Value value;
        Json::Reader().parse(text, value);
        return value;
    }
    // Puts the friends straight into the model, with no request or reply. Tests that need known
    // friends before a screen opens use this, while tests of the list page itself answer
    // friends_getlist.
    void loadFriends() {
        Json::Value data = parsed(kFriends);
        FriendListModel::inst().parse(data["friendList"]);
        FriendListModel::inst().likeAllTime = data["likeAllTime"].asString();
    }
    // Friends are loaded before the board is entered because a heart's View depends on them: one
    // from fr-a opens a profile, one from an unlisted code a dialog. The pointer is taken before
    // the reply and returned after it, so it relies on the reply filling the same scene rather
    // than replacing it.
    SceneSocial* openBoard() {
        loadFriends();
        auto* board = dynamic_cast<SceneSocial*>(enter(SceneSocial::scene()));
        frame(2);
        answer("board_getlist", kAllKinds);
        return board;
    }
    // Looks only at the row's direct children and returns the first button, or null when the row
    // has none. A button nested deeper would not be found.
    static vu::Button* viewOf(vu::TableNode* row) {
        for (g2d::Node* child : row->getChildren())
            if (auto* button = dynamic_cast<vu::Button*>(child)) return button;
        return nullptr;
    }
    // Returns the first label in child order, so the row's main text has to be added before its
    // other labels for the text checks to hold.
    static g2d::LabelTTF* textOf(vu::TableNode* row) {
        for (g2d::Node* child : row->getChildren())
            if (auto* label = dynamic_cast<g2d::LabelTTF*>(child)) return label;
        return nullptr;
    }
    // The VIEW handler of a row's kind, as its button would call it.
    static void view(SceneSocial* board, int index) {
        using Handler = void (SceneSocial::*)(g2d::Ref*);
        // Maps message types to handlers. Types 12, 13 and 99 have no entry, and at() throws for
        // them, so view() may only be used on rows that draw a button.
        static const std::map<int, Handler> byKind = {
            {0, &SceneSocial::cbViewNoticeMove},       {4, &SceneSocial::cbViewLike},
            {5, &SceneSocial::cbViewMission},          {6, &SceneSocial::cbViewQuestBoss},
            {7, &SceneSocial::cbViewHellgate},         {9, &SceneSocial::cbViewBattleWin},
            {10, &SceneSocial::cbViewBattleLose},      {11, &SceneSocial::cbViewFriend},
            {14, &SceneSocial::cbViewCollectStone},    {15, &SceneSocial::cbViewPresentFromSupervisor},
            {16, &SceneSocial::cbViewNormalBattleWin},
        };
        // A failed assertion here leaves only this helper; the calling test carries on with its
        // next line.
        vu::Button* button = viewOf(board->getList()->childAtIndex(index));
        ASSERT_NE(button, nullptr);
        // The same index picks both the list row and the message, which holds only while the board
        // has one row per message in the same order and nothing has been removed.
        const int kind = BoardListModel::inst().messages[static_cast<size_t>(index)].type;
        (board->*byKind.at(kind))(button);
    }
    // Counts over everything the host has been sent so far in the test, not just since the last
    // action. A request counts when both its path and its body match.
    size_t setReadsFor(int id) const {
        size_t count = 0;
        // Each match adds 1 as a converted bool. The closing "&" in the search text stops a short
        // id from matching a longer one: without it, id 11 would also match a body carrying 110.
        for (const auto& sent : host_.sent())
            count += sent.path.find("board_setread") != std::string::npos &&
                     sent.body.find("goanftlfgdj_messageId=" + std::to_string(id) + "&") != std::string::npos;
        return count;
    }
};

TEST_F(SocialTest, EveryKindDrawsItsRowFromOneBoard) {
    SceneSocial* board = openBoard();
    ASSERT_NE(board->getList(), nullptr);
    struct Row {
        int index;
        const char* text;  // null: a bare row
        g2d::Color3B colour;
    };
    const g2d::Color3B white(255, 255, 255);
    // The index is the position in kAllKinds, so row 6 is message 106, a type 9 from Dara, and
    // reads "Beat Dara". Rows 2, 5 and 9 are not checked here.
    const Row rows[] = {
        {0, "Hello", white},
        {1, "Aria sent a heart", white},
        {3, "Mission", white},
        {4, "Bram met a boss", white},
        {6, "Beat Dara", g2d::Color3B(103, 178, 255)},
        {7, "You lose!", g2d::Color3B(255, 107, 107)},
        {8, "Hugo is a friend", white},
        {10, "A present", white},
        {11, "Beat Egon", white},
        {12, nullptr, white},
        {13, nullptr, white},
        {14, nullptr, white},
    };
    for (const Row& expected : rows) {
        SCOPED_TRACE(expected.index);
        vu::TableNode* row = board->getList()->childAtIndex(expected.index);
        ASSERT_NE(row, nullptr);
        g2d::LabelTTF* text = textOf(row);
        // The types the board does not draw still take up a row, which keeps later indexes in step
        // with the messages. Such a row has neither text nor button.
        if (expected.text == nullptr) {
            EXPECT_EQ(text, nullptr);
            EXPECT_EQ(viewOf(row), nullptr);
            continue;
        }
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), expected.text);
        // Red and blue are enough to tell the three colours apart: white is 255/255, a win 103/255
        // and a loss 255/107.
        EXPECT_EQ(text->getColor().r, expected.colour.r);
        EXPECT_EQ(text->getColor().b, expected.colour.b);
        EXPECT_NE(buttonWith(row, "View"), nullptr);
    }
    // Emblems only on the emblem battles with an item to name them.
    BoardMessageModel win;
    // Item type 4 is an emblem and its id picks the picture, here id 3. The same item on a normal
    // battle gives no picture, and neither does a lost emblem battle without items.
    win.type = SceneSocial::kBattleWin;
    win.itemList = {{4, 3}};
    EXPECT_EQ(SceneSocial::rowEmblem(win), "platinum_emblem_2.png");
    win.type = SceneSocial::kNormalBattleWin;
    EXPECT_EQ(SceneSocial::rowEmblem(win), "");
    win.type = SceneSocial::kBattleLose;
    win.itemList.clear();
    EXPECT_EQ(SceneSocial::rowEmblem(win), "");
    // The present names an attached card on a second line; other items, unknown cards and a text of
    // its own add nothing.
    Json::Value cards;
    // rowText looks the card up when it is called, so loading the card table after the board was
    // built is early enough for the checks below.
    cards["CARDS"].append(parsed(R"({"CARD_ID":13,"NAME_EN":"Ember Knight"})"));
    KRV::GameData::getInstance()->getMasterTables().loadCards(cards, "EN");
    BoardMessageModel present;
    present.type = SceneSocial::kPresent;
    present.itemList = {{1, 13}};
    EXPECT_EQ(SceneSocial::rowText(present), "A present\nEmber Knight");
    // Each variation breaks one condition: id 99 is not in the card table, and {2, 13} has the
    // known id but not the card item type 1.
    present.itemList = {{1, 99}};
    EXPECT_EQ(SceneSocial::rowText(present), "A present");
    present.itemList = {{2, 13}};
    EXPECT_EQ(SceneSocial::rowText(present), "A present");
    present.msg = "Holiday gems";
    present.itemList = {{1, 13}};
    EXPECT_EQ(SceneSocial::rowText(present), "Holiday gems");
}

TEST_F(SocialTest, AnEmptyBoardShowsOneNoNewsRowWithoutAButton) {
    enter(SceneSocial::scene());
    frame(2);
    answer("board_getlist", R"({"seq":0,"messageList":[]})");
    // The running screen is looked up again after the reply, since this test does not go through
    // openBoard().
    auto* board = dynamic_cast<SceneSocial*>(runningScreen());
    // The notice is itself a row, so an empty board has a child count of 1, not 0.
    ASSERT_EQ(board->getList()->childrenCount(), 1);
    EXPECT_TRUE(shows(board->getList(), "No news"));
    EXPECT_EQ(viewOf(board->getList()->childAtIndex(0)), nullptr);
}

TEST_F(SocialTest, TheBattleTextListsEachAttachedItemItKnows) {
    BoardMessageModel message;
    message.nick = "Dara";
    message.type = SceneSocial::kBattleWin;
    // Items are added in list order, each after two spaces: {4, 7} gives "took Sky", {3, 500}
    // gives "earned 500", {9, 1} is unknown and skipped, and {7, 1} gives "broke a safe".
    message.itemList = {{4, 7}, {3, 500}, {9, 1}, {7, 1}};
    EXPECT_EQ(SceneSocial::battleText(message), "Beat Dara  took Sky  earned 500  broke a safe");
    message.type = SceneSocial::kNormalBattleLose;
    // A loss uses its own wording and order of items: 300 lost, then emblem 3 as "Orange+". Item
    // type 7 adds text only to a win, so {7, 1} leaves no trace here.
    message.itemList = {{3, 300}, {4, 3}, {7, 1}};
    EXPECT_EQ(SceneSocial::battleText(message), "Lost to Dara  lost 300  lost Orange+");
    // Ids 0 and 13 have no emblem name and give an empty string instead of failing.
    EXPECT_EQ(SceneSocial::getEmblemName(0), "");
    EXPECT_EQ(SceneSocial::getEmblemName(13), "");
}

TEST_F(SocialTest, ViewMarksReadSendsSetReadAndRemembersOnlyItsOwnRow) {
    struct View {
        int index;
        int msgId;
        bool remembered;
        size_t setReads;
        const char* screenAfter;  // empty: the board stays
    };
    // setReads serves twice: as the number of requests sent for the message and as the drop in the
    // unread count. Mission, battle win and stones are marked read without being remembered, so a
    // later OK cannot remove their rows.
    const View views[] = {
        {0, 100, true, 1, ""},
        {2, 102, true, 1, ""},                       // a stranger's heart: a dialog
        {3, 103, false, 1, ""},                      // mission: the row stays
        {4, 104, true, 1, ""},                       // quest boss: OK or heart
        {6, 106, false, 1, ""},                      // counter-attack dialog
        {8, 108, true, 1, ""},                       // new friend's gold
        {9, 109, false, 1, ""},                      // stones: confirm
        {10, 110, false, 0, ""},                     // the present is read only once claimed
        {1, 101, true, 1, "SceneSocialFriendInfo"},  // a friend's heart opens the profile
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.msgId);
        // A new board for each case reloads all messages as unread, so earlier views do not affect
        // the count. The request log does carry over, which is harmless here because each case has
        // its own message id.
        SceneSocial* board = openBoard();
        const int unread = BoardListModel::inst().newCount;
        vu::TableNode* row = board->getList()->childAtIndex(view.index);
        // The loop variable hides the helper of the same name, so the call needs this->.
        this->view(board, view.index);
        EXPECT_EQ(board->getRememberedRow(), view.remembered ? row : nullptr);
        // The count drops as soon as the handler runs, while the request is looked for only after
        // the next frame.
        EXPECT_EQ(BoardListModel::inst().newCount, unread - static_cast<int>(view.setReads));
        frame();
        EXPECT_EQ(setReadsFor(view.msgId), view.setReads);
        if (*view.screenAfter != '\0') {
            EXPECT_EQ(runningName(), view.screenAfter);
        }
    }
}

TEST_F(SocialTest, OkAfterAMissionThenANoticeRemovesOnlyTheNoticeRow) {
    SceneSocial* board = openBoard();
    vu::TableNode* mission = board->getList()->childAtIndex(3);
    // The order matters: the mission is viewed first and must not be remembered, so that OK acts
    // on the notice viewed after it.
    view(board, 3);
    view(board, 0);
    // Viewing the same message again does not lower the count a second time.
    const int unread = BoardListModel::inst().newCount;
    view(board, 0);
    EXPECT_EQ(BoardListModel::inst().newCount, unread);
    board->cbComfirmPopup(nullptr);
    // Twenty frames give the row's removal time to finish before the rows are counted: 15 messages
    // less the notice leave 14.
    frame(20);
    EXPECT_EQ(board->getRememberedRow(), nullptr);
    EXPECT_EQ(board->getList()->childrenCount(), 14);
    EXPECT_NE(mission->getParent(), nullptr);
}

TEST_F(SocialTest, ClaimingThePresentReachesTheRewardScreen) {
    SceneSocial* board = openBoard();
    view(board, 10);
    // The claim is called without a sender, so it depends on the preceding view() to know which
    // message is meant. Only this step sends the read request for 110.
    board->cbGetPresent(nullptr);
    frame();
    EXPECT_EQ(setReadsFor(110), 1u);
    answer("board_setread", R"({"messageId":110,"gem":{"count":5,"total":305}})");
    frame(2);
    EXPECT_EQ(runningName(), "SceneReward");
    // The balance is taken from the reply's total of 305, not made by adding its count of 5.
    EXPECT_EQ(AccountModel::inst().cash, 305);
}

TEST_F(SocialTest, TheLitTabDoesNothingAndTheOthersSwitch) {
    SceneSocial* board = openBoard();
    const size_t eventsBefore = events().size();
    // The key-search find of the first visit is open over the page: the handlers are called directly.
    board->cbTabNews(nullptr);
    frame(2);
    EXPECT_EQ(runningName(), "SceneSocial");
    // The lit tab must neither change the screen nor add an entry to the event log, so the log's
    // length is compared as well.
    EXPECT_EQ(events().size(), eventsBefore);
    board->cbTabFriend(nullptr);
    frame(2);
    EXPECT_EQ(runningName(), "SceneSocialFriend");
    EXPECT_EQ(SceneSocial::mode, 1);
    // The flag is set before the friends page is entered because the tabs are made with the page.
    // With it on, the fourth tab is missing but its place in the array stays as null, so the other
    // tabs keep their indexes.
    AccountModel::inst().reviewServer = true;
    auto* friends = dynamic_cast<SceneSocialFriend*>(enter(SceneSocialFriend::scene()));
    EXPECT_EQ(friends->getTabs()[3], nullptr);
    // Help comes back to the page it was opened from.
    friends->cbHelp(nullptr);
    frame(2);
    const auto& pages = KRV::GameData::getInstance()->pageHistory().getPages();
    // The assertion also guards the next line, where size() - 2 would wrap round to a huge index
    // on a shorter history. Help itself is the last page, so its opener is the one before it.
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[pages.size() - 2].name, "SceneSocialFriend");
}

TEST_F(SocialTest, SendAllWaitsADayFromTheLastOne) {
    const g2d::CalendarTime sent = KRV::GameData::strToTime("2014-05-12 10:00:00");
    const std::int64_t at = g2d::Clock::fromLocal(sent).value_or(0);
    EXPECT_EQ(SceneSocialFriend::likeAllWait("", at), std::nullopt);
    // The wait is in seconds and runs for 86400, one day. Sixty seconds before the end it is 60,
    // and at exactly one day it is nullopt rather than 0, so callers can take any value as "still
    // waiting".
    EXPECT_EQ(SceneSocialFriend::likeAllWait("2014-05-12 10:00:00", at + 86400 - 60), 60);
    EXPECT_EQ(SceneSocialFriend::likeAllWait("2014-05-12 10:00:00", at + 86400), std::nullopt);
}

// Rows scrolled past a list's lower edge went on being drawn under the tab bar and off the screen.
TEST_F(SocialTest, TheBoardAndTheFriendListAreCutToTheirOwnRectangles) {
    // Each page is held as a function so that its list is opened only when its turn comes. Opening
    // both beforehand would leave the first pointer to a board whose screen has since been
    // replaced.
    struct Page {
        std::function<vu::TableView*()> open;
    };
    const Page pages[] = {
        {[this] { return openBoard()->getList(); }},
        {[this] {
             enter(SceneSocialFriend::scene());
             frame(2);
             answer("friends_getlist", kFriends);
             return dynamic_cast<SceneSocialFriend*>(runningScreen())->getList();
         }},
    };
    for (const Page& page : pages) {
        // The cut ends at the top of the tab bar.
        krvtest::expectCutToItsOwnRectangle(page.open(), 56);
    }
}

TEST_F(SocialTest, TheFriendsPageCountsHeartsAndHidesSendAllWhenNoneAreLeft) {
    enter(SceneSocialFriend::scene());
    frame(2);
    answer("friends_getlist", kFriends);
    auto* page = dynamic_cast<SceneSocialFriend*>(runningScreen());
    EXPECT_EQ(page->getFriendCountLabel()->getString(), "3/30 friends");
    // Hearts still to send over all friends: Aria and Cleo can be sent one, Bram has had his.
    EXPECT_EQ(page->getCountLabel()->getString(), "2/3");
    EXPECT_TRUE(page->getLikeAllButton()->isVisible());
    // Keys in byte order: the upper-case B first.
    EXPECT_TRUE(shows(page->getList()->childAtIndex(0), "Cleo"));
    EXPECT_TRUE(shows(page->getList()->childAtIndex(1), "Aria"));

    page->cbLikeAll(nullptr);
    frame();
    answer("friends_likeall", R"({"likeAllTime":"2014-05-13 10:00:00"})");
    frame(2);
    // The page is fetched again because the reply may have put a new one in place of the old. The
    // request count after it shows that friends_getlist was not sent a second time.
    page = dynamic_cast<SceneSocialFriend*>(runningScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(sentCount("friends_getlist"), 1u);
    EXPECT_FALSE(page->getLikeAllButton()->isVisible());
    EXPECT_EQ(page->getCountLabel()->getString().find("hours") != std::string::npos, true);
    EXPECT_EQ(buttonWith(page->getList(), "x 3"), nullptr);

    FriendListModel::inst().friends.clear();
    // The time is cleared too, so the hidden button below is due to the empty list and not to a
    // wait still running.
    FriendListModel::inst().likeAllTime.clear();
    // With this off, the page draws from the models as they stand, which is why no reply is
    // scripted before the checks.
    SceneSocialFriend::doRequest = false;
    page = dynamic_cast<SceneSocialFriend*>(enter(SceneSocialFriend::scene()));
    frame(2);
    EXPECT_EQ(page->getCountLabel()->getString(), "0/0");
    EXPECT_FALSE(page->getLikeAllButton()->isVisible());
}

TEST_F(SocialTest, TheProfileButtonsFollowTheOpenerAndTheFriendship) {
    loadFriends();
    struct Case {
        const char* key;
        const char* opener;
        bool ok, heart, remove, grey;
    };
    // An opener outside the social pages leaves only the OK button, even for a listed friend.
    // Without one, the friendship decides: a listed friend gets heart and remove, a stranger
    // neither. The heart is grey for fr-b, whose didUseLike is true.
    const Case cases[] = {
        {"fr-a", "", false, true, true, false},
        {"fr-b", "", false, true, true, true},
        {"stranger", "", false, false, false, false},
        {"stranger", "SceneBattleRanking", true, false, false, false},
        {"fr-a", "SceneHellBossRanking", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.opener);
        FriendModel player;
        player.key = c.key;
        // A listed player is copied whole from the model; a stranger keeps just the key.
        if (const FriendModel* listed = FriendListModel::inst().findFriend(c.key)) player = *listed;
        SceneSocialFriendInfo::friendinfo = player;
        SceneSocialFriendInfo::m_preSceneStr = c.opener;
        auto* page = dynamic_cast<SceneSocialFriendInfo*>(enter(SceneSocialFriendInfo::scene()));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getOkButton() != nullptr, c.ok);
        EXPECT_EQ(page->getHeartButton() != nullptr, c.heart);
        EXPECT_EQ(page->getRemoveButton() != nullptr, c.remove);
        EXPECT_EQ(page->isHeartGrey(), c.grey);
        // The page uses up the opener when it is built, so it has to be set again before every
        // entry.
        EXPECT_TRUE(SceneSocialFriendInfo::m_preSceneStr.empty());
    }
    // The date loses its century and its time of day. A text too short to hold a full date gives
    // an empty string.
    EXPECT_EQ(SceneSocialFriendInfo::loginDate("2014-03-05 10:11:12"), "14-03-05");
    EXPECT_EQ(SceneSocialFriendInfo::loginDate("2014-03"), "");
}

TEST_F(SocialTest, BackRebuildsTheScreenBelowOrFollowsThePageHistory) {
    loadFriends();
    enter(SceneSocialFriend::scene());
    frame(2);
    answer("friends_getlist", kFriends);
    SceneSocialFriendInfo::friendinfo = *FriendListModel::inst().findFriend("fr-a");
    auto* page = dynamic_cast<SceneSocialFriendInfo*>(enter(SceneSocialFriendInfo::scene()));
    // The list page and the profile over it are the two entries; back drops to the lower one.
    EXPECT_EQ(KRV::PopupManager::instance()->size(), 2u);
    page->cbBack(nullptr);
    frame(2);
    EXPECT_EQ(runningName(), "SceneSocialFriend");

    // With both the popup stack and the page history emptied, back has nowhere to return to and
    // falls back to SceneMyPage.
    KRV::PopupManager::instance()->clear();
    KRV::GameData::getInstance()->clearPrevPage();
    page = dynamic_cast<SceneSocialFriendInfo*>(enter(SceneSocialFriendInfo::scene()));
    page->cbBack(nullptr);
    frame(2);
    EXPECT_EQ(runningName(), "SceneMyPage");
}

// The record is a copy: a reloaded list that drops the friend leaves nothing dangling.
TEST_F(SocialTest, TheProfileIsBuiltSafelyAfterTheFriendListWasReloaded) {
    loadFriends();
    SceneSocialFriendInfo::friendinfo = *FriendListModel::inst().findFriend("fr-a");
    FriendListModel::inst().parse(parsed(R"([{"key":"fr-z","nick":"Zed"}])"));
    auto* page = dynamic_cast<SceneSocialFriendInfo*>(enter(SceneSocialFriendInfo::scene()));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(shows(page, "Aria"));
    // Whether Remove is offered depends on the current list, not on the copied record, so a friend
    // who has dropped out of it is still shown but cannot be removed.
    EXPECT_EQ(page->getRemoveButton(), nullptr);
}

TEST_F(SocialTest, RemovingAFriendReturnsToTheListWithoutThem) {
    loadFriends();
    SceneSocialFriendInfo::friendinfo = *FriendListModel::inst().findFriend("fr-a");
    auto* page = dynamic_cast<SceneSocialFriendInfo*>(enter(SceneSocialFriendInfo::scene()));
    // Calling the handler directly sends the request. The friend leaves the model once
    // friends_farewell is answered, and the list page then opens.
    page->cbRemoveFriend(nullptr);
    frame();
    answer("friends_farewell", R"({"friendCode":"fr-a"})");
    frame(2);
    EXPECT_EQ(runningName(), "SceneSocialFriend");
    EXPECT_EQ(FriendListModel::inst().findFriend("fr-a"), nullptr);
}

}  // namespace
}  // namespace socialtest
