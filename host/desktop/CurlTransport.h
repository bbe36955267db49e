#pragma once

#include <string>

#include "host/desktop/Transport.h"

namespace krvhost {

// HTTPS POSTs with libcurl to one fixed base address ("https://host:port"), given on the command
// line; the address the library sets is only recorded. Certificates and host names are checked.
class CurlTransport : public Transport {
  public:
    static constexpr size_t kMaxReplyBytes = 16 * 1024 * 1024;

    explicit CurlTransport(std::string baseUrl);
    std::string post(const std::string& host, int port, const std::string& path,
                     const std::string& body) override;

    // Extra certificate authorities (a PEM file), e.g. for a test server's own certificate.
    void setCaFile(const std::string& path) { caFile_ = path; }

  private:
    std::string baseUrl_;
    std::string caFile_;
};

}  // namespace krvhost
