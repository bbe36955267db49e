/*
 * Streams one HTTP reply into a temporary file and renames it to its target when all checks pass.
 * run() calls fetch(), which pumps the connection; the static callbacks come back to this object
 * through userdata, and finish() then closes, checks and moves the file. Each failure goes through
 * fail(), whose flag ends the pumping and prevents the rename. The counters and flags are not
 * reset, so an object serves for one run.
 */
#include "net/resource/FileDownload.h"

#include <string>

#include "net/happyhttp/Connection.h"
#include "net/happyhttp/PathEncoding.h"
#include "net/happyhttp/Response.h"
#include "net/happyhttp/Wobbly.h"
#include "ui/ZRLog.h"

namespace HttpRequest {

FileDownload::FileDownload(Request request, Progress progress)
    : request_(std::move(request)), progress_(std::move(progress)) {}

FileDownload::~FileDownload() {
    // Matters when an exception other than Wobbly leaves run() before finish() has closed the
    // file.
    closeFile();
}

bool FileDownload::run() {
    try {
        fetch();
    } catch (const happyhttp::Wobbly& e) {
        // The exception becomes an ordinary failure, so finish() still closes and removes the
        // temporary file.
        fail(e.what());
    }
    return finish();
}

void FileDownload::fetch() {
    happyhttp::Connection connection(request_.host, request_.port);
    connection.settimeout(request_.timeoutMs);
    connection.setcallbacks(&FileDownload::onBegin, &FileDownload::onData, &FileDownload::onComplete, this);
    std::string path = happyhttp::encodePath(request_.name);
    path.insert(path.begin(), '/');  // built in place: GCC 12 misreports "/" + text as an overlap
    connection.request("GET", path.c_str());
    // A refused reply stops the pump at once instead of reading a hostile body to its end.
    while (connection.outstanding() && !failed_) {
        // The flag is read between pumps, so a cancel takes effect once the current pump() has
        // returned.
        if (request_.cancel && request_.cancel->load()) fail("cancelled");
        if (!failed_) connection.pump();
    }
    if (!completed_ && !failed_) fail("reply ended early");
}

void FileDownload::onBegin(const happyhttp::Response* response, void* userdata) {
    static_cast<FileDownload*>(userdata)->begin(*response);
}

void FileDownload::onData(const happyhttp::Response*, void* userdata, const unsigned char* data, int count) {
    static_cast<FileDownload*>(userdata)->receive(data, count);
}

void FileDownload::onComplete(const happyhttp::Response*, void* userdata) {
    FileDownload* download = static_cast<FileDownload*>(userdata);
    if (!download->failed_) download->completed_ = true;
    ZRLog::log("COMPLETE (%lld bytes)", static_cast<long long>(download->received_));
}

void FileDownload::begin(const happyhttp::Response& response) {
    status_ = response.getstatus();
    ZRLog::log("BEGIN (%d %s)", status_, response.getreason().c_str());
    if (status_ != 200) {
        fail("status " + std::to_string(status_));
        return;
    }
    // A negative length skips this check; receive() and finish() still hold the body to the
    // expected size.
    if (response.getlength() >= 0 && response.getlength() != request_.expectedSize) {
        fail("length " + std::to_string(response.getlength()) + " where the document names " +
             std::to_string(request_.expectedSize));
        return;
    }
    file_ = std::fopen(request_.tempPath.c_str(), "wb");
    if (!file_) fail("can not open " + request_.tempPath);
}

void FileDownload::receive(const unsigned char* data, int count) {
    // After a failed begin() there may be no open file, so this return also keeps fwrite from a
    // null pointer.
    if (failed_ || count <= 0) return;
    // With 1000 bytes expected and 900 received, a piece of 200 exceeds the remaining 100 and is
    // refused before any of it is written.
    if (count > request_.expectedSize - received_) {
        fail("more bytes than the document names");
        return;
    }
    if (std::fwrite(data, 1, static_cast<std::size_t>(count), file_) != static_cast<std::size_t>(count)) {
        fail("can not write " + request_.tempPath);
        return;
    }
    received_ += count;
    if (progress_) progress_(count);
}

void FileDownload::fail(const std::string& why) {
    // The first reason is kept, as later ones may only follow from it.
    if (failed_) return;
    failed_ = true;
    error_ = why;
}

bool FileDownload::finish() {
    const bool haveFile = file_ != nullptr;
    // fclose() writes out buffered bytes, so a full disk may show up only here. Clearing the
    // pointer afterwards keeps the destructor from closing it again.
    const bool closed = haveFile && std::fclose(file_) == 0;
    file_ = nullptr;
    if (!failed_ && (!closed || received_ != request_.expectedSize)) fail("short or unwritable file");
    if (!failed_ && std::rename(request_.tempPath.c_str(), request_.targetPath.c_str()) != 0)
        fail("can not move into " + request_.targetPath);
    if (failed_) std::remove(request_.tempPath.c_str());
    return !failed_;
}

void FileDownload::closeFile() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

}  // namespace HttpRequest
