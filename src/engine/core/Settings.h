#pragma once

#include <list>

#include "engine/core/JsonMapper.h"
#include "engine/core/Services.h"

namespace ringside {

/// Addresses, keys, ids and the device profile: JSON objects laid over each other, the last on top.
class Settings {
public:
    /// Throws when `text` is not a JSON object.
    void AddLayer(std::string_view text, std::string_view source);

    /// `value`, with what each layer says of `key` read over it. A dot in the key goes into an object. A setting of
    /// the wrong type throws.
    template <class T = std::string>
    static T Get(std::string_view key, T value = {}) {
        Service<Settings>().Read(key, typeOf<T>, &value);
        return value;
    }

private:
    void Read(std::string_view key, const Type& type, void* value) const;

    std::list<JsonDocument> _layers;
};

}  // namespace ringside
