#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace g2d {

// A small fixed set of threads that share out the bands of one job at a time; the calling thread
// works on the job too. Which thread takes which band varies, so a job's bands must not depend on
// each other.
class BandWorkers {
  public:
    static constexpr int kMaxThreads = 16;

    // threads counts the caller: 1 runs every band on the calling thread.
    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int threadCount() const { return static_cast<int>(threads_.size()) + 1; }
    // Calls work(band) once for every band in [0, bands); returns when all have run.
    void run(int bands, const std::function<void(int)>& work);

  private:
    void workLoop();
    void takeBands(const std::function<void(int)>& work, int bands);

    std::mutex lock_;  // guards job_, bands_, busy_, generation_ and stopping_
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(int)>* job_ = nullptr;
    int bands_ = 0;
    int busy_ = 0;
    uint64_t generation_ = 0;
    bool stopping_ = false;
    std::atomic<int> nextBand_{0};
    std::vector<std::thread> threads_;
};

}  // namespace g2d
