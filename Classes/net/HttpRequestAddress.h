#pragma once

#include <string>

namespace HttpRequest {

// The API server's host and port, used by every later request and handed to the host bridge.
class Address {
  public:
    static constexpr int kDefaultPort = 443;

    Address() = delete;

    // An empty host or a port outside 1..65535 is refused (logged) and the old address kept.
    static bool set(const std::string& host, int port);
    static const std::string& getHost();
    static int getPort();
    // Back to no host and the default port (tests).
    static void reset();
};

}  // namespace HttpRequest
