/*
 * Sends each request as one blocking form POST on a curl handle of its own. The write callback
 * gathers the body in a buffer local to post, which returns it only after a complete 200 reply.
 * Failure is an empty string, so a 200 reply with an empty body looks the same to the caller.
 */
#include "host/desktop/CurlTransport.h"

#include <curl/curl.h>

#include <mutex>

namespace krvhost {

namespace {

struct ReplyBuffer {
    std::string text;
    bool tooLong = false;
};

// Curl calls this for each piece of the body. The size is checked before appending, so text never
// exceeds 16777216 bytes, and a reply of exactly that length still passes.
size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* reply = static_cast<ReplyBuffer*>(user);
    const size_t bytes = size * count;
    if (reply->text.size() + bytes > CurlTransport::kMaxReplyBytes) {
        reply->tooLong = true;
        return 0;  // aborts the transfer
    }
    reply->text.append(data, bytes);
    return bytes;
}

void initialiseCurlOnce() {
    // The flag keeps the global set-up to a single run even when several threads post at once.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Trailing slashes go because post joins the address and path as they are; a path starting with a
// slash would otherwise get two.
CurlTransport::CurlTransport(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

std::string CurlTransport::post(const std::string&, int, const std::string& path, const std::string& body) {
    initialiseCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) return {};
    ReplyBuffer reply;
    const std::string url = baseUrl_ + path;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile_.c_str());
    // A redirect is not followed, so its 3xx status ends as a failed reply below.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Curl keeps only the pointer, so body must stay alive until the transfer ends. The explicit
    // size lets it contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    const CURLcode result = curl_easy_perform(curl);
    // Stays 0 when no response arrives, which also fails the 200 test.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The handle refers to this list without copying it, so it is freed only after the transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // Anything but a whole 200 reply is a failed transport for the library.
    if (result != CURLE_OK || status != 200 || reply.tooLong) return {};
    return reply.text;
}

}  // namespace krvhost
