/*
 * Shared base for the raid, world boss and party tests: it clears the static state these calls
 * leave behind, puts a screen on stage, and gives short ways to parse a reply and reach the
 * handlers.
 */
#pragma once

#include <json/json.h>

#include <string>

#include "net/DefaultCallBack.h"
#include "net/HttpRequest/HttpRequestParty.h"
#include "net/HttpRequest/HttpRequestWorldBoss.h"
#include "scenes/battle/SceneBattleReady.h"
#include "scenes/battle/SceneResult.h"
#include "scenes/battle/SceneReward.h"
#include "tests/Classes/net/pipeline/PipelineFixture.h"

namespace raidsocialpvptest {

// The pipeline fixture with a pumping screen on stage and the statics of these calls fresh.
class RaidSocialPvpFixture : public pipelinetest::PipelineFixture {
  protected:
    // A derived SetUp has to call this first, since the reset would undo anything installed
    // earlier.
    void SetUp() override {
        PipelineFixture::SetUp();
        resetStatics();
        screen_ = showScreen();
    }
    // Resets again so that nothing carries over into tests built on other fixtures.
    void TearDown() override {
        resetStatics();
        PipelineFixture::TearDown();
    }
    static void resetStatics() {
        KRV::SceneReward::resetStatics();
        KRV::SceneResult::resetStatics();
        KRV::SceneBattleReady::resetStatics();
        HttpRequest::WorldBoss::reset();
        HttpRequest::Party::reset();
    }
    static Json::Value parsed(const std::string& text) {
        Json::Value value;
        // A parse failure prints the text and fails the test, but the test runs on with whatever
        // was parsed.
        EXPECT_TRUE(Json::Reader().parse(text, value)) << text;
        return value;
    }
    static DefaultCallBack& handlers() { return DefaultCallBack::inst(); }

    KRV::SceneBase* screen_ = nullptr;
};

}  // namespace raidsocialpvptest
