#pragma once

#include <netinet/in.h>

#include <optional>
#include <string>

namespace happyhttp {

// Connect and read time-out of the client unless a connection sets its own.
constexpr int kDefaultTimeoutMs = 20000;

// A dotted IPv4 address as it is; otherwise the first IPv4 address of a host-name look-up.
std::optional<in_addr> atoaddr(const std::string& address);

// Waits for the socket to become readable; true when it did, false on time-out. A failing wait
// throws "select: <reason>".
bool datawaiting(int socket, int timeoutMs = kDefaultTimeoutMs);
// The same for writability (connect in progress, full send buffer).
bool writewaiting(int socket, int timeoutMs = kDefaultTimeoutMs);

// Throws Wobbly "<context>: <system text for errno>".
[[noreturn]] void BailOnSocketError(const char* context);

}  // namespace happyhttp
