/*
 * Runs a raw socket server on a background thread, so that the test itself can act as the client.
 * The constructor binds and listens before it starts the thread, so the port is known and a client
 * can queue as soon as it returns. The thread then waits, accepts, reads and runs the script in
 * turn, and the destructor waits for it to finish.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// A one-connection HTTP server on 127.0.0.1 for the client's tests. It accepts one client, reads its
// request up to the blank line and hands it to the script, which writes the reply; then it closes.
// It gives up by itself after a few seconds without a client.
class LoopbackServer {
  public:
    using Script = std::function<void(int client, const std::string& request)>;

    explicit LoopbackServer(Script script) : script_(std::move(script)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back below.
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(listener_, 4);
        socklen_t size = sizeof(addr);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &size);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }

    ~LoopbackServer() {
        // Joining comes first because the thread still uses the listener, and destroying a
        // joinable std::thread ends the program.
        thread_.join();
        ::close(listener_);
    }

    int port() const { return port_; }

    std::string request() {
        std::lock_guard<std::mutex> lock(mutex_);
        return request_;
    }

    static void sendAll(int client, const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            // MSG_NOSIGNAL turns a vanished client into a failed send instead of a signal that
            // kills the test process.
            const ssize_t n = ::send(client, text.data() + done, text.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }

    static void pause(int milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

  private:
    static bool readable(int fd, int milliseconds) {
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        // 1500 ms becomes 1 s and 500000 microseconds.
        timeval tv{milliseconds / 1000, (milliseconds % 1000) * 1000};
        // A timeout (0) and an error (-1) both count as not readable.
        return ::select(fd + 1, &set, nullptr, nullptr, &tv) > 0;
    }

    static std::string readRequest(int client) {
        std::string text;
        char buf[1024];
        // The whole text is searched each time, so a blank line split between two receives is
        // found. The 3 seconds start anew for each receive, and body bytes may follow the blank
        // line.
        while (text.find("\r\n\r\n") == std::string::npos && readable(client, 3000)) {
            const ssize_t n = ::recv(client, buf, sizeof(buf), 0);
            if (n <= 0) break;
            text.append(buf, static_cast<std::size_t>(n));
        }
        return text;
    }

    void serve() {
        if (!readable(listener_, 5000)) return;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        const std::string text = readRequest(client);
        {
            // The lock is released before the script runs, so a sleeping script does not block
            // request().
            std::lock_guard<std::mutex> lock(mutex_);
            request_ = text;
        }
        script_(client, text);
        ::close(client);
    }

    Script script_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;  // guards request_
    std::string request_;
};
