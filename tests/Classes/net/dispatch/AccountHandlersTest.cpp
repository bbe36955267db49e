/*
 * Checks how the account reply handlers change the server addresses, the login state, the account
 * model, the saved settings and the attendance reward queue. A test hands an error text and parsed
 * JSON straight to a DefaultCallBack method, without a reply coming through the network, and then
 * reads the singletons back. Several tests pair a success with an error reply to show that the
 * error leaves the state alone. The fixture starts each test with known addresses, empty reward
 * queues and a screen that can carry dialogs and the spinner.
 */
#include <string>

#include "data/model/AccountModel.h"
#include "data/model/FriendListModel.h"
#include "data/model/LoginInfoModel.h"
#include "net/DefaultCallBack.h"
#include "net/HttpRequestAccount.h"
#include "net/HttpRequestAddress.h"
#include "net/ResourceDocu.h"
#include "scenes/battle/SceneReward.h"
#include "tests/Classes/net/pipeline/PipelineFixture.h"

namespace dispatchtest {
namespace {

class AccountHandlersTest : public pipelinetest::PipelineFixture {
  protected:
    void SetUp() override {
        PipelineFixture::SetUp();
        // The reward queues are static and outlive a test, so they are reset on both sides: here
        // against leftovers from other tests, and in TearDown so that this test leaves none.
        KRV::SceneReward::resetStatics();
        screen_ = showScreen();
        // Known starting values, different from those in the replies, so a test can tell a kept
        // address from a changed one.
        HttpRequest::Address::set("api.start", 443);
        HttpRequest::ResourceDocu::inst().setResourceHost("res.start", 80);
    }
    void TearDown() override {
        KRV::SceneReward::resetStatics();
        PipelineFixture::TearDown();
    }
    static Json::Value parsed(const std::string& text) {
        Json::Value value;
        EXPECT_TRUE(Json::Reader().parse(text, value)) << text;
        return value;
    }
    static DefaultCallBack& handlers() { return DefaultCallBack::inst(); }
    static HttpRequest::ResourceDocu& resources() { return HttpRequest::ResourceDocu::inst(); }

    KRV::SceneBase* screen_ = nullptr;
};

TEST_F(AccountHandlersTest, AddressReplySetsWhatItCarries) {
    handlers().accountGetAddr("", parsed(R"({"ip":"api.two","port":8443,"resip":"res.two","resport":8080})"));
    EXPECT_EQ(HttpRequest::Address::getHost(), "api.two");
    EXPECT_EQ(HttpRequest::Address::getPort(), 8443);
    EXPECT_EQ(resources().getResourceHost(), "res.two");
    EXPECT_EQ(resources().getResourcePort(), 8080);
    EXPECT_TRUE(logged("[ServerAddr] ip : api.two, port : 8443, res_ip : res.two, res_port : 8080"));

    // The port arrives as a text and is ignored, so 8443 stays, while the valid ip in the same
    // reply is still taken. Members are judged one by one; a bad one does not reject the rest.
    handlers().accountGetAddr("", parsed(R"({"ip":"api.three","port":"9"})"));  // no content host; bad port
    EXPECT_EQ(HttpRequest::Address::getHost(), "api.three");
    EXPECT_EQ(HttpRequest::Address::getPort(), 8443);
    EXPECT_EQ(resources().getResourceHost(), "res.two");

    handlers().accountGetAddr("7", parsed(R"({"ip":"api.four","port":1})"));
    EXPECT_EQ(HttpRequest::Address::getHost(), "api.three");
    EXPECT_EQ(topDialog(), nullptr);  // the intro decides
}

TEST_F(AccountHandlersTest, LoginSetsTheKeyAndFlagAndAnErrorHidesTheSpinner) {
    handlers().accountLogin("", parsed(R"({"loginInfo":{"key":"LK1","loginTime":"2014-05-13 10:00:00"}})"));
    EXPECT_EQ(LoginInfoModel::inst().key, "LK1");
    EXPECT_TRUE(LoginInfoModel::inst().isLogin);

    handlers().accountLogout("9", Json::Value());
    EXPECT_TRUE(LoginInfoModel::inst().isLogin);  // a failed log-out changes nothing and shows nothing
    EXPECT_EQ(topDialog(), nullptr);
    handlers().accountLogout("", Json::Value());
    EXPECT_FALSE(LoginInfoModel::inst().isLogin);

    vu::showLoadingBar(screen_);
    // CheckErrorTest shows that checkError leaves the spinner up for code 777, so the login
    // handler has to hide it itself. The key stays LK1 although the error reply carries another
    // one.
    handlers().accountLogin("777", parsed(R"({"loginInfo":{"key":"other"}})"));
    EXPECT_EQ(LoginInfoModel::inst().key, "LK1");
    EXPECT_FALSE(vu::isVisibleLoadingBar());
    EXPECT_NE(topDialog(), nullptr);
}

TEST_F(AccountHandlersTest, AccountCreationFillsTheAccountOnlyOnSuccess) {
    handlers().accountAdd("3", parsed(R"({"accountInfo":{"key":"AK-bad"}})"));
    EXPECT_EQ(AccountModel::inst().key, "");
    EXPECT_EQ(topDialog(), nullptr);
    handlers().accountAdd("", parsed(R"({"accountInfo":{"key":"AK-new","nick":"Mina"}})"));
    EXPECT_EQ(AccountModel::inst().key, "AK-new");
    EXPECT_EQ(AccountModel::inst().nick, "Mina");
}

TEST_F(AccountHandlersTest, PushFlagsChangeOnlyForABoolean) {
    AccountModel& account = AccountModel::inst();
    handlers().accountSetPushEmblem("", parsed(R"({"flag":false})"));
    // The number 1 is not taken as true or false: pushTrade is true before and after, and changes
    // only with the real boolean further down.
    handlers().accountSetPushTrade("", parsed(R"({"flag":1})"));
    EXPECT_FALSE(account.pushEmblem);
    EXPECT_TRUE(account.pushTrade);
    handlers().accountSetPushTrade("", parsed(R"({"flag":false})"));
    EXPECT_FALSE(account.pushTrade);
    handlers().accountSetPushEmblem("5", parsed(R"({"flag":true})"));
    EXPECT_FALSE(account.pushEmblem);
}

TEST_F(AccountHandlersTest, SocialNetworkKeyIsStoredOnlyWhenItIsANonEmptyText) {
    g2d::UserDefault* settings = g2d::UserDefault::getInstance();
    // The reply is a bare JSON text, not an object. An empty text and an object are both refused;
    // "none" is the default passed to the read, so getting it back shows that nothing was stored,
    // not even an empty text.
    handlers().accountGetUserKeyByFacebookId("", parsed(R"("")"));
    handlers().accountGetUserKeyByFacebookId("", parsed(R"({"key":"x"})"));
    EXPECT_EQ(settings->getStringForKey("accountkey", "none"), "none");
    handlers().accountGetUserKeyByFacebookId("", parsed(R"("AK-fb")"));
    EXPECT_EQ(settings->getStringForKey("accountkey", "none"), "AK-fb");

    handlers().accountSetFacebookId("4", Json::Value());
    EXPECT_FALSE(AccountModel::inst().facebook);
    handlers().accountSetFacebookId("", Json::Value());
    EXPECT_TRUE(AccountModel::inst().facebook);
}

TEST_F(AccountHandlersTest, UserLookUpFillsTheLookedUpPlayer) {
    handlers().accountGetUserInfoByCode("", parsed(R"({"info":{"nick":"Rival","level":33}})"));
    EXPECT_EQ(RankingUserInfoModel::inst().nick, "Rival");
    EXPECT_EQ(RankingUserInfoModel::inst().level, 33);
}

TEST_F(AccountHandlersTest, UserDataSetsTheCounterAndQueuesTheAttendanceReward) {
    // A leftover gold entry, there to show that the handler clears old rewards before it queues
    // the new one.
    KRV::SceneReward::goldValues.push_back(1);
    // Sets the request two seconds before the fixture's current time, so the reply yields a
    // roundTrip of 2.
    AccountModel::inst().requestTime = static_cast<std::int64_t>(kNow) - 2;
    handlers().accountGetUserInfos(
        "", parsed(R"({"reqseq":57,"resourceVersion":12,"startTime":"2014-05-13 10:00:00",
        "maxLevel":99,"resip":"res.login","userInfo":{"key":"AK","nick":"Mina","level":4},
        "attendance":{"wine":{"count":1,"total":6}}})"));
    EXPECT_EQ(AccountModel::inst().reqseq, 57);
    EXPECT_EQ(AccountModel::inst().nick, "Mina");
    EXPECT_EQ(AccountModel::inst().maxLevel, 99);
    EXPECT_EQ(AccountModel::inst().roundTrip, 2);
    EXPECT_EQ(resources().getServerVer(), 12);
    EXPECT_EQ(resources().getResourceHost(), "res.login");
    // The reply has a resip but no resport, so the port from SetUp stays.
    EXPECT_EQ(resources().getResourcePort(), 80);
    // The queued value is the count of 1, not the total of 6.
    EXPECT_EQ(KRV::SceneReward::wineValues, KRV::SceneReward::Queue{1});
    EXPECT_TRUE(KRV::SceneReward::goldValues.empty());

    HttpRequest::Account::setEmail("LK", "e");
    frame();
    // The next request carries the counter exactly as the server sent it, 57, so the handler must
    // have stored it before that request is built.
    EXPECT_TRUE(host_.lastSent().body.starts_with("loginKey=LK&goanftlfgdj_email=e&reqseq=57&"));
}

TEST_F(AccountHandlersTest, UserDataErrorShowsTheServersMessageAndTouchesNothing) {
    // A value other than the reply's 99, so an update made in spite of the error would show.
    AccountModel::inst().reqseq = 5;
    vu::showLoadingBar(screen_);
    handlers().accountGetUserInfos("86", parsed(R"({"msg":"Server is busy","reqseq":99})"));
    EXPECT_EQ(AccountModel::inst().reqseq, 5);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getContent()->getString(), "Server is busy");
    EXPECT_FALSE(vu::isVisibleLoadingBar());
}

}  // namespace
}  // namespace dispatchtest
