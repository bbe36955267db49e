// The item list and picker, the item page and the inventory on the menu frame's fake host.
#include "data/Item.h"
#include "data/model/ItemListModel.h"
#include "data/model/MedalListModel.h"
#include "frame/PopupDialog.h"
#include "platform/engine/label/LabelTTF.h"
#include "scenes/cards/SceneCard.h"
#include "scenes/cards/SceneInven.h"
#include "scenes/cards/SceneItem.h"
#include "scenes/cards/SceneMyPageItemList.h"
#include "tests/Classes/scenes/cards/CardListFixture.h"
#include "tests/support/CardListReads.h"
#include "tests/support/DrawnBox.h"

namespace cardlisttest {
namespace {

using krvtest::itemButton;

using KRV::SceneItem;
using KRV::SceneMyPageItemList;
using KRV::UserInfo;

class ItemScreensTest : public CardListFixture {
  protected:
    void SetUp() override {
        CardListFixture::SetUp();
        Json::Value items(Json::objectValue);
        // Class and id are equal, so the class of an item can be read from its id in the tests
        // below.
        for (int id = 1; id <= 6; ++id) {
            Json::Value item(Json::objectValue);
            item["ITEM_ID"] = id;
            item["CLASS"] = id;  // 5 and 6 suit no class
            item["NAME_EN"] = "Item " + std::to_string(id);
            items["ITEMS"].append(item);
        }
        KRV::GameData::getInstance()->getMasterTables().loadItems(items, "EN");
        vu::Localization::instance()->loadLocalizationText(kItemTexts);
        for (const char* name : {"button_blue_down.png", "att_mi.png", "hp_mi.png", "box_glass.png"})
            addFrame(name, 30, 30);
    }

    // Items 1 .. count: "i%03d", seq n; ATK 10 n, HP 0 for odd n, ATK 0 and HP 5 n for even n;
    // every seventh has neither.
    static void ownItems(int count) {
        // The model is shared and is cleared on each call, so calling with 17 after 16 leaves 17
        // items and does not add to the earlier ones.
        ItemListModel& model = ItemListModel::inst();
        model.items.clear();
        model.maxCount = 200;
        for (int n = 1; n <= count; ++n) {
            ItemModel record;
            record.key = itemKey(n);
            // The ids run through 1 to 6 in turn: item 1 has id 2, item 4 has id 5 and item 6 has
            // id 1.
            record.itemId = 1 + n % 6;
            record.seq = n;
            record.atk = n % 7 == 0 ? 0 : n % 2 ? 10 * n : 0;
            record.hp = n % 7 == 0 ? 0 : n % 2 ? 0 : 5 * n;
            record.price = 3 * n;
            model.items[record.key] = record;
        }
    }
    static std::string itemKey(int n) {
        char text[16];
        // The fixed width keeps keys in number order when they are compared as text, and the
        // number can be read back from the part after the i.
        std::snprintf(text, sizeof text, "i%03d", n);
        return text;
    }
    SceneMyPageItemList* enterItems(int role) {
        // The role is static and has to be set before the screen is created. The tests use 0 for
        // the list and 6 for choosing an item to equip.
        SceneMyPageItemList::type = role;
        return dynamic_cast<SceneMyPageItemList*>(enter(SceneMyPageItemList::scene()));
    }
    static SceneMyPageItemList* runningItems() { return dynamic_cast<SceneMyPageItemList*>(runningScreen()); }
    // Names such as stat0 or check0 carry the place on the page, so the first hit is the one
    // wanted. The result is null when no row has such a child.
    static g2d::Node* inRows(const SceneMyPageItemList* list, const std::string& name) {
        for (int r = 0; r < list->getList()->childrenCount(); ++r)
            if (g2d::Node* found = list->getList()->childAtIndex(r)->getChildByName(name)) return found;
        return nullptr;
    }
    // Picks an order through the two callbacks. The closing one gets a node that carries only the
    // tag, which serves as the chosen row.
    static void chooseSort(SceneMyPageItemList* list, int tag) {
        list->cbOpenSortList(nullptr);
        ASSERT_TRUE(list->isSortListOpen());
        g2d::Node* row = g2d::Node::create();
        row->setTag(tag);
        list->cbCloseSortList(row);
    }
    // Looks through all requests of the test so far. The list grows as a test goes on, so a second
    // request of the same kind is at index 1.
    std::vector<pipelinetest::FakeHost::Sent> sentTo(const std::string& action) const {
        std::vector<pipelinetest::FakeHost::Sent> found;
        for (const auto& sent : host_.sent())
            if (sent.path.find(action) != std::string::npos) found.push_back(sent);
        return found;
    }
    // With no dialog open this gives a text that differs from every expected one, so a failing
    // comparison shows plainly what was missing.
    static std::string dialogText() {
        KRV::PopupDialog* dialog = topDialog();
        return dialog && dialog->getContent() ? dialog->getContent()->getString() : "<none>";
    }

    // The two sell texts take their values in opposite order: name then price in English, price
    // then name in Chinese. The caller has to order the arguments by language, as a mismatch would
    // read a number as a string.
    static constexpr const char* kItemTexts = R"({
        "ITEM": {"ITEM_SELL_COUNT": {"EN": "Marked"}, "CONFIRM_EQUIP": {"EN": "Equip it?"},
                 "POP_EQUIP_DES_ATK": {"EN": "ATK %d -> %d"}, "POP_EQUIP_DES_HP": {"EN": "HP %d -> %d"},
                 "SELL_CONFIRM": {"EN": "Sell %s for %d?", "S_CN": "%d for %s?"}, "NO_ITEMS": {"EN": "None"}},
        "STAMINA": {"STAMINAFULL_DES": {"EN": "Full."}},
        "SHOP": {"DIALOG_WINE_NONE": {"EN": "No wine. Shop?"}}
    })";
};

TEST_F(ItemScreensTest, SixteenItemsMakeAPageASortGoesToPageOneAndItemsWithoutStatsShowNone) {
    ownItems(16);
    SceneMyPageItemList* list = enterItems(0);
    ASSERT_NE(list, nullptr);
    // Sixteen items fill the page exactly, so no second page is started and both arrows are off.
    EXPECT_EQ(SceneMyPageItemList::totalPage, 1);
    EXPECT_FALSE(list->getNextArrow()->getOnOff());
    EXPECT_FALSE(list->getPrevArrow()->getOnOff());
    EXPECT_EQ(list->getCountLabel()->getString(), "16/200");
    // Item 7 and 14 have neither stat; 1 has ATK, 2 HP.
    const auto& keys = list->shownKeys();
    // The order of the list is not assumed here: the number is read back from each key and decides
    // whether a stat should be drawn at that place.
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const int n = std::stoi(keys[k].substr(1));
        g2d::Node* stat = inRows(list, "stat" + std::to_string(k));
        EXPECT_EQ(stat != nullptr, n % 7 != 0) << keys[k];
    }

    ownItems(17);
    list = enterItems(0);
    EXPECT_EQ(SceneMyPageItemList::totalPage, 2);
    list->cbNextPage(nullptr);
    EXPECT_EQ(SceneMyPageItemList::curPage, 2);
    // The seventeenth item is alone on the second page.
    EXPECT_EQ(list->shownKeys().size(), 1u);
    EXPECT_TRUE(list->getPrevArrow()->getOnOff());
    EXPECT_FALSE(list->getNextArrow()->getOnOff());
    // Kept across visits; the same order again changes nothing; another returns to page 1.
    list = enterItems(0);
    EXPECT_EQ(SceneMyPageItemList::curPage, 2);
    // Choosing the order that is already set leaves the page alone.
    chooseSort(list, SceneMyPageItemList::curSortType);
    EXPECT_EQ(SceneMyPageItemList::curPage, 2);
    chooseSort(list, 0);
    EXPECT_EQ(SceneMyPageItemList::curPage, 1);
    EXPECT_EQ(SceneMyPageItemList::curSortType, 0);
    EXPECT_EQ(list->shownKeys().front(), itemKey(17));  // newest first
    EXPECT_FALSE(list->isSortListOpen());
}

// The sort selector is anchored at its left edge; its label must still sit on it.
TEST_F(ItemScreensTest, TheSortLabelSitsOnItsSelector) {
    // The selector gets a picture of known size before the screen is built, so that the two drawn
    // boxes can be compared.
    addFrame("list_selectbox.png", 62, 22);
    ownItems(2);
    SceneMyPageItemList* list = enterItems(0);
    ASSERT_NE(list, nullptr);
    g2d::LabelTTF* label = list->getSortLabel();
    ASSERT_NE(label, nullptr);
    // The label's parent is the selector, so the comparison is made between drawn boxes and not
    // between positions in different spaces.
    EXPECT_TRUE(krvtest::within(krvtest::drawnBox(label), krvtest::drawnBox(label->getParent())));
}

TEST_F(ItemScreensTest, SellModeMarksSellsTheMarkedKeysAndKeepsThePageLeavingItUnmarks) {
    ownItems(17);
    // Both values are static and are read on entry. Newest first puts item 17 at the front, which
    // leaves item 1 alone on page 2.
    SceneMyPageItemList::curSortType = 0;
    SceneMyPageItemList::curPage = 2;
    SceneMyPageItemList* list = enterItems(0);
    list->cbChangeSellMode(nullptr);
    ASSERT_TRUE(list->isSellMode());
    // The button is off until at least one item is marked.
    EXPECT_FALSE(list->getSellButton()->getOnOff());
    list->cbSell(nullptr);  // nothing marked: no request and no spinner
    EXPECT_TRUE(sentTo("item_sells").empty());
    list->cbSelectItem(itemButton(list, 0));
    EXPECT_EQ(list->getSellCountLabel()->getString(), "Marked 1");
    EXPECT_TRUE(list->getSellButton()->getOnOff());
    EXPECT_TRUE(inRows(list, "check0")->isVisible());

    // Leaving sell mode unmarks every item.
    list->cbChangeSellMode(nullptr);
    EXPECT_FALSE(list->isSellMode());
    EXPECT_FALSE(inRows(list, "check0")->isVisible());
    list->cbChangeSellMode(nullptr);
    // The marks did not come back with the mode: the count starts at 0 again.
    EXPECT_EQ(list->getSellCountLabel()->getString(), "Marked 0");

    list->cbSelectItem(itemButton(list, 0));
    list->cbSell(nullptr);
    frame();
    ASSERT_EQ(sentTo("item_sells").size(), 1u);
    // The marked keys are sent as numbered fields, beginning at 1.
    EXPECT_NE(sentTo("item_sells")[0].body.find("goanftlfgdj_itemKey1=i001"), std::string::npos);
    // The answer names the items that are gone and the new amount of money; both are checked after
    // the screen has been set up again.
    deliver(sentTo("item_sells")[0].id, R"({"error":"","data":{"money":77,"itemList":["i001"]}})");
    frame(3);
    // The last item of the last page went: the page stays, empty, with only the way back.
    SceneMyPageItemList* fresh = runningItems();
    ASSERT_NE(fresh, nullptr);
    // The answer leads to a new screen object, so the old pointer is only compared from here on.
    EXPECT_NE(fresh, list);
    EXPECT_FALSE(fresh->isSellMode());
    // Sixteen items are left and fill page 1, yet the page number is not lowered. That is why the
    // list below is empty while the arrow back is on.
    EXPECT_EQ(SceneMyPageItemList::curPage, 2);
    EXPECT_TRUE(fresh->shownKeys().empty());
    EXPECT_TRUE(fresh->getPrevArrow()->getOnOff());
    EXPECT_FALSE(fresh->getNextArrow()->getOnOff());
    EXPECT_EQ(AccountModel::inst().money, 77);
}

TEST_F(ItemScreensTest, EquippingSendsTheSlotFromOneAndTheDialogComparesTheCardsTotals) {
    own(6);
    UserInfo::instance()->sortCardList(0);
    ownItems(3);
    // The card and the slot are handed over in static values, so they are set before the picker
    // opens.
    KRV::SceneCard::curCardKey = key(2);
    // Slots count from 0 here and from 1 in the request, so slot 1 is sent as 2 and comes back as
    // itemSlot2.
    KRV::SceneCard::selectedSlot = 1;
    KRV::GameData::getInstance()->setPrevPage("SceneCard", 0);
    // Taken before anything is sent, because the final dialog compares the old total with the new
    // one.
    const int before = UserInfo::instance()->getCardByKey(key(2))->totalATK;
    SceneMyPageItemList* picker = enterItems(6);
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(KRV::SceneTabMenuBase::isTabVisible);
    picker->cbSelectItem(itemButton(picker, 0));
    EXPECT_EQ(dialogText(), "Equip it?");
    // The key is kept for the checks on both requests and on the item list at the end.
    const std::string chosen = SceneMyPageItemList::selectedItem;

    // A refusal stops after the spinner: no dialog of a result.
    picker->cbSelectItem_Equip(nullptr);
    frame();
    ASSERT_EQ(sentTo("card_setitem").size(), 1u);
    EXPECT_NE(sentTo("card_setitem")[0].body.find("goanftlfgdj_slotIndex=2"), std::string::npos);
    EXPECT_NE(sentTo("card_setitem")[0].body.find("goanftlfgdj_itemKey=" + chosen), std::string::npos);
    // The question is closed before the answer arrives, so a dialog found afterwards must come
    // from the answer.
    KRV::GameData::getInstance()->closePopup();
    deliver(sentTo("card_setitem")[0].id, R"({"error":"1","data":{}})");
    frame(3);
    EXPECT_EQ(runningScreen(), picker);
    // The comparison dialog begins with ATK. A different text, or no dialog at all, passes here.
    EXPECT_NE(dialogText().find("ATK"), 0u);

    KRV::GameData::getInstance()->closePopup();
    // The refusal kept the choice, so the same item can be sent again without selecting it anew.
    picker->cbSelectItem_Equip(nullptr);
    frame();
    ASSERT_EQ(sentTo("card_setitem").size(), 2u);
    // Read before the answer is delivered, since the item then leaves the list and indexing a map
    // by a missing key would create an empty record.
    const int itemAtk = ItemListModel::inst().items[chosen].atk;
    Json::Value card(Json::objectValue);
    card["key"] = key(2);
    card["cardId"] = cardIdOf(2);
    // The card's own values are repeated unchanged, so the higher total can come only from the
    // item in the slot.
    card["atk"] = CardListModel::inst().cards[key(2)].atk;
    card["hp"] = CardListModel::inst().cards[key(2)].hp;
    card["itemSlot2"]["itemId"] = ItemListModel::inst().items[chosen].itemId;
    card["itemSlot2"]["atk"] = itemAtk;
    Json::Value reply(Json::objectValue);
    reply["error"] = "";
    reply["data"]["card"] = card;
    reply["data"]["item"] = chosen;
    deliver(sentTo("card_setitem")[1].id, Json::FastWriter().write(reply));
    frame(3);
    const int after = UserInfo::instance()->getCardByKey(key(2))->totalATK;
    // This needs an item with attack in the first place of the picker; items 1 and 3 have it, and
    // item 2 has only HP.
    EXPECT_GT(after, before);
    EXPECT_EQ(dialogText(), "ATK " + std::to_string(before) + " -> " + std::to_string(after));
    // A worn item belongs to the card and is no longer among the loose ones.
    EXPECT_EQ(ItemListModel::inst().items.count(chosen), 0u);
}

TEST_F(ItemScreensTest, TheItemPageOffersOneActionByWhereTheItemIsAndNamesItsClass) {
    own(6);
    ownItems(8);
    KRV::GameData::getInstance()->sortItemList(0);
    struct Case {
        int n;                // item i00n: item id 1 + n % 6, class = id
        const char* picture;  // the class picture
        const char* action;
    };
    // Item 1 has id and class 2 and gets the wizard picture. Item 4 has id and class 5, which
    // suits no class, and gets the common one.
    const Case cases[] = {{1, "class_text_wizar.png", "sell"}, {4, "class_text_common.png", "sell"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // An item in the bag is named by its own key, with no card and -1 for the slot. A worn one
        // is named by card key and slot, as at the end of this test.
        SceneItem::curItem = SceneItem::ItemRef{itemKey(c.n), "", -1};
        auto* page = dynamic_cast<SceneItem*>(enter(SceneItem::scene()));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->getItem(), nullptr);
        bool pictureShown = false;
        bool actionShown = false;
        bool otherAction = false;
        // Held in a std::function so that it can call itself and visit the whole tree under the
        // page.
        std::function<void(g2d::Node*)> walk = [&](g2d::Node* node) {
            if (node->getName() == c.picture) pictureShown = true;
            if (node->getName() == c.action) actionShown = true;
            // Items in the bag should offer selling alone, so finding this second action fails the
            // case.
            if (node->getName() == "destroy") otherAction = true;
            for (g2d::Node* child : node->getChildren()) walk(child);
        };
        walk(page);
        EXPECT_TRUE(pictureShown);
        EXPECT_TRUE(actionShown);
        EXPECT_FALSE(otherAction);
    }
    EXPECT_EQ(SceneItem::classColour(5), g2d::Color3B(192, 192, 192));

    // In Chinese the price comes first.
    g2d::UserDefault::getInstance()->setIntegerForKey("language", 2);
    // Applies the language stored just before. The page is entered after this, so that its sell
    // dialog uses the new order.
    KRV::GameData::getInstance()->setLanguage();
    SceneItem::curItem = SceneItem::ItemRef{itemKey(2), "", -1};
    auto* page = dynamic_cast<SceneItem*>(enter(SceneItem::scene()));
    page->cbSellDialog(nullptr);
    // Item 2 costs 3 * 2 = 6 and has id 1 + 2 % 6 = 3, hence the name Item 3.
    EXPECT_EQ(dialogText(), "6 for Item 3?");

    // A key that names nothing goes back through the history.
    KRV::GameData::getInstance()->setPrevPage("SceneMyPageCardList", 0);
    SceneItem::curItem = SceneItem::ItemRef{"", key(1), 0};  // card 1 wears nothing
    // The page is entered first and then leaves by itself in the frames that follow, so the screen
    // is checked only after them.
    enter(SceneItem::scene());
    frame(3);
    EXPECT_EQ(runningName(), SceneMyPageCardList::kName);
}

TEST_F(ItemScreensTest, TheInventoryDrinksOnlyWhenAPoolHasRoomAndOffersTheShopWithoutWine) {
    struct Case {
        const char* name;
        int stamina, battle, wine;
        const char* dialog;  // null: the request goes out
    };
    // One pool with room is enough to drink: in the second case stamina is full and only the
    // battle gauge is low. The third case has room as well but no wine, so the shop is offered.
    const Case cases[] = {
        {"both full", 30, 10, 3, "Full."},
        {"battle gauge has room", 30, 4, 3, nullptr},
        {"no wine", 5, 10, 0, "No wine. Shop?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grantNow(c.stamina, c.battle, 5);
        AccountModel::inst().stamina = c.stamina;
        AccountModel::inst().battleGauge = c.battle;
        AccountModel::inst().wine = c.wine;
        MedalListModel::inst().boxCount = 4;
        auto* inventory = dynamic_cast<KRV::SceneInven*>(enter(KRV::SceneInven::scene()));
        ASSERT_NE(inventory, nullptr);
        EXPECT_EQ(inventory->getWineCount()->getString(), "X " + std::to_string(c.wine));
        EXPECT_EQ(inventory->getBoxCount()->getString(), "X 4");
        // Requests of earlier cases stay in the list, so each case compares with the count it
        // started from.
        const std::size_t sentBefore = sentTo("stamina_wine").size();
        inventory->cbWineUse(nullptr);
        frame();
        if (c.dialog) {
            EXPECT_EQ(dialogText(), c.dialog);
            // A dialog takes the place of the request, so the count must not have moved.
            EXPECT_EQ(sentTo("stamina_wine").size(), sentBefore);
        } else {
            EXPECT_EQ(sentTo("stamina_wine").size(), sentBefore + 1);
        }
        while (openDialogs() > 0) KRV::GameData::getInstance()->closePopup();
    }
}

}  // namespace
}  // namespace cardlisttest
