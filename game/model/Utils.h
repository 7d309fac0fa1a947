#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

/// Small helpers of the game layer.
struct Utils {
    /// Shuffles `items` in place (forward Fisher–Yates). Every call seeds a generator of its own from the
    /// clock, or from the shared generator when the run was given a seed, so seeded runs repeat.
    template <class T>
    static void Randomize(std::span<T> items) {
        engine::Rng rng(engine::Random::ClockSeed());
        const int n = static_cast<int>(items.size());
        for (int i = 0; i < n - 1; ++i) {
            int j = rng.Range(i, n);
            using std::swap;
            swap(items[i], items[j]);
        }
    }
    template <class T>
    static void Randomize(std::vector<T>& items) {
        Randomize(std::span<T>(items));
    }
    template <class T, std::size_t N>
    static void Randomize(std::array<T, N>& items) {
        Randomize(std::span<T>(items));
    }
    template <class T, std::size_t N>
    static void Randomize(T (&items)[N]) {
        Randomize(std::span<T>(items));
    }

    /// `angle` in degrees wrapped to [-180, 180).
    static float Clamp360(float angle);
};
