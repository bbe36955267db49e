/*
 * Tests the bridge between the host platform and the game in both directions. Requests go out
 * under an id, and replies find their way back by it; the edit box and social flows keep one
 * pending callback tied to the screen that started them. Host entry points may run on a foreign
 * thread, so they only hand work over, and the next frame runs it on the game thread ahead of the
 * timers. For the host's own questions the game thread publishes answers each frame. Most tests
 * therefore act, check that nothing has happened yet, run a frame and check again.
 */
#include <cstring>
#include <set>
#include <thread>

#include "data/model/AccountModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/WorldBossListModel.h"
#include "host/desktop/NativeEntries.h"
#include "net/HttpRequestAccount.h"
#include "tests/Classes/net/pipeline/PipelineFixture.h"

namespace pipelinetest {
namespace {

// The bridge is one shared object, so whatever a test installs on it stays until it is taken out.
JNIController* bridge() {
    return JNIController::sharedJNIcontroller();
}

class BridgeTest : public PipelineFixture {
  protected:
    void SetUp() override {
        // The base fixture has to be up before a screen can be shown; that screen then serves as
        // the owner of the pending flows.
        PipelineFixture::SetUp();
        screen_ = showScreen();
    }
    // The reply lambda keeps a reference to the caller's vector, which must live until the request
    // is answered or dropped.
    int fileRequest(std::vector<std::string>& replies) {
        return bridge()->sendHttps("/p", "a=1",
                                   [&replies](const std::string& text) { replies.push_back(text); });
    }
    // Runs an entry point the way the host does: from a thread of its own.
    template <typename Entry>
    static void fromHostThread(Entry entry) {
        // The environment is fetched inside the new thread, so it belongs to that thread. After
        // the join the entry has returned for certain, and what is still undone is waiting for a
        // frame, not for the thread.
        std::thread host([&entry] { entry(jni::JniSupport::getEnv()); });
        host.join();
    }

    // The screen shown by SetUp. It may be gone once a test shows another one.
    KRV::SceneBase* screen_ = nullptr;
};

TEST_F(BridgeTest, RepliesAreRoutedOnceByTheirHexIdAndEverythingElseIsDropped) {
    std::vector<std::string> replies;
    const int id = fileRequest(replies);
    // The key under which a request is filed is its id in lower-case hex without a prefix.
    EXPECT_EQ(JNIController::requestKey(0x1a2b), "1a2b");
    EXPECT_EQ(host_.lastSent().id, id);

    deliver(id, "late", 0);  // flag 0: ignored, still pending
    deliver(0, "zero");
    // Neither the ignored flag nor id 0 has used up the request, so the real answer can still
    // arrive.
    EXPECT_TRUE(bridge()->isPending(id));
    EXPECT_TRUE(replies.empty());

    deliver(id, "first");
    deliver(id, "again");       // already answered
    deliver(id + 77, "stray");  // never filed
    // The first valid reply removes the entry, so the repeated one finds nothing, just like an id
    // that was never filed.
    EXPECT_EQ(replies, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(logged("it == null"));
    EXPECT_EQ(bridge()->pendingCount(), 0u);
}

TEST_F(BridgeTest, IdsStayUniqueWhileTheirRequestsArePending) {
    std::vector<std::string> replies;
    std::set<int> ids;
    for (int i = 0; i < 50; ++i) ids.insert(fileRequest(replies));
    // The set drops duplicates, so 50 entries from 50 requests mean that no id was given twice.
    EXPECT_EQ(ids.size(), 50u);
    // Id 0 is never handed out, which is why a reply to 0 can be ignored.
    EXPECT_EQ(ids.count(0), 0u);
}

TEST_F(BridgeTest, DestroyedConnectorLeavesNoWayBackToIt) {
    auto* connector = new HttpConnector("h", 443, "/p", "a=1", nullptr, nullptr);
    frame();
    const int id = connector->getRequestId();
    // The request is filed during the frame above; without this check the one after the release
    // could pass on a request that never was.
    ASSERT_TRUE(bridge()->isPending(id));
    // Drops the creating reference and with it the connector, which must take its filed request
    // along.
    connector->release();
    EXPECT_FALSE(bridge()->isPending(id));
    deliver(id, R"({"error":""})");  // must not reach freed memory
    EXPECT_EQ(queued(), 0u);
}

TEST_F(BridgeTest, HandedOffCallsRunBeforeTheFrameTimersWithTheirOwnCopyOfTheText) {
    std::vector<std::string> order;
    // A timer on the same screen marks the point in the frame that the handed-off call has to come
    // before.
    screen_->schedule([&order](float) { order.push_back("timer"); }, "probe");
    bridge()->showEditbox(
        "prefill", [&order](const std::string& text) { order.push_back("typed " + text); }, screen_);
    char buffer[16];
    std::strcpy(buffer, "Ann");
    // Takes the pending flow and copies the text at once. The buffer is overwritten before the
    // frame runs, and "Ann" must still arrive.
    bridge()->editboxReceive(buffer);
    std::strcpy(buffer, "XXX");         // the host's text is gone once the entry returns
    bridge()->editboxReceive(nullptr);  // the next entry: no flow pending any more
    frame();
    // Guards the two reads by index that follow.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "typed Ann");
    EXPECT_EQ(order[1], "timer");
    EXPECT_FALSE(bridge()->hasPendingCallback());
}

TEST_F(BridgeTest, PendingCallbackOfAScreenThatLeftTheStageIsNotCalled) {
    bool typed = false;
    // The last argument ties the flow to its screen. An answer that arrives after that screen has
    // left is logged and dropped, so the callback cannot touch objects that went with the screen.
    bridge()->showEditbox(
        "", [&typed](const std::string&) { typed = true; }, screen_);
    showScreen();  // the first screen leaves
    bridge()->editboxReceive("text");
    frame();
    EXPECT_FALSE(typed);
    EXPECT_TRUE(logged("pending callback is gone"));
}

TEST_F(BridgeTest, FeedAnswerGoesToThePendingCallbackOnce) {
    std::vector<bool> results;
    bridge()->facebookFeedReceive(true);  // nothing pending: nothing happens
    // An answer without a flow is not saved up; otherwise it would reach the feed opened next.
    frame();
    bridge()->facebookFeed("", "name", "desc", "cap", "http://l", "http://p",
                           [&results](bool posted) { results.push_back(posted); });
    // The first answer wins and empties the slot, so the true that follows in the same frame has
    // nowhere to go.
    bridge()->facebookFeedReceive(false);
    bridge()->facebookFeedReceive(true);
    frame();
    EXPECT_EQ(results, (std::vector<bool>{false}));
}

TEST_F(BridgeTest, FailedConnectsHideTheSpinnerLogOutAndWarnUnlessCancelled) {
    struct Case {
        std::string id, name;
        size_t dialogs;
    };
    // Every row is a connect that fails. Only the name "-1" with an empty id counts as cancelled
    // by the player and opens no dialog; an error code, a missing name and the id "x" each warn
    // once.
    const Case cases[] = {{"", "-1", 0}, {"", "5", 1}, {"1234", "", 1}, {"x", "Ann", 1}};
    size_t logouts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dialogs of earlier rows stay open, so the test compares the increase and not the total.
        const size_t dialogsBefore = openDialogs();
        bool connected = false;
        bridge()->facebookConnect(screen_, [&connected] { connected = true; });
        EXPECT_TRUE(vu::isVisibleLoadingBar());
        bridge()->facebookConnectReceive(c.id, c.name);
        frame();
        EXPECT_FALSE(connected);
        EXPECT_FALSE(vu::isVisibleLoadingBar());
        // The expected count grows by one per row: a cancelled connect logs out as well.
        EXPECT_EQ(host_.callCount("facebookLogout"), ++logouts);
        EXPECT_EQ(openDialogs() - dialogsBefore, c.dialogs);
        // A name is stored even when the connect fails, so after the second row the setting holds
        // "5".
        if (!c.name.empty()) {
            EXPECT_EQ(g2d::UserDefault::getInstance()->getStringForKey("facebook_user_name"), c.name);
        }
        // A failed connect never gets as far as asking the server.
        EXPECT_TRUE(HttpRequest::Account::sentCalls().empty());
    }
}

TEST_F(BridgeTest, ConnectLinksTheAccountAndEndsOnTheScreenThatStartedIt) {
    // With an account key and a login key at hand, the connect links the Facebook id to that
    // account. Without them it asks the server for the key, as the next test shows.
    g2d::UserDefault::getInstance()->setStringForKey("accountkey", "acc-1");
    LoginInfoModel::inst().key = "login-1";
    int connected = 0;
    bridge()->facebookConnect(screen_, [&connected] { ++connected; });
    bridge()->facebookConnectReceive("fb-77", "Ann");
    frame();
    ASSERT_EQ(HttpRequest::Account::sentCalls().size(), 1u);
    EXPECT_EQ(HttpRequest::Account::sentCalls()[0].path, "/vobrkdnn11/vobrkaccount/account_setFacebookId");
    // The bridge itself receives the server's reply, and passes the result on to the callback of
    // the screen.
    EXPECT_EQ(HttpRequest::Account::sentCalls()[0].receiver, bridge());
    // A request started meanwhile leaves the pending callback alone.
    new HttpConnector("h", 443, "/other", "", nullptr, nullptr);
    frame();

    // Called by hand in place of the server's reply; an empty first argument means no error.
    bridge()->ncbSetFacebookId("", Json::Value());
    EXPECT_EQ(connected, 1);
    bridge()->ncbSetFacebookId("", Json::Value());  // the slots are empty now
    EXPECT_EQ(connected, 1);
    // A successful connect keeps the Facebook session.
    EXPECT_EQ(host_.callCount("facebookLogout"), 0u);
}

TEST_F(BridgeTest, ConnectWithoutAnAccountAsksForTheKeyAndAnErrorLogsOut) {
    int connected = 0;
    bridge()->facebookConnect(screen_, [&connected] { ++connected; });
    bridge()->facebookConnectReceive("fb-77", "Ann");
    frame();
    ASSERT_EQ(HttpRequest::Account::sentCalls().size(), 1u);
    EXPECT_EQ(HttpRequest::Account::sentCalls()[0].path,
              "/vobrkdnn11/vobrkaccount/account_getUserKeyByFacebookId");
    // The code "3" is an error: the player is logged out of Facebook, but the callback is neither
    // called nor forgotten.
    bridge()->ncbGetUserKeyByFacebookId("3", Json::Value());
    EXPECT_EQ(connected, 0);
    EXPECT_EQ(host_.callCount("facebookLogout"), 1u);
    EXPECT_TRUE(bridge()->hasPendingCallback());  // a failed flow keeps its slots
    // Because the slots were kept, a later success still completes the flow that failed before.
    bridge()->ncbGetUserKeyByFacebookId("", Json::Value());
    EXPECT_EQ(connected, 1);
}

TEST_F(BridgeTest, SocialOfferWallResumeAndPushCallbacksReachTheGameThread) {
    std::vector<std::string> seen;
    JNIController::Hooks hooks;
    hooks.facebookLike = [&seen](bool liked) { seen.push_back(liked ? "like" : "no like"); };
    hooks.facebookRequest = [&seen](const std::string& ids) { seen.push_back("ids " + ids); };
    hooks.facebookPermission = [&seen](bool granted) { seen.push_back(granted ? "granted" : "refused"); };
    hooks.freeGemEnd = [&seen](int gems) { seen.push_back("gems " + std::to_string(gems)); };
    hooks.resume = [&seen] { seen.push_back("resume"); };
    // Hooks serve events the game did not ask for, unlike the single pending callback of a flow.
    bridge()->setHooks(hooks);
    fromHostThread([](jni::Env* env) {
        jni::jstring ids = env->newString("11,12");
        jni::jstring token = env->newString("tok");
        Java_com_jni_JNISend_nativeIsFacebookLikeReceive(env, nullptr, 1);
        Java_com_jni_JNISend_nativeFacebookRequestReceive(env, nullptr, ids);
        Java_com_jni_JNISend_nativeFacebookPermissionReceive(env, nullptr, 0);
        Java_com_jni_JNISend_nativeFreeGemEnd(env, nullptr, 40);
        Java_com_jni_JNISend_nativeOnResume(env, nullptr);
        Java_com_jni_JNISend_nativeConfirmGCM(env, nullptr, token);
        // The strings are released before any frame has run, so the entries must have copied what
        // they hand over.
        env->deleteLocalRef(ids);
        env->deleteLocalRef(token);
    });
    // Nothing ran on the host thread: the hooks stay silent and the token is not stored until the
    // frame below.
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(g2d::UserDefault::getInstance()->getStringForKey("gcm_id"), "");
    frame();
    // The hooks refer to the local vector, so they are removed before it goes out of scope.
    bridge()->setHooks(JNIController::Hooks());
    // One frame runs all the calls, in the order in which the host made them.
    EXPECT_EQ(seen, (std::vector<std::string>{"like", "ids 11,12", "refused", "gems 40", "resume"}));
    EXPECT_TRUE(logged("gem : 40"));
    // The push token has no hook; the bridge stores it in the user settings itself.
    EXPECT_EQ(g2d::UserDefault::getInstance()->getStringForKey("gcm_id"), "tok");
}

TEST_F(BridgeTest, ReviewPromptButtons) {
    struct Case {
        const char* name;
        int button;  // 1 never, 2 close, 3 review
        bool done;
        bool visited;
    };
    const Case cases[] = {{"never", 1, true, false}, {"close", 2, false, false}, {"review", 3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both marks outlive the dialog, so they are reset for each row; a stored DONE_REVIEW
        // would keep the prompt from opening.
        g2d::UserDefault::getInstance()->setBoolForKey("DONE_REVIEW", false);
        JNIController::_doReview = false;
        const size_t reviews = host_.callCount("showMarketReview");
        bridge()->openReviewPopup();
        ASSERT_NE(topDialog(), nullptr);
        ASSERT_EQ(topDialog()->getType(), KRV::PopupDialog::kThreeButtons);
        EXPECT_EQ(topDialog()->getTitle()->getString(), "Review");
        KRV::PopupDialog* dialog = topDialog();
        if (c.button == 1) dialog->cbHander1(nullptr);
        if (c.button == 2) dialog->cbHander2(nullptr);
        if (c.button == 3) dialog->cbHander3(nullptr);
        // Declining for good and visiting the market both settle the matter, while closing leaves
        // it open. Only the third button calls the host.
        EXPECT_EQ(g2d::UserDefault::getInstance()->getBoolForKey("DONE_REVIEW", false), c.done);
        EXPECT_EQ(JNIController::_doReview, c.visited);
        EXPECT_EQ(host_.callCount("showMarketReview") - reviews, c.visited ? 1u : 0u);
        const size_t before = openDialogs();
        bridge()->openReviewPopup();
        EXPECT_EQ(openDialogs() - before, c.done ? 0u : 1u);  // only "close" lets it come back
    }
}

TEST_F(BridgeTest, HostQueriesReadWhatTheGameThreadPublished) {
    AccountModel::inst().maxStamina = 20;
    AccountModel::inst().stamina = 18;
    WorldBossListModel::inst().restart = 3600;
    // The host reads published values, not the models, so a frame has to run before it asks.
    frame();
    int stamina = -1, boss = -1;
    std::string text, missing;
    fromHostThread([&](jni::Env* env) {
        stamina = Java_com_jni_JNISend_nativeGetStaminaTime(env, nullptr);
        boss = Java_com_jni_JNISend_nativeGetHellbossTime(env, nullptr);
        jni::jstring group = env->newString("COMMON");
        jni::jstring key = env->newString("NOTICE");
        jni::jstring nope = env->newString("NOPE");
        jni::jstring found = Java_com_jni_JNISend_nativeGetLocalization(env, nullptr, group, key);
        jni::jstring empty = Java_com_jni_JNISend_nativeGetLocalization(env, nullptr, group, nope);
        // The text is copied out before the references are deleted below.
        text = found->utf8;
        missing = empty->utf8;
        for (jni::jobject object : std::vector<jni::jobject>{group, key, nope, found, empty})
            env->deleteLocalRef(object);
    });
    // Two points are missing (20 - 18), and each takes 60 seconds: 120.
    EXPECT_EQ(stamina, 120);
    EXPECT_EQ(boss, 3600);
    EXPECT_EQ(text, "Notice");
    // An unknown key yields an empty string object and not null, so the host can read it without a
    // check.
    EXPECT_EQ(missing, "");

    // The pushes switched off: 0 whatever the clock and the boss schedule say.
    AccountModel::inst().pushEmblem = false;
    g2d::UserDefault::getInstance()->setBoolForKey("isHellBossPushNoti", false);
    EXPECT_EQ(bridge()->getStaminaTime(), 120);  // not before the game thread publishes
    frame();
    EXPECT_EQ(bridge()->getStaminaTime(), 0);
    EXPECT_EQ(bridge()->getHellbossTime(), 0);
}

TEST_F(BridgeTest, LowMemoryTakesEffectForTexturesMadeFromTheNextFrame) {
    fromHostThread([](jni::Env* env) { Java_com_jni_JNISend_nativeIsLowMemory(env, nullptr, 1); });
    // The bridge knows at once, but the game's own setting and the texture format wait for the
    // frame, since they belong to the game thread.
    EXPECT_TRUE(bridge()->isLowImage());
    EXPECT_FALSE(KRV::GameData::getInstance()->getLowImage());
    frame();
    EXPECT_TRUE(KRV::GameData::getInstance()->getLowImage());
    // RGBA4444 takes 2 bytes a pixel instead of 4, which halves the memory of textures made from
    // now on.
    EXPECT_EQ(g2d::Texture2D::getDefaultAlphaPixelFormat(), g2d::Texture2D::PixelFormat::RGBA4444);
    // Called on the game thread this time, and the change still goes through the next frame.
    Java_com_jni_JNISend_nativeIsLowMemory(jni::JniSupport::getEnv(), nullptr, 0);
    frame();
    EXPECT_EQ(g2d::Texture2D::getDefaultAlphaPixelFormat(), g2d::Texture2D::PixelFormat::RGBA8888);
}

TEST_F(BridgeTest, EntriesTraceTheirNameAndExitCallsTheHost) {
    jni::Env* env = jni::JniSupport::getEnv();
    Java_com_jni_JNISend_nativeBackKey(env, nullptr);
    Java_com_jni_JNISend_nativeExit(env, nullptr);
    Java_com_jni_JNISend_nativeGameServiceAchievementAllComplete(env, nullptr);
    jni::jstring text = env->newString("{}");
    Java_com_jni_JNISend_nativeReceiveHttps(env, nullptr, text, 0, 1);
    env->deleteLocalRef(text);
    // Each entry logs one line on the way in (>>) and one on the way out (<<), so an entry that
    // never returned would show in the log.
    for (const char* name :
         {"nativeBackKey", "nativeExit", "nativeGameServiceAchievementAllComplete", "nativeReceiveHttps"}) {
        EXPECT_TRUE(logged(std::string("JNI_") + name + " >>")) << name;
        EXPECT_TRUE(logged(std::string("JNI_") + name + " <<")) << name;
    }
    // Comes from nativeExit; the other entries called here must not end the application.
    EXPECT_EQ(host_.callCount("ndkFinish"), 1u);
}

TEST_F(BridgeTest, KeysInBodiesAndRepliesNeverReachTheLog) {
    Receiver handler("handler", journal_);
    // Two keys in one body, under different parameter names, so hiding just the first would not be
    // enough.
    request("loginKey=SECRET-LOGIN&fhrmdlsgkwk_accountKey=SECRET-ACCOUNT", &handler);
    frame();
    deliver(host_.lastSent().id, R"({"error":"","data":{"loginInfo":{"key":"SECRET-NEW"}}})");
    frame();
    request("loginKey=SECRET-LOGIN", &handler);
    frame();
    deliver(host_.lastSent().id, R"({"data":{"key":"SECRET-BAD"}})");  // unreadable: logged as a problem
    frame();
    // The first reply did reach the handler and the second did not, so both the normal path and
    // the problem path have written their log lines before these are searched.
    ASSERT_EQ(journal_.size(), 1u);
    // Searches for the common part of all four values, across requests, replies and problem
    // messages alike.
    for (const std::string& line : logLines()) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

}  // namespace
}  // namespace pipelinetest
