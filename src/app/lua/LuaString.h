#pragma once

#include "engine/core/Class.h"

namespace ringside {

/// The scripts' `String`, whose functions are also methods of every string. Unlike Lua's own, they count UTF-16 units,
/// from 0.
struct LuaString {
    static void Describe(Class<LuaString>& c);
};

}  // namespace ringside
