#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace krvserver {

// One HTTP/1.1 request as the loopback servers read it.
struct HttpRequest {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

// The socket side of the loopback servers: listens on 127.0.0.1 at a port picked at start, takes one
// connection at a time on its own thread, reads one request (bounded in size and time) and hands it
// with the connection to the handler, then closes the connection.
class HttpListener {
  public:
    static constexpr size_t kMaxHeaderBytes = 8192;
    static constexpr size_t kMaxBodyBytes = 1024 * 1024;

    // Called on the listener's thread; a null request means the request could not be read.
    using Handler = std::function<void(int fd, const HttpRequest* request)>;

    explicit HttpListener(Handler handler) : handler_(std::move(handler)) {}
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    bool start();
    void stop();
    int port() const { return port_; }
    bool stopping() const { return stopping_; }

    bool sendAll(int fd, const std::string& bytes) const;
    void sendReply(int fd, int status, const char* reason, const std::string& body,
                   const char* contentType = "text/plain") const;

  private:
    void serveLoop();
    bool readRequest(int fd, HttpRequest& request) const;
    bool readMore(int fd, std::string& received) const;

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace krvserver
