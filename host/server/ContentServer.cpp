/*
 * Serves the files below one folder over HTTP and can spoil its replies on request, with missing
 * files, wrong lengths, delays or small pieces. The listener hands each connection to serve, which
 * records the target, checks method and name, and has resolve find the file before sendFile writes
 * it out. The faults and the list of requested targets are shared under stateMutex_.
 */
#include "host/server/ContentServer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace krvserver {

namespace fs = std::filesystem;

namespace {

// Compares whole parts between slashes, so a/../b is caught while a..b remains a valid name.
bool hasDotDotPart(const std::string& name) {
    std::stringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part == "..") return true;
    }
    return false;
}

// The file name of "/<name>?query", or nothing for a name that could leave the folder.
bool fileNameOf(const std::string& target, std::string& name) {
    if (target.size() < 2 || target[0] != '/') return false;
    // The count leaves out the leading slash: in /a/b.png?v=2 the ? is at 8, so 7 characters give
    // a/b.png.
    name = target.substr(1, target.find('?') == std::string::npos ? std::string::npos : target.find('?') - 1);
    // A second leading slash must be refused, because joining an absolute path to the root would
    // replace the root.
    return !name.empty() && name[0] != '/' && name.find('\\') == std::string::npos && !hasDotDotPart(name);
}

}  // namespace

ContentServer::ContentServer(std::string root)
    : root_(std::move(root)), listener_([this](int fd, const HttpRequest* request) { serve(fd, request); }) {}

ContentServer::~ContentServer() {
    // The listener's callback uses this object, so it is stopped before the members go away.
    stop();
}

void ContentServer::setFaults(const Faults& faults) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    faults_ = faults;
    // With a piece size of 0 the loop in sendFile would never advance.
    if (faults_.pieceSize < 1) faults_.pieceSize = 1;
}

ContentServer::Faults ContentServer::faults() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return faults_;
}

std::vector<std::string> ContentServer::requestedPaths() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return requested_;
}

std::string ContentServer::resolve(const std::string& name) const {
    std::error_code error;
    const fs::path root = fs::weakly_canonical(fs::path(root_), error);
    if (error) return {};
    const fs::path file = fs::weakly_canonical(root / name, error);
    if (error) return {};
    // Symbolic links may still lead out of the folder.
    const auto [rootEnd, unused] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // The comparison goes by path component, so a root of /srv/data does not accept /srv/data2.
    // Folders and missing files also end here with an empty path.
    if (rootEnd != root.end() || !fs::is_regular_file(file, error)) return {};
    return file.string();
}

void ContentServer::serve(int fd, const HttpRequest* request) {
    if (!request) {
        listener_.sendReply(fd, 400, "Bad Request", "Bad Request\n");
        return;
    }
    {
        // The lock must end with this block, since faults() below takes the same mutex. Targets
        // refused later are recorded too.
        std::lock_guard<std::mutex> lock(stateMutex_);
        requested_.push_back(request->target);
    }
    const bool headOnly = request->method == "HEAD";
    if (request->method != "GET" && !headOnly) {
        listener_.sendReply(fd, 405, "Method Not Allowed", "Method Not Allowed\n");
        return;
    }
    std::string name;
    if (!fileNameOf(request->target, name)) {
        listener_.sendReply(fd, 403, "Forbidden", "Forbidden\n");
        return;
    }
    const std::string path = resolve(name);
    if (faults().notFound || path.empty()) {
        listener_.sendReply(fd, 404, "Not Found", "Not Found\n");
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    sendFile(fd, content.str(), headOnly);
}

void ContentServer::sendFile(int fd, const std::string& content, bool headOnly) {
    // One copy serves the whole reply, so a change made meanwhile cannot mix two framings.
    const Faults faults = this->faults();
    std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    if (faults.chunked) {
        head += "Transfer-Encoding: chunked\r\n\r\n";
    } else {
        // A delta of -100 on 1000 bytes declares 900, yet the loop below still sends all 1000.
        const long long declared = static_cast<long long>(content.size()) + faults.lengthDelta;
        head += "Content-Length: " + std::to_string(declared < 0 ? 0 : declared) + "\r\n\r\n";
    }
    if (!listener_.sendAll(fd, head) || headOnly) return;
    const auto pieceSize = static_cast<size_t>(faults.pieceSize);
    for (size_t offset = 0; offset < content.size(); offset += pieceSize) {
        if (!pause(faults.delayMillis)) return;
        std::string piece = content.substr(offset, pieceSize);
        if (faults.chunked) {
            char size[24];
            // A chunk starts with its size in hexadecimal, so 26 bytes are announced as 1a.
            std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
            piece = size + piece + "\r\n";
        }
        if (!listener_.sendAll(fd, piece)) return;
    }
    // The zero chunk marks a complete body, and for an empty file it is the whole body.
    if (faults.chunked) listener_.sendAll(fd, "0\r\n\r\n");
}

bool ContentServer::pause(int millis) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (std::chrono::steady_clock::now() < until) {
        if (listener_.stopping()) return false;
        // Sleeps of at most 10 ms let a long delay notice a stop soon; a delay of 0 only checks
        // for the stop.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(millis, 10)));
    }
    return !listener_.stopping();
}

}  // namespace krvserver
