#pragma once

#include "host/desktop/Transport.h"
#include "host/server/GameServer.h"

namespace krvhost {

// Hands every POST to the in-process game server, whatever address the library gave.
class DemoTransport : public Transport {
  public:
    explicit DemoTransport(krvserver::GameServer& server) : server_(server) {}
    std::string post(const std::string& host, int port, const std::string& path,
                     const std::string& body) override;

  private:
    krvserver::GameServer& server_;
};

}  // namespace krvhost
