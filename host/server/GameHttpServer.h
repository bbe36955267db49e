#pragma once

#include "host/server/GameServer.h"
#include "host/server/HttpListener.h"

namespace krvserver {

// The game server over plain HTTP on a loopback port: "POST <path>" with a form body answers what
// GameServer::handle answers. Lets the libcurl transport and outside tools talk to the demo world.
class GameHttpServer {
  public:
    explicit GameHttpServer(GameServer& server);
    ~GameHttpServer() { stop(); }
    GameHttpServer(const GameHttpServer&) = delete;
    GameHttpServer& operator=(const GameHttpServer&) = delete;

    bool start() { return listener_.start(); }
    void stop() { listener_.stop(); }
    int port() const { return listener_.port(); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port()); }

  private:
    void serve(int fd, const HttpRequest* request);

    GameServer& server_;
    HttpListener listener_;
};

}  // namespace krvserver
