#pragma once

#include <json/json.h>

#include <string>

#include "scenes/events/SceneDevilCastle.h"
#include "net/DefaultCallBack.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/battle/SceneWorldMap.h"
#include "tests/Classes/net/pipeline/PipelineFixture.h"

namespace eventquesttest {

// Models and screen statics fresh, a screen on stage for the dialogs of the error policy.
class HandlerFixture : public pipelinetest::PipelineFixture {
  protected:
    void SetUp() override {
        PipelineFixture::SetUp();
        resetScreens();
        screen_ = showScreen();
    }
    void TearDown() override {
        resetScreens();
        PipelineFixture::TearDown();
    }
    static void resetScreens() {
        KRV::SceneReward::resetStatics();
        KRV::SceneWorldMap::resetStatics();
        KRV::SceneDevilCastle::resetStatics();
    }

    static Json::Value parsed(const std::string& text) {
        Json::Value value;
        EXPECT_TRUE(Json::Reader().parse(text, value)) << text;
        return value;
    }
    static DefaultCallBack& handlers() { return DefaultCallBack::inst(); }
    // Runs a handler the way the pipeline does, with the reply's error text and data.
    static void reply(DefaultCallBack::Handler handler, const std::string& error, const std::string& data) {
        (handlers().*handler)(error, parsed(data));
    }

    KRV::SceneBase* screen_ = nullptr;
};

}  // namespace eventquesttest
