#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The hashes behind the names and checksums of resources. Scripts reach them through `XUtility`.
namespace ringside::Hashes {

/// The CRC-32 of a whole file, read as a stream. Throws when it cannot be read.
uint32_t ComputeFileChecksum(const std::string& path);

/// 31 bits of FNV-1a over the text's UTF-16 units.
int HashString(std::string_view text);

// These two hash the text as ASCII, in which every other UTF-16 unit is a "?".
std::string Md5Sum(std::string_view text);
uint32_t CrcHash(std::string_view text);

}  // namespace ringside::Hashes
