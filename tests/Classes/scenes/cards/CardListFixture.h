// The card list and card menu on the menu frame's fake host: a card table of types 1 to 10 and
// owned cards made straight into the card model.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/Card.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/CardListModel.h"
#include "data/model/PartyModels.h"
#include "frame/GameData.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"
#include "tests/support/CardListReads.h"
#include "ui/GxLabelNumber.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace cardlisttest {

using krvtest::cardButton;
using krvtest::shownStats;

using KRV::SceneMyPageCardList;

// A test fills the holdings with own(), opens the screen with enterList(), then drives it by
// calling its callbacks directly. Page, order and view are statics of SceneMyPageCardList, so they
// outlive a screen.
class CardListFixture : public menutest::MenuFixture {
  protected:
    // Serves both as the number of card ids and as the highest type code, as a card's type equals
    // its id here.
    static constexpr int kCardTypes = 10;

    void SetUp() override {
        MenuFixture::SetUp();
        grantNow(30, 10, 5);  // no stamina sync due: it would hold the back key
        Json::Value cards(Json::objectValue);
        for (int id = 1; id <= kCardTypes; ++id) {
            Json::Value card(Json::objectValue);
            card["CARD_ID"] = id;
            card["CLASS"] = 1 + id % 4;
            card["C_TYPE"] = id;  // the id is the type: 1, 2 troops, 5, 6, 8, 9 material-only
            cards["CARDS"].append(card);
        }
        KRV::GameData::getInstance()->getMasterTables().loadCards(cards, "EN");
        vu::Localization::instance()->loadLocalizationText(kCardTexts);
        // Marks the list as opened before, so that the legend dialog does not cover it; the back
        // key test sets this to false to get the legend.
        g2d::UserDefault::getInstance()->setBoolForKey(SceneMyPageCardList::kFirstOpenKey, true);
        for (const char* digits : {"num_box_%d.png", "num_border_%d.png", "num_stat_big_%d.png"}) {
            for (int digit = 0; digit <= 9; ++digit) {
                // The longest name, num_stat_big_9.png, takes 18 characters and the terminator,
                // well within 32. Each pattern holds exactly one %d.
                char name[32];
                std::snprintf(name, sizeof name, digits, digit);
                addFrame(name, 6, 8);
            }
        }
        addFrame("list_selectbox.png", 60, 24);
        addFrame("page_arrow.png", 30, 30);
        addFrame("quest_button.png", 160, 40);
        addFrame("rank_img_0.png", 300, 40);
        addFrame("button_blue.png", 80, 32);
        addFrame("card_check.png", 30, 30);
        addFrame("cardmenu_select_button.png", 240, 40);
        addFrame("join_des.png", 220, 60);
    }

    // Zero padding makes the order of the texts that of the numbers: k0002 sorts before k0010.
    // This holds up to n = 9999.
    static std::string key(int n) {
        char text[16];
        std::snprintf(text, sizeof text, "k%04d", n);
        return text;
    }
    static int cardIdOf(int n) { return 1 + n % kCardTypes; }
    // Owned cards 0 .. count-1; stats spread so that the orders differ.
    static void own(int count) {
        CardListModel& model = CardListModel::inst();
        // Only the card model is refilled; seats in the parties stay as they were.
        model.cards.clear();
        model.maxCount = 500;
        for (int n = 0; n < count; ++n) {
            CardModel record;
            record.key = key(n);
            record.cardId = cardIdOf(n);
            record.seq = n + 1;
            record.level = 1 + n % 9;
            // 37 shares no factor with 501, nor 53 with 701, so among the first 501 cards no two
            // records have the same attack or the same HP. Attack runs from 100 to 600: n = 14
            // gives 518 % 501 = 17, hence 117.
            record.atk = 100 + (n * 37) % 501;
            record.hp = 300 + (n * 53) % 701;
            record.price = 10 + n;
            model.cards[record.key] = record;
        }
    }
    SceneMyPageCardList* enterList() {
        // A static input of the scene, so it is set before scene() builds the screen.
        SceneMyPageCardList::type = 0;
        return dynamic_cast<SceneMyPageCardList*>(enter(SceneMyPageCardList::scene()));
    }
    static SceneMyPageCardList* runningList() { return dynamic_cast<SceneMyPageCardList*>(runningScreen()); }

    // Opens a popup by its selector and chooses the row of the given tag.
    static void choose(SceneMyPageCardList* list, int popupKind, int row) {
        g2d::Node* selector = g2d::Node::create();
        selector->setTag(popupKind);
        list->cbOpenSortList(selector);
        ASSERT_NE(list->getSortPopup(), nullptr);
        g2d::Node* chosen = nullptr;
        // Other children may carry the same tag, so only buttons count.
        for (g2d::Node* child : list->getSortPopup()->getChildren())
            if (dynamic_cast<vu::Button*>(child) && child->getTag() == row) chosen = child;
        ASSERT_NE(chosen, nullptr) << "no popup row " << row;
        list->cbCloseSortList(chosen);
    }

    // The button of a listed card on the current page; null when it is not on it.
    static vu::Button* buttonOfKey(const SceneMyPageCardList* list, const std::string& wanted) {
        const auto& keys = list->getCardKeys();
        const auto at = std::find(keys.begin(), keys.end(), wanted);
        if (at == keys.end()) return nullptr;
        // Positions count over the whole list, sixteen to a page: position 20 on page 2 gives 20 -
        // 16 = 4, while on page 1 it gives 20, which is off the page.
        const int index = static_cast<int>(at - keys.begin()) - (SceneMyPageCardList::curPage - 1) * 16;
        return index >= 0 && index < 16 ? cardButton(list, index) : nullptr;
    }
    static void tapCard(SceneMyPageCardList* list, const std::string& wanted) {
        vu::Button* button = buttonOfKey(list, wanted);
        ASSERT_NE(button, nullptr) << wanted << " not on the page";
        list->cbSelectCardOk(button);
    }

    // Labels the tests compare begin with these texts, as in Marked 2 or Gold 31, so a change here
    // changes the expected strings.
    static constexpr const char* kCardTexts = R"({
        "CARD": {"CARD": {"EN": "Cards"}, "SORT_ALL": {"EN": "All"}, "SORT_HERO": {"EN": "Heroes"},
                 "SORT_TROOP": {"EN": "Troops"}, "SORT_NEW": {"EN": "New"}, "SORT_ATTACK": {"EN": "ATK"},
                 "SORT_HP": {"EN": "HP"}, "SORT_1": {"EN": "Newest"}, "SORT_2": {"EN": "ATK high"},
                 "SORT_3": {"EN": "ATK low"}, "SORT_4": {"EN": "HP high"}, "SORT_5": {"EN": "HP low"},
                 "CARD_COUNT_TITLE": {"EN": "Cards"}, "CARD_SELL_COUNT": {"EN": "Marked"},
                 "CARD_SELL_MONEY": {"EN": "Gold"}, "SELL_WARNING_COUNT": {"EN": "Keep more than three cards."},
                 "CARD_TRADE_NOW": {"EN": "Trading"}, "DSC_CROWN": {"EN": "Leaders"},
                 "DSC_SWORD": {"EN": "Party members"}, "QUEST_LEADER": {"EN": "Quest leader"},
                 "TUTO_CARD_DEFAULT": {"EN": "Grow your cards."}, "BTN_TUTO_CARD": {"EN": "Get stronger"},
                 "TUTO_CARD_1": {"EN": "T1"}, "TUTO_CARD_2": {"EN": "T2"}, "TUTO_CARD_3": {"EN": "T3"},
                 "TUTO_CARD_4": {"EN": "T4"}, "TUTO_CARD_5": {"EN": "T5"}, "TUTO_CARD_6": {"EN": "T6"},
                 "TUTO_CARD_7": {"EN": "T7"}, "BTN_MYCARD": {"EN": "My cards"}},
        "SHOP": {"DIALOG_SELL_RARE": {"EN": "Sell rare cards?"}, "INVEN": {"EN": "Inventory"}},
        "FUSE": {"FUSE_TITLE": {"EN": "Composition"}},
        "INVOLVE": {"GAIN_MIX_STONE": {"EN": "Stones: %d per rare, %d per hero"}},
        "BUTTON": {"SELL": {"EN": "Sell"}, "SELL_MODE": {"EN": "Sell mode"}, "LOOK_MODE": {"EN": "Browse"},
                   "CANCEL": {"EN": "Cancel"}}
    })";
};

}  // namespace cardlisttest
