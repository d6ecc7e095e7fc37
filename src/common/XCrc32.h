#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ringside {

/// A reflected CRC-32, fed block by block. With the defaults it is the standard one, and runs on zlib's tables.
class XCrc32 {
public:
    static constexpr uint32_t DefaultPolynomial = 0xEDB88320;
    static constexpr uint32_t DefaultSeed = 0xFFFFFFFF;
    static constexpr int HashSize = 32;

    explicit XCrc32(uint32_t polynomial = DefaultPolynomial, uint32_t seed = DefaultSeed);

    static uint32_t Compute(std::string_view bytes) { return Compute(DefaultSeed, bytes); }
    static uint32_t Compute(uint32_t seed, std::string_view bytes) { return Compute(DefaultPolynomial, seed, bytes); }
    static uint32_t Compute(uint32_t polynomial, uint32_t seed, std::string_view bytes);

    void Initialize() { _hash = _seed; }
    void HashCore(std::string_view bytes);
    /// The result, most significant byte first.
    std::array<uint8_t, 4> HashFinal();
    uint32_t GetHashResult() const { return _hashResult; }

private:
    /// None for the default polynomial.
    std::optional<std::array<uint32_t, 256>> _table;
    uint32_t _seed;
    uint32_t _hash;
    uint32_t _hashResult = 0;
};

}  // namespace ringside
