// A new player played end to end in the desktop host on a fresh device: the new-account form to the
// server and back, the tutorial's first stages to the home screen, a restart that resumes the
// tutorial, and the activity's confirmed text reaching only the screen it is meant for.
#include <filesystem>
#include <memory>
#include <string>

#include "host/desktop/NativeEntries.h"
#include "host/desktop/ScreenQuery.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/jni/JniSupport.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/entry/SceneNewGame.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/social/SceneFacebook.h"
#include "tests/Classes/battle/e2e/EndToEndBattle.h"
#include "tests/support/TempFolder.h"
#include "ui/Localization.h"

namespace krvtest::e2e {
namespace {

const std::string kAdd = "/vobrkdnn11/vobrkaccount/account_add";

class NewPlayerEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (HostHarness::defaultContentDir().empty()) GTEST_SKIP() << "sample content not generated";
        start();
    }
    void TearDown() override { harness_.reset(); }

    // One start of the game on the test's device, whose folders outlive the harness.
    void start() {
        harness_.reset();
        KRV::SceneDownload::resetStatics();
        KRV::SceneTitle::resetStatics();
        HostHarness::Options options;
        options.writableDir = device_.path() + "writable";
        options.installDir = device_.path() + "app";
        options.storeDemoAccount = false;
        harness_ = std::make_unique<HostHarness>(options);
        ASSERT_TRUE(harness_->boot()) << harness_->error();
        harness_->server().withWorld(
            [](krvserver::DemoWorld& world) { world.setVersionDocument(versionDocument()); });
        HttpRequest::ResourceDocu::Options fast = HttpRequest::ResourceDocu::inst().options();
        fast.maxAttempts = 1;
        fast.timeoutMs = 2000;
        HttpRequest::ResourceDocu::inst().setOptions(fast);
    }
    HostHarness& game() { return *harness_; }

    void reachNewAccountForm() {
        tapThroughStory(game());
        game().tap(320, 480);
        ASSERT_TRUE(game().runUntilScreen<KRV::SceneNewGame>(120));
        game().runFrames(5);
    }
    KRV::SceneNewGame* form() { return dynamic_cast<KRV::SceneNewGame*>(game().runningScreen()); }
    static KRV::PopupDialog* topDialog() { return KRV::GameData::getInstance()->getTopDialog(); }
    void tapDialogButton(int index) {
        ASSERT_NE(topDialog(), nullptr);
        game().tapNode(topDialog()->getButton(index));
        game().runFrames(2);
    }
    void tapTextBox(int times) {
        for (int i = 0; i < times; ++i) {
            auto* tutorial = dynamic_cast<KRV::SceneTuto*>(game().runningScreen());
            ASSERT_NE(tutorial, nullptr) << i;
            game().tapNode(tutorial->getTextBox());
            game().runFrames(5);
        }
    }
    // The activity's text field confirming bytes of a kind, as its thread would hand them over.
    void confirmText(const std::string& bytes, int kind) {
        jni::Env* env = jni::JniSupport::getEnv();
        jni::jbyteArray array = env->newByteArray(static_cast<jni::jsize>(bytes.size()));
        env->setByteArrayRegion(array, 0, static_cast<jni::jsize>(bytes.size()),
                                reinterpret_cast<const jni::jbyte*>(bytes.data()));
        Java_com_jni_GameActivity_nativeConfirmText(env, nullptr, array, kind);
        env->deleteLocalRef(array);
        game().runFrames(3);
    }

    TempFolder device_;
    std::unique_ptr<HostHarness> harness_;
};

TEST_F(NewPlayerEndToEndTest, ANicknameMakesTheAccountAndTheTutorialLeadsHomeThenARestartResumesIt) {
    reachNewAccountForm();
    const std::string nickname = "Ann & Bo=1%\xC3\xA9";
    game().typeNextText(nickname);
    form()->cbEditCode(nullptr);
    game().runFrames(3);
    form()->cbNickConfirm(nullptr);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_NE(topDialog()->getContent()->getString().find(nickname), std::string::npos);
    tapDialogButton(1);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneFacebook>(30));
    const auto added = game().server().requestsTo(kAdd);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].body.rfind("goanftlfgdj_nickName=Ann%20%26%20Bo%3D1%25%C3%A9&", 0), 0u)
        << added[0].body;
    std::string worldKey;
    game().server().withWorld([&](krvserver::DemoWorld& world) {
        for (const auto& [key, account] : world.accounts())
            if (account.nickName == nickname) worldKey = key;
    });
    ASSERT_FALSE(worldKey.empty());
    EXPECT_EQ(game().settings().getStringForKey("accountkey", ""), worldKey);

    // The social-network page: the desktop's connect is cancelled and keeps the page; skipping, the
    // title's log-in and the first download lead into the tutorial.
    game().runFrames(5);
    const auto connect = krvhost::ScreenQuery::buttonsShowing(vu::text("FACEBOOK", "BTN1"));
    ASSERT_FALSE(connect.empty());
    game().tapNode(connect.front().node);
    game().runFrames(10);
    EXPECT_EQ(krvhost::ScreenQuery::runningScreenName(), "KRV::SceneFacebook");
    const auto skip = krvhost::ScreenQuery::buttonsShowing(vu::text("FACEBOOK", "BTN2"));
    ASSERT_FALSE(skip.empty());
    game().tapNode(skip.front().node);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneTitle>(10));
    game().runFrames(5);
    game().tap(320, 480);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneDownload>(120));
    ASSERT_TRUE(game().runUntil([] { return topDialog() && topDialog()->isOpen(); }, 60));
    tapDialogButton(1);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneTuto>(300));
    game().runFrames(40);
    tapTextBox(6);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneReward>(5));
    EXPECT_EQ(KRV::SceneReward::cardModels.size(), 8u);
    // The reveal hands the tutorial back when it has shown the cards.
    ZR_ENGINE::ZR_Engine::changeScene(KRV::SceneTuto::scene());
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneTuto>(5));
    game().runFrames(40);
    tapTextBox(11);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneMyPage>(30));
    EXPECT_EQ(KRV::SceneTuto::saveIndexTutorial, 3);
    EXPECT_EQ(game().settings().getIntegerForKey("saveIndexTutorial", -1), 3);

    // A restart on the same device logs in with the world's key and resumes the way to the quest.
    start();
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneIntro>(300));
    game().runFrames(5);
    game().tap(320, 480);
    ASSERT_TRUE(game().runUntilScreen<KRV::SceneTuto>(300));
    EXPECT_EQ(KRV::SceneTuto::saveIndexTutorial, 3);
    EXPECT_EQ(game().server().requestsTo(kAdd).size(), 0u);
}

TEST_F(NewPlayerEndToEndTest, TheActivitysTextReachesOnlyTheNewAccountScreenCutAtALettersBoundary) {
    reachNewAccountForm();
    const std::string twoByte = "\xC3\xA9";
    const struct {
        std::string bytes;
        int kind;
        bool sent;
        std::string stored;
    } cases[] = {
        {"", 0, false, ""},
        {"nick", 2, false, ""},
        {"nick", 1, false, ""},  // the friend-code screen is not the current one
        {std::string(63, 'a'), 0, true, std::string(63, 'a')},
        {std::string(64, 'b'), 0, true, std::string(63, 'b')},
        {std::string(62, 'c') + twoByte, 0, true, std::string(62, 'c')},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        game().settings().setStringForKey("nickname", "");
        confirmText(c.bytes, c.kind);
        if (c.sent) ++sent;
        EXPECT_EQ(game().server().requestsTo(kAdd).size(), sent) << c.bytes.size() << " kind " << c.kind;
        EXPECT_EQ(game().settings().getStringForKey("nickname", ""), c.stored) << c.bytes.size();
        // The world keeps at most 16 bytes: each long nickname is refused and the form stays.
        game().runFrames(5);
        EXPECT_TRUE(game().screenIs<KRV::SceneNewGame>());
        while (topDialog() != nullptr && topDialog()->isOpen()) tapDialogButton(1);
    }
}

}  // namespace
}  // namespace krvtest::e2e
