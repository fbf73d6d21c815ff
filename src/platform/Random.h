#pragma once
// Seeded random source (xoshiro128**). One seed gives the same sequence on every machine.
#include <cstdint>

namespace rf {

class Random {
public:
    explicit Random(uint64_t seed = 1) { SetSeed(seed); }
    void SetSeed(uint64_t seed);

    uint32_t NextU32();
    // Uniform float in [a, b], both ends included (a and b may be given in either order).
    float Range(float a, float b);
    // Uniform integer in [a, b), b excluded; an empty range (b <= a) gives a.
    int32_t Range(int32_t a, int32_t b);
    // Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    uint32_t s_[4];
};

}  // namespace rf
