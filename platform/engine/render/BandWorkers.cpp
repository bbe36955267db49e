/*
 * Runs one job at a time by letting the caller and the workers draw band numbers from a shared
 * atomic counter. run() publishes the job under the lock and raises generation_, which wakes the
 * workers; it returns once busy_ is back to 0.
 */
#include "platform/engine/render/BandWorkers.h"

#include <algorithm>

namespace g2d {

BandWorkers::BandWorkers(int threads) {
    // The caller is one of the threads: asking for 4 starts 3 workers, and 0 or 1 starts none.
    const int workers = std::clamp(threads, 1, kMaxThreads) - 1;
    threads_.reserve(static_cast<size_t>(workers));
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { workLoop(); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void BandWorkers::run(int bands, const std::function<void(int)>& work) {
    if (threads_.empty() || bands <= 1) {
        for (int band = 0; band < bands; ++band) work(band);
        return;
    }
    {
        std::lock_guard<std::mutex> hold(lock_);
        job_ = &work;
        bands_ = bands;
        busy_ = static_cast<int>(threads_.size());
        nextBand_.store(0);
        ++generation_;
    }
    wake_.notify_all();
    takeBands(work, bands);
    // Every worker reports back once per job, so none can miss the next one.
    std::unique_lock<std::mutex> hold(lock_);
    done_.wait(hold, [this] { return busy_ == 0; });
    job_ = nullptr;
}

void BandWorkers::takeBands(const std::function<void(int)>& work, int bands) {
    for (int band = nextBand_.fetch_add(1); band < bands; band = nextBand_.fetch_add(1)) work(band);
}

void BandWorkers::workLoop() {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> hold(lock_);
    while (true) {
        // Comparing generations makes a worker take each job once, and a notification that came
        // before the wait is not lost.
        wake_.wait(hold, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        const std::function<void(int)>& work = *job_;
        const int bands = bands_;
        hold.unlock();
        takeBands(work, bands);
        hold.lock();
        if (--busy_ == 0) done_.notify_all();
    }
}

}  // namespace g2d
