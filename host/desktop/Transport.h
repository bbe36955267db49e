#pragma once

#include <string>

namespace krvhost {

// How the host's HTTPS POST reaches a game server. Returns the reply text, or the empty text when
// the transport failed (the library then opens its network alert). Called on the HTTPS worker.
class Transport {
  public:
    virtual ~Transport() = default;
    virtual std::string post(const std::string& host, int port, const std::string& path,
                             const std::string& body) = 0;
};

}  // namespace krvhost
