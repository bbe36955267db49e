/*
 * Checks how stored card, item and party records become Card objects, sorted lists, party seats
 * and card pictures. The tests write records straight into the shared models; sorting then builds
 * the lists and seats the cards by key. A seat change alters the model at once and goes out
 * through a sender that the fixture replaces, so a test can hold each reply and give it later, and
 * a refusal puts the former seats back. UserInfo is one shared instance, reset before and after
 * each test.
 */
#include <algorithm>

#include "../master/MasterTestSupport.h"
#include "data/Card.h"
#include "data/CardView.h"
#include "data/Item.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/CardListModel.h"
#include "data/model/ItemListModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/PartyModels.h"
#include "platform/engine/sprite/Sprite.h"

namespace {

using KRV::Card;
using KRV::CardView;
using KRV::GameData;
using KRV::PartySeatRequest;
using KRV::UserInfo;
using mastertest::document;

// Force is a tenth of atk by integer division, so 300 gives 30 and 100 gives 10; the party force
// checks add up these values.
CardModel cardRecord(const std::string& key, int cardId, int atk, int hp, int seq) {
    CardModel record;
    record.key = key;
    record.cardId = cardId;
    record.atk = atk;
    record.hp = hp;
    record.seq = seq;
    record.force = atk / 10;
    return record;
}

class HoldingsTest : public mastertest::MasterTest {
  protected:
    void SetUp() override {
        MasterTest::SetUp();
        UserInfo::resetInstance();
        // C_TYPE decides the frame in the picture tests: 1 draws a troop, 3 a hero and 5 a
        // material. A record whose card id is not in this table gives no Card.
        GameData::getInstance()->getMasterTables().loadCards(document(R"({"CARDS": [
            {"CARD_ID": 1, "CLASS": 1, "C_TYPE": 1, "GRADE": 2},
            {"CARD_ID": 2, "CLASS": 2, "C_TYPE": 3, "GRADE": 10, "INVO": 1, "INVO_LIMIT": 3},
            {"CARD_ID": 3, "CLASS": 1, "C_TYPE": 5, "GRADE": 4, "INVO_LIMIT": 2}]})"),
                                                             "EN");
        GameData::getInstance()->getMasterTables().loadItems(document(R"({"ITEMS": [
            {"ITEM_ID": 10, "CLASS": 0}, {"ITEM_ID": 11, "CLASS": 1}, {"ITEM_ID": 12, "CLASS": 2}]})"),
                                                             "EN");
        LoginInfoModel::inst().key = "login";
    }
    void TearDown() override {
        UserInfo::resetInstance();
        MasterTest::TearDown();
    }

    void own(const CardModel& record) { CardListModel::inst().cards.emplace(record.key, record); }

    // Cards a, b, c; a leads the quest party and fights in battle slot 3, b sits in quest slot 2.
    void ownThreeCards() {
        // a and b tie at 300 ATK, so sorting by ATK needs its tie-break. This fills the models
        // only: a test still has to call sortCardList before it looks up a card or reads a seat.
        own(cardRecord("a", 1, 300, 500, 1));
        own(cardRecord("b", 2, 300, 400, 3));
        own(cardRecord("c", 2, 100, 900, 2));
        QuestParty::inst().keys = {"a", "", "b", ""};
        BattleParty::inst().keys[3] = "a";
        HellgateParty::inst().keys[0] = "ghost";
    }

    std::vector<std::string> order() const {
        std::vector<std::string> keys;
        for (int i = 0; i < UserInfo::instance()->getCardCount(); ++i)
            keys.push_back(UserInfo::instance()->getCard(i)->key);
        return keys;
    }

    std::vector<PartySeatRequest> sent_;
    std::vector<KRV::PartySeatReply> replies_;
    // Nothing is answered here. Each reply is stored at the same index as its request, so a test
    // settles request n by calling replies_[n] when it chooses, even after the list has been
    // rebuilt.
    void installSender() {
        UserInfo::setPartySeatSender([this](const PartySeatRequest& request, KRV::PartySeatReply reply) {
            sent_.push_back(request);
            replies_.push_back(std::move(reply));
        });
    }
};

// Before items, each row's card has 90 + 10 inherited = 100 ATK and 150 + 50 = 200 HP. Item 12 on
// card 1 differs in class, so 25 / 2 adds 12 and 41 / 2 adds 20, giving 112 and 220. Half of -41
// is -20, not -21, which gives 180.
TEST_F(HoldingsTest, CardTotalsWithWornItems) {
    struct Case {
        int cardId;  // class 1 or 2
        int itemId;  // class 0, 1 or 2
        int slotAtk, slotHp;
        int totalAtk, totalHp;
    };
    const Case cases[] = {
        {1, 10, 25, 41, 125, 241},   // an item for any class adds in full
        {1, 11, 25, 41, 125, 241},   // the same class adds in full
        {1, 12, 25, 41, 112, 220},   // another class adds half, rounded down
        {2, 11, 25, -41, 112, 180},  // halves truncate toward zero
        {1, 0, 25, 41, 100, 200},    // an empty slot adds nothing
    };
    for (const Case& c : cases) {
        CardModel record = cardRecord("k", c.cardId, 90, 150, 1);
        record.atkInherited = 10;
        record.hpInherited = 50;
        record.level = 7;
        record.itemSlot2 = ItemSlotInfo();
        record.itemSlot2.itemId = c.itemId;
        record.itemSlot2.atk = c.slotAtk;
        record.itemSlot2.hp = c.slotHp;
        Card* card = Card::createFromRecord(record);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->totalATK, c.totalAtk) << c.cardId << "/" << c.itemId;
        EXPECT_EQ(card->totalHP, c.totalHp) << c.cardId << "/" << c.itemId;
        EXPECT_EQ(card->level, 7);
        EXPECT_EQ(card->getItem1(), nullptr);
        if (c.itemId != 0) {
            EXPECT_TRUE(card->getItem2()->worn);
        }
        // createFromRecord leaves the caller holding a reference, which has to be given up here.
        card->release();
    }
    EXPECT_EQ(Card::createFromRecord(cardRecord("zero", 0, 1, 1, 1)), nullptr);
    EXPECT_EQ(Card::createFromRecord(cardRecord("unknown", 99, 1, 1, 1)), nullptr);
}

TEST_F(HoldingsTest, RebuildSortsWithTiesAndSeatsTheParties) {
    ownThreeCards();
    UserInfo* holdings = UserInfo::instance();
    holdings->sortCardList(UserInfo::kSortAtkDescending);
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "a", "c"}));  // equal ATK: larger card id first
    holdings->sortCardList(UserInfo::kSortAtkAscending);
    // The larger card id comes first among equals in this direction too, so ascending is not the
    // descending order reversed, which would be c, a, b.
    EXPECT_EQ(order(), (std::vector<std::string>{"c", "b", "a"}));
    holdings->sortCardList(UserInfo::kSortHpDescending);
    EXPECT_EQ(order(), (std::vector<std::string>{"c", "a", "b"}));
    holdings->sortCardList(UserInfo::kSortHpAscending);
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "a", "c"}));
    holdings->sortCardList(0);
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "c", "a"}));  // newest first

    Card* a = holdings->getCardByKey("a");
    EXPECT_EQ(a->partyFlags, Card::kInQuestParty | Card::kInBattleParty);
    EXPECT_EQ(holdings->getQuestParty(0), a);
    EXPECT_EQ(holdings->getQuestParty(2), holdings->getCardByKey("b"));
    EXPECT_EQ(holdings->getQuestParty(4), a);  // past the party: the leader
    EXPECT_EQ(holdings->getBattleParty(3), a);
    EXPECT_EQ(holdings->getHellGateParty(0), nullptr);  // no card holds "ghost"
    // Past its last seat the hell gate party gives null, where the quest party gives its leader.
    EXPECT_EQ(holdings->getHellGateParty(8), nullptr);
    // The rebuild keeps the unmatched key in the model; it is just the seat that reads as null.
    EXPECT_EQ(HellgateParty::inst().keys[0], "ghost");
    EXPECT_EQ(holdings->isQuestParty(holdings->getCardByKey("c")), -1);
    EXPECT_EQ(holdings->isQuestParty(nullptr), -1);
    // Party 0 is the quest party, a and b at 300 each. Party 2 gives 500, the HP of a, who fights
    // alone in the battle party. A party number that does not exist sums to 0.
    EXPECT_EQ(GameData::getInstance()->getPartyATK(0), 600);
    EXPECT_EQ(GameData::getInstance()->getPartyHP(2), 500);
    EXPECT_EQ(GameData::getInstance()->getPartyHP(7), 0);
    EXPECT_EQ(holdings->getCard(3), nullptr);
    EXPECT_EQ(holdings->getCard(-1), nullptr);
}

// Seats count from 0 in UserInfo and from 1 in the request: putting a in seat 2 sends position 3,
// and its old seat 0 goes out as otherPosition 1. Two seated cards changing places make a Swap, a
// card new to the party a Set, and a null card a Remove.
TEST_F(HoldingsTest, SeatChangesSendOneRequestCountingFromOne) {
    ownThreeCards();
    installSender();
    UserInfo* holdings = UserInfo::instance();
    // The cards are looked up after the sort, because the sort is what builds them from the
    // records.
    holdings->sortCardList(0);
    Card* a = holdings->getCardByKey("a");
    Card* b = holdings->getCardByKey("b");
    Card* c = holdings->getCardByKey("c");

    holdings->setQuestParty(2, a);  // a sits in 0, b in 2: they swap
    EXPECT_EQ(holdings->getQuestParty(0), b);
    EXPECT_EQ(holdings->getQuestParty(2), a);
    EXPECT_EQ(QuestParty::inst().keys[0], "b");
    EXPECT_EQ(QuestParty::inst().force, a->force + b->force);

    holdings->setQuestParty(1, c);
    holdings->setQuestParty(3, nullptr);
    holdings->setBattleParty(0, c);
    holdings->setHellGateParty(9, c);  // no such seat: nothing happens
    ASSERT_EQ(sent_.size(), 4u);
    EXPECT_EQ(sent_[0].action, PartySeatRequest::Action::Swap);
    EXPECT_EQ(sent_[0].position, 3);
    EXPECT_EQ(sent_[0].otherPosition, 1);
    EXPECT_EQ(sent_[0].loginKey, "login");
    EXPECT_EQ(sent_[1].action, PartySeatRequest::Action::Set);
    EXPECT_EQ(sent_[1].position, 2);
    EXPECT_EQ(sent_[1].cardKey, "c");
    EXPECT_EQ(sent_[2].action, PartySeatRequest::Action::Remove);
    EXPECT_EQ(sent_[2].position, 4);
    EXPECT_EQ(sent_[3].party, PartySeatRequest::Party::Battle);
    EXPECT_EQ(BattleParty::inst().keys[0], "c");
    // The force covers the whole party: 10 for c and 30 for a, 40 together.
    EXPECT_EQ(BattleParty::inst().force, c->force + a->force);
}

// A change shows at once, before any reply, so a refusal has to restore the cards in both seats,
// their keys in the model and the party's force.
TEST_F(HoldingsTest, RefusedSeatChangeIsTakenBack) {
    ownThreeCards();
    installSender();
    UserInfo* holdings = UserInfo::instance();
    holdings->sortCardList(0);
    Card* a = holdings->getCardByKey("a");
    Card* b = holdings->getCardByKey("b");
    const int force = QuestParty::inst().force;

    holdings->setQuestParty(2, a);
    replies_[0]("1101");
    EXPECT_EQ(holdings->getQuestParty(0), a);
    EXPECT_EQ(holdings->getQuestParty(2), b);
    EXPECT_EQ(QuestParty::inst().keys[0], "a");
    EXPECT_EQ(QuestParty::inst().keys[2], "b");
    EXPECT_EQ(QuestParty::inst().force, force);

    // Accepted changes stay; a refusal after a rebuild still finds the cards by key.
    holdings->setQuestParty(1, holdings->getCardByKey("c"));
    replies_[1]("");
    EXPECT_EQ(QuestParty::inst().keys[1], "c");
    holdings->setQuestParty(3, b);  // b moves from 2 to 3
    // The list is rebuilt while the request is still open, so the undo cannot lean on Card
    // pointers taken earlier. The checks below also look b up again instead of using the local
    // pointer.
    holdings->sortCardList(1);
    replies_[2]("9");
    EXPECT_EQ(QuestParty::inst().keys[2], "b");
    EXPECT_EQ(QuestParty::inst().keys[3], "");
    EXPECT_EQ(holdings->getQuestParty(2), holdings->getCardByKey("b"));
    EXPECT_EQ(holdings->getQuestParty(3), nullptr);
}

// Five items go in and three are listed: i3 drops out because a card wears it, and i4 because its
// item id 0 has no item data. The rest sort by attack, 9 before the two 5s, where seq 5 comes
// before seq 1.
TEST_F(HoldingsTest, ItemListSkipsWornItemsAndSorts) {
    auto addItem = [](const std::string& key, int itemId, int atk, int seq, const std::string& cardKey) {
        ItemModel item;
        item.key = key;
        item.itemId = itemId;
        item.atk = atk;
        item.seq = seq;
        item.cardKey = cardKey;
        ItemListModel::inst().items.emplace(key, item);
    };
    addItem("i1", 10, 5, 1, "");
    addItem("i2", 11, 9, 2, "");
    addItem("i3", 12, 7, 3, "worn-by");
    addItem("i4", 0, 7, 4, "");
    addItem("i5", 12, 5, 5, "");
    GameData::getInstance()->sortItemList(1);
    UserInfo* holdings = UserInfo::instance();
    ASSERT_EQ(holdings->getItemCount(), 3);
    EXPECT_EQ(holdings->getItem(0)->key, "i2");
    EXPECT_EQ(holdings->getItem(1)->key, "i5");  // equal attack: newer first
    EXPECT_EQ(holdings->getItem(2)->key, "i1");
    EXPECT_FALSE(holdings->getItem(0)->worn);
    EXPECT_EQ(holdings->getItem(3), nullptr);
}

// Direct children only, in the order getChildren gives them; the check that the art lies below the
// grade badge depends on that order.
std::vector<std::string> childNames(const g2d::Node* node) {
    std::vector<std::string> names;
    for (const g2d::Node* child : node->getChildren()) names.push_back(child->getName());
    return names;
}

int countNamed(const g2d::Node* node, const std::string& name) {
    const auto names = childNames(node);
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// The hero picture shows card 2's numbers as counts: grade 10 gives ten uicard_6, INVO 1 gives one
// uicard_5, and the two left up to INVO_LIMIT 3 give two uicard_4. The material has none of these,
// though its grade is 4 and its INVO_LIMIT 2.
TEST_F(HoldingsTest, CardPicturesByTypeAndKind) {
    EXPECT_EQ(CardView::starStep(10, CardView::kLarge), 22.0f);
    EXPECT_EQ(CardView::starStep(8, CardView::kLarge), 30.0f);
    EXPECT_EQ(CardView::classBadge(7, CardView::kLarge), "");
    // Class 7 belongs to none of the cards above, yet the small kind still names a picture for it,
    // the same one that the class 1 troop carries below.
    EXPECT_EQ(CardView::classBadge(7, CardView::kSmall), "uicard_0_small.png");
    EXPECT_EQ(CardView::classBadge(3, CardView::kMedium), "uicard_3_mini.png");
    EXPECT_EQ(CardView::gradeBadge(11, CardView::kMedium), "");
    EXPECT_EQ(CardView::gradeBadge(8, CardView::kLarge), "grade_small_t_big.png");

    g2d::Node* hero = Card::createCardView(2, CardView::kLarge);
    EXPECT_EQ(hero->getName(), "card_frame_hero_magic_l.png");
    EXPECT_EQ(countNamed(hero, "uicard_6.png"), 10);
    EXPECT_EQ(countNamed(hero, "uicard_5.png"), 1);
    EXPECT_EQ(countNamed(hero, "uicard_4.png"), 2);
    EXPECT_EQ(countNamed(hero, "grade_r_big.png"), 1);
    EXPECT_EQ(countNamed(hero, "uicard_1.png"), 0);  // heroes carry no class badge

    g2d::Node* material = Card::createCardView(3, CardView::kMedium);
    EXPECT_EQ(material->getName(), "card_frame_pc_m.png");
    EXPECT_EQ(childNames(material),
              (std::vector<std::string>{"fallback art", "grade_r.png"}));  // art sits below

    g2d::Node* troop = Card::createCardView(0, CardView::kSmall);  // id 0 draws card 1
    EXPECT_EQ(troop->getName(), "card_frame_troop_s.png");
    EXPECT_EQ(countNamed(troop, "uicard_0_small.png"), 1);
    EXPECT_EQ(countNamed(troop, "uicard_6_small.png"), 2);
    // An unknown kind or card id still gives a node, not null.
    EXPECT_NE(Card::createCardView(1, 9), nullptr);
    EXPECT_NE(Card::createCardView(404, CardView::kFace), nullptr);
}

// The sort has to come first, since it seats a in the parties that its marks reflect. Marks are
// found by picture name, and the plain createCardView of the same card and kind carries no leader
// mark.
TEST_F(HoldingsTest, SmallPictureCarriesPartyMarks) {
    ownThreeCards();
    UserInfo::instance()->sortCardList(0);
    Card* a = UserInfo::instance()->getCardByKey("a");
    g2d::Node* view = a->createCardViewWithMark(CardView::kSmall, 0);
    EXPECT_EQ(a->lastViewKind, CardView::kSmall);
    const g2d::Node* leader = view->getChildByName("quest_reader_mark.png");
    const g2d::Node* member = view->getChildByName("in_party_mark_3.png");
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(member, nullptr);
    EXPECT_FLOAT_EQ(leader->getPositionX(), 6.8f);
    EXPECT_FLOAT_EQ(leader->getPositionY(), 22.0f);
    EXPECT_FLOAT_EQ(member->getPositionY(), 34.0f);
    EXPECT_FLOAT_EQ(member->getRotation(), 45.0f);
    EXPECT_EQ(a->createCardView(CardView::kSmall)->getChildByName("quest_reader_mark.png"), nullptr);
}

}  // namespace
