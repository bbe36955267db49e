#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/desktop/HostLog.h"
#include "host/desktop/Transport.h"

namespace krvhost {

// The host's HTTPS thread: performs each POST off the game thread, in order, and answers through the
// library's reply entry from this thread, with the request's id and flag 1 (empty text on failure).
class HttpsWorker {
  public:
    struct Job {
        std::string host;
        int port = 0;
        std::string path;
        std::string body;
        int requestId = 0;
    };

    HttpsWorker(Transport& transport, HostLog& log);
    ~HttpsWorker();
    HttpsWorker(const HttpsWorker&) = delete;
    HttpsWorker& operator=(const HttpsWorker&) = delete;

    void submit(Job job);
    // Held jobs wait for releaseHeld() or waitIdle() instead of starting at once. Headless runs hold
    // each frame's requests until the next frame begins, so a reply never races the frame that sent it.
    void setHoldJobs(bool hold);
    void releaseHeld();
    // Releases the held jobs and waits until every job has been answered; false when it timed out.
    bool waitIdle(int timeoutMillis);
    // The paths of the replies that carried a server error code, since the last call.
    std::vector<std::string> takeRefused();
    int answered() const;
    int failed() const;
    void stop();

  private:
    void run();
    void perform(const Job& job);

    Transport& transport_;
    HostLog& log_;
    mutable std::mutex queueMutex_;  // guards queue_, held_, the flags and the counters
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::deque<Job> held_;
    bool holdJobs_ = false;
    bool busy_ = false;
    bool stopping_ = false;
    int answered_ = 0;
    int failed_ = 0;
    std::vector<std::string> refused_;
    std::thread thread_;
};

}  // namespace krvhost
