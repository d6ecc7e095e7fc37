#pragma once

// Written by `ringside-content version`.
namespace ringside::XGameVersion {

inline constexpr int code = 490000;
inline constexpr const char* identifier = "";

}  // namespace ringside::XGameVersion
