/*
 * Prepares a known game state for tests of the reward screens and reads back what a screen shows.
 * SetUp puts the texts, tables, stored flags and image frames in place, and this has to happen
 * before a screen is entered. A test then enters the screen, moves it on with ticks and taps, and
 * searches its node tree by node name or by shown frame. A failed search gives null, an empty
 * string or -1, so a missing node ends in a failed expectation.
 */
#pragma once

#include <string>

#include "battle/ScenePuzzle.h"
#include "data/MasterTables.h"
#include "frame/GameData.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/battle/SceneReward.h"
#include "tests/Classes/scenes/battle/BattleLobbyFixture.h"
#include "ui/GxLabelNumber.h"

namespace battletest {

// The reward screen and the roulette on the menu fixture (the texts replace the lobby's): a card table (1 N,
// 4 SR, 5 material-only, 7 UR), one item, the reveal texts, and the first-time notices already seen unless a
// test says otherwise.
class RewardFixture : public BattleLobbyFixture {
  protected:
    void SetUp() override {
        BattleLobbyFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kRewardTexts);
        KRV::MasterTables& tables = KRV::GameData::getInstance()->getMasterTables();
        // Each card has a CLASS of its own, 1 to 4, and its C_TYPE repeats its CARD_ID, so a wrong
        // card also shows a wrong class and name.
        tables.loadCards(krvJson(R"({"CARDS": [
            {"CARD_ID": 1, "CLASS": 1, "C_TYPE": 1, "NAME_EN": "Squire"},
            {"CARD_ID": 4, "CLASS": 2, "C_TYPE": 4, "NAME_EN": "Knight"},
            {"CARD_ID": 5, "CLASS": 3, "C_TYPE": 5, "NAME_EN": "Golem"},
            {"CARD_ID": 7, "CLASS": 4, "C_TYPE": 7, "NAME_EN": "Dragon"}]})"),
                         "EN");
        // The one item has HP 120 and ATK 0, so a screen that swaps the two stats gives itself
        // away.
        tables.loadItems(krvJson(R"({"ITEMS": [{"ITEM_ID": 3, "CLASS": 2, "ATK": 0, "HP": 120,
                                                 "NAME_EN": "Staff"}]})"),
                         "EN");
        // A test about one of these notices has to set its flag back to false after this SetUp has
        // run.
        for (const char* flag : {"isNewItem", "isSRandbox", "isSRandboxKey", "BattleFirstReward"})
            g2d::UserDefault::getInstance()->setBoolForKey(flag, true);
        // spriteOf finds a sprite through the cached frame, so an image that a test looks for has
        // to be registered here or by the test itself.
        for (const char* frame :
             {"key_3.png", "shop_item_lock.png", "piece_x.png", "acquisition.png", "icon_small_protecter.png",
              "icon_small_ticket.png", "normal.png", "rare.png", "superrare.png", "normal_emblem_5.png",
              "platinum_emblem_3.png", "roulette_item_7.png"})
            addFrame(frame, 20, 20);
        // The page the reveal goes back to.
        KRV::GameData::getInstance()->setPrevPage("SceneMission", 0);
    }

    static Json::Value krvJson(const std::string& text) {
        Json::Value value;
        Json::Reader().parse(text, value);
        return value;
    }
    // The key comes from the id, so card(4) has the key "k4". The stats are the same for every id,
    // so tests have to tell cards apart by id, key or name.
    static CardModel card(int cardId) {
        CardModel record;
        record.cardId = cardId;
        record.key = "k" + std::to_string(cardId);
        record.atk = 120;
        record.hp = 340;
        record.force = 5;
        return record;
    }

    // The result is null when the running screen is of another type, so callers should check it
    // before use.
    KRV::SceneReward* enterReward() {
        enter(KRV::SceneReward::scene());
        return dynamic_cast<KRV::SceneReward*>(runningScreen());
    }
    // Runs 30 ticks for a second. Adding 0.5 before the cast rounds to the nearest tick: 0.25 s is
    // 7.5 ticks and becomes 8. Without it, a product just under a whole number would lose a tick.
    static void seconds(float time) { tick(static_cast<int>(time * 30 + 0.5f)); }
    // The frame after the tap gives the screen a step to react before the test looks at it.
    static void touch() {
        tap(g2d::Point(300, 300));
        frame();
    }

    // The sprite showing the cached frame, searched depth first.
    static g2d::Sprite* spriteOf(g2d::Node* node, const std::string& frameName) {
        // Frames are compared by pointer, so the sprite must show the very object the cache holds.
        // A name that is not cached gives null here and ends the search.
        g2d::SpriteFrame* wanted = g2d::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
        if (!node || !wanted) return nullptr;
        if (auto* sprite = dynamic_cast<g2d::Sprite*>(node); sprite && sprite->getDisplayFrame() == wanted)
            return sprite;
        for (g2d::Node* child : node->getChildren())
            if (g2d::Sprite* found = spriteOf(child, frameName)) return found;
        return nullptr;
    }
    // Depth first, with the node itself tested before its children. When several nodes share a
    // name, the first one met wins, so pass a smaller subtree to reach a later one.
    static g2d::Node* named(g2d::Node* node, const std::string& name) {
        if (!node) return nullptr;
        if (node->getName() == name) return node;
        for (g2d::Node* child : node->getChildren())
            if (g2d::Node* found = named(child, name)) return found;
        return nullptr;
    }
    // The empty string means no node called "name", a node of another type, or a label without
    // text.
    static std::string shownName(g2d::Node* screen) {
        auto* label = dynamic_cast<g2d::LabelTTF*>(named(screen, "name"));
        return label ? label->getString() : "";
    }
    // -1 marks a missing number, which leaves 0 readable as an amount really shown.
    static std::int64_t shownAmount(g2d::Node* screen) {
        auto* number = dynamic_cast<KRV::GxLabelNumber*>(named(screen, "amount"));
        return number ? number->getNumber() : -1;
    }

    // The digits may be drawn by an atlas label or a font label. Both are tried, so a test needs
    // to know the node's name but not its type.
    static std::string shownDigits(g2d::Node* screen, const std::string& name) {
        g2d::Node* node = named(screen, name);
        if (auto* atlas = dynamic_cast<g2d::LabelAtlas*>(node)) return atlas->getString();
        auto* text = dynamic_cast<g2d::LabelTTF*>(node);
        return text ? text->getString() : "";
    }

    // Nested as group, key, language, with EN as the one language, matching the "EN" passed to the
    // table loads. MATCH_BUY holds a %d, so a screen that formats it with 5 shows "Match for 5
    // gems?".
    static constexpr const char* kRewardTexts = R"({
        "REWARD": {"GETWINE": {"EN": "Wine"}, "GETSAFE": {"EN": "Locker"}, "GETGEM": {"EN": "Gems"},
                   "GETRANDOMBOX": {"EN": "Random box"}, "GET_EQUIPTICKET": {"EN": "Equipment ticket"},
                   "GET_PLATINUMTICKET": {"EN": "Platinum ticket"}, "GET_S_RANDOMBOX": {"EN": "Super box"},
                   "GET_S_RANDOMBOX_KEY": {"EN": "Box key"}, "GETGOLD": {"EN": "Gold"},
                   "GETEMBLEM": {"EN": "Emblem"}, "GET_CARD_TITLE": {"EN": "New card"},
                   "GET_ITEM_TITLE": {"EN": "New item"}, "GETITEM": {"EN": "Item"},
                   "NEW_MSG_ITEM": {"EN": "Items go to your bag"}, "ITEM_USE_INFO": {"EN": "Equip it"},
                   "CLASSMAGICIAN": {"EN": "Magician"}, "WARNINGCLASS": {"EN": "Class only"}},
        "INVOLVE": {"BEYOND_STONE": {"EN": "Stone"}},
        "ATTENDANCE": {"TICKET": {"EN": "Attendance ticket"}},
        "HELLGATE": {"ACQUISITION": {"EN": "acquired"}},
        "MEDAL": {"EMBLEM_USE_INFO": {"EN": "Use it in the emblem book"}, "EMBLEM_VIOLET": {"EN": "Violet"},
                  "PREMIUM_EMBLEM_GREEN": {"EN": "Premium green"}},
        "SHOP": {"ORANGE_KEY": {"EN": "Orange key"}, "MATCH_BUY": {"EN": "Match for %d gems?"},
                 "EVENT_GEM_5": {"EN": "Buy"}, "MATCH_BUY_END": {"EN": "Bought"},
                 "BATTLE_MORE_REWARD": {"EN": "Win more for more"}, "S_RANDOMBOX_DES_POPUP": {"EN": "Super box!"},
                 "KEY_DES_POPUP": {"EN": "A key!"}},
        "BUTTON": {"CANCEL": {"EN": "Cancel"}, "OK": {"EN": "OK"}},
        "COMMON": {"NOTICE": {"EN": "Notice"}, "OK": {"EN": "OK"}},
        "ROULETTE": {"MSG_BOSANG": {"EN": "Pull the lever"}, "BTN_BOSANG": {"EN": "Prizes"}, "BTN_OK": {"EN": "OK"},
                     "MSG_RESULT": {"EN": "You won"}},
        "QUEST": {"CLEAR_4LOCATION": {"EN": "The fourth location is open"}},
        "PRINCESS": {"TALK1": {"EN": "t1"}, "TALK2": {"EN": "t2"}, "TALK3": {"EN": "t3"}, "TALK4": {"EN": "t4"},
                     "TALK5": {"EN": "t5"}}
    })";
};

}  // namespace battletest
