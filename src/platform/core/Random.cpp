#include "platform/core/Random.h"

#include <random>

namespace fw {
namespace {

struct State {
    uint64_t seed = 0;
    std::mt19937_64 rng{0};
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void Random::InitState(uint64_t seed) {
    S().seed = seed;
    S().rng.seed(seed);
}

uint64_t Random::seed() { return S().seed; }

float Random::value() {
    // 24 random bits give every float in [0, 1] on an even grid, both ends included.
    return static_cast<float>(S().rng() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(S().rng() % span));
}

}  // namespace fw
