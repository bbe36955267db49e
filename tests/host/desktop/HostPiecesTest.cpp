/*
 * Checks the desktop host's building blocks without starting the game: masking of form bodies, the
 * frame-timed input script, the command line and the HTTP transport. The two parsers share one
 * convention, a result that tests false on bad input, with a message left in the caller's error
 * string. The transport tests talk to real servers on the local machine, which have to be started
 * before their URL or port is used. A transport failure is reported only as an empty reply.
 */
#include <gtest/gtest.h>

#include "host/desktop/CurlTransport.h"
#include "host/desktop/HostOptions.h"
#include "host/desktop/InputScript.h"
#include "host/desktop/SecretMask.h"
#include "host/server/ContentServer.h"
#include "host/server/GameHttpServer.h"

namespace {

using krvhost::HostOptions;
using krvhost::InputScript;
using krvhost::SecretMask;

// A hidden value is replaced by its length, so abc123 becomes <masked:6> and k-1 becomes
// <masked:3>. An empty value stays empty, with no <masked:0>, and the order of the fields and a
// leading & are kept.
TEST(SecretMaskTest, HidesKeysAndTokensButKeepsTheRestOfTheBody) {
    struct Case {
        std::string body;
        std::string masked;
    };
    const Case cases[] = {
        {"loginKey=abc123&level=3", "loginKey=<masked:6>&level=3"},
        {"fhrmdlsgkwk_accountKey=k-1&fhrmdlsgkwk_language=en",
         "fhrmdlsgkwk_accountKey=<masked:3>&fhrmdlsgkwk_language=en"},
        {"loginKey=x&goanftlfgdj_type=1&goanftlfgdj_token=tt&goanftlfgdj_uuid=",
         "loginKey=<masked:1>&goanftlfgdj_type=1&goanftlfgdj_token=<masked:2>&goanftlfgdj_uuid="},
        {"&version=VER 2.0.4&res_ver=0", "&version=VER 2.0.4&res_ver=0"},
        {"key=", "key="},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SecretMask::maskFormBody(c.body), c.masked) << c.body;
}

// Each takeDue call stands for one frame. The first hands out the tap and meets the wait of 3, so
// calls two and three are empty and the fourth goes on with back and text. The wait of 1 ends that
// batch, which leaves the last tap for the fifth call.
TEST(InputScriptTest, RunsCommandsInOrderWithWaitsCountedInFrames) {
    std::string error;
    auto script =
        InputScript::parse("# start\ntap 10 20\nwait 3\n\nback\ntext Ann Lee\nwait 1\ntap 1.5 2\n", error);
    ASSERT_TRUE(script) << error;
    using Kind = InputScript::Command::Kind;
    auto first = script->takeDue();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].kind, Kind::Tap);
    EXPECT_EQ(first[0].x, 10);
    EXPECT_EQ(first[0].y, 20);
    EXPECT_TRUE(script->takeDue().empty());
    EXPECT_TRUE(script->takeDue().empty());
    auto fourth = script->takeDue();
    ASSERT_EQ(fourth.size(), 2u);
    EXPECT_EQ(fourth[0].kind, Kind::Back);
    // Text takes the rest of its line, so the space between the words belongs to the typed string.
    EXPECT_EQ(fourth[1].text, "Ann Lee");
    auto fifth = script->takeDue();
    ASSERT_EQ(fifth.size(), 1u);
    EXPECT_EQ(fifth[0].x, 1.5f);
    EXPECT_TRUE(script->finished());
}

// A good first line comes before each bad one, so the message has to count lines from 1 and name
// the second, not merely report that parsing failed.
TEST(InputScriptTest, RejectsLinesItCannotRead) {
    for (const char* bad : {"jump", "wait", "wait -1", "wait 2 3", "tap 1", "tap a b", "back now"}) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(std::string("wait 1\n") + bad, error)) << bad;
        EXPECT_NE(error.find("line 2"), std::string::npos) << bad;
    }
}

TEST(HostOptionsTest, ReadsTheCommandLine) {
    std::string error;
    // The list starts at the first option; there is no program name in front as there would be in
    // argv.
    auto options = HostOptions::parse({"--headless", "--frames", "30", "--size", "320x480", "--content", "c",
                                       "--shots", "s", "--script", "f", "--server", "https://h:1", "--quiet"},
                                      error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 30);
    EXPECT_EQ(options->width, 320);
    EXPECT_EQ(options->height, 480);
    EXPECT_EQ(options->contentDir, "c");
    EXPECT_EQ(options->serverUrl, "https://h:1");
    EXPECT_FALSE(options->echo);
    EXPECT_FALSE(options->endWithScript);
    options = HostOptions::parse({"--end-with-script", "--max-frame-ms", "250"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->endWithScript);
    EXPECT_EQ(options->maxFrameMs, 250);
    // Each list fails for a reason of its own: a missing value, a value that is no number, a size
    // without a height, a zero width, an unknown option or a zero limit. The range-for keeps the
    // temporary outer vector alive until the loop ends.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--frames"},
                                                                                     {"--frames", "x"},
                                                                                     {"--size", "640"},
                                                                                     {"--size", "0x10"},
                                                                                     {"--colour", "red"},
                                                                                     {"--max-frame-ms", "0"},
                                                                                     {"--max-frame-ms"}}) {
        EXPECT_FALSE(HostOptions::parse(bad, error)) << bad[0];
    }
}

TEST(CurlTransportTest, PostsTheBodyAsItIsAndReturnsTheReply) {
    krvserver::GameServer game(false);
    game.queueReply("/vobrkdnn11/vobrkaccount/account_login", R"({"error":"","data":{"ok":1}})");
    krvserver::GameHttpServer http(game);
    ASSERT_TRUE(http.start());
    // The base URL ends in a slash and the path begins with one. The path check below shows that
    // the join leaves a single slash, without which the queued reply would not be matched.
    krvhost::CurlTransport transport(http.url() + "/");
    // The body already holds an escape and also a bare space. It must arrive byte for byte, so the
    // transport may neither encode nor decode it.
    const std::string body = "fhrmdlsgkwk_accountKey=a%2Db&version=VER 2.0.4&res_ver=0";
    // The host and port given here lead nowhere useful; the reply still comes from the local
    // server, because the URL given to the constructor decides where the request goes.
    EXPECT_EQ(transport.post("ignored.example", 443, "/vobrkdnn11/vobrkaccount/account_login", body),
              R"({"error":"","data":{"ok":1}})");
    const auto requests = game.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/vobrkdnn11/vobrkaccount/account_login");
    EXPECT_EQ(requests[0].body, body);
}

TEST(CurlTransportTest, AnyFailureIsAnEmptyReply) {
    // A refused connection, and a server that answers something other than 200.
    krvhost::CurlTransport refused("http://127.0.0.1:1");
    EXPECT_EQ(refused.post("", 0, "/x", "a=1"), "");

    krvserver::ContentServer server(".");
    ASSERT_TRUE(server.start());
    krvhost::CurlTransport wrongStatus("http://127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(wrongStatus.post("", 0, "/x", "a=1"), "");
    // Plain HTTPS to a plain-text server fails the handshake instead of talking in the clear.
    krvhost::CurlTransport tls("https://127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(tls.post("", 0, "/x", "a=1"), "");
}

}  // namespace
