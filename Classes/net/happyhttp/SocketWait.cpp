/*
 * Resolves IPv4 addresses and waits on sockets with select(). Both public waits run through
 * waitFor(), which puts the socket in either the read or the write set. A failed wait leaves
 * through BailOnSocketError(), which turns errno into a Wobbly.
 */
#include "net/happyhttp/SocketWait.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/select.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "net/happyhttp/Wobbly.h"

namespace happyhttp {

namespace {

// select() cannot watch a descriptor at or beyond FD_SETSIZE; FD_SET would write out of bounds.
void checkSelectable(int socket) {
    if (socket < 0 || socket >= FD_SETSIZE) {
        errno = EBADF;
        BailOnSocketError("select");
    }
}

bool waitFor(int socket, int timeoutMs, bool forWrite) {
    checkSelectable(socket);
    for (;;) {
        // select() overwrites the set and may change the time, so both are rebuilt on each pass;
        // after EINTR the full time-out therefore starts again.
        fd_set set;
        FD_ZERO(&set);
        FD_SET(socket, &set);
        timeval tv{};
        // 1500 ms becomes 1 s and 500000 microseconds, as tv_usec must stay below one million.
        tv.tv_sec = timeoutMs / 1000;
        tv.tv_usec = (timeoutMs % 1000) * 1000;
        const int ready =
            ::select(socket + 1, forWrite ? nullptr : &set, forWrite ? &set : nullptr, nullptr, &tv);
        if (ready >= 0) return ready > 0;
        if (errno != EINTR) BailOnSocketError("select");
    }
}

}  // namespace

std::optional<in_addr> atoaddr(const std::string& address) {
    in_addr addr{};
    if (::inet_pton(AF_INET, address.c_str(), &addr) == 1) return addr;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return std::nullopt;
    addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return addr;
}

bool datawaiting(int socket, int timeoutMs) {
    return waitFor(socket, timeoutMs, false);
}

bool writewaiting(int socket, int timeoutMs) {
    return waitFor(socket, timeoutMs, true);
}

void BailOnSocketError(const char* context) {
    // Copied first, because a later library call may change errno.
    const int error = errno;
    char text[128] = "unknown error";
    const char* reason = ::strerror_r(error, text, sizeof(text));
    throw Wobbly("%s: %s", context, reason);
}

}  // namespace happyhttp
