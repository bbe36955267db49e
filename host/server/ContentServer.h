#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace krvserver {

// The content host: a plain HTTP/1.1 server on a loopback port picked at start, serving the files of
// one folder to "GET /<name>". One connection at a time, closed after its reply. The faults let a
// test see how the download client copes with odd servers. Names with a ".." part, absolute names
// and anything outside the folder are refused.
class ContentServer {
public:
    struct Faults {
        bool chunked = false;    // chunked transfer coding instead of Content-Length
        int delayMillis = 0;     // pause before each piece of the body
        int pieceSize = 1024;    // bytes per piece
        int lengthDelta = 0;     // declared Content-Length minus the real length (then closes)
        bool notFound = false;   // every GET answers 404
    };

    explicit ContentServer(std::string root);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds 127.0.0.1 on a free port and starts serving; false when the socket cannot be set up.
    bool start();
    void stop();
    int port() const { return port_; }
    std::string host() const { return "127.0.0.1"; }

    void setFaults(const Faults& faults);
    std::vector<std::string> requestedPaths() const;

private:
    struct Request {
        std::string method;
        std::string target;
    };

    void serveLoop();
    void serveConnection(int fd);
    bool readRequest(int fd, Request& request);
    void answer(int fd, const Request& request);
    void sendStatus(int fd, int status, const char* reason);
    void sendFile(int fd, const std::string& content, bool headOnly);
    bool sendAll(int fd, const std::string& bytes);
    bool pause(int millis);
    std::string resolve(const std::string& target) const;
    Faults faults() const;

    std::string root_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex stateMutex_;  // guards faults_ and requested_
    Faults faults_;
    std::vector<std::string> requested_;
};

}  // namespace krvserver
