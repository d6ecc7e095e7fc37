#pragma once

#include <memory>
#include <string>

#include "engine/core/Class.h"

namespace ringside {

/// How a platform operation answers: a code, 0 for success, and a text.
using PlatformCallback = Delegate<void(int, std::string)>;

/// A callback that any thread may hold, copy and drop, although it is made, called and finally released only on the
/// main one.
class SharedCallback {
public:
    /// A service: the main thread's own share in every callback, so that no other thread ever drops the last.
    struct Keeper {
        std::vector<std::shared_ptr<const PlatformCallback>> callbacks;
    };

    SharedCallback() = default;
    explicit SharedCallback(PlatformCallback callback);

    explicit operator bool() const { return _callback != nullptr; }
    /// Main thread only.
    PlatformCallback Get() const { return _callback ? *_callback : nullptr; }

private:
    std::shared_ptr<const PlatformCallback> _callback;
};

/// A result that waits for the main thread. To scripts it is a table of these three.
struct PendingResult {
    static void Describe(Class<PendingResult>& c);

    /// False when the callback failed, which has been logged.
    bool Deliver() const;

    int code = 0;
    std::string data;
    SharedCallback call;
};

}  // namespace ringside
