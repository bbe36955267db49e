/*
 * Checks the response parser without a network, along with the error type's message limit and the
 * path encoding. The fixture owns a connection with a recorder attached; tests build a response on
 * that connection and push text into it. feed covers replies that are inspected afterwards, while
 * errorOf also reports the server's close and returns the resulting error text.
 */
#include "net/happyhttp/Response.h"

#include <gtest/gtest.h>

#include <string>

#include "Recorder.h"
#include "net/happyhttp/Connection.h"
#include "net/happyhttp/PathEncoding.h"
#include "net/happyhttp/Wobbly.h"

namespace {

using happyhttp::Connection;
using happyhttp::Response;
using happyhttp::Wobbly;

// A connection that never opens a socket: responses are fed by hand.
class ResponseParser : public ::testing::Test {
  protected:
    void SetUp() override { recorder.attach(connection); }

    // Feeds text in pieces of the given size; returns the bytes the response used.
    int feed(Response& response, const std::string& text, std::size_t piece = 4096) {
        int used = 0;
        // Feeding stops once the response is complete. Bytes that pump leaves unused inside a
        // piece are not offered again, so they only show up as a smaller total.
        for (std::size_t at = 0; at < text.size() && !response.completed(); at += piece) {
            const std::string part = text.substr(at, piece);
            used += response.pump(reinterpret_cast<const unsigned char*>(part.data()),
                                  static_cast<int>(part.size()));
        }
        return used;
    }

    std::string errorOf(const std::string& text, const char* method = "GET") {
        Response response(method, connection);
        try {
            feed(response, text);
            // Reporting the close makes a reply that merely stops early an error too. An empty
            // result therefore means the reply was accepted as complete.
            response.notifyconnectionclosed();
        } catch (const Wobbly& e) {
            return e.what();
        }
        return "";
    }

    Connection connection{"127.0.0.1", 80};
    Recorder recorder;
};

TEST_F(ResponseParser, StatusLineVersionsAndReasons) {
    Response ok("GET", connection);
    feed(ok, "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n");
    // The version is major and minor as two digits, so 1.0 gives 10 and 1.1 gives 11.
    EXPECT_EQ(ok.getversion(), 10);
    EXPECT_EQ(ok.getstatus(), 200);
    EXPECT_EQ(ok.getreason(), "OK");
    EXPECT_TRUE(ok.completed());

    Response missing("GET", connection);
    // Runs of spaces between the fields are skipped, while the space inside the reason is kept.
    feed(missing, "HTTP/1.1   404   Not Found\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(missing.getversion(), 11);
    EXPECT_EQ(missing.getstatus(), 404);
    EXPECT_EQ(missing.getreason(), "Not Found");
}

TEST_F(ResponseParser, BadStatusLinesAndProtocols) {
    // 99 and 1000 lie just outside the three-digit codes.
    EXPECT_EQ(errorOf("HTTP/1.1 99 Low\r\n"), "BadStatusLine (HTTP/1.1 99 Low)");
    EXPECT_EQ(errorOf("HTTP/1.1 1000 High\r\n"), "BadStatusLine (HTTP/1.1 1000 High)");
    EXPECT_EQ(errorOf("HTTP/1.1 2x0 What\r\n"), "BadStatusLine (HTTP/1.1 2x0 What)");
    EXPECT_EQ(errorOf("\r\n"), "BadStatusLine ()");
    // An unknown protocol quotes only the first word, where a bad status line is quoted whole.
    EXPECT_EQ(errorOf("FTP/1.0 200 OK\r\n"), "UnknownProtocol (FTP/1.0)");
    EXPECT_EQ(errorOf("HTTP/2 200 OK\r\n"), "UnknownProtocol (HTTP/2)");
}

TEST_F(ResponseParser, KnownLengthTakesOnlyItsBytes) {
    Response response("GET", connection);
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n";
    // Eight bytes follow the head but only five belong to the body, so "fgh" must not be counted
    // as used.
    EXPECT_EQ(feed(response, head + "abcdefgh"), static_cast<int>(head.size()) + 5);
    EXPECT_TRUE(response.completed());
    EXPECT_EQ(recorder.body, "abcde");
    EXPECT_EQ(recorder.begins, 1);
    EXPECT_EQ(recorder.completes, 1);
}

TEST_F(ResponseParser, ChunkedBodyWithExtensionAndTrailers) {
    // Single bytes split every size line and CRLF, three bytes cut at shifting places, and 4096
    // delivers everything at once.
    for (std::size_t piece : {1u, 3u, 4096u}) {
        // Assignment resets the counts in place, so the address registered in SetUp stays valid.
        recorder = Recorder();
        Response response("GET", connection);
        // The capital in "Chunked" checks that case is ignored. The extension after the semicolon
        // must not disturb the size 4, and the trailer must not end up in the body.
        feed(response,
             "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n"
             "4;name=value\r\nWiki\r\n5\r\npedia\r\n0\r\nX-Trailer: 1\r\n\r\n",
             piece);
        EXPECT_TRUE(response.completed()) << piece;
        EXPECT_EQ(recorder.body, "Wikipedia") << piece;
        EXPECT_EQ(recorder.completes, 1) << piece;
    }
}

TEST_F(ResponseParser, FoldedHeadersInterimStatusAndEmptyBodies) {
    Response folded("GET", connection);
    // The line break and the white space around it shrink to a single space. X-Long-Two begins
    // with the other name, so a lookup by prefix could mix them up.
    feed(folded,
         "HTTP/1.1 200 OK\r\nX-Long: first\r\n\t  second\r\nX-Long-Two: a\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(folded.getheader("x-long").value_or("?"), "first second");
    EXPECT_EQ(folded.getheader("X-LONG-TWO").value_or("?"), "a");
    EXPECT_FALSE(folded.getheader("absent").has_value());

    Response interim("GET", connection);
    // The interim 100 reply is dropped, and the same object goes on to parse the final status
    // line.
    feed(interim, "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(interim.getstatus(), 200);
    EXPECT_TRUE(interim.completed());

    // 204 and 304 end at the blank line, even when a 304 announces 9 bytes.
    for (const char* text :
         {"HTTP/1.1 204 No Content\r\n\r\n", "HTTP/1.1 304 Not Modified\r\nContent-Length: 9\r\n\r\n",
          "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"}) {
        Response empty("GET", connection);
        feed(empty, text);
        EXPECT_TRUE(empty.completed()) << text;
    }
    // A reply to HEAD has no body whatever its headers say, which is why the response is told the
    // method.
    Response head("HEAD", connection);
    feed(head, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nTransfer-Encoding: chunked\r\n\r\n");
    EXPECT_TRUE(head.completed());
}

TEST_F(ResponseParser, WillCloseRules) {
    // HTTP/1.1 stays open unless the server says close or gives the body no length. HTTP/1.0
    // closes unless a Keep-Alive header is present.
    struct Case {
        const char* text;
        bool willClose;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n", false},
        {"HTTP/1.1 200 OK\r\nConnection: Close\r\nContent-Length: 1\r\n\r\n", true},
        {"HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\n", true},
        {"HTTP/1.0 200 OK\r\nKeep-Alive: timeout=5\r\nContent-Length: 1\r\n\r\n", false},
        {"HTTP/1.1 200 OK\r\n\r\n", true},  // runs until the server closes
    };
    for (const Case& c : cases) {
        Response response("GET", connection);
        feed(response, c.text);
        EXPECT_EQ(response.willclose(), c.willClose) << c.text;
    }
}

TEST_F(ResponseParser, ServerCloseCompletesOnlyABodyWithoutLength) {
    // With no length given, the server's close is the regular end of the body.
    Response open("GET", connection);
    feed(open, "HTTP/1.0 200 OK\r\n\r\nall of it");
    open.notifyconnectionclosed();
    EXPECT_TRUE(open.completed());
    EXPECT_EQ(recorder.body, "all of it");

    // The replies below stop at different stages: five of ten body bytes, two of four chunk bytes,
    // a last chunk without the final blank line, half a header name, and nothing at all.
    EXPECT_EQ(errorOf("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort"),
              "Connection closed unexpectedly");
    EXPECT_EQ(errorOf("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nab"),
              "Connection closed unexpectedly");
    EXPECT_EQ(errorOf("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n"),
              "Connection closed unexpectedly");
    EXPECT_EQ(errorOf("HTTP/1.1 200 OK\r\nContent-Le"), "Connection closed unexpectedly");
    EXPECT_EQ(errorOf(""), "Connection closed unexpectedly");
}

TEST_F(ResponseParser, HostileLengthsAreRefused) {
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    EXPECT_EQ(errorOf(chunked + "ffffffffffffffffff\r\n"), "Bad chunk size (ffffffffffffffffff)");
    // 80000000 in hex is 2147483648, one more than a 32-bit int can hold.
    EXPECT_EQ(errorOf(chunked + "80000000\r\n"), "Bad chunk size (80000000)");
    EXPECT_EQ(errorOf(chunked + "\r\n"), "Bad chunk size ()");
    EXPECT_EQ(errorOf(chunked + "zz\r\n"), "Bad chunk size (zz)");
    // Only plain decimal digits up to the int maximum pass, so signs, trailing letters, a hex
    // prefix and an empty value are refused, as is 2147483648.
    for (const char* length : {"99999999999", "-1", "+5", "12abc", "0x10", "", "2147483648"}) {
        EXPECT_EQ(errorOf(std::string("HTTP/1.1 200 OK\r\nContent-Length: ") + length + "\r\n\r\n"),
                  std::string("Bad Content-Length (") + length + ")")
            << length;
    }
    Response largest("GET", connection);
    // The largest accepted value; the space after it is ignored.
    feed(largest, "HTTP/1.1 200 OK\r\nContent-Length: 2147483647 \r\n\r\n");
    EXPECT_EQ(largest.getlength(), 2147483647);
}

TEST_F(ResponseParser, OverlongLinesAndTooManyHeadersAreRefused) {
    // The value alone is as long as the limit, so any text in front of it pushes the line over.
    const std::string longValue(Response::kMaxLineLength, 'a');
    EXPECT_EQ(errorOf("HTTP/1.1 200 OK\r\nX: " + longValue + "\r\n\r\n"), "Header line too long");
    EXPECT_EQ(errorOf("HTTP/1.1 200 OK " + longValue), "Header line too long");
    // Each continuation line fits by itself, but joined they exceed the limit, so it has to cover
    // the unfolded header.
    EXPECT_EQ(errorOf("HTTP/1.1 200 OK\r\nX: a\r\n " + longValue.substr(10) + "\r\n " + longValue.substr(10) +
                      "\r\n"),
              "Header line too long");
    std::string many = "HTTP/1.1 200 OK\r\n";
    // The <= adds one header more than the limit allows.
    for (int i = 0; i <= Response::kMaxHeaderCount; ++i) many += "X-" + std::to_string(i) + ": 1\r\n";
    EXPECT_EQ(errorOf(many + "\r\n"), "Too many headers");
    std::string trailers = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n";
    // Trailers are limited as well. They all share one name, so lines are counted and not distinct
    // names.
    for (int i = 0; i <= Response::kMaxHeaderCount; ++i) trailers += "T: 1\r\n";
    EXPECT_EQ(errorOf(trailers), "Too many headers");
}

TEST(Wobbly, MessagesAreCutTo255Characters) {
    const std::string longText(1000, 'x');
    // The full text would be 1005 characters: 5 for "ctx: " and 1000 for the rest.
    const Wobbly error("%s: %s", "ctx", longText.c_str());
    EXPECT_EQ(std::string(error.what()).size(), 255u);
    EXPECT_EQ(std::string(error.what()).substr(0, 5), "ctx: ");
}

TEST(PathEncoding, EncodesEverythingButUnreservedBytes) {
    // The two encoders differ only in the slash, which a segment turns into %2F and a path keeps.
    // A percent sign becomes %25, so encoding a text twice changes it again. Bytes above 127 are
    // encoded one by one, which gives %C3%A9 for a two-byte character.
    struct Case {
        const char* in;
        const char* segment;
        const char* path;
    } cases[] = {
        {"card_01.png", "card_01.png", "card_01.png"},
        {"a b", "a%20b", "a%20b"},
        {"folder/file.zip", "folder%2Ffile.zip", "folder/file.zip"},
        {"x\r\nHost: evil", "x%0D%0AHost%3A%20evil", "x%0D%0AHost%3A%20evil"},
        {"100%~", "100%25~", "100%25~"},
        {"\xC3\xA9?#", "%C3%A9%3F%23", "%C3%A9%3F%23"},
        {"", "", ""},
        {"a//b/", "a%2F%2Fb%2F", "a//b/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(happyhttp::encodePathSegment(c.in), c.segment) << c.in;
        EXPECT_EQ(happyhttp::encodePath(c.in), c.path) << c.in;
    }
}

}  // namespace
