#pragma once

#include "engine/core/Class.h"

namespace ringside {

/// A channel without services. Shipped scripts make one.
class HykbSdk : public Object {
public:
    static void Describe(Class<HykbSdk>& c) { c.Constructor<>(); }
};

}  // namespace ringside
