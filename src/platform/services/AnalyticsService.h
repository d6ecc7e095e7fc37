/*
 * Declares the interface through which game events reach the implementation that
 * `PlatformServices` owns.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

namespace ringside {

/// Collects the game's events. Main thread only.
class AnalyticsService {
public:
    using Parameters = std::map<std::string, std::string>;

    // Virtual because the owner deletes the implementation through a pointer to this class.
    virtual ~AnalyticsService() = default;

    virtual void Start(const std::string& appKey, const std::string& channel) = 0;
    virtual void SetLogging(bool on) = 0;
    virtual void RecordEvent(const std::string& id, const std::optional<Parameters>& parameters) = 0;
};

}  // namespace ringside
