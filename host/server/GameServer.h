#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "host/server/DemoWorld.h"
#include "host/server/FormBody.h"

namespace krvserver {

struct RecordedRequest {
    std::string path;
    std::string body;  // exactly as received, version suffix included
};

// The game server, in process. Every call is recorded; a reply queued for a path answers the next
// call to it; then a route the test set; then (in demo mode) the demo world; anything else gets an
// empty success. Callable from any thread.
class GameServer {
  public:
    using Route = std::function<std::string(const std::string& path, const FormBody& form)>;

    explicit GameServer(bool demoMode = true);

    std::string handle(const std::string& path, const std::string& body);

    void queueReply(const std::string& path, const std::string& replyText);
    void setRoute(const std::string& path, Route route);
    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& path) const;
    size_t requestCount() const;
    // Paths that no script, route or demo handler answered.
    std::vector<std::string> unhandledPaths() const;
    void clearRequests();

    // Runs a change or a read of the demo world under the server's lock.
    void withWorld(const std::function<void(DemoWorld& world)>& action);

  private:
    mutable std::mutex serverMutex_;  // guards everything below
    bool demoMode_;
    DemoWorld world_;
    std::map<std::string, std::deque<std::string>> scripted_;
    std::map<std::string, Route> routes_;
    std::vector<RecordedRequest> requests_;
    std::vector<std::string> unhandled_;
};

}  // namespace krvserver
