/*
 * Wraps the key and value in a one-entry map and passes it to the shared analytics client.
 */
#include "ui/ZRFlurry.h"

#include <map>

#include "platform/analytics/AnalyticsClient.h"

void ZRFlurry::EventLogParameter(const std::string& event, const std::string& key, const std::string& value) {
    const std::map<std::string, std::string> parameters = {{key, value}};
    analytics::AnalyticsClient::getInstance()->logEvent(event, parameters);
}
