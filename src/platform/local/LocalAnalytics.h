#pragma once

#include <vector>

#include "engine/core/Value.h"
#include "platform/services/AnalyticsService.h"

namespace ringside {

/// Appends each start and each event, as a line of JSON, to the local file "analytics.jsonl". A failure to write is
/// logged and stops nobody.
class LocalAnalytics final : public AnalyticsService {
public:
    void Start(const std::string& appKey, const std::string& channel) override;
    void SetLogging(bool on) override { _logs = on; }
    void RecordEvent(const std::string& id, const std::optional<Parameters>& parameters) override;

private:
    bool _logs = false;
};

/// Likewise for a call of the attribution class, in "attribution.jsonl".
Value RecordAttribution(std::string_view method, const std::vector<Value>& args);

}  // namespace ringside
