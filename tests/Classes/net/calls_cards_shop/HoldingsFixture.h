/*
 * Common base for the card and shop handler tests: it turns JSON text into replies, seeds owned
 * cards and clears the scene statics on both sides of a test. Cards added with own() go into the
 * card list alone; party seats and holdings follow when rebuild() is called, so seed first and
 * rebuild afterwards.
 */
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "data/MasterTableReader.h"
#include "data/MasterTables.h"
#include "data/UserInfo.h"
#include "data/model/CardListModel.h"
#include "data/model/PartyModels.h"
#include "frame/GameData.h"
#include "net/DefaultCallBack.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/cards/SceneComposition.h"
#include "scenes/cards/SceneInvolve.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/economy/SceneShop.h"
#include "tests/Classes/net/pipeline/PipelineFixture.h"

namespace cardshophandlers {

// Uses EXPECT because the fatal ASSERT macros need a function returning void. Malformed text is
// therefore reported with its content, but the test carries on with whatever value was left.
inline Json::Value parsed(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(KRV::MasterTableReader::parseDocument(text, value)) << text;
    return value;
}

// A running screen, a card table with ids 1 to 3, and the statics the handlers write, fresh per test.
class HoldingsFixture : public pipelinetest::PipelineFixture {
  protected:
    void SetUp() override {
        PipelineFixture::SetUp();
        resetStatics();
        showScreen();
        KRV::GameData::getInstance()->getMasterTables().loadCards(parsed(R"({"CARDS": [
            {"CARD_ID": 1, "CLASS": 1, "C_TYPE": 1, "GRADE": 2},
            {"CARD_ID": 2, "CLASS": 2, "C_TYPE": 3, "GRADE": 4},
            {"CARD_ID": 3, "CLASS": 3, "C_TYPE": 1, "GRADE": 6}]})"),
                                                                  "EN");
    }
    void TearDown() override {
        resetStatics();
        PipelineFixture::TearDown();
    }
    // Clears scene statics and no data models, so a test that depends on a starting balance should
    // set it itself.
    static void resetStatics() {
        KRV::SceneReward::resetStatics();
        KRV::SceneMyPageCardList::resetStatics();
        KRV::SceneInvolve::resetStatics();
        KRV::SceneComposition::resetStatics();
        KRV::SceneShop::resetStatics();
    }

    static DefaultCallBack& handlers() { return DefaultCallBack::inst(); }

    // The key is pasted in without escaping, so it must not hold quotes or backslashes. For m1, 2
    // and 20 the result is {"key":"m1","cardId":2,"force":20}.
    static std::string cardJson(const std::string& key, int cardId, int force) {
        return R"({"key":")" + key + R"(","cardId":)" + std::to_string(cardId) + R"(,"force":)" +
               std::to_string(force) + "}";
    }
    // Builds the record through the model's own parser, from the same kind of JSON a reply
    // carries. Owning a key twice replaces the earlier record.
    static void own(const std::string& key, int cardId, int force) {
        CardModel record;
        record.parse(parsed(cardJson(key, cardId, force)));
        CardListModel::inst().cards.insert_or_assign(key, record);
    }
    // The holdings rebuilt from the list, seated from the party models.
    static void rebuild() { KRV::UserInfo::instance()->sortCardList(0); }
    static bool listed(const std::string& key) { return CardListModel::inst().cards.count(key) == 1; }
};

}  // namespace cardshophandlers
