/*
 * Serves one connection at a time: start binds the socket and launches serveLoop, which accepts,
 * has readRequest collect the head and body through readMore, runs the handler and closes the
 * connection. The handler can answer through sendReply, or sendAll for raw bytes, but must be done
 * with the descriptor when it returns. The atomic stopping_ carries the stop signal to the thread;
 * the loop and readMore check it between waits.
 */
#include "host/server/HttpListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace krvserver {

namespace {

constexpr int kPollMillis = 50;
constexpr int kReadTimeoutMillis = 2000;

bool waitReadable(int fd, int millis) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, millis) > 0;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    // Header lines are split at the newline, so the carriage return before it is still there: "
    // 5\r" becomes "5".
    const size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

}  // namespace

HttpListener::~HttpListener() {
    stop();
}

bool HttpListener::start() {
    if (listenFd_ >= 0) return true;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) return false;
    const int reuse = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads the choice back for port().
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 8) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    port_ = ntohs(address.sin_port);
    // Cleared before the thread starts, or a start after a stop would end serveLoop at once.
    stopping_ = false;
    thread_ = std::thread(&HttpListener::serveLoop, this);
    return true;
}

void HttpListener::stop() {
    stopping_ = true;
    // The join comes before the close, so the loop never polls a descriptor that is closed or
    // already reused. The handler must not call stop, as the thread would then join itself.
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

void HttpListener::serveLoop() {
    while (!stopping_) {
        if (!waitReadable(listenFd_, kPollMillis)) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        HttpRequest request;
        const bool read = readRequest(fd, request);
        handler_(fd, read ? &request : nullptr);
        ::close(fd);
    }
}

bool HttpListener::readMore(int fd, std::string& received) const {
    // Each wait for more bytes gets its own 2000 ms, and a stop is noticed before the next one.
    if (stopping_ || !waitReadable(fd, kReadTimeoutMillis)) return false;
    char buffer[2048];
    const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
    if (count <= 0) return false;
    received.append(buffer, static_cast<size_t>(count));
    return true;
}

bool HttpListener::readRequest(int fd, HttpRequest& request) const {
    std::string received;
    size_t headerEnd;
    while ((headerEnd = received.find("\r\n\r\n")) == std::string::npos) {
        // The size is tested before each read, so the text can reach 8192 bytes plus one 2048-byte
        // buffer before it is refused.
        if (received.size() > kMaxHeaderBytes || !readMore(fd, received)) return false;
    }
    std::istringstream lines(received.substr(0, headerEnd));
    std::string line;
    std::getline(lines, line);
    std::istringstream first(line);
    std::string version;
    first >> request.method >> request.target >> version;
    if (request.method.empty() || request.target.empty() || version.rfind("HTTP/1.", 0) != 0) return false;
    while (std::getline(lines, line)) {
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            request.headers[lower(trimmed(line.substr(0, colon)))] = trimmed(line.substr(colon + 1));
    }
    const auto length = request.headers.find("content-length");
    if (length == request.headers.end()) return true;
    char* end = nullptr;
    const unsigned long long expected = std::strtoull(length->second.c_str(), &end, 10);
    // Parsing stops at the first character that is no digit, so "12x" is refused; a number too
    // large for the type saturates and fails the size limit.
    if (*end != '\0' || expected > kMaxBodyBytes) return false;
    request.body = received.substr(headerEnd + 4);
    while (request.body.size() < expected) {
        if (!readMore(fd, request.body)) return false;
    }
    // Bytes beyond the stated length are dropped: with a length of 5 and 7 bytes received, 5 stay.
    request.body.resize(static_cast<size_t>(expected));
    return true;
}

bool HttpListener::sendAll(int fd, const std::string& bytes) const {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed
        // peer an error return instead of a SIGPIPE, which would by default end the process.
        const ssize_t count = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) return false;
        sent += static_cast<size_t>(count);
    }
    return true;
}

void HttpListener::sendReply(int fd, int status, const char* reason, const std::string& body,
                             const char* contentType) const {
    char head[256];
    std::snprintf(head, sizeof head,
                  "HTTP/1.1 %d %s\r\nContent-Type: %s\r\nContent-Length: %zu\r\nConnection: close\r\n\r\n",
                  status, reason, contentType, body.size());
    sendAll(fd, head + body);
}

}  // namespace krvserver
