#pragma once

#include "engine/core/Class.h"

namespace ringside {

/// Reports registrations and purchases to the attribution service, over the Android bridge, whose errors it lets
/// through.
class JuliangSDk : public Object {
public:
    static void Describe(Class<JuliangSDk>& c);

    /// Until one instance has had this, events are logged and dropped.
    void Init(std::string_view userUniqueID);

    static void OnEventRegister(const std::string& key);
    static void OnEventPurchase();

    bool isInit = false;
};

}  // namespace ringside
