/*
 * Shakes a value along a path of random offsets laid out beforehand, then walks that path by eased
 * progress and adds each offset to the captured start. BuildPath must run before playing; with an
 * empty path the value just stays at its start.
 */
#include "engine/tween/detail/ShakeTween.h"

#include <cmath>

#include "engine/core/Random.h"

namespace engine::detail {

void ShakeTween::BuildPath(Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // At least two moves, so one random point lies between the two rest points.
    const int moves = vibrato < 2 ? 2 : vibrato;
    randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    m_Path.clear();
    m_Path.reserve(static_cast<size_t>(moves) + 1);
    m_Path.push_back({});
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 1; i < moves; ++i) {
        // With 4 moves the fading sizes are 0.75, 0.5 and 0.25.
        const float size = fadeOut ? static_cast<float>(moves - i) / static_cast<float>(moves) : 1.0f;
        const float c = std::cos(angle * Mathf::Deg2Rad), s = std::sin(angle * Mathf::Deg2Rad);
        // Depth shares the cosine, so it swings in step with x.
        m_Path.push_back(Vector3{strength.x * c, strength.y * s, strength.z * c} * size);
        // Roughly back the other way each time, so the shake stays around the rest value.
        angle += 180.0f + Random::Range(-randomness, randomness);
    }
    m_Path.push_back({});
}

void ShakeTween::Apply(float eased, int64_t /*cycles*/) {
    const int segments = static_cast<int>(m_Path.size()) - 1;
    Vector3 offset{};
    if (segments > 0) {
        const float u = Mathf::Clamp01(eased) * static_cast<float>(segments);
        int k = static_cast<int>(std::floor(u));
        // At eased 1, u equals the segment count; stepping back one keeps k + 1 inside the path
        // and lands on its last point.
        if (k >= segments) k = segments - 1;
        offset = Vector3::LerpUnclamped(m_Path[static_cast<size_t>(k)], m_Path[static_cast<size_t>(k) + 1], u - static_cast<float>(k));
    }
    Vector3 v = m_Start + offset;
    if (m_Snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    m_Set(v);
}

void ShakeTween::Reset() {
    TypedTweenState<Vector3>::Reset();
    m_Get = nullptr;
    m_Set = nullptr;
    m_Snapping = false;
    m_Path.clear();
    m_Start = {};
}

}  // namespace engine::detail
