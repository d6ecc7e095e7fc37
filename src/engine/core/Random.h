#pragma once

#include <cstdint>

namespace ringside {

/// Random numbers for play, never for secrets. `Service<Random>()` is the engine's generator; a headless run always
/// starts it from the same seed.
class Random {
public:
    explicit Random(uint64_t seed = 0) : _state(seed) {}

    uint64_t Next() {
        uint64_t mixed = _state += 0x9E3779B97F4A7C15;
        mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
        mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
        return mixed ^ (mixed >> 31);
    }

    /// In [0, 1).
    float Fraction() { return static_cast<float>(Next() >> 40) * 0x1p-24f; }
    float Range(float low, float high) { return low + (high - low) * Fraction(); }
    /// In [0, count); 0 when there is nothing to choose from.
    uint64_t Below(uint64_t count) { return count == 0 ? 0 : Next() % count; }

private:
    uint64_t _state;
};

}  // namespace ringside
