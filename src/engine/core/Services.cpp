/*
 * Keeps each service in two tables, one by type index for look-ups and one by age that owns it and
 * sets the order of destruction.
 */
#include "engine/core/Services.h"

namespace ringside {

Services::Services() : _byIndex(typeCount) {
    if (current) throw Error("an engine is already running");
    current = this;
}

Services::~Services() {
    while (!_byAge.empty()) {
        const Entry youngest = std::move(_byAge.back());
        _byAge.pop_back();
        // Cleared before `youngest` releases the service, so look-ups during its destructor find
        // null.
        _byIndex[youngest.index] = nullptr;
    }
    current = nullptr;
}

Services& Services::Current() {
    if (!current) throw Error("no engine is running");
    return *current;
}

void Services::Keep(size_t index, std::shared_ptr<void> service) {
    _byIndex[index] = service.get();
    _byAge.push_back({index, std::move(service)});
}

}  // namespace ringside
