#include "host/server/ContentServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace krvserver {

namespace fs = std::filesystem;

namespace {

constexpr int kPollMillis = 50;
constexpr int kReadTimeoutMillis = 2000;
constexpr size_t kMaxRequestBytes = 8192;

bool waitReadable(int fd, int millis) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, millis) > 0;
}

bool hasDotDotPart(const std::string& name) {
    std::stringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part == "..") return true;
    }
    return false;
}

}  // namespace

ContentServer::ContentServer(std::string root) : root_(std::move(root)) {}

ContentServer::~ContentServer() { stop(); }

bool ContentServer::start() {
    if (listenFd_ >= 0) return true;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) return false;
    const int reuse = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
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
    stopping_ = false;
    thread_ = std::thread(&ContentServer::serveLoop, this);
    return true;
}

void ContentServer::stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

void ContentServer::setFaults(const Faults& faults) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    faults_ = faults;
    if (faults_.pieceSize < 1) faults_.pieceSize = 1;
}

ContentServer::Faults ContentServer::faults() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return faults_;
}

std::vector<std::string> ContentServer::requestedPaths() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return requested_;
}

void ContentServer::serveLoop() {
    while (!stopping_) {
        if (!waitReadable(listenFd_, kPollMillis)) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        serveConnection(fd);
        ::close(fd);
    }
}

void ContentServer::serveConnection(int fd) {
    Request request;
    if (!readRequest(fd, request)) {
        sendStatus(fd, 400, "Bad Request");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        requested_.push_back(request.target);
    }
    answer(fd, request);
}

bool ContentServer::readRequest(int fd, Request& request) {
    std::string received;
    char buffer[1024];
    while (received.find("\r\n\r\n") == std::string::npos) {
        if (received.size() > kMaxRequestBytes || stopping_ || !waitReadable(fd, kReadTimeoutMillis)) return false;
        const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
        if (count <= 0) return false;
        received.append(buffer, static_cast<size_t>(count));
    }
    std::istringstream line(received.substr(0, received.find("\r\n")));
    std::string version;
    line >> request.method >> request.target >> version;
    return !request.method.empty() && !request.target.empty() && version.rfind("HTTP/1.", 0) == 0;
}

std::string ContentServer::resolve(const std::string& target) const {
    if (target.empty() || target[0] != '/') return {};
    const std::string name = target.substr(1, target.find('?') == std::string::npos ? std::string::npos
                                                                                     : target.find('?') - 1);
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos || hasDotDotPart(name)) return {};
    std::error_code error;
    const fs::path root = fs::weakly_canonical(fs::path(root_), error);
    if (error) return {};
    const fs::path file = fs::weakly_canonical(root / name, error);
    if (error) return {};
    // Symbolic links may still lead out of the folder.
    const auto [rootEnd, unused] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (rootEnd != root.end() || !fs::is_regular_file(file, error)) return {};
    return file.string();
}

void ContentServer::answer(int fd, const Request& request) {
    const bool headOnly = request.method == "HEAD";
    if (request.method != "GET" && !headOnly) {
        sendStatus(fd, 405, "Method Not Allowed");
        return;
    }
    const std::string target = request.target;
    const std::string name = target.size() > 1 ? target.substr(1) : "";
    if (name.empty() || name[0] == '/' || hasDotDotPart(name)) {
        sendStatus(fd, 403, "Forbidden");
        return;
    }
    const std::string path = resolve(target);
    if (faults().notFound || path.empty()) {
        sendStatus(fd, 404, "Not Found");
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    sendFile(fd, content.str(), headOnly);
}

void ContentServer::sendStatus(int fd, int status, const char* reason) {
    const std::string body = std::string(reason) + "\n";
    char head[160];
    std::snprintf(head, sizeof head, "HTTP/1.1 %d %s\r\nContent-Length: %zu\r\nConnection: close\r\n\r\n",
                  status, reason, body.size());
    sendAll(fd, head + body);
}

void ContentServer::sendFile(int fd, const std::string& content, bool headOnly) {
    const Faults faults = this->faults();
    std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    if (faults.chunked) {
        head += "Transfer-Encoding: chunked\r\n\r\n";
    } else {
        const long long declared = static_cast<long long>(content.size()) + faults.lengthDelta;
        head += "Content-Length: " + std::to_string(declared < 0 ? 0 : declared) + "\r\n\r\n";
    }
    if (!sendAll(fd, head) || headOnly) return;
    const auto pieceSize = static_cast<size_t>(faults.pieceSize);
    for (size_t offset = 0; offset < content.size(); offset += pieceSize) {
        if (!pause(faults.delayMillis)) return;
        std::string piece = content.substr(offset, pieceSize);
        if (faults.chunked) {
            char size[24];
            std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
            piece = size + piece + "\r\n";
        }
        if (!sendAll(fd, piece)) return;
    }
    if (faults.chunked) sendAll(fd, "0\r\n\r\n");
}

bool ContentServer::pause(int millis) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (std::chrono::steady_clock::now() < until) {
        if (stopping_) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(millis, 10)));
    }
    return !stopping_;
}

bool ContentServer::sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) return false;
        sent += static_cast<size_t>(count);
    }
    return true;
}

}  // namespace krvserver
