/*
 * Parses an event once and offers its parameters in two forms: as JSON text and as a dictionary of
 * strings.
 */
#include "platform/TrackedEvent.h"

#include "platform/services/PlatformServices.h"

namespace ringside {
namespace {

std::string TextOf(JsonView value) {
    if (value.IsNull()) return "";
    if (value.IsBool()) return TrueOrFalse(value.AsBool());
    return value.IsString() ? value.AsString() : value.ToText();
}

}  // namespace

// `_map` is initialised from `_document`, so the document has to stay declared before it.
TrackedEvent::TrackedEvent(std::string_view query) : _document(query, "the event"), _map(_document.Root().Find("map")) {
    if (const auto key = _document.Root().Find("key"); key && !key->IsNull()) _key = key->AsString();
    // A null or empty map counts as none.
    if (_map && (_map->IsNull() || _map->Members().empty())) _map.reset();
}

std::optional<AnalyticsService::Parameters> TrackedEvent::ToStringDic() const {
    if (!_map) return std::nullopt;
    AnalyticsService::Parameters parameters;
    for (const auto& [name, value] : _map->Members()) {
        // {"a":null,"b":"","c":true,"d":3} keeps only c and d.
        if (std::string text = TextOf(value); !text.empty()) parameters.emplace(name, std::move(text));
    }
    return parameters;
}

}  // namespace ringside
