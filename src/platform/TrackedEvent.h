#pragma once

#include "engine/core/Json.h"
#include "platform/services/AnalyticsService.h"

namespace ringside {

/// An analytics event as the scripts write it: {"key": its name, "map": its parameters}.
class TrackedEvent {
public:
    /// Throws for any other document.
    explicit TrackedEvent(std::string_view query);

    const std::string& GetKey() const { return _key; }
    /// An empty object when there is no map.
    std::string MapAsJson() const { return _map ? _map->ToText() : "{}"; }
    /// Each parameter as text, without those whose text is empty; none when the event has no parameters.
    std::optional<AnalyticsService::Parameters> ToStringDic() const;

private:
    JsonDocument _document;
    std::string _key;
    std::optional<JsonView> _map;
};

}  // namespace ringside
