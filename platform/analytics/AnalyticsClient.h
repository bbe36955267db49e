#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsRecord.h"

namespace analytics {

// The analytics client: keeps the session settings and records every call in memory for the tests
// and the desktop host to read. It sends nothing. Any thread may call it.
class AnalyticsClient {
  public:
    // The oldest records are dropped past this many, so a long run cannot grow without end.
    static constexpr size_t kMaxRecords = 10000;

    static AnalyticsClient* getInstance();
    // Drops the instance: no session, no settings, no records.
    static void reset();
    // Where the debug lines go (a host's log); an empty sink restores standard error.
    static void setDebugSink(std::function<void(const std::string& line)> sink);

    void setAppVersion(const std::string& version);
    void setDebugLogEnabled(bool enabled);
    void setSessionContinueSeconds(int seconds);
    void setSecureTransportEnabled(bool enabled);
    // An empty key is refused: there is no session without one.
    bool startSession(const std::string& apiKey);
    void endSession();
    void logEvent(const std::string& eventName);
    void logEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters);

    bool isSessionActive();
    std::string getApiKey();
    std::string getAppVersion();
    int getSessionContinueSeconds();
    bool isDebugLogEnabled();
    bool isSecureTransportEnabled();

    std::vector<AnalyticsRecord> getRecords();
    // The "logEvent" records alone, in order.
    std::vector<AnalyticsRecord> getEvents();
    size_t getDroppedRecordCount();
    void clearRecords();

  private:
    AnalyticsClient() = default;

    void record(const std::string& call, const std::string& value,
                const std::map<std::string, std::string>& parameters = {});

    std::mutex mutex_;  // guards every member below
    std::deque<AnalyticsRecord> records_;
    size_t droppedRecords_ = 0;
    bool sessionActive_ = false;
    std::string apiKey_;
    std::string appVersion_;
    int sessionContinueSeconds_ = 10;
    bool debugLog_ = false;
    bool secureTransport_ = false;
};

}  // namespace analytics
