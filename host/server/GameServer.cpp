/*
 * Answers each call on the calling thread: handle logs it and picks the source of the reply under
 * one mutex, which also guards the setters, the getters and withWorld. The demo world runs with
 * that mutex held, while a custom route runs after its release. Code running under the lock must
 * not call back into the server, because one thread cannot lock a std::mutex twice.
 */
#include "host/server/GameServer.h"

#include <json/json.h>

#include "host/server/Envelope.h"

namespace krvserver {

GameServer::GameServer(bool demoMode) : demoMode_(demoMode) {}

std::string GameServer::handle(const std::string& path, const std::string& body) {
    Route route;
    {
        std::lock_guard<std::mutex> lock(serverMutex_);
        requests_.push_back({path, body});
        auto scripted = scripted_.find(path);
        // A path keeps its map entry after its last reply is popped, so an empty queue has to fall
        // through to the route.
        if (scripted != scripted_.end() && !scripted->second.empty()) {
            std::string reply = std::move(scripted->second.front());
            scripted->second.pop_front();
            return reply;
        }
        const auto custom = routes_.find(path);
        if (custom != routes_.end()) {
            // Copied, not referenced: the route is called after the lock is released, when
            // setRoute may already have replaced or erased the entry.
            route = custom->second;
        } else if (demoMode_) {
            if (auto reply = world_.handle(path, FormBody::parse(body))) return *reply;
        }
        if (!route) {
            unhandled_.push_back(path);
            return Envelope::ok(Json::Value(Json::objectValue));
        }
    }
    // A test's route may take its time or call back into the server.
    return route(path, FormBody::parse(body));
}

void GameServer::queueReply(const std::string& path, const std::string& replyText) {
    std::lock_guard<std::mutex> lock(serverMutex_);
    scripted_[path].push_back(replyText);
}

void GameServer::setRoute(const std::string& path, Route route) {
    std::lock_guard<std::mutex> lock(serverMutex_);
    if (route) {
        routes_[path] = std::move(route);
    } else {
        // Erasing keeps empty functions out of the map, so handle can take an empty route to mean
        // that none was found.
        routes_.erase(path);
    }
}

std::vector<RecordedRequest> GameServer::requests() const {
    std::lock_guard<std::mutex> lock(serverMutex_);
    return requests_;
}

std::vector<RecordedRequest> GameServer::requestsTo(const std::string& path) const {
    std::lock_guard<std::mutex> lock(serverMutex_);
    std::vector<RecordedRequest> matching;
    for (const auto& request : requests_) {
        if (request.path == path) matching.push_back(request);
    }
    return matching;
}

size_t GameServer::requestCount() const {
    std::lock_guard<std::mutex> lock(serverMutex_);
    return requests_.size();
}

std::vector<std::string> GameServer::unhandledPaths() const {
    std::lock_guard<std::mutex> lock(serverMutex_);
    return unhandled_;
}

void GameServer::clearRequests() {
    std::lock_guard<std::mutex> lock(serverMutex_);
    requests_.clear();
    unhandled_.clear();
}

void GameServer::withWorld(const std::function<void(DemoWorld& world)>& action) {
    std::lock_guard<std::mutex> lock(serverMutex_);
    action(world_);
}

}  // namespace krvserver
