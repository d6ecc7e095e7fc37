#include "common/XCrc32.h"

#include "engine/core/Digest.h"

namespace ringside {

XCrc32::XCrc32(uint32_t polynomial, uint32_t seed) : _seed(seed), _hash(seed) {
    if (polynomial == DefaultPolynomial) return;
    auto& table = _table.emplace();
    for (uint32_t byte = 0; byte < table.size(); ++byte) {
        uint32_t entry = byte;
        for (int bit = 0; bit < 8; ++bit) entry = entry & 1 ? entry >> 1 ^ polynomial : entry >> 1;
        table[byte] = entry;
    }
}

uint32_t XCrc32::Compute(uint32_t polynomial, uint32_t seed, std::string_view bytes) {
    XCrc32 crc(polynomial, seed);
    crc.HashCore(bytes);
    crc.HashFinal();
    return crc.GetHashResult();
}

void XCrc32::HashCore(std::string_view bytes) {
    if (!_table) {
        _hash = ~Digest::Crc32(bytes, ~_hash);
        return;
    }
    for (const unsigned char byte : bytes) _hash = _hash >> 8 ^ (*_table)[(_hash ^ byte) & 0xFF];
}

std::array<uint8_t, 4> XCrc32::HashFinal() {
    _hashResult = ~_hash;
    const auto byteAt = [&](int shift) { return static_cast<uint8_t>(_hashResult >> shift); };
    return {byteAt(24), byteAt(16), byteAt(8), byteAt(0)};
}

}  // namespace ringside
