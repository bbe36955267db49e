/*
 * Runs the account and common server calls against a fake host and checks what goes out and what
 * comes back. One table lists each call with its path, body and reply handler, and a single
 * parameterised test sends every row and compares the result. Separate tests cover the shared
 * counter in AccountModel, a caller's own reply method and a very long body. A request leaves on
 * the next frame(), so the tests run a frame between making a call and looking at host_; a reply
 * given to deliver() likewise gets a frame before its effects are checked.
 */
#include <functional>
#include <string>
#include <vector>

#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequest/HttpRequestCommon.h"
#include "net/HttpRequest/RequestBuilder.h"
#include "net/HttpRequestAccount.h"
#include "scenes/battle/SceneReward.h"
#include "tests/Classes/net/pipeline/PipelineFixture.h"

namespace {

using pipelinetest::PipelineFixture;

// Closes each expected body. It is not part of RequestBuilder::body(), and its space and dots stay
// as they are, while the same characters in a member value become %20 and %2E.
constexpr const char* kSuffix = "&version=VER 2.0.4&res_ver=0";
// Must not be 0: at zero a call leaves the reqseq member out, and the rows expecting reqseq=7
// would fail.
constexpr int kCounter = 7;

std::string language() {
    return KRV::GameData::getInstance()->getLanguageType();
}

struct CallCase {
    const char* name;
    std::function<HttpConnector*()> call;
    std::string path;
    // A function rather than a string, because the table is built while tests are registered,
    // before SetUp has run; the login row reads the language when its own test runs.
    std::function<std::string()> body;  // before the version suffix, with the counter at kCounter
    DefaultCallBack::Handler handler;
};

std::string fixed(const char* text) {
    return text;
}

std::vector<CallCase> callCases() {
    using HttpRequest::Account;
    using HttpRequest::Common;
    const std::string account = "/vobrkdnn11/vobrkaccount/";
    // Text values are encoded but integers are written plainly: the code ab-12 goes out as
    // ab%2D12, while event id -4 stays -4. In the login row the encoded & and = keep "AK 1&x=2" a
    // single value instead of starting a second member. Rows with reqseq expect it as their last
    // member.
    std::vector<CallCase> cases = {
        {"getAddr", [] { return Account::getAddr("not sent"); }, account + "account_getAddr",
         [] { return fixed(""); }, &DefaultCallBack::accountGetAddr},
        {"add", [] { return Account::add("Kim Lee-1"); }, account + "account_add",
         [] { return fixed("goanftlfgdj_nickName=Kim%20Lee%2D1"); }, &DefaultCallBack::accountAdd},
        {"login", [] { return Account::login("AK 1&x=2"); }, account + "account_login",
         [] { return "fhrmdlsgkwk_accountKey=AK%201%26x%3D2&fhrmdlsgkwk_language=" + language(); },
         &DefaultCallBack::accountLogin},
        {"logout", [] { return Account::logout("LK"); }, account + "account_logout",
         [] { return fixed("loginKey=LK"); }, &DefaultCallBack::accountLogout},
        {"getinfo", [] { return Account::getinfo("LK"); }, account + "account_getinfo",
         [] { return fixed("loginKey=LK"); }, &DefaultCallBack::accountGetInfo},
        {"getUserInfos", [] { return Account::getUserInfos("LK"); }, account + "account_getuserinfos",
         [] { return fixed("loginKey=LK"); }, &DefaultCallBack::accountGetUserInfos},
        {"setPushToken", [] { return Account::setPushToken("LK", 2, "tok_en.1"); },
         account + "account_setpushtoken",
         [] {
             return fixed("loginKey=LK&goanftlfgdj_type=2&goanftlfgdj_token=tok%5Fen%2E1&goanftlfgdj_uuid=");
         },
         &DefaultCallBack::accountSetPushToken},
        {"setPushEmblem", [] { return Account::setPushEmblem("LK", true); },
         account + "account_setpushemblem", [] { return fixed("loginKey=LK&goanftlfgdj_flag=1"); },
         &DefaultCallBack::accountSetPushEmblem},
        {"setPushTrade", [] { return Account::setPushTrade("LK", false); }, account + "account_setpushtrade",
         [] { return fixed("loginKey=LK&goanftlfgdj_flag=0"); }, &DefaultCallBack::accountSetPushTrade},
        {"getUserKeyByFacebookId", [] { return Account::getUserKeyByFacebookId("10203"); },
         account + "account_getUserKeyByFacebookId", [] { return fixed("goanftlfgdj_facebookId=10203"); },
         &DefaultCallBack::accountGetUserKeyByFacebookId},
        {"leaveGame", [] { return Account::leaveGame("LK"); }, account + "account_leavegame",
         [] { return fixed("loginKey=LK"); }, &DefaultCallBack::accountLeaveGame},
        {"setEmail", [] { return Account::setEmail("LK", "a.b@c~d"); }, account + "account_setEmail",
         [] { return fixed("loginKey=LK&goanftlfgdj_email=a%2Eb%40c%7Ed&reqseq=7"); },
         &DefaultCallBack::accountSetEmail},
        {"checkFacebookEventCleared", [] { return Account::checkFacebookEventCleared("LK", 3); },
         account + "account_checkFacebookEventCleared",
         [] { return fixed("loginKey=LK&goanftlfgdj_eventId=3&reqseq=7"); },
         &DefaultCallBack::accountCheckFacebookEventCleared},
        {"facebookEvent", [] { return Account::facebookEvent("LK", -4); }, account + "account_facebookEvent",
         [] { return fixed("loginKey=LK&goanftlfgdj_eventId=-4&reqseq=7"); },
         &DefaultCallBack::accountFacebookEvent},
        {"setFacebookId", [] { return Account::setFacebookId("LK", "fb1"); },
         account + "account_setFacebookId",
         [] { return fixed("loginKey=LK&goanftlfgdj_facebookId=fb1&reqseq=7"); },
         &DefaultCallBack::accountSetFacebookId},
        {"getUserInfoByCode", [] { return Account::getUserInfoByCode("LK", "ab-12"); },
         account + "account_getuserinfobycode",
         [] { return fixed("loginKey=LK&goanftlfgdj_code=ab%2D12&reqseq=7"); },
         &DefaultCallBack::accountGetUserInfoByCode},
        {"getResourceDocu", [] { return Common::getResourceDocu("LK"); }, "/get_versiondocu",
         [] { return fixed("key=LK&reqseq=7"); }, &DefaultCallBack::getResourceDocu},
        {"get", [] { return Common::get("k 1"); }, "/get", [] { return fixed("key=k%201&reqseq=7"); },
         &DefaultCallBack::commonGet},
    };
#ifndef NDEBUG
    // Present only when NDEBUG is not defined, so a build that defines it registers one test
    // fewer.
    cases.push_back({"cheatClearAllQuest", [] { return Common::cheatClearAllQuest("LK"); },
                     "/vobrkdnn11/vobrkcheat/cheat_clearallquest",
                     [] { return fixed("loginKey=LK&reqseq=7"); }, &DefaultCallBack::cheatClearAllQuest});
#endif
    return cases;
}

class CallsTest : public PipelineFixture {
  protected:
    // Static reward state outlives a test object, so it is cleared both here and in TearDown; an
    // earlier test cannot pass it on to this one.
    void SetUp() override {
        PipelineFixture::SetUp();
        KRV::SceneReward::resetStatics();
        screen_ = showScreen();
    }
    void TearDown() override {
        KRV::SceneReward::resetStatics();
        PipelineFixture::TearDown();
    }

    // The call as it leaves for the host on the next frame.
    pipelinetest::FakeHost::Sent sendNow(const std::function<HttpConnector*()>& call) {
        // host_ keeps what earlier calls sent, so the check below is on growth by one rather than
        // on a total of one.
        const size_t before = host_.sent().size();
        call();
        frame();
        const auto sent = host_.sent();
        // A nonfatal check, since ASSERT_EQ cannot be used in a function that returns a value; the
        // next line therefore has to handle an empty list itself.
        EXPECT_EQ(sent.size(), before + 1);
        return sent.empty() ? pipelinetest::FakeHost::Sent{} : sent.back();
    }

    KRV::SceneBase* screen_ = nullptr;
};

class CallTableTest : public CallsTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallTableTest, ReachesTheHostWithItsPathExactBodyAndHandler) {
    const CallCase& row = GetParam();
    AccountModel::inst().reqseq = kCounter;
    HttpConnector* connector = row.call();
    ASSERT_NE(connector, nullptr);
    const std::vector<HttpCallbackPair> receivers = connector->receivers();
    ASSERT_EQ(receivers.size(), 1u);  // no target given: the handler alone
    EXPECT_EQ(receivers[0].target, g_callbackobj);
    // The cast brings the table's handler to the type the connector stores, so both sides of ==
    // match.
    EXPECT_TRUE(receivers[0].handler == static_cast<SEL_HttpCallback>(row.handler));
    frame();

    const auto sent = host_.lastSent();
    EXPECT_EQ(sent.path, row.path);
    EXPECT_EQ(sent.body, row.body() + kSuffix);
    // Derives the expected counter from the row itself: setEmail contains &reqseq= and must leave
    // 8, logout does not and must leave 7.
    const bool carriesCounter = row.body().find("&reqseq=") != std::string::npos;
    EXPECT_EQ(AccountModel::inst().reqseq, carriesCounter ? kCounter + 1 : kCounter);
}

// The row name becomes part of the test name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(AccountAndCommon, CallTableTest, ::testing::ValuesIn(callCases()),
                         [](const ::testing::TestParamInfo<CallCase>& info) { return info.param.name; });

TEST_F(CallsTest, TheCounterIsLeftOutAtZeroThenSentInCallOrderAndKeptByUncountedCalls) {
    EXPECT_EQ(sendNow([] { return HttpRequest::Account::setEmail("LK", "e"); }).body,
              std::string("loginKey=LK&goanftlfgdj_email=e") + kSuffix);
    // A zero counter is not advanced, even by a call that would otherwise carry it.
    EXPECT_EQ(AccountModel::inst().reqseq, 0);

    AccountModel::inst().reqseq = 100;
    std::vector<std::string> bodies;
    for (int eventId = 1; eventId <= 3; ++eventId) {
        HttpRequest::Account::facebookEvent("LK", eventId);
        HttpRequest::Account::getinfo("LK");  // uncounted calls in between take no number
    }
    frame();
    // The list still holds the setEmail and getinfo requests, so the path picks out the counted
    // calls of the loop.
    for (const auto& sent : host_.sent())
        if (sent.path.ends_with("account_facebookEvent")) bodies.push_back(sent.body);
    EXPECT_EQ(bodies, (std::vector<std::string>{
                          std::string("loginKey=LK&goanftlfgdj_eventId=1&reqseq=100") + kSuffix,
                          std::string("loginKey=LK&goanftlfgdj_eventId=2&reqseq=101") + kSuffix,
                          std::string("loginKey=LK&goanftlfgdj_eventId=3&reqseq=102") + kSuffix}));
    // 100 plus three counted calls; had getinfo taken numbers too, this would be 106.
    EXPECT_EQ(AccountModel::inst().reqseq, 103);
}

TEST_F(CallsTest, TheCallersMethodIsTheSecondReceiverAndTheHandlerWritesTheModel) {
    pipelinetest::Receiver screen("screen", journal_);
    HttpConnector* connector =
        HttpRequest::Account::login("AK", &screen, httpcallback_selector(pipelinetest::Receiver::ncbReply));
    ASSERT_EQ(connector->receivers().size(), 2u);
    EXPECT_EQ(connector->receivers()[1].target, &screen);
    frame();
    // lastSent() can supply the id because the frame above has sent the request.
    deliver(host_.lastSent().id, R"({"error":"","data":{"loginInfo":{"key":"LK9","loginTime":"t"}}})");
    frame();
    ASSERT_EQ(journal_.size(), 1u);
    EXPECT_EQ(journal_[0].error, "");
    EXPECT_EQ(LoginInfoModel::inst().key, "LK9");
    EXPECT_TRUE(LoginInfoModel::inst().isLogin);
}

TEST_F(CallsTest, ABodyLongerThanAnyFixedBufferIsSentWhole) {
    std::vector<std::string> keys;
    // Each element adds at least 36 characters, such as &goanftlfgdj_cardKey1=card%2Dkey%2D0, so
    // 300 of them come to 10,800 or more and clear the 2048 checked below.
    for (int i = 0; i < 300; ++i) keys.push_back("card-key-" + std::to_string(i));
    const HttpRequest::RequestBuilder call =
        HttpRequest::RequestBuilder("/x").loginKey("LK").numbered("goanftlfgdj_cardKey", keys);
    ASSERT_GT(call.body().size(), 2048u);
    // Member numbers start at 1 while the keys start at 0, so key 299 ends up in cardKey300.
    EXPECT_TRUE(call.body().starts_with("loginKey=LK&goanftlfgdj_cardKey1=card%2Dkey%2D0&"));
    EXPECT_TRUE(call.body().ends_with("&goanftlfgdj_cardKey300=card%2Dkey%2D299"));
    call.send("test", &DefaultCallBack::commonGet, nullptr, nullptr);
    frame();
    EXPECT_EQ(host_.lastSent().body, call.body() + kSuffix);
}

}  // namespace
