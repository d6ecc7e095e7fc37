/*
 * Stacks JSON documents and reads a key through them in the order they were added, so later layers
 * win.
 */
#include "engine/core/Settings.h"

#include "engine/core/Text.h"

namespace ringside {

void Settings::AddLayer(std::string_view text, std::string_view source) {
    // Parsed in a list of its own, so a text that throws leaves the existing layers unchanged.
    std::list<JsonDocument> layer;
    const JsonView root = layer.emplace_back(text, source).Root();
    if (!root.IsObject()) root.Fail("settings are a JSON object");
    _layers.splice(_layers.end(), layer);
}

void Settings::Read(std::string_view key, const Type& type, void* value) const {
    const std::vector<std::string> path = Text::Split(key, ".");
    for (const JsonDocument& layer : _layers) {
        std::optional<JsonView> found = layer.Root();
        // For `a.b` this finds `a`, then `b` inside it; a missing step skips the layer.
        for (const std::string& step : path) {
            if (found) found = found->Find(step);
        }
        if (found) JsonReader().Read(*found, type, value);
    }
}

}  // namespace ringside
