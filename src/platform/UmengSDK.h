#pragma once

#include "engine/core/Class.h"

namespace ringside {

/// Hands the scripts' events to the analytics service, under the key in the setting "umengAppkey".
class UmengSDK : public Object {
public:
    static void Describe(Class<UmengSDK>&) {}

    void Init();
    /// A `query` that is no event document throws.
    void TrackEvent(std::string_view query);
};

}  // namespace ringside
