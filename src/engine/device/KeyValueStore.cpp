/*
 * Loads a map of integers from a JSON file at construction and answers from memory; changes reach
 * the file only through Flush.
 */
#include "engine/device/KeyValueStore.h"

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/JsonMapper.h"

namespace ringside {

KeyValueStore::KeyValueStore() : _path(Application::LocalFile("keyvalues")) {
    if (!Files::Exists(_path)) return;
    // When parsing yields no value, the fallback is the still empty map.
    Guarded([&] { _values = FromJson<decltype(_values)>(Files::Read(_path), _path).value_or(_values); });
}

int KeyValueStore::GetInt(const std::string& key, int fallback) const {
    const auto found = _values.find(key);
    return found == _values.end() ? fallback : found->second;
}

void KeyValueStore::Flush() const {
    Files::Replace(_path, ToJson(_values, true));
}

}  // namespace ringside
