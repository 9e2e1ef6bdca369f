#pragma once
// Seeded random numbers: every random draw of the game goes through here, so a run with the
// same seed and inputs repeats exactly.
#include <cstdint>

namespace fw {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t seed();
    static float value();                        ///< [0, 1]
    static float Range(float min, float max);    ///< [min, max]
    static int Range(int min, int maxExclusive); ///< [min, max), min when the range is empty
};

}  // namespace fw
