/*
 * Drives a real client connection over TCP against a scripted server on the loopback interface and
 * compares callbacks, error texts and sent bytes. A typical test builds the server first, because
 * the connection needs its port, then attaches a recorder and calls fetch, which turns a thrown
 * Wobbly into text so that success and failure are compared the same way. Locals are destroyed in
 * reverse order, so the connection goes before the server's destructor waits for its thread. The
 * tests for bad addresses and for call order need no server.
 */
#include "net/happyhttp/Connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LoopbackServer.h"
#include "Recorder.h"
#include "net/happyhttp/Wobbly.h"

namespace {

using happyhttp::Connection;
using happyhttp::Wobbly;

// Sends one GET and pumps until nothing is outstanding; returns the error text, empty on success.
std::string fetch(Connection& connection, const char* path) {
    // Only Wobbly is turned into text; another exception type escapes and fails the test. A throw
    // from pump also ends the loop, so a broken reply cannot keep it spinning.
    try {
        connection.request("GET", path);
        while (connection.outstanding()) connection.pump();
    } catch (const Wobbly& e) {
        return e.what();
    }
    return "";
}

LoopbackServer::Script reply(const std::string& text) {
    // The lambda holds its own copy of the text, because the server's thread uses it after reply
    // has returned.
    return [text](int client, const std::string&) { LoopbackServer::sendAll(client, text); };
}

TEST(Connection, ContentLengthBodyArrivesInPiecesOfAtMost2048Bytes) {
    const std::string body(10000, 'z');
    LoopbackServer server(reply("HTTP/1.1 200 OK\r\nContent-Length: 10000\r\n\r\n" + body));
    Connection connection("127.0.0.1", server.port());
    Recorder recorder;
    recorder.attach(connection);
    EXPECT_EQ(fetch(connection, "/res/card_01.png"), "");
    EXPECT_EQ(recorder.status, 200);
    EXPECT_EQ(recorder.body, body);
    EXPECT_EQ(recorder.completes, 1);
    // Dereferencing max_element needs at least one recorded piece. At 2048 bytes a piece, 10000
    // bytes take at least five.
    EXPECT_LE(*std::max_element(recorder.pieces.begin(), recorder.pieces.end()), Connection::kReceiveSize);
    // The server stores the request before it runs the script, so once a reply has arrived the
    // text is there to read.
    EXPECT_EQ(server.request(),
              "GET /res/card_01.png HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: identity\r\n\r\n");
}

TEST(Connection, ChunkedBodyInSlowPieces) {
    LoopbackServer server([](int client, const std::string&) {
        // The first send stops after the six bytes of "hello " and before the CRLF that ends the
        // chunk, so the parser has to keep its place between two receives.
        LoopbackServer::sendAll(client, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n6\r\nhello ");
        LoopbackServer::pause(30);
        LoopbackServer::sendAll(client, "\r\n5\r\nworld\r\n0\r\n\r\n");
        LoopbackServer::pause(200);  // stays open: completion must not wait for the close
    });
    Connection connection("127.0.0.1", server.port());
    Recorder recorder;
    recorder.attach(connection);
    EXPECT_EQ(fetch(connection, "/a"), "");
    EXPECT_EQ(recorder.body, "hello world");
    EXPECT_EQ(recorder.completes, 1);
}

TEST(Connection, NotFoundIsAResponseNotAnError) {
    LoopbackServer server(reply("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"));
    Connection connection("127.0.0.1", server.port());
    Recorder recorder;
    recorder.attach(connection);
    EXPECT_EQ(fetch(connection, "/missing"), "");
    EXPECT_EQ(recorder.status, 404);
    EXPECT_EQ(recorder.body, "not found");
}

TEST(Connection, BrokenRepliesFailWithoutCompleting) {
    // The first reply promises 100 bytes and delivers 9. The chunk size has 18 hex digits, which
    // is 72 bits. The last length is 2^64 + 5, which would wrap to a harmless looking 5 in
    // unchecked 64-bit arithmetic.
    struct Case {
        const char* reply;
        const char* error;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this", "Connection closed unexpectedly"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffffff\r\nxx",
         "Bad chunk size (ffffffffffffffffff)"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 18446744073709551621\r\n\r\n",
         "Bad Content-Length (18446744073709551621)"},
    };
    for (const Case& c : cases) {
        // The server accepts a single client, so each case needs a new one.
        LoopbackServer server(reply(c.reply));
        Connection connection("127.0.0.1", server.port());
        Recorder recorder;
        recorder.attach(connection);
        EXPECT_EQ(fetch(connection, "/f"), c.error) << c.reply;
        EXPECT_EQ(recorder.completes, 0) << c.reply;
    }
}

TEST(Connection, OverlongHeaderIsRefused) {
    LoopbackServer server([](int client, const std::string&) {
        // No line end ever follows this header, so the limit has to act on an unfinished line
        // rather than on a complete one.
        LoopbackServer::sendAll(client, "HTTP/1.1 200 OK\r\nX-Flood: ");
        LoopbackServer::sendAll(client, std::string(100000, 'a'));
    });
    Connection connection("127.0.0.1", server.port());
    EXPECT_EQ(fetch(connection, "/f"), "Header line too long");
}

TEST(Connection, SlowReplyTimesOut) {
    LoopbackServer server([](int client, const std::string&) {
        // Two of the four promised bytes arrive, then the script stays silent for longer than the
        // client's timeout. The two bytes must still reach the recorder before the error.
        LoopbackServer::sendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nab");
        LoopbackServer::pause(600);
    });
    Connection connection("127.0.0.1", server.port());
    connection.settimeout(150);
    Recorder recorder;
    recorder.attach(connection);
    EXPECT_EQ(fetch(connection, "/slow"), "select timeout: Connection timed out");
    EXPECT_EQ(recorder.body, "ab");
}

TEST(Connection, RefusedConnection) {
    int port = 0;
    {
        // Borrowing the port of a listener that is then closed gives a number on which nothing
        // listens. At the closing brace poke is destroyed first, then the server joins its thread
        // and closes the listener.
        LoopbackServer server([](int, const std::string&) {});
        port = server.port();
        Connection poke("127.0.0.1", port);  // lets the server's thread end at once
        poke.request("GET", "/");
    }
    Connection connection("127.0.0.1", port);
    EXPECT_EQ(fetch(connection, "/"), "connect(): Connection refused");
    EXPECT_EQ(fetch(connection, "/"), "connect(): Connection refused");  // a failed connect leaves no socket
}

TEST(Connection, InvalidAddresses) {
    // The constructor runs outside fetch's try block, so a bad host has to be reported by the
    // request and not by construction.
    for (const char* host : {"", "256.1.1.1.", "no such host.invalid"}) {
        Connection connection(host, 80);
        EXPECT_EQ(fetch(connection, "/"), "Invalid network address") << host;
    }
    // 70000 does not fit in 16 bits; cut down silently it would become port 4464.
    Connection badPort("127.0.0.1", 70000);
    EXPECT_EQ(fetch(badPort, "/"), "Invalid network address");
}

TEST(Connection, ClosedPeerDoesNotRaiseSigpipe) {
    LoopbackServer server([](int client, const std::string&) {
        // The option takes effect when serve() closes the socket after the script returns.
        linger hard{1, 0};  // reset, so the client's next sends fail
        ::setsockopt(client, SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
    });
    Connection connection("127.0.0.1", server.port());
    std::string error;
    try {
        connection.request("POST", "/upload", nullptr, reinterpret_cast<const unsigned char*>("x"), 1);
        // Gives the reset time to arrive before the large sends start.
        LoopbackServer::pause(100);
        const std::string big(1 << 20, 'b');
        // One send may still be accepted into a buffer, so it is repeated until the failure shows.
        // An unhandled SIGPIPE would end the whole test process here.
        for (int i = 0; i < 20; ++i)
            connection.send(reinterpret_cast<const unsigned char*>(big.data()), 1 << 20);
    } catch (const Wobbly& e) {
        error = e.what();
    }
    // Searching backwards from position 0 tests for a prefix. The system's part of the message
    // stays open, since a reset can surface as more than one error.
    EXPECT_EQ(error.rfind("send(): ", 0), 0u) << error;
}

TEST(Connection, RequestOrderAndHeaderChecks) {
    // All steps share this connection, so their order matters: each one is checked against the
    // state the previous one left.
    Connection connection("127.0.0.1", 1);
    // The explicit std::string return type copies the message while the exception is still alive.
    auto errorOf = [](auto action) -> std::string {
        try {
            action();
        } catch (const Wobbly& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(errorOf([&] { connection.putheader("X", "1"); }), "putheader() failed");
    EXPECT_EQ(errorOf([&] { connection.endheaders(); }), "Cannot send header");
    // A space would split the request line, and a CR LF would start a header of the caller's
    // choosing. Both refusals must leave the connection idle, because the valid request below has
    // to succeed.
    EXPECT_EQ(errorOf([&] { connection.putrequest("GET", "/a b"); }), "Invalid request line");
    EXPECT_EQ(errorOf([&] { connection.putrequest("GET", "/a\r\nX: y"); }), "Invalid request line");
    EXPECT_EQ(errorOf([&] { connection.putrequest("GET", "/ok"); }), "");
    EXPECT_EQ(errorOf([&] { connection.putrequest("GET", "/again"); }), "Request already issued");
    EXPECT_EQ(errorOf([&] { connection.putheader("X", "a\r\nInjected: 1"); }), "Invalid header");
    EXPECT_EQ(errorOf([&] { connection.putheader("Bad Name", "1"); }), "Invalid header");
    EXPECT_EQ(errorOf([&] { connection.putheader("X-Ok", 42); }), "");
    // A request counts as outstanding from putrequest on, before its headers are sent; close drops
    // it.
    EXPECT_TRUE(connection.outstanding());
    connection.close();
    EXPECT_FALSE(connection.outstanding());
    // A name without a value makes the list odd and is refused. It also shows that a request can
    // be started again after close.
    EXPECT_EQ(errorOf([&] { connection.request("GET", "/", std::vector<std::string>{"X-Odd"}); }),
              "putheader() failed");
}

TEST(Connection, BodyGetsAContentLengthUnlessTheCallerGaveOne) {
    // The headers are a flat list of names and values ended by a null pointer. In the first case
    // the generated length comes before the caller's header. In the second the expected text
    // starts at the end of the Accept-Encoding line, so a generated length in between would break
    // the match; the odd spelling checks that case is ignored.
    struct Case {
        const char* const* headers;
        const char* expected;
    };
    const char* extra[] = {"X-A", "1", nullptr};
    const char* own[] = {"content-LENGTH", "4", nullptr};
    for (const Case& c : {Case{extra, "\r\nContent-Length: 4\r\nX-A: 1\r\n\r\nbody"},
                          Case{own, "identity\r\ncontent-LENGTH: 4\r\n\r\nbody"}}) {
        std::string request;  // written by the server's thread, read after it has ended
        {
            LoopbackServer server([&request](int client, const std::string& head) {
                request = head;
                // Four bytes for the blank line and four for "body". The head may already contain
                // some of the body, so the target is counted from the start of the text.
                const std::size_t wanted = head.find("\r\n\r\n") + 4 + 4;
                char buf[64];
                while (request.size() < wanted) {
                    const ssize_t n = ::recv(client, buf, sizeof(buf), 0);
                    // Without this a closed or failed socket would keep the loop running forever.
                    if (n <= 0) break;
                    request.append(buf, static_cast<std::size_t>(n));
                }
                LoopbackServer::sendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
            });
            Connection connection("127.0.0.1", server.port());
            connection.request("PUT", "/p", c.headers, reinterpret_cast<const unsigned char*>("body"), 4);
            while (connection.outstanding()) connection.pump();
        }
        EXPECT_NE(request.find(c.expected), std::string::npos) << request;
    }
}

}  // namespace
