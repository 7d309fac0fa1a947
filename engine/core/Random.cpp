/*
 * Produces pseudo-random numbers from four 32-bit words of state, with one static generator shared
 * through Random. Seed spreads a 64-bit seed over the words, NextU32 advances them, and the ranges
 * and circle points consume its draws, so an extra draw shifts later results.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Rng::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    m_S[0] = static_cast<uint32_t>(a);
    m_S[1] = static_cast<uint32_t>(a >> 32);
    m_S[2] = static_cast<uint32_t>(b);
    m_S[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would stay zero through the shifts, rotations and XORs and yield only
    // zeros.
    if ((m_S[0] | m_S[1] | m_S[2] | m_S[3]) == 0) m_S[0] = 1;
}

uint32_t Rng::NextU32() {
    uint32_t result = Rotl(m_S[1] * 5, 7) * 9;
    uint32_t t = m_S[1] << 9;
    m_S[2] ^= m_S[0];
    m_S[3] ^= m_S[1];
    m_S[1] ^= m_S[2];
    m_S[0] ^= m_S[3];
    m_S[2] ^= t;
    m_S[3] = Rotl(m_S[3], 11);
    return result;
}

int Rng::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span of two ints can exceed an int. For Range(0, 10), a draw
    // of 0x80000000 scales to 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the draw unbiased enough for game use and needs a single number.
    uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float Rng::Range(float minInclusive, float maxInclusive) {
    float t = static_cast<float>(NextU32()) / 4294967295.0f;
    return minInclusive + (maxInclusive - minInclusive) * t;
}

Vector2 Rng::InsideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // The square root spreads points evenly by area; a uniform radius would crowd them at the
    // centre.
    float r = std::sqrt(Range(0.0f, 1.0f));
    return {std::cos(angle) * r, std::sin(angle) * r};
}

Rng Random::s_Rng{0x5eed};
std::optional<uint64_t> Random::s_GivenSeed;

void Random::InitState(uint64_t seed) { s_Rng.Seed(seed); }

void Random::Reset() {
    s_Rng = Rng();
    s_GivenSeed.reset();
}

void Random::SetGivenSeed(std::optional<uint64_t> seed) {
    s_GivenSeed = seed;
    // Passing no seed forgets the given one but leaves the generator's state alone.
    if (seed) InitState(*seed);
}

uint64_t Random::ClockSeed() {
    if (s_GivenSeed) return (static_cast<uint64_t>(s_Rng.NextU32()) << 32) | s_Rng.NextU32();
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace engine
