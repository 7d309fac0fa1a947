#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/detail/TweenState.h"

namespace engine::detail {

/// A punch: the value swings out by `m_Punch` and back, `m_Vibrato` swings in all, each weaker than the
/// last, and ends exactly where it started.
class PunchTween : public TypedTweenState<Vector3> {
public:
    static constexpr Pool POOL = PUNCH;
    PunchTween() : TypedTweenState<Vector3>(POOL) {}

    /// Offset from the rest value, as a fraction of the punch, at eased progress t in [0, 1]. Swing k (from
    /// 0) peaks at (n − k) / n of the punch; odd swings go the other way, scaled by `elasticity` (0 never
    /// crosses the rest value, 1 swings back as far). 0 at both ends.
    static float Curve(float t, int vibrato, float elasticity);

    void ApplyValue(const Vector3& value) override {
        if (m_Set) m_Set(value);
    }
    void Reset() override;

    std::function<Vector3()> m_Get;
    std::function<void(Vector3)> m_Set;
    Vector3 m_Punch{};
    int m_Vibrato = 10;
    float m_Elasticity = 1.0f;
    bool m_Snapping = false;

protected:
    void CaptureStart() override { m_Start = m_HasFrom && !m_Rebase ? m_From : m_Get(); }
    void Apply(float eased, int64_t cycles) override;

private:
    Vector3 m_Start{};
};

}  // namespace engine::detail
