/*
 * Computes checksums and name hashes, either from a file's bytes or from text first converted to
 * UTF-16 units.
 */
#include "common/Hashes.h"

#include "common/XCrc32.h"
#include "engine/core/Digest.h"
#include "engine/core/Files.h"
#include "engine/core/Text.h"

namespace ringside::Hashes {
namespace {

std::string ToAscii(std::string_view text) {
    std::string ascii;
    for (const char16_t unit : Text::ToUtf16(text)) ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
    return ascii;
}

}  // namespace

uint32_t ComputeFileChecksum(const std::string& path) {
    File file(path, File::Mode::Read);
    XCrc32 crc32;
    char buffer[64 * 1024];
    // An empty block marks the end of the file; reading in blocks keeps memory use fixed.
    for (std::string_view block; !(block = file.Read(buffer)).empty();) crc32.HashCore(block);
    crc32.HashFinal();
    return crc32.GetHashResult();
}

int HashString(std::string_view text) {
    uint32_t hash = 0x811C9DC5;
    for (const char16_t unit : Text::ToUtf16(text)) hash = (hash ^ unit) * 16777619;
    // Clearing the top bit keeps the result from being negative.
    return static_cast<int>(hash & 0x7FFFFFFF);
}

std::string Md5Sum(std::string_view text) {
    return Digest::Md5(ToAscii(text));
}

uint32_t CrcHash(std::string_view text) {
    return XCrc32::Compute(ToAscii(text));
}

}  // namespace ringside::Hashes
