// The card page and the item screens in the running game against the demo world: an equip into an
// empty slot and its result, the worn item taken off, items sold from the list and from their page,
// and a lock kept when the host starts again on the same device.
#include <algorithm>

#include "data/Item.h"
#include "data/model/AccountModel.h"
#include "data/model/CardModel.h"
#include "data/model/ItemListModel.h"
#include "host/server/DemoWorld.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/cards/SceneCard.h"
#include "scenes/cards/SceneItem.h"
#include "scenes/cards/SceneMyPageItemList.h"
#include "tests/Classes/frame/card_popups/CardPopupsFixture.h"
#include "tests/support/CardListReads.h"
#include "tests/support/TempFolder.h"
#include "ui/GxLabelNumber.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace carddetailroad {
namespace {

using krvtest::itemButton;

using cardpopups::cardPath;
using KRV::SceneCard;
using KRV::SceneItem;
using KRV::SceneMyPageItemList;
using krvtest::e2e::versionDocument;

// Builds the path under the "item" group. The sale checks look up sent requests by this path,
// while the equip and take-off checks use the fixture's cardPath.
std::string itemPath(const char* call) {
    return HttpRequest::apiPath("item", call);
}

// A card of the sample world outside every party and wearing nothing.
constexpr const char* kShownCard = "c0020";

// Drives the screens by touches and callbacks, then reads the demo world through withWorld. That
// way a step can be checked against what the client shows, what it sent and what the server
// stored.
class CardDetailRoadTest : public cardpopups::CardPopupsTest {
  protected:
    // The key and the mode are statics, so both are set before scene() builds the page. Otherwise
    // values left by an earlier page would carry over.
    SceneCard* openCard(const std::string& key) {
        SceneCard::curCardKey = key;
        SceneCard::mode = 0;
        return show<SceneCard>(SceneCard::scene());
    }
    // The returned pointer aims into the demo's own state, so it is used only inside a withWorld
    // callback and copied there. It is null when no card has the key.
    const Json::Value* worldCard(krvserver::DemoWorld& demo, const std::string& key) {
        for (const Json::Value& owned : demo.state().cards["cardList"])
            if (owned["key"].asString() == key) return &owned;
        return nullptr;
    }
    // Copies the record out so that the checks can run after withWorld has returned. An unknown
    // key leaves the copy a null value.
    Json::Value worldCardCopy(const std::string& key) {
        Json::Value copy;
        game().server().withWorld([&](krvserver::DemoWorld& demo) {
            if (const Json::Value* found = worldCard(demo, key)) copy = *found;
        });
        return copy;
    }
    // A null result means that the item is not in the world's list. The checks rely on this to see
    // that an item was worn or sold.
    Json::Value worldItem(const std::string& key) {
        Json::Value copy;
        game().server().withWorld([&](krvserver::DemoWorld& demo) {
            for (const Json::Value& item : demo.state().items["itemList"])
                if (item["key"].asString() == key) copy = item;
        });
        return copy;
    }
    // Read once before a sale and once after it, so the difference is what the world paid.
    int worldMoney() {
        int money = 0;
        game().server().withWorld(
            [&](krvserver::DemoWorld& demo) { money = demo.state().profile["money"].asInt(); });
        return money;
    }
    // With no request to the path this gives an empty text, so a search for a field fails its
    // check instead of calling back() on an empty list.
    std::string lastBody(const std::string& path) {
        const auto sent = game().server().requestsTo(path);
        return sent.empty() ? std::string() : sent.back().body;
    }
    // Drags the page's list with a finger, slowly and held still before lifting so that nothing
    // carries on, until the node's middle shows inside the list; the card picture fills the first
    // screen, so the info box below it has to be scrolled to.
    void scrollToShow(SceneCard* page, const g2d::Node* node) {
        const vu::TableView* list = page->getList();
        const g2d::Vec2 listBottom = list->convertToWorldSpace(g2d::Vec2(0, 0));
        const float listTop = listBottom.y + list->getContentSize().height;
        // Converts the centre from the node's own space, so the result does not depend on where
        // its anchor lies.
        const g2d::Vec2 middle = node->convertToWorldSpace(
            g2d::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
        // The distance that brings the node's middle to the list's middle. With a list from 100 to
        // 500 and a node at -50, the lift is 300 + 50 = 350.
        const float lift = (listBottom.y + listTop) / 2 - middle.y;
        // A node at or above the list's middle is left where it is, and the position checks below
        // do not run for it.
        if (lift <= 0) return;
        // The finger starts 20 points above the list's lower edge, which keeps the touch inside
        // the list and leaves the most room for an upward drag.
        const g2d::Vec2 start(listBottom.x + list->getContentSize().width / 2, listBottom.y + 20);
        // The host takes touches in UI coordinates, so both ends of the drag are converted from
        // world space first.
        const g2d::Vec2 from = g2d::Director::getInstance()->convertToUI(start);
        const g2d::Vec2 to = g2d::Director::getInstance()->convertToUI(start + g2d::Vec2(0, lift));
        constexpr int kSteps = 20;
        game().host().touchDown(from.x, from.y);
        game().runFrames(1);
        // Moves in 20 equal steps with a frame after each, so the list sees a steady drag and not
        // one jump. A lift of 200 gives 10 points a frame.
        for (int i = 1; i <= kSteps; ++i) {
            game().host().touchMove(from.x, from.y + (to.y - from.y) * static_cast<float>(i) / kSteps);
            game().runFrames(1);
        }
        // Step 20 already reached this point, so this move has no length. The extra frame lets the
        // list see a finger at rest before it lifts.
        game().host().touchMove(to.x, to.y);
        game().runFrames(1);
        game().host().touchUp(to.x, to.y);
        game().runFrames(30);
        // Measured again because the drag moved the node; the value in middle is from before it.
        const float shown = node->convertToWorldSpace(g2d::Vec2(node->getContentSize().width / 2,
                                                                node->getContentSize().height / 2))
                                .y;
        EXPECT_GT(shown, listBottom.y);
        EXPECT_LT(shown, listTop);
    }
    // Gives -1 when the child is missing or is not a number label, so a missing stat fails the
    // comparison instead of dereferencing null. A fraction is cut off.
    static int shownNumber(const g2d::Node* box, const char* name) {
        const auto* number = dynamic_cast<const KRV::GxLabelNumber*>(box->getChildByName(name));
        return number ? static_cast<int>(number->getNumber()) : -1;
    }
};

// One chain in which each stage starts from what the last one left: the item equipped first is the
// one taken off, and the sales begin once it is back in the list.
TEST_F(CardDetailRoadTest, AnItemOfAnotherClassIsWornShownHalvedTakenOffAndTheListSells) {
    SceneCard* page = openCard(kShownCard);
    ASSERT_NE(page, nullptr);
    const int cardClass = page->getCard()->cardClass;
    const int atkBefore = page->getCard()->totalATK;
    // With nothing worn, the card's own attack and its total are the same number, and the box has
    // no separate item number.
    EXPECT_EQ(shownNumber(page->getInfoBox(), "atk"), atkBefore);
    EXPECT_EQ(page->getInfoBox()->getChildByName("atkItems"), nullptr);

    // The empty first slot: the notice once, then the picker.
    scrollToShow(page, page->getInfoBox()->getChildByName("emptySlot0"));
    press(page->getInfoBox()->getChildByName("emptySlot0"));
    ASSERT_EQ(dialogTexts().size(), 1u);
    press(KRV::GameData::getInstance()->getTopDialog()->getButton(1));
    ASSERT_TRUE(game().runUntilScreen<SceneMyPageItemList>(30));
    auto* picker = dynamic_cast<SceneMyPageItemList*>(game().runningScreen());
    // The type is a static that tells the item list which job it was opened for, so this proves
    // the tap led to the equip picker and not the plain list.
    ASSERT_EQ(SceneMyPageItemList::type, SceneMyPageItemList::kEquipRole);
    // An item made for another class, with attack.
    int chosenIndex = -1;
    // Searches the keys in the order shown because the index found here also picks the button to
    // press.
    for (std::size_t k = 0; k < picker->shownKeys().size(); ++k) {
        const ItemModel& record = ItemListModel::inst().items[picker->shownKeys()[k]];
        // Attack has to be at least 2 so that its half is at least 1. With 1, the half would be 0
        // and the total would not change, so the equip could not be seen in it.
        if (record.atk >= 2 && record.itemClass != 0 && record.itemClass != cardClass) {
            chosenIndex = static_cast<int>(k);
            break;
        }
    }
    ASSERT_GE(chosenIndex, 0);
    // The key and the attack are kept as copies because they are still needed after the picker has
    // gone and the item has left the list.
    const std::string chosen = picker->shownKeys()[static_cast<std::size_t>(chosenIndex)];
    const int itemAtk = ItemListModel::inst().items[chosen].atk;
    press(itemButton(picker, chosenIndex));
    EXPECT_EQ(dialogTexts().back(), text("ITEM", "CONFIRM_EQUIP"));
    press(KRV::GameData::getInstance()->getTopDialog()->getButton(1));
    ASSERT_TRUE(answered(cardPath("card_setitem")));
    EXPECT_NE(lastBody(cardPath("card_setitem")).find("goanftlfgdj_cardKey=c0020"), std::string::npos);
    EXPECT_NE(lastBody(cardPath("card_setitem")).find("goanftlfgdj_itemKey=" + chosen), std::string::npos);
    // The request counts slots from 1 while the page's nodes count from 0, so emptySlot0 is
    // slotIndex=1 here and itemSlot1 in the world's card.
    EXPECT_NE(lastBody(cardPath("card_setitem")).find("goanftlfgdj_slotIndex=1"), std::string::npos);
    // The world moved the item into the card's slot.
    EXPECT_EQ(worldCardCopy(kShownCard)["itemSlot1"]["itemKey"].asString(), chosen);
    // A worn item lives in the card's slot only, so it must be gone from the world's item list.
    EXPECT_TRUE(worldItem(chosen).isNull());
    // An item of another class gives half its attack, rounded down by integer division: a card of
    // 1000 with an item of 7 comes to 1000 + 3 = 1003.
    const int atkAfter = atkBefore + itemAtk / 2;
    EXPECT_EQ(dialogTexts().back(), vu::formatText(text("ITEM", "POP_EQUIP_DES_ATK"), {atkBefore, atkAfter}));

    // OK returns to the card, which splits its attack between itself and the item.
    press(KRV::GameData::getInstance()->getTopDialog()->getButton(1));
    ASSERT_TRUE(game().runUntilScreen<SceneCard>(30));
    // Takes the page anew from the running screen, since the earlier pointer belongs to the page
    // that the picker replaced.
    page = dynamic_cast<SceneCard*>(game().runningScreen());
    // The total holds both parts, while the box shows them apart: 1003 in the model appears as
    // 1000 beside 3.
    EXPECT_EQ(page->getCard()->totalATK, atkAfter);
    EXPECT_EQ(shownNumber(page->getInfoBox(), "atk"), atkBefore);
    EXPECT_EQ(shownNumber(page->getInfoBox(), "atkItems"), itemAtk / 2);

    // The worn item's page offers DESTROY, which puts the item back into the list.
    scrollToShow(page, page->getInfoBox()->getChildByName("wornSlot0"));
    press(page->getInfoBox()->getChildByName("wornSlot0"));
    ASSERT_TRUE(game().runUntilScreen<SceneItem>(30));
    auto* itemPage = dynamic_cast<SceneItem*>(game().runningScreen());
    // The callback only opens the question; the request goes out when button 1 of the dialog is
    // pressed.
    itemPage->cbRemoveDialog(nullptr);
    press(KRV::GameData::getInstance()->getTopDialog()->getButton(1));
    ASSERT_TRUE(answered(cardPath("card_removeitem")));
    EXPECT_NE(lastBody(cardPath("card_removeitem")).find("goanftlfgdj_slotIndex=1"), std::string::npos);
    EXPECT_EQ(worldCardCopy(kShownCard)["itemSlot1"]["itemId"].asInt(), 0);
    // The item comes back with its full attack. The halving counts only towards the card's total
    // and is not written into the item.
    EXPECT_EQ(worldItem(chosen)["atk"].asInt(), itemAtk);
    EXPECT_EQ(worldItem(chosen)["cardKey"].asString(), "");
    ASSERT_TRUE(game().runUntilScreen<SceneCard>(30));
    EXPECT_EQ(dynamic_cast<SceneCard*>(game().runningScreen())->getCard()->totalATK, atkBefore);

    // Two items sold from the list's sell mode, one from its page.
    SceneMyPageItemList::type = 0;
    // The type was kEquipRole for the picker above, so it is reset before scene() builds the plain
    // list.
    auto* list = show<SceneMyPageItemList>(SceneMyPageItemList::scene());
    ASSERT_NE(list, nullptr);
    list->cbChangeSellMode(nullptr);
    const std::string first = list->shownKeys()[0];
    const std::string second = list->shownKeys()[1];
    // Prices are summed before the sale because the records are gone from the world afterwards.
    const int paid = worldItem(first)["price"].asInt() + worldItem(second)["price"].asInt();
    const int moneyBefore = worldMoney();
    // The order of selection decides the numbering in the request: the first item becomes itemKey1
    // and the second itemKey2.
    list->cbSelectItem(itemButton(list, 0));
    list->cbSelectItem(itemButton(list, 1));
    list->cbSell(nullptr);
    ASSERT_TRUE(answered(itemPath("item_sells")));
    EXPECT_NE(lastBody(itemPath("item_sells")).find("goanftlfgdj_itemKey1=" + first), std::string::npos);
    EXPECT_NE(lastBody(itemPath("item_sells")).find("goanftlfgdj_itemKey2=" + second), std::string::npos);
    EXPECT_TRUE(worldItem(first).isNull());
    EXPECT_TRUE(worldItem(second).isNull());
    EXPECT_EQ(worldMoney(), moneyBefore + paid);
    // The client's own account must show the new sum too, not just the server's profile.
    EXPECT_EQ(AccountModel::inst().money, moneyBefore + paid);

    list = dynamic_cast<SceneMyPageItemList*>(game().runningScreen());
    ASSERT_NE(list, nullptr);
    // Read from the list after the sale, so this is a key that was not among the two sold.
    const std::string third = list->shownKeys()[0];
    press(itemButton(list, 0));
    ASSERT_TRUE(game().runUntilScreen<SceneItem>(30));
    itemPage = dynamic_cast<SceneItem*>(game().runningScreen());
    // A sale from the item's page uses another call, item_sell, with one unnumbered itemKey, where
    // the list's sell mode sends item_sells with numbered keys.
    itemPage->cbSellDialog(nullptr);
    press(KRV::GameData::getInstance()->getTopDialog()->getButton(1));
    ASSERT_TRUE(answered(itemPath("item_sell")));
    EXPECT_NE(lastBody(itemPath("item_sell")).find("goanftlfgdj_itemKey=" + third), std::string::npos);
    EXPECT_TRUE(worldItem(third).isNull());
    ASSERT_TRUE(game().runUntilScreen<SceneMyPageItemList>(30));
}

// The lock is the device's own: kept in its settings file, read back when the host starts again.
class CardLockRestartTest : public krvtest::e2e::EndToEndBattleTest {
  protected:
    // Held by the test and not by a harness, so the folder outlives a restart and carries the
    // settings from one host to the next.
    krvtest::TempFolder device_;
    // Gives the same two folders on each call, which is what makes the second host run on the same
    // device as the first.
    krvtest::HostHarness::Options sameDevice() {
        krvtest::HostHarness::Options options;
        options.writableDir = device_.file("writable");
        options.installDir = device_.file("app");
        return options;
    }
    void startOnDevice() {
        // The old host is destroyed before the new one is made. With the assignment alone, the new
        // host would be built while the old one still had the same folders in use.
        harness_.reset();
        harness_ = std::make_unique<krvtest::HostHarness>(sameDevice());
        ASSERT_TRUE(harness_->boot()) << harness_->error();
    }
};

TEST_F(CardLockRestartTest, ALockedCardIsStillLockedAfterTheHostStartsAgain) {
    if (IsSkipped()) return;
    startOnDevice();
    // The version document is put into this harness's world before the way to the home screen
    // begins.
    harness_->server().withWorld(
        [](krvserver::DemoWorld& world) { world.setVersionDocument(versionDocument()); });
    reachHomeScreen();
    SceneCard::curCardKey = kShownCard;
    SceneCard::mode = 0;
    ZR_ENGINE::ZR_Engine::changeScene(SceneCard::scene());
    game().runFrames(2);
    auto* page = dynamic_cast<SceneCard*>(game().runningScreen());
    ASSERT_NE(page, nullptr);
    page->cbLockCard(nullptr);
    // A locked card cannot be sold, so its sell button has to be off at once.
    EXPECT_FALSE(page->getSellButton()->getOnOff());
    // The server is never told.
    for (const auto& request : game().requests()) EXPECT_EQ(request.path.find("lock"), std::string::npos);

    // The second host gets only the folders from the first. The checks below need no screen, so it
    // is not taken to the home screen.
    startOnDevice();
    // The fallback is false, so true can only come from a value that was stored.
    EXPECT_TRUE(game().settings().getBoolForKey(CardModel::lockSettingKey(kShownCard).c_str(), false));
    // The record given to this new model has a key and no lock field, so a lock after parse can
    // only have come from the device's settings.
    CardModel again;
    Json::Value record(Json::objectValue);
    record["key"] = kShownCard;
    again.parse(record);
    EXPECT_TRUE(again.lock);
}

}  // namespace
}  // namespace carddetailroad
