/*
 * Extends the hub's fixture for the screens reached from it. SetUp runs the base first, then adds
 * texts, one master card and pictures, and marks the daily reward table as shown so the hub does
 * not redirect. The static helpers then fill the shared models from JSON, and seat puts cards into
 * the hell gate party; tests call them after SetUp and before entering a screen.
 */
#pragma once

#include <json/json.h>

#include <string>

#include "data/Card.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "data/model/CardListModel.h"
#include "data/model/RaidListModel.h"
#include "data/model/WorldBossListModel.h"
#include "data/model/WorldBossResult.h"
#include "frame/GameData.h"
#include "platform/engine/system/UserDefault.h"
#include "scenes/events/SceneHellGate.h"
#include "tests/Classes/scenes/events/HellGateFixture.h"

namespace hellgatetest {

// The hub's fixture with the texts of the gate screen, the chest and the boss result, and the models
// they read filled from reply JSON.
class HellGateOpenFixture : public HellGateFixture {
  protected:
    // The base SetUp has to come first, since the steps below add to what it prepares.
    void SetUp() override {
        HellGateFixture::SetUp();
        // Merged key by key, because copying a whole group would drop the base texts of a group
        // that occurs in both. Where a key is in both, the text from kOpenTexts wins.
        Json::Value merged = parsed(kTexts);
        const Json::Value extra = parsed(kOpenTexts);
        for (const std::string& group : extra.getMemberNames())
            for (const std::string& key : extra[group].getMemberNames())
                merged[group][key] = extra[group][key];
        vu::Localization::instance()->loadLocalizationText(Json::FastWriter().write(merged));
        // The single card has id 1, the id that seat gives its records; another id there would
        // have no master data.
        KRV::GameData::getInstance()->getMasterTables().loadCards(
            parsed(R"({"CARDS": [{"CARD_ID": 1, "CLASS": 1, "C_TYPE": 1, "GRADE": 2}]})"), "EN");
        // Today's reward table already shown: the hub opens as itself.
        g2d::UserDefault::getInstance()->setDoubleForKey(KRV::SceneHellGate::kDailyKey, kNow);
        // Pictures are registered by name with a width and a height, so the screens find them
        // without real image files.
        for (const char* name : {"hell_boss_bg.png", "hellgatebox_bottom.png"}) addFrame(name, 300, 100);
        for (const char* name : {"hell_box_0.png"}) addFrame(name, 304, 134);
        for (const char* name : {"ui_rl.png", "hell_boss_box_back.png"}) addFrame(name, 280, 14);
        addFrame("hell_boss_box_red.png", 200, 10);
        addFrame("hell_boss_box_over.png", 14, 14);
        for (const char* name : {"icon_gold.png", "icon_gem.png", "hellmon_x2.png", "hellmon_free.png",
                                 "hellgate_box_b_down.png", "hellgate_box_b_up.png", "hellgatehpbox0.png"})
            addFrame(name, 40, 40);
    }

    // The text has to be valid JSON, as a failed parse is not reported here and would show up
    // later as missing data.
    static Json::Value parsed(const std::string& text) {
        Json::Value value;
        Json::Reader().parse(text, value);
        return value;
    }
    // Takes the data part of a reply, with "list" at the top level, and not the outer object that
    // holds the error field.
    static void loadRaids(const std::string& reply) { RaidListModel::inst().parse(parsed(reply)); }
    static void loadBosses(const std::string& reply) { WorldBossListModel::inst().parse(parsed(reply)); }
    // A hell-gate party card of that force in the slot.
    static void seat(int slot, int force) {
        // The key comes from the slot, so seat(2, 50) makes "card-2" with force 50. Use each slot
        // once per test: emplace keeps a record already stored under the key, and a second call
        // would not replace its force.
        CardModel record;
        record.key = "card-" + std::to_string(slot);
        record.cardId = 1;
        record.force = force;
        CardListModel::inst().cards.emplace(record.key, record);
        KRV::UserInfo* holdings = KRV::UserInfo::instance();
        // The card must be among the holdings before the next line, which looks it up there by key
        // and hands that one to the party. The record also goes into CardListModel, so model and
        // holdings agree.
        holdings->addCard(KRV::Card::createFromRecord(record));
        holdings->setHellGatePartyWithoutNetwork(slot, holdings->getCardByKey(record.key));
    }

    // The raw string needs the delimiter T because texts such as "%d hearts (%d)" contain a
    // bracket followed by a quote, which would end a plain raw string. The placeholders matter:
    // their number, order and type must fit the arguments that the screens format into them.
    static constexpr const char* kOpenTexts = R"T({
        "HELLGATE": {"HELLGATE_ATTACK": {"EN": "Attack the gate"}, "HELLGATE_OPEN": {"EN": "A gate opened"},
                     "NOT_EXIST_HELL_MONSTER": {"EN": "Gone"}, "HEART_USE_SUCCESS": {"EN": "%d hearts (%d)"},
                     "MY_HELLGATE_PARTY": {"EN": "Party"}},
        "WORLDBOSS": {"WORLDBOSS_OR": {"EN": "or"}, "SPECIAL_ATTACK": {"EN": "Special x%d"},
                      "JOIN_PLAYERS": {"EN": "%s joined"}, "RANK": {"EN": "Rank"},
                      "WORLDBOSS_ATTACK_COUNT_POPUP": {"EN": "Attack counted"},
                      "RESULT_HELLBOSS": {"EN": "Result"}, "CALC_RESULT": {"EN": "Counting"},
                      "NO_PLAY": {"EN": "No play"}, "WB_GIFT_DES": {"EN": "Gift later"},
                      "TOTAL_TIME_DISPLAY": {"EN": "%d h %d m"}, "RESULT_DAMAGE_RANK": {"EN": "Damage #%d"},
                      "RESULT_BLOCK_RANK": {"EN": "Block #%d"}, "RESULT_BLOCK_TOP": {"EN": "Block top %d"},
                      "RESULT_DAMAGE_TOP": {"EN": "Damage top %d"}, "VIEW_RANK": {"EN": "Ranks"}},
        "QUEST": {"ATTACK": {"EN": "Attack"}, "ATTACK_DENY": {"EN": "Denied"},
                  "NOT_ENOUGH_STAMINA": {"EN": "Use one of %d wines?"}, "NOT_ENOUGH_WINE": {"EN": "No wine"},
                  "NOT_ENOUGH_SPACE": {"EN": "No space"}, "NOT_ENOUGH_MONEY": {"EN": "No money"}},
        "ERROR": {"20000": {"EN": "Boss fallen"}}, "COMMON": {"OK": {"EN": "OK"}, "NOTICE": {"EN": "Notice"}},
        "STAMINA": {"STAMINAFULL_DES": {"EN": "Full"}, "HEARTLESS_DES": {"EN": "No hearts"}},
        "SHOP": {"DIALOG_WINE_NONE": {"EN": "Buy wine?"}, "WINE_SUCCESS": {"EN": "Refilled"}},
        "BUTTON": {"GIVE_UP": {"EN": "Give up"}, "CHARGE_FROM_WINE": {"EN": "Wine"},
                   "CHARGE_FROM_HEART": {"EN": "Heart"}},
        "HELLREWARD": {"PAGE1_TITLE_1": {"EN": "A %s!"}, "BOXTYPE_2": {"EN": "dragon chest"},
                       "REWARD_WHATITEM": {"EN": "What is inside?"}, "REWARD_CONFIRM": {"EN": "Yours"}}
    })T";
};

}  // namespace hellgatetest
