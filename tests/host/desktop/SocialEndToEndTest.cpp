// The social pages through the host against the demo server: the board reached by home's SOCIAL side
// button with the world's messages and its present paid once, hearts to one friend and then to all, and
// a friend removed from their profile.
#include <gtest/gtest.h>

#include <string>

#include "data/model/AccountModel.h"
#include "data/model/FriendListModel.h"
#include "frame/PopupDialog.h"
#include "host/desktop/ScreenQuery.h"
#include "host/server/FormBody.h"
#include "platform/engine/label/LabelTTF.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/entry/SceneMyPage.h"
#include "scenes/social/SceneSocial.h"
#include "scenes/social/SceneSocialCode.h"
#include "scenes/social/SceneSocialFriend.h"
#include "scenes/social/SceneSocialFriendInfo.h"
#include "tests/support/NodeTexts.h"
#include "tests/support/StartRoadFixture.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace {

using KRV::SceneSocial;
using KRV::SceneSocialCode;
using KRV::SceneSocialFriend;
using KRV::SceneSocialFriendInfo;

// The path a read message is reported on; presentReads counts the requests sent to it by the
// message id in their bodies.
constexpr const char* kSetReadPath = "/vobrkdnn11/vobrkboard/board_setread";
// Must match the demo world's message word for word, as rowShowing finds the present's row by this
// text alone. The id below names the same message in the request.
constexpr const char* kPresentText = "A present from the team: five gems for the holidays.";
constexpr int kPresentId = 2015;
// An index into getSideButtons(), so it holds only while home keeps its buttons in this order.
constexpr int kSocialSideButton = 2;
// The side buttons slide in from the right edge before they can be tapped.
constexpr int kSlideInFrames = 30;
// Serves both as the limit of a wait for a screen and as a fixed run that lets a page settle.
constexpr int kPageFrames = 60;

// The tests compare two sides: the app's own models and the server's world, which is read through
// withWorld. The openers return null at the first step that fails, so a test must assert the page
// before using it.
class SocialEndToEndTest : public krvtest::StartRoadFixture {
  protected:
    // The board, by a tap on home's SOCIAL button, with the first visit's key-search find closed.
    SceneSocial* openBoardFromHome() {
        // The start road has to end on home; on another screen the cast gives null and the opener
        // gives up.
        auto* home = dynamic_cast<KRV::SceneMyPage*>(harness_->runningScreen());
        if (home == nullptr) return nullptr;
        harness_->runFrames(kSlideInFrames);
        harness_->tapNode(home->getSideButtons()[kSocialSideButton]);
        if (!harness_->runUntilScreen<SceneSocial>(kPageFrames)) return nullptr;
        // The wait above ends as soon as the board is the running screen. These further frames
        // come before the dialog is looked for, so that it has time to open.
        harness_->runFrames(kPageFrames);
        if (play("press-if-shown COMMON/OK\nwait 10\n") != "") return nullptr;
        // The running screen is asked for again after the press, so a board that was left in the
        // meantime comes back as null.
        return dynamic_cast<SceneSocial*>(harness_->runningScreen());
    }
    // Goes by way of the board because the FRIEND button is pressed there; a failure to reach the
    // board is passed on as null.
    SceneSocialFriend* openFriends() {
        if (openBoardFromHome() == nullptr) return nullptr;
        if (play("press SOCIAL/FRIEND\nwait 40\n") != "") return nullptr;
        return dynamic_cast<SceneSocialFriend*>(harness_->runningScreen());
    }
    // The board row showing the text, or null.
    static g2d::Node* rowShowing(SceneSocial* board, const std::string& text) {
        vu::TableView* list = board->getList();
        // The null test stands in the loop's condition, so a board without a list gives the same
        // null as a board without the text. With several matches the topmost row is returned.
        for (int i = 0; list != nullptr && i < list->childrenCount(); ++i)
            if (krvtest::showsText(list->childAtIndex(i), text)) return list->childAtIndex(i);
        return nullptr;
    }
    // VIEW on the present's row, then its dialog's OK.
    void claim(SceneSocial* board, g2d::Node* row) {
        // The row must not be null and must have a VIEW button. A failed assertion in here ends
        // this helper alone, and the calling test goes on to its own checks.
        harness_->tapNode(krvtest::buttonWithCaption(row, view()));
        harness_->runFrames(5);
        ASSERT_NE(board->getDialog(), nullptr);
        // There is no wait after the press: the caller has to run frames or wait for a screen
        // before it looks at the outcome.
        ASSERT_EQ(play("press BUTTON/OK\n"), "");
    }
    SceneSocialCode* openFriendCode() {
        if (openBoardFromHome() == nullptr) return nullptr;
        if (play("press SOCIAL/CODE\nwait 40\n") != "") return nullptr;
        return dynamic_cast<SceneSocialCode*>(harness_->runningScreen());
    }
    // Reads the server's balance, not the one the app shows. The world is handed only to the
    // callback, so the number is copied out; -1 means the profile has no cash entry.
    int worldCash() {
        int cash = -1;
        harness_->server().withWorld(
            [&](krvserver::DemoWorld& world) { cash = world.state().profile.get("cash", -1).asInt(); });
        return cash;
    }
    // Returns a copy taken at the moment of the call. A check made after a tap has to call it
    // again to see the change.
    Json::Value worldFriendPart() {
        Json::Value part;
        harness_->server().withWorld(
            [&](krvserver::DemoWorld& world) { part = world.state().part("friend"); });
        return part;
    }
    bool worldHasFriend(const std::string& key) {
        for (const Json::Value& record : worldFriendPart()["friends"])
            if (record.get("key", "").asString() == key) return true;
        return false;
    }
    // Only asks whether an entry stands under the friend's key; the entry's value is not looked
    // at.
    bool worldLikedToday(const std::string& key) { return worldFriendPart()["likedOn"].isMember(key); }
    int presentReads() {
        // Each comparison adds 1 or 0. A body without a message id reads as 0, which is not the
        // present's id and so is not counted.
        int reads = 0;
        for (const auto& request : harness_->server().requestsTo(kSetReadPath))
            reads +=
                krvserver::FormBody::parse(request.body).getInt("goanftlfgdj_messageId", 0) == kPresentId;
        return reads;
    }
    // The friends' keys in the order the page lists them.
    static std::string firstKey() { return FriendListModel::inst().friends.begin()->first; }
    static std::string view() { return vu::text("BUTTON", "VIEW"); }
};

TEST_F(SocialEndToEndTest, TheBoardShowsTheWorldsMessagesAndItsPresentIsPaidOnce) {
    SceneSocial* board = openBoardFromHome();
    ASSERT_NE(board, nullptr) << krvhost::ScreenQuery::describe();
    ASSERT_NE(board->getList(), nullptr);
    // Tied to the demo world's seed: adding or dropping a message there changes this number.
    EXPECT_EQ(board->getList()->childrenCount(), 15) << "one row per message of the world";
    EXPECT_NE(rowShowing(board, "Aria sent you a heart."), nullptr);
    g2d::Node* present = rowShowing(board, kPresentText);
    ASSERT_NE(present, nullptr);

    // The world's and the app's balances are noted separately and each is compared with its own
    // start, so a payment missing on either side shows up.
    const int cashBefore = worldCash();
    const int accountBefore = AccountModel::inst().cash;
    claim(board, present);
    ASSERT_TRUE(harness_->runUntilScreen<KRV::SceneReward>(kPageFrames)) << krvhost::ScreenQuery::describe();
    EXPECT_EQ(presentReads(), 1);
    // Five gems as the present's text promises: from 100 the balance must stand at 105, in the
    // world here and in the app's account below.
    EXPECT_EQ(worldCash(), cashBefore + 5);
    EXPECT_EQ(AccountModel::inst().cash, accountBefore + 5);

    // Back on the board, the same present read again pays nothing and the board is drawn again.
    ASSERT_EQ(play("open SceneSocial\nwait 60\n"), "");
    // The reward screen took the board's place, so the earlier board and row pointers must not be
    // used again; both are looked up afresh.
    board = dynamic_cast<SceneSocial*>(harness_->runningScreen());
    ASSERT_NE(board, nullptr);
    present = rowShowing(board, kPresentText);
    ASSERT_NE(present, nullptr);
    claim(board, present);
    harness_->runFrames(kPageFrames);
    // The second read does reach the server, taking the count from 1 to 2, while both balances
    // stay at five above the start. So it is not a request held back by the app that keeps the
    // present from being paid twice.
    EXPECT_EQ(presentReads(), 2);
    EXPECT_EQ(worldCash(), cashBefore + 5);
    EXPECT_EQ(AccountModel::inst().cash, accountBefore + 5);
    EXPECT_NE(dynamic_cast<SceneSocial*>(harness_->runningScreen()), nullptr);
}

TEST_F(SocialEndToEndTest, AHeartToOneFriendThenToAllChangesTheHeaderAndTheWorld) {
    SceneSocialFriend* page = openFriends();
    ASSERT_NE(page, nullptr) << krvhost::ScreenQuery::describe();
    const int friends = static_cast<int>(FriendListModel::inst().friends.size());
    // More than one friend must be unhearted, so that after the single heart someone is left for
    // the button that hearts them all.
    ASSERT_GT(friends, 1);
    const int unhearted = SceneSocialFriend::unheartedCount();
    ASSERT_GT(unhearted, 1) << "the seed leaves friends to heart";
    // The header shows the unhearted friends over all friends: with 3 of 5 unhearted it reads 3/5,
    // and 2/5 after one heart.
    EXPECT_EQ(page->getCountLabel()->getString(), std::to_string(unhearted) + "/" + std::to_string(friends));

    // The first unhearted friend's green heart.
    std::string key;
    // Takes the first entry in the model's order. The check on the unhearted count makes sure
    // there is one, so the key does not stay empty.
    for (const auto& entry : FriendListModel::inst().friends)
        if (!entry.second.didUseLike) {
            key = entry.first;
            break;
        }
    vu::Button* heart = nullptr;
    // The friend's key as a node name does not single out the heart, since the row's VIEW button
    // can bear it too. That button is looked up through the shared parent and left out.
    for (g2d::Node* node : krvhost::ScreenQuery::touchables())
        if (node->getName() == key && krvtest::buttonWithCaption(node->getParent(), view()) != node)
            heart = dynamic_cast<vu::Button*>(node);
    ASSERT_NE(heart, nullptr);
    // Checked before the tap as well, so that the entry found afterwards can only come from this
    // heart.
    EXPECT_FALSE(worldLikedToday(key));
    harness_->tapNode(heart);
    harness_->runFrames(10);
    EXPECT_TRUE(worldLikedToday(key));
    EXPECT_EQ(page->getCountLabel()->getString(),
              std::to_string(unhearted - 1) + "/" + std::to_string(friends));
    // The next step taps this button, so it must still be shown while friends are left to heart.
    ASSERT_TRUE(page->getLikeAllButton()->isVisible());

    harness_->tapNode(page->getLikeAllButton());
    harness_->runFrames(kPageFrames);
    // The page is taken from the running screen again, in case hearting everyone has put a new one
    // in its place.
    page = dynamic_cast<SceneSocialFriend*>(harness_->runningScreen());
    ASSERT_NE(page, nullptr);
    // The hours left of the day's wait.
    const std::string wait = page->getCountLabel()->getString();
    // Both readings are accepted because time passes between the press and this line, and the rest
    // of a full day's wait can already have dropped just under 24 hours.
    EXPECT_TRUE(wait == "23 hours" || wait == "24 hours") << wait;
    EXPECT_FALSE(page->getLikeAllButton()->isVisible());
    EXPECT_EQ(SceneSocialFriend::unheartedCount(), 0);
    // A missing entry would be a null value, not a string, so this also proves that the time was
    // written.
    EXPECT_TRUE(worldFriendPart()["likeAllTime"].isString());
    // Covers the friend hearted singly as well, whose mark must outlast the heart to all.
    for (const auto& entry : FriendListModel::inst().friends) EXPECT_TRUE(worldLikedToday(entry.first));
}

TEST_F(SocialEndToEndTest, RemovingAFriendFromTheProfileReturnsToAListWithoutThem) {
    SceneSocialFriend* page = openFriends();
    ASSERT_NE(page, nullptr) << krvhost::ScreenQuery::describe();
    // Key, nick and count are copied before the removal, because the model's entry they come from
    // is gone afterwards.
    const std::string key = firstKey();
    const std::string nick = FriendListModel::inst().friends.begin()->second.nick;
    const int friends = static_cast<int>(FriendListModel::inst().friends.size());
    EXPECT_TRUE(krvtest::showsText(page->getList(), nick));
    // Row 0 has to be the model's first friend. If the page sorted its rows differently, another
    // profile would open and the nick check below would fail.
    harness_->tapNode(krvtest::buttonWithCaption(page->getList()->childAtIndex(0), view()));
    ASSERT_TRUE(harness_->runUntilScreen<SceneSocialFriendInfo>(kPageFrames));
    auto* profile = dynamic_cast<SceneSocialFriendInfo*>(harness_->runningScreen());
    EXPECT_TRUE(krvtest::showsText(profile, nick));
    ASSERT_NE(profile->getRemoveButton(), nullptr);

    harness_->tapNode(profile->getRemoveButton());
    harness_->runFrames(5);
    // The button only asks; the friend is removed after the OK in this dialog.
    ASSERT_NE(profile->getDialog(), nullptr);
    ASSERT_EQ(play("press BUTTON/OK\nwait 60\n"), "") << krvhost::ScreenQuery::describe();
    page = dynamic_cast<SceneSocialFriend*>(harness_->runningScreen());
    ASSERT_NE(page, nullptr) << krvhost::ScreenQuery::runningScreenName();
    // The removal must show in three places: the server's world, the app's friend model and the
    // rows of the page.
    EXPECT_FALSE(worldHasFriend(key));
    EXPECT_EQ(FriendListModel::inst().findFriend(key), nullptr);
    EXPECT_EQ(page->getList()->childrenCount(), friends - 1);
    EXPECT_FALSE(krvtest::showsText(page->getList(), nick));
    // The header's count follows too: with 5 friends before, it is formatted with 4 and the
    // account's limit.
    EXPECT_TRUE(krvtest::showsText(
        page, vu::formatText(vu::text("SOCIAL", "CUR_FRIEND"), friends - 1, AccountModel::inst().maxFriend)));
}

TEST_F(SocialEndToEndTest, ACodeTypedInTheHostsEntryReachesTheWorldAsACodeFriendRequest) {
    SceneSocialCode* page = openFriendCode();
    ASSERT_NE(page, nullptr) << krvhost::ScreenQuery::describe();
    EXPECT_TRUE(krvtest::showsText(page->getList(), AccountModel::inst().frCode));

    // The field opens the host's entry; what the player types there fills it.
    ASSERT_EQ(play("text QX7M2KPA\n"), "");
    // The script's text has to be set before this tap, because the tap opens the entry that takes
    // it.
    harness_->tapNode(page->getCodeField());
    harness_->runFrames(10);
    EXPECT_EQ(page->getCodeLabel()->getString(), "QX7M2KPA");
    ASSERT_EQ(play("press BUTTON/INPUT\nwait 20\n"), "") << krvhost::ScreenQuery::describe();

    const auto sent = harness_->server().requestsTo("/vobrkdnn11/vobrkinvite/invite_friend");
    // Exactly one request, which also makes the access to the first element below valid.
    ASSERT_EQ(sent.size(), 1u);
    const krvserver::FormBody body = krvserver::FormBody::parse(sent[0].body);
    EXPECT_EQ(body.get("goanftlfgdj_friendCode"), "QX7M2KPA");
    // The form marks a request made by code with 1, and the world keeps it as the word code under
    // the typed code.
    EXPECT_EQ(body.getInt("goanftlfgdj_codeFriend"), 1);
    Json::Value invited;
    harness_->server().withWorld(
        [&](krvserver::DemoWorld& world) { invited = world.state().part("invite")["invited"]; });
    EXPECT_EQ(invited["QX7M2KPA"], "code");
    ASSERT_NE(page->getDialog(), nullptr);
    EXPECT_TRUE(krvtest::showsText(page->getDialog(), vu::text("SOCIAL", "DIALOG_INVITE_SUCCESS")));
    // A sent code is cleared from the field, so pressing INPUT again does not start from the old
    // one.
    EXPECT_EQ(page->getCodeLabel()->getString(), "");
}

}  // namespace
