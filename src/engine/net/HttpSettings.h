#pragma once

#include <string>
#include <string_view>

namespace ringside {

/// What the network's settings must be, told in a reader's words. Each function returns why a value cannot serve, or
/// nothing when it can.
namespace HttpSettings {

/// The updater speaks only HTTPS, so an address of any other scheme could never be fetched.
std::string ProblemOfHttpsAddress(std::string_view url);

/// A further root to trust is a PEM file of at least one certificate.
std::string ProblemOfRootFile(const std::string& path);

/// Throws an `Error` that names the first of the network's settings that is of the wrong type or cannot serve.
void Check();

}  // namespace HttpSettings
}  // namespace ringside
