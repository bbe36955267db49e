/*
 * Common ground for the battle tests: it puts the lobby texts and a named player on top of the
 * menu fixture, and gives the tests helpers to read what a page draws and to answer its requests.
 * A request is taken from the fake host's record, and its id is what ties the reply to it. A
 * fixture that overrides SetUp() has to call this one first, since the texts and the player are
 * set there.
 */
#pragma once

#include <string>
#include <vector>

#include <json/json.h>

#include "data/MasterTables.h"
#include "data/model/BattleModel.h"
#include "frame/GameData.h"
#include "platform/engine/label/LabelTTF.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"
#include "tests/support/NodeTexts.h"

namespace battletest {

// The menu fixture with the lobby pages' texts, and readers of what a page shows.
class BattleLobbyFixture : public menutest::MenuFixture {
  protected:
    // The base set-up runs before the texts and the account are touched. The code "ME" matters to
    // the ranking tests, which put it in a row to make that row the player's own.
    void SetUp() override {
        MenuFixture::SetUp();
        vu::Localization::instance()->loadLocalizationText(kLobbyTexts);
        AccountModel::inst().nick = "Hero";
        AccountModel::inst().frCode = "ME";
    }

    // One master card, of class and type 1, for the party slots and lists to draw.
    static void loadMasterCard() {
        Json::Value cards;
        Json::Reader().parse(R"({"CARDS": [{"CARD_ID": 1, "CLASS": 1, "C_TYPE": 1, "GRADE": 2}]})", cards);
        KRV::GameData::getInstance()->getMasterTables().loadCards(cards, "EN");
    }

    static void collect(const g2d::Node* node, std::vector<std::string>& out) {
        krvtest::collectTexts(node, out);
    }
    static std::vector<std::string> texts(const g2d::Node* node) { return krvtest::textsOf(node); }
    static bool shows(const g2d::Node* node, const std::string& text) {
        return krvtest::showsText(node, text);
    }
    static g2d::LabelTTF* findLabel(g2d::Node* node, const std::string& text) {
        return krvtest::labelWithText(node, text);
    }
    static vu::Button* buttonWith(g2d::Node* node, const std::string& caption) {
        return krvtest::buttonWithCaption(node, caption);
    }
    // The last request to the battle module (the frame's own stamina sync is left out).
    pipelinetest::FakeHost::Sent lastBattleCall() const {
        // The requests are kept in a local so that both iterators run over the same list. Going
        // backwards, the first match is the newest. The player lookup by code is accepted by its
        // own name, so a lookup started from the ranking can be answered with answerLast() too.
        const auto sent = host_.sent();
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->path.find("/vobrkbattle/") != std::string::npos ||
                it->path.find("userinfobycode") != std::string::npos)
                return *it;
        // With no match the record is a default one, so lastPath() then works on whatever path
        // such a record has.
        return {};
    }
    // `data` is raw JSON and `error` a quoted string: answerLast("{}", "7") delivers
    // {"error":"7","data":{}}. Only the newest battle request gets the reply, so with two open the
    // older one stays unanswered.
    void answerLast(const std::string& data, const std::string& error = "") {
        deliver(lastBattleCall().id, R"({"error":")" + error + R"(","data":)" + data + "}");
        frame(2);
    }
    // Keeps what follows the last slash: "/vobrkdnn11/vobrkbattle/battleNew_getBattleInfo" becomes
    // "battleNew_getBattleInfo". A path without a slash comes back whole.
    std::string lastPath() const {
        const std::string path = lastBattleCall().path;
        const auto slash = path.rfind('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }

    // The tests look for these texts as drawn, so a change here needs the same change in their
    // expectations. Formats are filled in by the pages: "No. %d" with rank 3 is read as "No. 3",
    // and the doubled percent sign in "Top %s%%" is drawn as one.
    static constexpr const char* kLobbyTexts = R"({
        "COMMON": {"NOTICE": {"EN": "Notice"}, "OK": {"EN": "OK"}, "LEVEL_NUM": {"EN": "Lv.%d"}},
        "BATTLE": {"BATTLE": {"EN": "Battle"}, "LEVEL": {"EN": "Level"}, "ATTACK": {"EN": "Attack"},
                   "RANKING": {"EN": "Ranking"}, "BRONZE": {"EN": "Bronze"}, "DIAMOND": {"EN": "Diamond"},
                   "REWARD_DES2": {"EN": "Nothing to collect"}, "NOT_ENTER_UNDER_LEVEL": {"EN": "From level 10"},
                   "BATTLE_GET_REWARD": {"EN": "Reward collected"}, "ATK": {"EN": "ATK"}, "HP": {"EN": "HP"},
                   "SHOW_MY_RANKING": {"EN": "Mine"}, "SHOW_TOP_RANKING": {"EN": "Top"},
                   "SHOW_RESULT_RANKING": {"EN": "Result"}, "RANK": {"EN": "No. %d"}, "MY_RANKING": {"EN": "My rank"},
                   "REWARD": {"EN": "Reward"}, "REWARD_DES4": {"EN": "none"}, "REWARD_DES5": {"EN": "unranked"},
                   "REWARD_DAILY": {"EN": "Daily"}, "REWARD_WEEKLY": {"EN": "Weekly"},
                   "SHOW_REWARD": {"EN": "Rewards"}, "MAX_WINNING_STREAK": {"EN": "Best"},
                   "WINNING_STREAK": {"EN": "wins"}},
        "BUTTON": {"MISSION_GIFT": {"EN": "Collect"}},
        "HELLGATE": {"COUNTER": {"EN": "Left"}, "HELLBOSS_REWARD_1": {"EN": "Rank %s"},
                     "HELLBOSS_REWARD_2": {"EN": "Top %s%%"}, "HELLBOSS_REWARD_3": {"EN": "Join %s"},
                     "HELLBOSS_REWARD_5": {"EN": "star"}, "HELLBOSS_REWARD_6": {"EN": "Hell"},
                     "HELLBOSS_REWARD_8": {"EN": "Pick"}, "HELLBOSS_REWARD_10": {"EN": "Any"},
                     "HELLGATE_REWARD_EMBLEM": {"EN": "Emblem x%d"}},
        "WORLDBOSS": {"WB_MAINTENANCE": {"EN": "Maintenance"}, "WORLDBOSS_OR": {"EN": "or"}},
        "POPUP_BATTLE": {"CLOSE": {"EN": "Close"}, "NOPOPUP": {"EN": "Do not show again"}},
        "CARD": {"VIEW": {"EN": "View"}},
        "RANKING": {"MYRANK": {"EN": "Me"}, "BTN_MORE": {"EN": "More"}}
    })";
};

}  // namespace battletest
