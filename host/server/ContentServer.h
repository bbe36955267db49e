#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "host/server/HttpListener.h"

namespace krvserver {

// The content host: a plain HTTP/1.1 server on a loopback port picked at start, serving the files of
// one folder to "GET /<name>". One connection at a time, closed after its reply. The faults let a
// test see how the download client copes with odd servers. Names with a ".." part, absolute names
// and anything outside the folder are refused.
class ContentServer {
  public:
    struct Faults {
        bool chunked = false;   // chunked transfer coding instead of Content-Length
        int delayMillis = 0;    // pause before each piece of the body
        int pieceSize = 1024;   // bytes per piece
        int lengthDelta = 0;    // declared Content-Length minus the real length (then closes)
        bool notFound = false;  // every GET answers 404
    };

    explicit ContentServer(std::string root);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds 127.0.0.1 on a free port and starts serving; false when the socket cannot be set up.
    bool start() { return listener_.start(); }
    void stop() { listener_.stop(); }
    int port() const { return listener_.port(); }
    std::string host() const { return "127.0.0.1"; }

    void setFaults(const Faults& faults);
    std::vector<std::string> requestedPaths() const;

  private:
    void serve(int fd, const HttpRequest* request);
    void sendFile(int fd, const std::string& content, bool headOnly);
    bool pause(int millis);
    std::string resolve(const std::string& name) const;
    Faults faults() const;

    std::string root_;
    mutable std::mutex stateMutex_;  // guards faults_ and requested_
    Faults faults_;
    std::vector<std::string> requested_;
    HttpListener listener_;  // last: its thread stops before the rest goes
};

}  // namespace krvserver
