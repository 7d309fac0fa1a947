#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

/// A small, fully specified generator (xoshiro128** seeded through splitmix64), so a seeded run gives the same
/// draws on every platform and standard library.
class Rng {
public:
    explicit Rng(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    /// Uniform float in [0, 1).
    float NextFloat01() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    Vector2 InsideUnitCircle();

private:
    uint32_t m_S[4];
};

/// The one shared generator for gameplay draws (a documented single instance).
class Random {
public:
    static void InitState(uint64_t seed);
    /// The seed given on the command line, if any.
    static std::optional<uint64_t> GivenSeed() { return s_GivenSeed; }
    static void SetGivenSeed(std::optional<uint64_t> seed);

    static int Range(int minInclusive, int maxExclusive) { return s_Rng.Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return s_Rng.Range(minInclusive, maxInclusive); }
    static float Value() { return s_Rng.Range(0.0f, 1.0f); }
    static Vector2 InsideUnitCircle() { return s_Rng.InsideUnitCircle(); }

    /// A seed for a generator that would otherwise be seeded from the clock: drawn from the shared generator
    /// when a seed was given (so seeded runs repeat exactly), from the clock otherwise.
    static uint64_t ClockSeed();
    /// Back to how a fresh process starts: the default seed, no given seed.
    static void Reset();

private:
    static Rng s_Rng;
    static std::optional<uint64_t> s_GivenSeed;
};

}  // namespace engine
