#pragma once

#include <map>
#include <string>

namespace analytics {

// One call made to the analytics client, as it was recorded.
struct AnalyticsRecord {
    std::string call;   // "setAppVersion", "setDebugLogEnabled", "setSessionContinueSeconds",
                        // "setSecureTransportEnabled", "startSession", "endSession" or "logEvent"
    std::string value;  // the call's argument as text; the event name for "logEvent"
    std::map<std::string, std::string> parameters;  // "logEvent" only
    bool inSession = false;                         // whether a session had started when it was made

    bool operator==(const AnalyticsRecord&) const = default;
};

}  // namespace analytics
