#pragma once

#include "engine/core/Value.h"

namespace ringside {

/// What the scripts' `Json.Encode` makes of `value`. Throws for one that has no JSON form.
std::string ValueToJson(const Value& value);

}  // namespace ringside
