/*
 * Holds the one host and port that RequestBuilder reads for each new connector, and passes an
 * accepted address on to the bridge so that both use the same server.
 */
#include "net/HttpRequestAddress.h"

#include "net/JNIController.h"
#include "ui/ZRLog.h"

namespace HttpRequest {

namespace {

struct ApiAddress {
    std::string host;
    int port = Address::kDefaultPort;
};

ApiAddress& address() {
    static ApiAddress* current = new ApiAddress();  // lives until the process ends
    return *current;
}

bool isValidPort(int port) {
    return port > 0 && port <= 65535;
}

}  // namespace

bool Address::set(const std::string& host, int port) {
    if (host.empty() || !isValidPort(port)) {
        ZRLog::log("HttpRequest::Address::set() refused port %d", port);
        ZRLog::log("HttpRequest::Address::set() host = " + host);
        return false;
    }
    address().host = host;
    address().port = port;
    // Reached only with an accepted address; reset below changes just the values held here.
    JNIController::sharedJNIcontroller()->setServer(host, port);
    return true;
}

const std::string& Address::getHost() {
    return address().host;
}

int Address::getPort() {
    return address().port;
}

void Address::reset() {
    address() = ApiAddress();
}

}  // namespace HttpRequest
