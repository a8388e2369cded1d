/*
 * Keeps four words of xorshift state and derives integers and floats from them. Each draw, apart
 * from an integer range with equal bounds, advances the state one step, so the order of calls
 * decides the results. The static functions all share one generator.
 */
#include "Engine/Core/Random.h"

namespace engine {

void Random::Generator::Seed(uint32_t seed) {
    s_[0] = seed;
    for (int i = 1; i < 4; ++i)
        s_[i] = 1812433253u * s_[i - 1] + 1u;
}

uint32_t Random::Generator::NextUInt() {
    uint32_t t = s_[0];
    t ^= t << 11;
    t ^= t >> 8;
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t;
    return s_[3];
}

int Random::Generator::Range(int minInclusive, int maxExclusive) {
    // Returns without drawing, which also keeps the modulo below from dividing by zero.
    if (minInclusive == maxExclusive)
        return minInclusive;
    // Unity swaps reversed bounds and then still excludes the larger one.
    const bool reversed = maxExclusive < minInclusive;
    // Widened to 64 bits because the distance between two ints can overflow an int.
    const int64_t lo = reversed ? maxExclusive : minInclusive;
    const int64_t hi = reversed ? minInclusive : maxExclusive;
    const uint64_t span = static_cast<uint64_t>(hi - lo);
    const int64_t offset = static_cast<int64_t>(NextUInt() % span);
    // Range(5, 2) has span 3 and offsets 0 to 2, so it yields 5, 4 or 3.
    return static_cast<int>(reversed ? hi - offset : lo + offset);
}

float Random::Generator::Value() {
    // Dividing the low 23 bits by their own maximum makes exactly 1 reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Generator::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    return minInclusive + (maxInclusive - minInclusive) * t;
}

Random::Generator& Random::Shared() {
    // The fixed seed repeats the same sequence on every run until InitState is called.
    static Generator generator(static_cast<uint32_t>(0x5EED));
    return generator;
}

void Random::InitState(uint32_t seed) {
    Shared().Seed(seed);
}
int Random::Range(int minInclusive, int maxExclusive) {
    return Shared().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return Shared().Range(minInclusive, maxInclusive);
}
float Random::value() {
    return Shared().Value();
}

}  // namespace engine
