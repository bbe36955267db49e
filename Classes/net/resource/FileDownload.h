#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace happyhttp {
class Response;
}

namespace HttpRequest {

// One "GET /<name>" to the content host, streamed into a temporary file that replaces the target only
// when the reply is complete, has status 200 and carries exactly the byte count the document names.
class FileDownload {
  public:
    struct Request {
        std::string host;
        int port = 80;
        std::string name;        // as the server's document spells it
        std::string targetPath;  // where the file lands
        std::string tempPath;    // where it is written while it arrives
        std::int64_t expectedSize = 0;
        int timeoutMs = 20000;
        // Set by another thread to stop between two pieces of the reply.
        const std::atomic<bool>* cancel = nullptr;
    };
    // Called with each piece written, in bytes.
    using Progress = std::function<void(std::int64_t bytes)>;

    FileDownload(Request request, Progress progress);
    ~FileDownload();
    FileDownload(const FileDownload&) = delete;
    FileDownload& operator=(const FileDownload&) = delete;

    // True when the file is in place; otherwise error() says why and the target is untouched.
    bool run();
    const std::string& error() const { return error_; }
    int status() const { return status_; }

  private:
    static void onBegin(const happyhttp::Response* response, void* userdata);
    static void onData(const happyhttp::Response* response, void* userdata, const unsigned char* data,
                       int count);
    static void onComplete(const happyhttp::Response* response, void* userdata);

    void begin(const happyhttp::Response& response);
    void receive(const unsigned char* data, int count);
    void fail(const std::string& why);
    void fetch();
    bool finish();
    void closeFile();

    Request request_;
    Progress progress_;
    std::FILE* file_ = nullptr;
    std::int64_t received_ = 0;
    int status_ = 0;
    bool completed_ = false;
    bool failed_ = false;
    std::string error_;
};

}  // namespace HttpRequest
