// Feeds arbitrary bytes to the response parser: as one reply split at a fuzzer-chosen size, then as the
// server closing the connection. Responses follow one another as on a kept-alive connection.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "net/happyhttp/Connection.h"
#include "net/happyhttp/Response.h"
#include "net/happyhttp/Wobbly.h"

namespace {

std::int64_t g_delivered = 0;

void onData(const happyhttp::Response* response, void*, const unsigned char* data, int count) {
    // The body never outgrows what the headers declared.
    if (response->getlength() >= 0 && response->getbytesread() > response->getlength()) __builtin_trap();
    if (count <= 0 || data == nullptr) __builtin_trap();
    g_delivered += data[0] + data[count - 1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const bool head = data[0] & 1;
    const int piece = 1 + data[1] % 64;
    data += 2;
    size -= 2;

    happyhttp::Connection connection("127.0.0.1", 80);
    connection.setcallbacks(nullptr, &onData, nullptr, nullptr);
    auto response = std::make_unique<happyhttp::Response>(head ? "HEAD" : "GET", connection);
    try {
        std::size_t at = 0;
        while (at < size) {
            const int count = static_cast<int>(std::min<std::size_t>(piece, size - at));
            const int used = response->pump(data + at, count);
            if (used < 0 || used > count) __builtin_trap();
            at += static_cast<std::size_t>(used);
            if (response->completed()) {
                response = std::make_unique<happyhttp::Response>("GET", connection);
            } else if (used < count) {
                __builtin_trap();  // an unfinished response takes everything it is given
            }
        }
        response->notifyconnectionclosed();
    } catch (const happyhttp::Wobbly&) {
    }
    return 0;
}
