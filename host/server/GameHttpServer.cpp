/*
 * Passes requests from the listener to GameServer: serve() refuses a null request or a method
 * other than POST, and sends handle()'s text with status 200, whatever that text says.
 */
#include "host/server/GameHttpServer.h"

namespace krvserver {

GameHttpServer::GameHttpServer(GameServer& server)
    : server_(server), listener_([this](int fd, const HttpRequest* request) { serve(fd, request); }) {}

void GameHttpServer::serve(int fd, const HttpRequest* request) {
    if (!request) {
        listener_.sendReply(fd, 400, "Bad Request", "Bad Request\n");
        return;
    }
    if (request->method != "POST") {
        listener_.sendReply(fd, 405, "Method Not Allowed", "Method Not Allowed\n");
        return;
    }
    // Without a "?", find() returns npos and the whole target is kept.
    const std::string path = request->target.substr(0, request->target.find('?'));
    listener_.sendReply(fd, 200, "OK", server_.handle(path, request->body), "application/json");
}

}  // namespace krvserver
