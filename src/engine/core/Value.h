#pragma once

#include <string>
#include <variant>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace ringside {

/// Any value that a script can hand over, for the few members that take "anything". The first alternative is nil;
/// Lua tables and functions arrive as the objects `LuaTable` and `LuaFunction`.
using Value = std::variant<std::monostate, bool, double, std::string, Vector2, Vector3, Quaternion, Color, Ref<Object>>;

}  // namespace ringside
