/*
 * Holds one process-wide client that stores its settings and appends a record for each setter,
 * session or event call, optionally echoing it as a debug line. Public methods take mutex_ and
 * then go through record, which expects the lock to be held already. The instance and the debug
 * sink have mutexes of their own, because both are reached from static functions or free code.
 * Getters return copies, so callers can read results without holding a lock.
 */
#include "platform/analytics/AnalyticsClient.h"

#include <cstdio>
#include <memory>

namespace analytics {

namespace {

std::mutex instanceMutex;
std::unique_ptr<AnalyticsClient> instance;  // guarded by instanceMutex
std::mutex sinkMutex;
std::function<void(const std::string&)> debugSink;  // guarded by sinkMutex

// Written as plain bytes: names and values come from the game and are never a format.
void writeDebugLine(const AnalyticsRecord& entry) {
    std::string line = "[analytics] " + entry.call + " " + entry.value;
    for (const auto& [key, value] : entry.parameters) line += " " + key + "=" + value;
    std::lock_guard<std::mutex> lock(sinkMutex);
    // The sink runs with sinkMutex held, and also with the client's mutex_, since record calls
    // this function. A sink must therefore not call setDebugSink or any locking method of the
    // client, because std::mutex is not recursive.
    if (debugSink) {
        debugSink(line);
        return;
    }
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

AnalyticsClient* AnalyticsClient::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    // Created on first use, and again on the first call after reset.
    if (!instance) instance.reset(new AnalyticsClient());
    return instance.get();
}

void AnalyticsClient::setDebugSink(std::function<void(const std::string& line)> sink) {
    std::lock_guard<std::mutex> lock(sinkMutex);
    debugSink = std::move(sink);
}

// Pointers handed out by getInstance are invalid afterwards, so callers must fetch the instance
// again and no other thread may still be using it.
void AnalyticsClient::reset() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    instance.reset();
}

// Call with mutex_ held; it does not lock by itself. The record takes sessionActive_ as it is at
// this moment, so whether a caller changes the flag before or after this call decides what
// inSession says.
void AnalyticsClient::record(const std::string& call, const std::string& value,
                             const std::map<std::string, std::string>& parameters) {
    AnalyticsRecord entry{call, value, parameters, sessionActive_};
    if (debugLog_) writeDebugLine(entry);
    // Making room before the append keeps the size at kMaxRecords or below: call 10001 removes the
    // first record and raises the dropped count to 1.
    if (records_.size() >= kMaxRecords) {
        records_.pop_front();
        ++droppedRecords_;
    }
    records_.push_back(std::move(entry));
}

void AnalyticsClient::setAppVersion(const std::string& version) {
    std::lock_guard<std::mutex> lock(mutex_);
    appVersion_ = version;
    record("setAppVersion", version);
}

void AnalyticsClient::setDebugLogEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The flag changes before the call is recorded, so switching the log on prints that very call,
    // while switching it off prints nothing.
    debugLog_ = enabled;
    record("setDebugLogEnabled", enabled ? "true" : "false");
}

void AnalyticsClient::setSessionContinueSeconds(int seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    sessionContinueSeconds_ = seconds;
    record("setSessionContinueSeconds", std::to_string(seconds));
}

void AnalyticsClient::setSecureTransportEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(mutex_);
    secureTransport_ = enabled;
    record("setSecureTransportEnabled", enabled ? "true" : "false");
}

bool AnalyticsClient::startSession(const std::string& apiKey) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded before the key is checked, so a refused start leaves a record too. A first start
    // has inSession false, as the flag is set further down.
    record("startSession", apiKey);
    // A refusal leaves an earlier session and its key as they were.
    if (apiKey.empty()) return false;
    apiKey_ = apiKey;
    sessionActive_ = true;
    return true;
}

void AnalyticsClient::endSession() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded before the flag is cleared, so the call that ends a session still counts as inside
    // it. The API key is kept.
    record("endSession", "");
    sessionActive_ = false;
}

void AnalyticsClient::logEvent(const std::string& eventName) {
    // Takes no lock here, because the overload locks mutex_ and a second lock on the same thread
    // would deadlock.
    logEvent(eventName, {});
}

void AnalyticsClient::logEvent(const std::string& eventName,
                               const std::map<std::string, std::string>& parameters) {
    std::lock_guard<std::mutex> lock(mutex_);
    record("logEvent", eventName, parameters);
}

bool AnalyticsClient::isSessionActive() {
    std::lock_guard<std::mutex> lock(mutex_);
    return sessionActive_;
}

std::string AnalyticsClient::getApiKey() {
    std::lock_guard<std::mutex> lock(mutex_);
    return apiKey_;
}

std::string AnalyticsClient::getAppVersion() {
    std::lock_guard<std::mutex> lock(mutex_);
    return appVersion_;
}

int AnalyticsClient::getSessionContinueSeconds() {
    std::lock_guard<std::mutex> lock(mutex_);
    return sessionContinueSeconds_;
}

bool AnalyticsClient::isDebugLogEnabled() {
    std::lock_guard<std::mutex> lock(mutex_);
    return debugLog_;
}

bool AnalyticsClient::isSecureTransportEnabled() {
    std::lock_guard<std::mutex> lock(mutex_);
    return secureTransport_;
}

std::vector<AnalyticsRecord> AnalyticsClient::getRecords() {
    std::lock_guard<std::mutex> lock(mutex_);
    return {records_.begin(), records_.end()};
}

std::vector<AnalyticsRecord> AnalyticsClient::getEvents() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<AnalyticsRecord> events;
    for (const auto& entry : records_) {
        if (entry.call == "logEvent") events.push_back(entry);
    }
    return events;
}

size_t AnalyticsClient::getDroppedRecordCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return droppedRecords_;
}

// Restarts the dropped count along with the records; the session and the settings stay.
void AnalyticsClient::clearRecords() {
    std::lock_guard<std::mutex> lock(mutex_);
    records_.clear();
    droppedRecords_ = 0;
}

}  // namespace analytics
