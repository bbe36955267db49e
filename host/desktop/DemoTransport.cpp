/*
 * Passes path and body straight to server_ and returns its answer unchanged.
 */
#include "host/desktop/DemoTransport.h"

namespace krvhost {

std::string DemoTransport::post(const std::string&, int, const std::string& path, const std::string& body) {
    return server_.handle(path, body);
}

}  // namespace krvhost
