/*
 * Plays whole log-in replies through DefaultCallBack::accountGetUserInfos and checks what the
 * shared models, the account and the player's holdings contain afterwards. SetUp loads small card
 * and item master tables; logIn then stamps a request, moves the clock on and delivers a reply,
 * and rebuildHoldings sorts the lists before UserInfo is inspected. The models are singletons, so
 * a second log-in within one test shows which values a reply replaces, resets to a default or
 * leaves alone. The same members are therefore sent complete, missing and with the wrong JSON
 * type.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "data/Card.h"
#include "data/Item.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/AttendanceModel.h"
#include "data/model/BoardListModel.h"
#include "data/model/CardListModel.h"
#include "data/model/Collection.h"
#include "data/model/FriendListModel.h"
#include "data/model/GiftListModel.h"
#include "data/model/HellgateListModel.h"
#include "data/model/HellgateTimeModel.h"
#include "data/model/ItemListModel.h"
#include "data/model/MedalListModel.h"
#include "data/model/MissionListModel.h"
#include "data/model/PartyModels.h"
#include "data/model/QuestListModel.h"
#include "data/model/RaidListModel.h"
#include "data/model/SetEffectList.h"
#include "data/model/StoneModel.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequestAccount.h"
#include "net/ResourceDocu.h"
#include "scenes/battle/SceneReward.h"
#include "tests/Classes/net/pipeline/PipelineFixture.h"
#include "tests/Classes/net/rebuild/FullReply.h"

namespace rebuildtest {
namespace {

using KRV::UserInfo;
using rebuildfixture::cardKey;
using rebuildfixture::fullReply;
using rebuildfixture::Sizes;

// The tests read through this helper what the callback filled, so CreateInstance must hand back
// the same model for the same index on repeated calls, despite its name.
QuestListModel& world(int index) {
    return *QuestListModel::CreateInstance(index);
}

// The device's local time text of a moment, as the server writes its clock.
std::string localText(std::int64_t seconds) {
    const g2d::CalendarTime time = g2d::Clock::toLocal(seconds).value();
    // A date with a four-digit year takes 19 characters and the terminator, so 32 leaves room, and
    // snprintf would cut a longer text instead of writing past the end.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day,
                  time.hour, time.minute, time.second);
    return text;
}

class UserInfosRebuildTest : public pipelinetest::PipelineFixture {
  protected:
    void SetUp() override {
        PipelineFixture::SetUp();
        Json::Value cards(Json::objectValue);
        // Ids start at 1 and the classes cycle through 1 to 4: id 3 gets class 4, id 4 gets class
        // 1.
        for (int id = 1; id <= rebuildfixture::kCardIds; ++id) {
            Json::Value card(Json::objectValue);
            card["CARD_ID"] = id;
            card["CLASS"] = 1 + id % 4;
            card["C_TYPE"] = 1;
            cards["CARDS"].append(card);
        }
        Json::Value items(Json::objectValue);
        // Here the count starts at 0, so the first item has id kFirstItemId and class 0.
        for (int i = 0; i < rebuildfixture::kItemIds; ++i) {
            Json::Value item(Json::objectValue);
            item["ITEM_ID"] = rebuildfixture::kFirstItemId + i;
            item["CLASS"] = i;
            items["ITEMS"].append(item);
        }
        KRV::GameData::getInstance()->getMasterTables().loadCards(cards, "EN");
        KRV::GameData::getInstance()->getMasterTables().loadItems(items, "EN");
    }

    // The log-in road: the request stamps its time, the reply comes back a little later.
    static void logIn(const Json::Value& data, double roundTrip = 1) {
        // The order matters: the request is stamped before the clock moves, so the callback
        // measures a round trip of exactly roundTrip seconds.
        HttpRequest::Account::getUserInfos("LK");
        g2d::Clock::advance(roundTrip);
        DefaultCallBack::inst().accountGetUserInfos("", data);
    }
    // What the download screen does once the master data is loaded.
    static void rebuildHoldings() {
        UserInfo::instance()->sortCardList(0);
        KRV::GameData::getInstance()->sortItemList(0);
    }
    // Lists the keys in holding order, so a test can look at every held card and not just the
    // first and last.
    static std::vector<std::string> heldCardKeys() {
        std::vector<std::string> keys;
        for (int i = 0; i < UserInfo::instance()->getCardCount(); ++i)
            keys.push_back(UserInfo::instance()->getCard(i)->key);
        return keys;
    }
    // Seconds the game clock runs ahead of the device clock. Being a difference, it stays the same
    // while logIn advances the device clock, so leads taken at different moments can be compared.
    static std::int64_t serverLead() {
        return KRV::GameData::getInstance()->getGlovalTime() - g2d::Clock::nowSeconds();
    }
};

TEST_F(UserInfosRebuildTest, FullReplyFillsEveryModel) {
    logIn(fullReply());

    const CardListModel& cards = CardListModel::inst();
    ASSERT_EQ(cards.cards.size(), 400u);
    EXPECT_EQ(cards.maxCount, 500);
    EXPECT_EQ(cards.cards.at(cardKey("A", 7)).cardId, 3);
    EXPECT_EQ(ItemListModel::inst().items.size(), 300u);
    EXPECT_EQ(ItemListModel::inst().maxCount, 350);

    EXPECT_EQ(FriendListModel::inst().friends.size(), 40u);
    EXPECT_EQ(FriendListModel::inst().likeAllTime, "2014-05-13 09:00:00");
    EXPECT_EQ(FriendListModel::inst().codeFriendCount, 2);
    EXPECT_EQ(world(0).stages.size(), 120u);
    EXPECT_EQ(world(1).stages.size(), 60u);
    EXPECT_EQ(world(1).stages.front().stageId, 1001);
    EXPECT_EQ(world(0).locationRewards.size(), 12u);

    EXPECT_EQ(MedalListModel::inst().boxCount, 3);
    ASSERT_EQ(MedalListModel::inst().upperMedals.size(), 6u);
    // The parties sit on consecutive cards: quest slots start at card 0, hellgate slots at 4 and
    // battle slots at 12. Hellgate slot 7 therefore holds card 4 + 7 = 11.
    EXPECT_EQ(QuestParty::inst().keys[3], cardKey("A", 3));
    EXPECT_EQ(QuestParty::inst().force, 100);
    EXPECT_EQ(HellgateParty::inst().keys[7], cardKey("A", 11));
    EXPECT_EQ(BattleParty::inst().keys[0], cardKey("A", 12));
    EXPECT_EQ(HellgateListModel::inst().groups[2].size(), 5u);
    EXPECT_EQ(HellgateListModel::inst().itemInfo[1].itemId, 11);
    EXPECT_EQ(HellgateTimeModel::inst().beginTime, "2014-05-13 08:00:00");
    EXPECT_EQ(StoneModel::inst().slots[2], 3);
    EXPECT_EQ(StoneModel::inst().stones.size(), 4u);
    EXPECT_EQ(HttpRequest::ResourceDocu::inst().getServerVer(), 31);
    EXPECT_TRUE(logged("accountGetUserInfos() - resourceVersion : 31"));
    EXPECT_EQ(Collection::inst().cards.size(), 5u);
    EXPECT_EQ(BoardListModel::inst().newCount, 4);
    EXPECT_EQ(AttendanceInfo::inst().rewards.size(), 7u);
    EXPECT_EQ(KRV::SceneReward::wineValues, KRV::SceneReward::Queue{1});
    EXPECT_EQ(MissionListModel::inst().completedCount, 3);
    EXPECT_EQ(BoardListModel::inst().presentCount, 2);
    EXPECT_EQ(MedalPletinumListModel::inst().sets.size(), 1u);
    EXPECT_TRUE(RaidListModel::inst().isOpen);
    EXPECT_EQ(GiftListModel::inst().giftCount, 7);
    // The reply has a single questContinueGem member, and both worlds must receive it.
    EXPECT_EQ(world(0).continueGem, 8);
    EXPECT_EQ(world(1).continueGem, 8);
    EXPECT_EQ(world(1).railTypes.size(), 60u);
    // ASSERT rather than EXPECT, because the next line indexes the first row and must not run on
    // an empty list.
    ASSERT_EQ(world(0).rails.size(), 12u);
    EXPECT_EQ(world(0).rails[0].size(), 20u);
    ASSERT_EQ(SetEffectList::inst().quest.size(), 1u);
    EXPECT_EQ(SetEffectList::inst().quest[0].cards, std::vector<int>{1});

    const AccountModel& account = AccountModel::inst();
    EXPECT_EQ(account.nick, "Mina");
    EXPECT_EQ(account.level, 57);
    EXPECT_EQ(account.devilTicket, 9);  // "userInfo" comes last and wins
    EXPECT_EQ(account.hellgateEnvelope, 1);
    EXPECT_EQ(account.itemSkillBlock, 15);
    EXPECT_EQ(account.superRandomKey, (std::array<int, 6>{1, 0, 1, 0, 1, 0}));
    EXPECT_TRUE(account.dailySurprise);
    // Ten flags sent, eight taken.
    EXPECT_EQ(account.facebookEvent,
              (std::array<bool, 8>{true, false, false, true, false, false, true, false}));
    EXPECT_TRUE(account.openEvent);
    EXPECT_TRUE(account.reviewEvent);
    EXPECT_EQ(account.worldboss_status, 1);
    EXPECT_EQ(account.worldboss_restart_time, "2014-05-13 12:00:00");
    EXPECT_EQ(account.mixStone.red, 5);
    EXPECT_EQ(account.mixStone.green, 0);
    EXPECT_EQ(account.maxLevel, 99);
    // The sync time is that of the reply. A time taken at the request would be one second behind
    // the clock here.
    EXPECT_EQ(account.lastSyncTime, g2d::Clock::nowSeconds());
    EXPECT_EQ(account.reqseq, 57);
    EXPECT_TRUE(account.onedayEvent.show);
    EXPECT_EQ(account.onedayEvent.value, 500);
    EXPECT_EQ(HttpRequest::ResourceDocu::inst().getResourceHost(), "res.example");
    EXPECT_EQ(HttpRequest::ResourceDocu::inst().getResourcePort(), 8080);
}

TEST_F(UserInfosRebuildTest, FullReplyBecomesSortedHoldingsWithSeatedParties) {
    logIn(fullReply());
    rebuildHoldings();

    const UserInfo* holdings = UserInfo::instance();
    // Stops the test when cards are missing, so that the reads at 0 and 399 stay within the list.
    ASSERT_EQ(holdings->getCardCount(), 400);
    EXPECT_EQ(holdings->getCard(0)->key, cardKey("A", 399));  // newest first
    EXPECT_EQ(holdings->getCard(399)->key, cardKey("A", 0));
    for (int slot = 0; slot < UserInfo::kQuestSlots; ++slot) {
        // A slot without a card gives nullptr, so each seat is checked before its key is read; the
        // slot number is printed to tell which one failed.
        ASSERT_NE(holdings->getQuestParty(slot), nullptr) << slot;
        EXPECT_EQ(holdings->getQuestParty(slot)->key, cardKey("A", slot));
    }
    for (int slot = 0; slot < UserInfo::kHellGateSlots; ++slot) {
        ASSERT_NE(holdings->getHellGateParty(slot), nullptr) << slot;
        EXPECT_EQ(holdings->getHellGateParty(slot)->key, cardKey("A", 4 + slot));
        ASSERT_NE(holdings->getBattleParty(slot), nullptr) << slot;
        EXPECT_EQ(holdings->getBattleParty(slot)->key, cardKey("A", 12 + slot));
    }
    // One item in five is worn: of the 300 in the model, 60 are on cards and 300 - 60 = 240 are
    // listed here.
    EXPECT_EQ(holdings->getItemCount(), 240);  // the worn fifth stays with its cards
}

TEST_F(UserInfosRebuildTest, SecondLogInReplacesTheFirstWithoutLeftovers) {
    // Filled by hand so that the empty list expected below shows the log-in clearing it, not
    // merely that nothing had been put there.
    MissionListModel::inst().missions.resize(3);
    logIn(fullReply());
    rebuildHoldings();

    // Thirty cards still cover the highest seat in use, battle slot 7 on card 12 + 7 = 19. The key
    // prefix BB tells the new cards from the A cards of the first log-in.
    Sizes fewer;
    fewer.cards = 30;
    Json::Value second = fullReply(fewer, "BB");
    // Missing members do not share one rule. Lists become empty, openEvent and hellgateEnvelope
    // return to false and 0, while the item limit and mixStone keep the values of the first reply.
    for (const char* dropped : {"itemList", "friendList", "questList_1", "questContinueGem", "openEvent",
                                "onedayEvent", "hellgateEnvelope", "mixStone"}) {
        second.removeMember(dropped);
    }
    // One changed cell makes the replacement visible: the row count must stay 12 and the new 19
    // must show up in world 1.
    second["railList"][0][0] = 19;
    logIn(second);
    rebuildHoldings();

    EXPECT_EQ(CardListModel::inst().cards.size(), 30u);
    EXPECT_EQ(CardListModel::inst().cards.begin()->first, cardKey("BB", 0));
    EXPECT_TRUE(ItemListModel::inst().items.empty());
    EXPECT_EQ(ItemListModel::inst().maxCount, 350);  // no list, no new limit
    EXPECT_TRUE(FriendListModel::inst().friends.empty());
    EXPECT_TRUE(MissionListModel::inst().missions.empty());
    EXPECT_EQ(world(0).stages.size(), 120u);
    EXPECT_TRUE(world(1).stages.empty());
    EXPECT_TRUE(world(1).locationRewards.empty());
    // The first reply had set 8. Without the member both worlds go back to 5 instead of keeping
    // it.
    EXPECT_EQ(world(0).continueGem, 5);
    EXPECT_EQ(world(1).continueGem, 5);
    ASSERT_EQ(world(1).rails.size(), 12u);  // replaced, not appended
    EXPECT_EQ(world(1).rails[0][0], 19);
    EXPECT_EQ(world(0).railTypes.size(), 60u);
    EXPECT_EQ(AttendanceInfo::inst().rewards.size(), 7u);
    // Two log-ins and still one entry, so a reply does not add a further 1 to the queue.
    EXPECT_EQ(KRV::SceneReward::wineValues, KRV::SceneReward::Queue{1});

    const AccountModel& account = AccountModel::inst();
    EXPECT_FALSE(account.openEvent);
    EXPECT_EQ(account.hellgateEnvelope, 0);
    EXPECT_EQ(account.mixStone.red, 5);  // kept without the member
    EXPECT_FALSE(account.onedayEvent.show);
    EXPECT_EQ(account.onedayEvent.version, 3);

    const UserInfo* holdings = UserInfo::instance();
    ASSERT_EQ(holdings->getCardCount(), 30);
    // Searching backwards from position 0 can only match at the start of the key, so 0 means the
    // key begins with the prefix.
    for (const std::string& key : heldCardKeys()) EXPECT_EQ(key.rfind("BB-", 0), 0u) << key;
    ASSERT_NE(holdings->getQuestParty(0), nullptr);
    EXPECT_EQ(holdings->getQuestParty(0)->key, cardKey("BB", 0));
    EXPECT_EQ(holdings->getBattleParty(7)->key, cardKey("BB", 19));
    EXPECT_EQ(holdings->getItemCount(), 0);
}

TEST_F(UserInfosRebuildTest, ServerClockLeadsByTheReplyTimeLessTheRoundTrip) {
    const std::int64_t now = g2d::Clock::nowSeconds();
    // One hour ahead of the device when the reply arrives, two seconds after the request.
    logIn(fullReply({}, "A", localText(now + 2 + 3600)), 2);
    EXPECT_EQ(AccountModel::inst().roundTrip, 2);
    // The reply's clock is 3600 seconds ahead of the device at arrival, and the round trip of 2 is
    // taken off: 3600 - 2 = 3598.
    EXPECT_EQ(serverLead(), 3598);

    // A reply with no request stamp of this process has no round trip to take off.
    AccountModel::inst().requestTime = 0;
    // The device clock still stands at now + 2, so the text lies 600 seconds ahead. The new lead
    // replaces the old 3598 and is not added to it.
    DefaultCallBack::inst().accountGetUserInfos("", fullReply({}, "A", localText(now + 2 + 600)));
    EXPECT_EQ(AccountModel::inst().roundTrip, 0);
    EXPECT_EQ(serverLead(), 600);
}

TEST_F(UserInfosRebuildTest, DataThatIsNoObjectEmptiesNothing) {
    // Gives the clock a lead of 60 - 1 = 59 seconds. As it is not zero, a reply that wrongly reset
    // the clock would be noticed.
    logIn(fullReply({}, "A", localText(g2d::Clock::nowSeconds() + 1 + 60)));
    rebuildHoldings();
    const std::int64_t lead = serverLead();
    const struct {
        const char* name;
        Json::Value data;
    } cases[] = {{"missing", Json::Value()},
                 {"array", Json::Value(Json::arrayValue)},
                 {"text", Json::Value("cardList")},
                 {"number", Json::Value(5)}};
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        // Set again for each case, so that a bad reply clearing the reward queue would show.
        KRV::SceneReward::goldValues.assign({100});
        // The request half still runs and the clock still moves by a second; only the reply is
        // unusable.
        logIn(bad.data);
        EXPECT_EQ(CardListModel::inst().cards.size(), 400u);
        EXPECT_EQ(ItemListModel::inst().items.size(), 300u);
        EXPECT_EQ(FriendListModel::inst().friends.size(), 40u);
        EXPECT_EQ(world(1).stages.size(), 60u);
        EXPECT_EQ(AccountModel::inst().nick, "Mina");
        EXPECT_EQ(AccountModel::inst().reqseq, 57);
        EXPECT_TRUE(AccountModel::inst().openEvent);
        EXPECT_EQ(KRV::SceneReward::goldValues, KRV::SceneReward::Queue{100});
        EXPECT_EQ(serverLead(), lead);
        // The holdings were built once before the loop and must outlast all the bad replies.
        EXPECT_EQ(UserInfo::instance()->getCardCount(), 400);
    }
    EXPECT_TRUE(logged("accountGetUserInfos() - no data object"));
}

TEST_F(UserInfosRebuildTest, MembersOfAnotherFormFallBackOrAreLeftOut) {
    logIn(fullReply({}, "A", localText(g2d::Clock::nowSeconds() + 1 + 60)));
    const std::int64_t lead = serverLead();

    // The good log-in above supplies the values that can be kept. This object starts empty, so
    // members not set below are missing from the second reply as well.
    Json::Value odd(Json::objectValue);
    odd["cardList"] = "many";  // the list is emptied and stays so; the limit is kept
    // A well-formed item beside an unusable limit: the item is taken while the limit stays 350, so
    // the parts of one member are judged separately.
    odd["itemList"]["itemList"].append(rebuildfixture::item("Z", 0, 0));
    odd["itemList"]["maxCount"] = "9";
    odd["questList"] = Json::Value(Json::arrayValue);
    odd["questParty"]["party"] = "none";
    odd["facebookEvent"] = "all";
    // The text "false" is not read as a boolean, and the true of the first log-in stays. openEvent
    // below differs: a 1 in place of a boolean turns it off.
    odd["dailySurprise"] = "false";
    // A number, but not a whole one: it is neither rounded nor cut to 2, and the earlier 7 stays.
    odd["giftCount"] = 2.5;
    odd["openEvent"] = 1;
    odd["questContinueGem"] = "7";
    // Digits inside a text are not converted. The envelope falls to 0, whereas reqseq, sent as
    // "58", keeps its 57.
    odd["hellgateEnvelope"] = "3";
    odd["worldboss_restart_time"] = 12;
    odd["mixStone"] = 4;
    odd["userInfo"] = Json::Value(Json::arrayValue);
    odd["userInfo"].append("Mallory");
    odd["startTime"] = 20140513;
    odd["reqseq"] = "58";
    odd["railList"] = "none";
    odd["onedayEvent"] = "later";
    logIn(odd);

    EXPECT_TRUE(CardListModel::inst().cards.empty());
    EXPECT_EQ(CardListModel::inst().maxCount, 500);
    EXPECT_EQ(ItemListModel::inst().items.size(), 1u);
    EXPECT_EQ(ItemListModel::inst().maxCount, 350);
    EXPECT_TRUE(world(0).stages.empty());
    // The party sent as text leaves the earlier seats in place, unlike the card and stage lists,
    // which are emptied.
    EXPECT_EQ(QuestParty::inst().keys[0], cardKey("A", 0));
    EXPECT_TRUE(AccountModel::inst().dailySurprise);
    EXPECT_EQ(GiftListModel::inst().giftCount, 7);
    EXPECT_TRUE(AccountModel::inst().facebookEvent[0]);
    EXPECT_FALSE(AccountModel::inst().openEvent);
    EXPECT_EQ(world(0).continueGem, 5);
    EXPECT_EQ(AccountModel::inst().hellgateEnvelope, 0);
    EXPECT_EQ(AccountModel::inst().worldboss_restart_time, "");
    EXPECT_EQ(AccountModel::inst().mixStone.red, 5);
    EXPECT_EQ(AccountModel::inst().nick, "Mina");
    EXPECT_EQ(AccountModel::inst().reqseq, 57);
    EXPECT_EQ(world(0).rails.size(), 12u);
    EXPECT_EQ(world(0).railTypes.size(), 60u);  // no list of its own to replace them with
    EXPECT_FALSE(AccountModel::inst().onedayEvent.show);
    EXPECT_EQ(AccountModel::inst().startTime, "");
    EXPECT_EQ(serverLead(), lead);  // an unreadable server time keeps the clock
}

}  // namespace
}  // namespace rebuildtest
