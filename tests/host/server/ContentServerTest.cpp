/*
 * Runs a ContentServer on a temporary folder and talks to it over plain loopback sockets, so that
 * status lines, headers and chunk framing are seen byte for byte. Each test gets a new folder and
 * server from SetUp; get() builds a request and rawExchange() collects the reply until the
 * connection ends. Faults set on the server then make it chunk, delay, misstate the length or deny
 * a file, and the last test stops it while a client hangs.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "host/server/ContentServer.h"

namespace {

namespace fs = std::filesystem;
using krvserver::ContentServer;

// Sends one raw request and reads until the server closes (or 5 s pass).
std::string rawExchange(int port, const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The limit holds for each recv, so a slow reply that keeps sending may take longer than five
    // seconds in total.
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Stays empty when the connection fails, so the caller's comparison of the status line fails
    // too.
    std::string reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        char buffer[4096];
        ssize_t count;
        // A result of 0 means the server closed and -1 an error or the timeout; both end the loop
        // and keep what has arrived.
        while ((count = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
            reply.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    return reply;
}

// The target goes out exactly as given. A usual HTTP client might tidy away the dot segments that
// the refusal test depends on.
std::string get(int port, const std::string& target) {
    return rawExchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

std::string statusLine(const std::string& reply) {
    return reply.substr(0, reply.find("\r\n"));
}
// Chunk sizes are left in the result, as nothing is decoded here; a reply without a blank line
// gives an empty body.
std::string bodyOf(const std::string& reply) {
    const size_t end = reply.find("\r\n\r\n");
    return end == std::string::npos ? "" : reply.substr(end + 4);
}

class ContentServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        base_ = fs::temp_directory_path() / ("krv_content_" + std::to_string(::getpid()));
        fs::create_directories(base_ / "root" / "sub");
        write(base_ / "root" / "a.txt", "hello world");
        write(base_ / "root" / "sub" / "b.json", "{\"v\":1}");
        write(base_ / "secret.txt", "outside");
        // The link lies inside the root but its target lies beside it, so the name alone looks
        // harmless.
        fs::create_symlink(base_ / "secret.txt", base_ / "root" / "link.txt");
        server_ = std::make_unique<ContentServer>((base_ / "root").string());
        ASSERT_TRUE(server_->start());
        ASSERT_GT(server_->port(), 0);
    }
    void TearDown() override {
        // The server goes first, so it is not still serving from the folder while that is deleted.
        server_.reset();
        fs::remove_all(base_);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // server reads it.
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

    fs::path base_;
    std::unique_ptr<ContentServer> server_;
};

TEST_F(ContentServerTest, ServesFilesWithTheirLength) {
    const std::string reply = get(server_->port(), "/a.txt");
    EXPECT_EQ(statusLine(reply), "HTTP/1.1 200 OK");
    EXPECT_NE(reply.find("Content-Length: 11\r\n"), std::string::npos);
    EXPECT_EQ(bodyOf(reply), "hello world");
    EXPECT_EQ(bodyOf(get(server_->port(), "/sub/b.json")), "{\"v\":1}");
    EXPECT_EQ(server_->requestedPaths(), (std::vector<std::string>{"/a.txt", "/sub/b.json"}));
}

// A name that climbs out or starts with two slashes gets 403. The link, a missing file and a
// folder get 404, so the link's reply does not reveal that its target exists.
TEST_F(ContentServerTest, RefusesNamesOutsideTheFolder) {
    EXPECT_EQ(statusLine(get(server_->port(), "/../secret.txt")), "HTTP/1.1 403 Forbidden");
    EXPECT_EQ(statusLine(get(server_->port(), "/sub/../../secret.txt")), "HTTP/1.1 403 Forbidden");
    EXPECT_EQ(statusLine(get(server_->port(), "//etc/passwd")), "HTTP/1.1 403 Forbidden");
    EXPECT_EQ(statusLine(get(server_->port(), "/link.txt")), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(statusLine(get(server_->port(), "/missing.txt")), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(statusLine(get(server_->port(), "/sub")), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(statusLine(rawExchange(server_->port(), "garbage\r\n\r\n")), "HTTP/1.1 400 Bad Request");
    EXPECT_EQ(statusLine(rawExchange(server_->port(), "POST /a.txt HTTP/1.1\r\n\r\n")),
              "HTTP/1.1 405 Method Not Allowed");
}

TEST_F(ContentServerTest, ChunkedRepliesCarryTheWholeFileInPieces) {
    ContentServer::Faults faults;
    faults.chunked = true;
    faults.pieceSize = 4;
    server_->setFaults(faults);
    const std::string reply = get(server_->port(), "/a.txt");
    EXPECT_NE(reply.find("Transfer-Encoding: chunked\r\n"), std::string::npos);
    EXPECT_EQ(reply.find("Content-Length"), std::string::npos);
    // Eleven bytes in pieces of four make chunks of 4, 4 and 3, followed by the zero chunk that
    // ends the body.
    EXPECT_EQ(bodyOf(reply), "4\r\nhell\r\n4\r\no wo\r\n3\r\nrld\r\n0\r\n\r\n");
}

TEST_F(ContentServerTest, SlowRepliesPauseBeforeEachPiece) {
    ContentServer::Faults faults;
    faults.delayMillis = 60;
    faults.pieceSize = 4;
    server_->setFaults(faults);
    const auto start = std::chrono::steady_clock::now();
    const std::string reply = get(server_->port(), "/a.txt");
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(bodyOf(reply), "hello world");
    // Three pieces with 60 ms before each take at least 180 ms. There is no upper bound, as a busy
    // machine may be slower.
    EXPECT_GE(elapsed, std::chrono::milliseconds(3 * 60));
}

TEST_F(ContentServerTest, WrongLengthsAndForcedNotFound) {
    ContentServer::Faults faults;
    faults.lengthDelta = 5;
    server_->setFaults(faults);
    std::string reply = get(server_->port(), "/a.txt");
    EXPECT_NE(reply.find("Content-Length: 16\r\n"), std::string::npos);
    EXPECT_EQ(bodyOf(reply), "hello world");  // then the server closes, 5 bytes short

    // Eleven less six declares 5, fewer bytes than the file has.
    faults.lengthDelta = -6;
    server_->setFaults(faults);
    reply = get(server_->port(), "/a.txt");
    EXPECT_NE(reply.find("Content-Length: 5\r\n"), std::string::npos);

    // Starts again from the defaults, so the false length does not carry over into the forced 404.
    faults = ContentServer::Faults();
    faults.notFound = true;
    server_->setFaults(faults);
    EXPECT_EQ(statusLine(get(server_->port(), "/a.txt")), "HTTP/1.1 404 Not Found");
}

TEST_F(ContentServerTest, StopsWhileAClientStalls) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(server_->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::send(fd, "GET /a.txt", 10, MSG_NOSIGNAL);  // never finishes its request
    const auto start = std::chrono::steady_clock::now();
    server_->stop();
    // The socket is still open here, so stop() must return without the client's help; closing it
    // earlier would free the server and prove nothing.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    ::close(fd);
}

}  // namespace
