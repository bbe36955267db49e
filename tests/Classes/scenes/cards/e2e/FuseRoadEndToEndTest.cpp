// Recipe fusion and the books in the running game against the demo world: four cards picked through
// the card picker, fused by the server, gone from the list and the world, the new card listed and
// collected in the book; the recipe table asked for once.
#include <algorithm>
#include <map>

#include "data/MasterRecords.h"
#include "data/MasterTables.h"
#include "data/model/Collection.h"
#include "host/server/DemoWorld.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/cards/SceneCollection.h"
#include "scenes/cards/SceneFuse.h"
#include "scenes/cards/SceneFuseInfo.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "tests/Classes/frame/card_popups/CardPopupsFixture.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace fuseroad {
namespace {

using cardpopups::CardPopupsTest;
using cardpopups::fusionPath;
using KRV::SceneCollection;
using KRV::SceneFuse;
using KRV::SceneMyPageCardList;

class FuseRoadTest : public CardPopupsTest {
  protected:
    void SetUp() override {
        CardPopupsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The picker's first-visit legend is another screen's story.
        g2d::UserDefault::getInstance()->setBoolForKey(SceneMyPageCardList::kFirstOpenKey, true);
    }

    SceneFuse* openFusion() {
        KRV::SceneTabMenuBase* home = dynamic_cast<KRV::SceneTabMenuBase*>(game().runningScreen());
        if (!home) return nullptr;
        home->MoveToFuse(nullptr);
        game().runFrames(2);
        answered(fusionPath("fusion_gettable"));
        return dynamic_cast<SceneFuse*>(game().runningScreen());
    }

    // Owned cards outside every party, by card id, for the recipe's ingredients.
    std::vector<std::string> materialsFor(const KRV::tag_fusionInfo& recipe) {
        std::vector<std::string> keys;
        for (int id : {recipe.c1, recipe.c2, recipe.c3, recipe.c4}) {
            for (int i = 0; i < holdings()->getCardCount(); ++i) {
                const KRV::Card* owned = holdings()->getCard(i);
                if (owned->id != id || owned->partyFlags != 0 || owned->lock) continue;
                if (std::find(keys.begin(), keys.end(), owned->key) != keys.end()) continue;
                keys.push_back(owned->key);
                break;
            }
        }
        return keys;
    }

    // Fills the slot through the picker: the slot's tap, then the picker's card button.
    void pick(SceneFuse* fuse, int slot, const std::string& key) {
        fuse->cbCards(fuse->getSlotButton(slot));
        game().runFrames(2);
        auto* picker = dynamic_cast<SceneMyPageCardList*>(game().runningScreen());
        ASSERT_NE(picker, nullptr);
        ASSERT_EQ(SceneMyPageCardList::type, 8);
        const auto& keys = picker->getCardKeys();
        const auto at = std::find(keys.begin(), keys.end(), key);
        ASSERT_NE(at, keys.end()) << key << " not offered";
        const int index = static_cast<int>(at - keys.begin());
        while ((SceneMyPageCardList::curPage - 1) * 16 + 15 < index) {
            picker->cbNextPage(nullptr);
            game().runFrames(1);
        }
        const int onPage = index - (SceneMyPageCardList::curPage - 1) * 16;
        vu::Button* button = nullptr;
        for (int r = 0; r < picker->getList()->childrenCount() && !button; ++r)
            for (g2d::Node* child : picker->getList()->childAtIndex(r)->getChildren())
                if (auto* b = dynamic_cast<vu::Button*>(child);
                    b && b->getTag() == onPage + SceneMyPageCardList::kCardButtonTagBase)
                    button = b;
        ASSERT_NE(button, nullptr);
        game().tapNode(button);
        game().runFrames(3);
    }

    Json::Value world(const std::function<Json::Value(krvserver::DemoWorld&)>& read) {
        Json::Value value;
        game().server().withWorld([&](krvserver::DemoWorld& demo) { value = read(demo); });
        return value;
    }
};

TEST_F(FuseRoadTest, FourPickedCardsBecomeTheRecipesCardInTheListTheWorldAndTheBook) {
    SceneFuse* fuse = openFusion();
    ASSERT_NE(fuse, nullptr);
    ASSERT_TRUE(fuse->isDrawn());
    const auto& recipes = KRV::GameData::getInstance()->getMasterTables().fusionRecipes();
    ASSERT_FALSE(recipes.empty());
    // A recipe whose result the player has never had, with four free cards for it.
    const KRV::tag_fusionInfo* chosen = nullptr;
    std::vector<std::string> keys;
    for (const KRV::tag_fusionInfo& recipe : recipes) {
        if (!recipe.resultCard || Collection::inst().cards.count(recipe.resultCardId)) continue;
        keys = materialsFor(recipe);
        if (keys.size() == 4) {
            chosen = &recipe;
            break;
        }
    }
    ASSERT_NE(chosen, nullptr) << "the sample world lacks an uncollected, makeable recipe";
    const int resultId = chosen->resultCardId;

    // Filled out of ingredient order: slot 0 takes the last ingredient.
    const std::vector<std::string> slotKeys = {keys[3], keys[1], keys[2], keys[0]};
    for (int slot = 0; slot < 4; ++slot) {
        pick(fuse, slot, slotKeys[static_cast<std::size_t>(slot)]);
        fuse = dynamic_cast<SceneFuse*>(game().runningScreen());
        ASSERT_NE(fuse, nullptr) << "the picker did not come back for slot " << slot;
        EXPECT_EQ(fuse->getFuseButton()->getOnOff(), slot == 3) << slot;
    }
    // A filled slot empties alone and takes its card again from the picker.
    press(fuse->getSlotButton(1));
    fuse = dynamic_cast<SceneFuse*>(game().runningScreen());
    ASSERT_NE(fuse, nullptr);
    EXPECT_EQ(SceneFuse::subCardKey[1], "");
    EXPECT_EQ(SceneFuse::subCardKey[0], slotKeys[0]);
    EXPECT_EQ(SceneFuse::subCardKey[3], slotKeys[3]);
    EXPECT_FALSE(fuse->getFuseButton()->getOnOff());
    pick(fuse, 1, slotKeys[1]);
    fuse = dynamic_cast<SceneFuse*>(game().runningScreen());
    ASSERT_NE(fuse, nullptr);
    // The first recipe of those ingredients, in the server's order, is the one sent.
    const int sentKey = fuse->getFuseKey();
    EXPECT_EQ(sentKey,
              SceneFuse::matchRecipe(recipes, {chosen->c4, chosen->c2, chosen->c3, chosen->c1})->key);
    EXPECT_NE(fuse->getPreview()->getChildByName("result"), nullptr);

    press(fuse->getFuseButton());
    ASSERT_TRUE(answered(fusionPath("fusion_makenewmix")));
    const auto sent = game().server().requestsTo(fusionPath("fusion_makenewmix"));
    ASSERT_EQ(sent.size(), 1u);
    std::string body = "loginKey=demo%2Dlogin%2D0001&goanftlfgdj_key=" + std::to_string(sentKey);
    for (int n = 0; n < 4; ++n)
        body += "&goanftlfgdj_card" + std::to_string(n + 1) + "=" + slotKeys[static_cast<std::size_t>(n)];
    EXPECT_EQ(sent[0].body.substr(0, body.size()), body);

    // The animation, then the reveal of the granted card and the tap that ends it.
    game().runFrames(static_cast<int>(30 * (SceneFuse::kAnimationSeconds + SceneFuse::kSkipAfterSeconds)) +
                     10);
    ASSERT_NE(fuse->getReveal(), nullptr);
    ASSERT_NE(fuse->getSkipButton(), nullptr);
    EXPECT_TRUE(hasLabel(fuse->getReveal(), KRV::GameData::getInstance()->getBaseCard(resultId)->name));
    press(fuse->getSkipButton());
    game().runFrames(2);
    auto* fresh = dynamic_cast<SceneFuse*>(game().runningScreen());
    ASSERT_NE(fresh, nullptr);
    for (const std::string& key : SceneFuse::subCardKey) EXPECT_TRUE(key.empty());

    // Gone from the holdings and from the world; the new card in both, and collected.
    for (const std::string& key : slotKeys) EXPECT_EQ(card(key), nullptr) << key;
    const Json::Value cards =
        world([](krvserver::DemoWorld& demo) { return demo.state().cards["cardList"]; });
    int made = 0;
    std::string madeKey;
    for (const Json::Value& record : cards) {
        for (const std::string& key : slotKeys) EXPECT_NE(record["key"].asString(), key);
        if (record["cardId"].asInt() == resultId && record["key"].asString().rfind("card-f", 0) == 0) {
            ++made;
            madeKey = record["key"].asString();
        }
    }
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(Collection::inst().cards.count(resultId));
    SceneMyPageCardList::type = 0;
    auto* list = show<SceneMyPageCardList>(SceneMyPageCardList::scene());
    ASSERT_NE(list, nullptr);
    const auto& listed = list->getCardKeys();
    EXPECT_NE(std::find(listed.begin(), listed.end(), madeKey), listed.end());
    for (const std::string& key : slotKeys)
        EXPECT_EQ(std::find(listed.begin(), listed.end(), key), listed.end());

    // The book shows it collected: a picture button on its page.
    SceneCollection::mode = SceneCollection::kCardList;
    SceneCollection::curPage =
        SceneCollection::pageOf(SceneCollection::listIds(SceneCollection::kCardList), resultId);
    auto* book = show<SceneCollection>(SceneCollection::scene());
    ASSERT_NE(book, nullptr);
    const std::vector<int> openable = book->openableIds();
    EXPECT_NE(std::find(openable.begin(), openable.end(), resultId), openable.end());

    // A second visit keeps the table it has.
    game().runFrames(1);
    auto* again = show<SceneFuse>(SceneFuse::scene());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isDrawn());
    game().runFrames(5);
    EXPECT_EQ(game().server().requestsTo(fusionPath("fusion_gettable")).size(), 1u);
}

}  // namespace
}  // namespace fuseroad
