/*
 * Plays a punch by adding a fading run of half sine waves to the captured start value, recomputed
 * from that start on each step so nothing drifts.
 */
#include "engine/tween/detail/PunchTween.h"

#include <cmath>

namespace engine::detail {

// With vibrato 4, elasticity 0.5 and t 0.375, u is 1.5: halfway through swing 1, peak 0.75, side
// -0.5, giving -0.375.
float PunchTween::Curve(float t, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    const int n = vibrato < 1 ? 1 : vibrato;
    const float u = t * static_cast<float>(n);
    int swing = static_cast<int>(std::floor(u));
    // Rounding can lift u to n just below t = 1, which would start an extra swing.
    if (swing >= n) swing = n - 1;
    const float f = u - static_cast<float>(swing);
    const float peak = static_cast<float>(n - swing) / static_cast<float>(n);
    const float side = swing % 2 == 0 ? 1.0f : -Mathf::Clamp01(elasticity);
    return peak * side * std::sin(f * Mathf::PI);
}

void PunchTween::Apply(float eased, int64_t /*cycles*/) {
    // A punch comes back to rest, so incremental loops have nothing to add up.
    Vector3 v = m_Start + m_Punch * Curve(eased, m_Vibrato, m_Elasticity);
    if (m_Snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    m_Set(v);
}

void PunchTween::Reset() {
    TypedTweenState<Vector3>::Reset();
    m_Get = nullptr;
    m_Set = nullptr;
    m_Punch = m_Start = {};
    m_Vibrato = 10;
    m_Elasticity = 1.0f;
    m_Snapping = false;
}

}  // namespace engine::detail
