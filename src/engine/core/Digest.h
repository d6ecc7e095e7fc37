#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Checksums and byte encodings.
namespace ringside::Digest {

/// The standard CRC-32. To go on over further bytes, pass the result so far as `before`.
uint32_t Crc32(std::string_view bytes, uint32_t before = 0);

/// 32 lower-case hexadecimal digits.
std::string Md5(std::string_view bytes);

std::string ToBase64(std::string_view bytes);
/// White space is skipped; anything else that is not Base64 throws.
std::string FromBase64(std::string_view text);

/// From the system's source of randomness.
std::string RandomBytes(size_t count);

std::string ToHex(std::string_view bytes);

}  // namespace ringside::Digest
