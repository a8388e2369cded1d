// Unity's Random: xorshift128 seeded like Unity's InitState. Range(int, int) excludes
// the maximum; Range(float, float) includes both ends.
#pragma once

#include <cstdint>

namespace engine {

class Random {
  public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // 0..1, both ends included.
    static float value();

    // The generator itself, for code that wants a private stream.
    class Generator {
      public:
        explicit Generator(uint32_t seed = 0) { Seed(seed); }
        void Seed(uint32_t seed);
        uint32_t NextUInt();
        int Range(int minInclusive, int maxExclusive);
        float Range(float minInclusive, float maxInclusive);
        float Value();

      private:
        uint32_t s_[4];
    };

    static Generator& Shared();
};

}  // namespace engine
