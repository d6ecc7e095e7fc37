#pragma once

#include <span>

#include "engine/core/Value.h"

namespace ringside {

/// The widest that padding may make a text, in UTF-16 units.
inline constexpr int maxTextWidth = 1 << 20;

/// Text with numbered items, "{index[,alignment][:format]}", each replaced by its argument; "{{" and "}}" stand for
/// braces. A positive alignment pads on the left to that many UTF-16 units, a negative one on the right. A malformed
/// item, or one without its argument, throws.
std::string CompositeFormat(std::string_view format, std::span<const Value> args);

/// One argument as an item shows it. Numbers take the standard formats D, E, F, G, N, P, R and X, each with an optional
/// precision, and custom ones made of "0", "#", ".", ",", "%", quoted literals and up to three sections split by ";".
/// Without a format a number shows its first 15 significant digits; "R" shows as many as it takes to read it back.
/// Vectors, quaternions and colours apply it to each component. Nil is empty, a truth is "True" or "False".
std::string FormatValue(const Value& value, std::string_view format = {});

}  // namespace ringside
