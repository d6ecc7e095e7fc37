#include "platform/PlatformCallback.h"

#include "engine/core/Services.h"

namespace ringside {

SharedCallback::SharedCallback(PlatformCallback callback) {
    if (!callback) return;
    auto& kept = Service<Keeper>().callbacks;
    // Only when the list would grow, so that a callback costs the same however many are in flight.
    if (kept.size() == kept.capacity()) std::erase_if(kept, [](const auto& share) { return share.use_count() == 1; });
    _callback = kept.emplace_back(std::make_shared<const PlatformCallback>(std::move(callback)));
}

void PendingResult::Describe(Class<PendingResult>& c) {
    c.Field("code", &PendingResult::code)
        .Field("data", &PendingResult::data)
        .Property(
            "call", [](PendingResult& self) { return self.call.Get(); },
            [](PendingResult& self, PlatformCallback callback) { self.call = SharedCallback(std::move(callback)); });
}

bool PendingResult::Deliver() const {
    const PlatformCallback callback = call.Get();
    // One that a restart has left behind is no failure, and holds up no result of the new scripts.
    return callback.Try(code, data) || !callback.GetTarget();
}

}  // namespace ringside
