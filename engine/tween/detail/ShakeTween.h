#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/detail/TweenState.h"

namespace engine::detail {

/// A shake: the value jumps between random offsets around its rest value and ends on the rest value.
/// The offsets are drawn once, from the shared generator (engine::Random), when the shake is made, so a
/// seeded run shakes the same way every time.
class ShakeTween : public TypedTweenState<Vector3> {
public:
    static constexpr Pool POOL = SHAKE;
    ShakeTween() : TypedTweenState<Vector3>(POOL) {}

    /// Draws the path: `vibrato` moves (at least 2), each turned about half a turn from the one before,
    /// give or take up to `randomness` degrees (0..180); the last move returns to rest. Offsets lie in the
    /// x/y plane scaled by `strength` (z follows the x swing); with `fadeOut` they shrink towards the end.
    void BuildPath(Vector3 strength, int vibrato, float randomness, bool fadeOut);

    void ApplyValue(const Vector3& value) override {
        if (m_Set) m_Set(value);
    }
    void Reset() override;

    std::function<Vector3()> m_Get;
    std::function<void(Vector3)> m_Set;
    bool m_Snapping = false;

protected:
    void CaptureStart() override { m_Start = m_HasFrom && !m_Rebase ? m_From : m_Get(); }
    void Apply(float eased, int64_t cycles) override;

private:
    std::vector<Vector3> m_Path;  // offsets, first and last zero; keeps its capacity across reuse
    Vector3 m_Start{};
};

}  // namespace engine::detail
