#pragma once

// The shared row type and check of the request tables: each call, made with no receiver of its own,
// has its DefaultCallBack handler alone as first receiver and reaches the host on the next frame
// with its exact path and body, the request counter moving on when the body carries it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/model/AccountModel.h"
#include "net/DefaultCallBack.h"
#include "net/HttpConnector.h"
#include "tests/Classes/net/pipeline/PipelineFixture.h"

namespace calltable {

constexpr const char* kSuffix = "&version=VER 2.0.4&res_ver=0";
constexpr int kCounter = 7;

struct CallCase {
    const char* name;
    std::function<HttpConnector*()> call;
    std::string path;
    std::string body;  // before the version suffix, with the counter at kCounter
    DefaultCallBack::Handler handler;
};

inline std::string caseName(const ::testing::TestParamInfo<CallCase>& info) {
    return info.param.name;
}

inline void expectReachesHost(const CallCase& row, const pipelinetest::FakeHost& host,
                              const std::function<void()>& frame) {
    AccountModel::inst().reqseq = kCounter;
    HttpConnector* connector = row.call();
    ASSERT_NE(connector, nullptr);
    const std::vector<HttpCallbackPair> receivers = connector->receivers();
    ASSERT_EQ(receivers.size(), 1u);
    EXPECT_EQ(receivers[0].target, g_callbackobj);
    EXPECT_TRUE(receivers[0].handler == static_cast<SEL_HttpCallback>(row.handler));
    frame();

    const auto sent = host.lastSent();
    EXPECT_EQ(sent.path, row.path);
    EXPECT_EQ(sent.body, row.body + kSuffix);
    const bool carriesCounter = row.body.find("&reqseq=") != std::string::npos;
    EXPECT_EQ(AccountModel::inst().reqseq, carriesCounter ? kCounter + 1 : kCounter);
}

}  // namespace calltable
