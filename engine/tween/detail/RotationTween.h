#pragma once

#include "engine/core/Math.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/detail/TweenState.h"

namespace engine {
class Transform;
}

namespace engine::detail {

/// A rotation of a transform (local or world) to, or by, Euler angles in degrees. Its values are Euler
/// angles, so `SetFrom` takes angles too.
class RotationTween : public TypedTweenState<Vector3> {
public:
    static constexpr Pool POOL = ROTATION;
    RotationTween() : TypedTweenState<Vector3>(POOL) {}

    void ApplyValue(const Vector3& euler) override { SetRotation(Quaternion::Euler(euler)); }
    void Reset() override;

    Transform* m_Transform = nullptr;
    bool m_World = false;
    RotateMode m_Mode = RotateMode::Shortest;
    Vector3 m_End{};  // the end angles, or the angles to add for AddLocal

protected:
    void CaptureStart() override;
    void Apply(float eased, int64_t cycles) override;

private:
    Quaternion Current() const;
    void SetRotation(Quaternion q);

    Quaternion m_StartRotation{};
    Quaternion m_EndRotation{};
    Vector3 m_StartAngles{};
    Vector3 m_ChangeAngles{};
};

}  // namespace engine::detail
