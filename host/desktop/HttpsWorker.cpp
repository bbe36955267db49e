/*
 * Posts the game's requests one at a time from a background thread and hands each reply to the
 * library on that same thread. submit puts a job in queue_, or in held_ while jobs are held back;
 * run takes the oldest and perform posts it, counts the result and calls the native entry.
 * queueMutex_ guards the queues, flags and counters, wake_ signals work or shutdown, and idle_
 * signals a finished job.
 */
#include "host/desktop/HttpsWorker.h"

#include <chrono>
#include <memory>
#include <utility>

#include <json/json.h>

#include "host/desktop/NativeEntries.h"
#include "platform/jni/JavaVM.h"

namespace krvhost {

namespace {

// The envelope's error code ("" for success, for an unreadable reply and for a failed transport).
std::string replyErrorCode(const std::string& reply) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // isObject comes before the lookup because JsonCpp does not accept a string key on an array or
    // a number.
    if (reply.empty() || !reader->parse(reply.data(), reply.data() + reply.size(), &root, &errors) ||
        !root.isObject())
        return "";
    const Json::Value& code = root["error"];
    // The code may be text or a number, with zero as success: "17" and 17 both give "17", while
    // "0", 0 or a missing field gives "".
    if (code.isString()) return code.asString() == "0" ? "" : code.asString();
    if (code.isIntegral()) return code.asInt64() == 0 ? "" : std::to_string(code.asInt64());
    return "";
}

}  // namespace

// The thread starts in the initializer list, so the members run uses must be declared before
// thread_.
HttpsWorker::HttpsWorker(Transport& transport, HostLog& log)
    : transport_(transport), log_(log), thread_(&HttpsWorker::run, this) {}

HttpsWorker::~HttpsWorker() {
    stop();
}

void HttpsWorker::stop() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for a job in progress to end. The joinable test lets the destructor follow an earlier
    // stop.
    if (thread_.joinable()) thread_.join();
}

void HttpsWorker::submit(Job job) {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (holdJobs_) {
            held_.push_back(std::move(job));
            return;
        }
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void HttpsWorker::setHoldJobs(bool hold) {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        holdJobs_ = hold;
    }
    if (!hold) releaseHeld();
}

void HttpsWorker::releaseHeld() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (held_.empty()) return;
        // Held jobs keep their order and go behind those already queued.
        for (Job& job : held_) queue_.push_back(std::move(job));
        held_.clear();
    }
    wake_.notify_one();
}

bool HttpsWorker::waitIdle(int timeoutMillis) {
    releaseHeld();
    std::unique_lock<std::mutex> lock(queueMutex_);
    // An empty queue is not enough, since the last job leaves it before being posted; busy_ covers
    // that time. False means the timeout passed first.
    return idle_.wait_for(lock, std::chrono::milliseconds(timeoutMillis),
                          [this] { return queue_.empty() && !busy_; });
}

int HttpsWorker::answered() const {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return answered_;
}

int HttpsWorker::failed() const {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return failed_;
}

void HttpsWorker::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(queueMutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Jobs left at shutdown are dropped: the library keeps them pending, as a lost network would.
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
        }
        perform(job);
        {
            std::lock_guard<std::mutex> lock(queueMutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

std::vector<std::string> HttpsWorker::takeRefused() {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Hands over the list and empties it, so a refusal is reported once.
    return std::exchange(refused_, {});
}

void HttpsWorker::perform(const Job& job) {
    const std::string reply = transport_.post(job.host, job.port, job.path, job.body);
    const bool refused = !replyErrorCode(reply).empty();
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        ++answered_;
        // An empty reply counts as both answered and failed, but never as refused, because it
        // yields no code.
        if (reply.empty()) ++failed_;
        if (refused) refused_.push_back(job.path);
    }
    log_.add(
        "reply", job.path,
        reply.empty() ? std::string(HostLog::kTransportFailed) : std::to_string(reply.size()) + " bytes");
    jni::Env* env = jni::JavaVM::getInstance()->currentThreadEnv();
    jni::jstring text = env->newString(reply);
    // No lock is held here, so the library can submit its next request from inside this call.
    Java_com_jni_JNISend_nativeReceiveHttps(env, nullptr, text, job.requestId, 1);
    env->deleteLocalRef(text);
}

}  // namespace krvhost
