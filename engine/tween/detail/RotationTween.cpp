/*
 * Turns a transform between rotations captured at the start, blending quaternions or Euler angles
 * by mode. Capturing must come before applying, and a rebase builds on the rotations of the
 * previous capture.
 */
#include "engine/tween/detail/RotationTween.h"

#include "engine/core/Transform.h"

namespace engine::detail {

Quaternion RotationTween::Current() const { return m_World ? m_Transform->rotation() : m_Transform->localRotation(); }

void RotationTween::SetRotation(Quaternion q) {
    if (m_World) m_Transform->SetRotation(q);
    else m_Transform->SetLocalRotation(q);
}

void RotationTween::CaptureStart() {
    if (m_Rebase) {
        // The same turn again from where the target stands now.
        const Quaternion now = Current();
        // Carries the last turn over: a turn from 0 to 90 degrees, rebased at 90, now ends at 180.
        m_EndRotation = m_EndRotation * m_StartRotation.Inverse() * now;
        m_StartRotation = now;
        m_StartAngles = now.EulerAngles();
        return;
    }
    const Quaternion start = m_HasFrom ? Quaternion::Euler(m_From) : Current();
    m_StartRotation = start;
    m_StartAngles = m_HasFrom ? m_From : start.EulerAngles();
    m_ChangeAngles = m_End - m_StartAngles;
    m_EndRotation = Quaternion::Euler(m_End);
}

void RotationTween::Apply(float eased, int64_t cycles) {
    // Whole cycles add up: 2 cycles and eased 0.5 give 2.5 times the change, hence the unclamped
    // slerp.
    const float p = static_cast<float>(cycles) + eased;
    switch (m_Mode) {
        case RotateMode::Shortest: SetRotation(Quaternion::SlerpUnclamped(m_StartRotation, m_EndRotation, p)); break;
        // Blending angles keeps full turns, so 0 to 720 spins twice, where Shortest would see no
        // change.
        case RotateMode::Absolute: SetRotation(Quaternion::Euler(m_StartAngles + m_ChangeAngles * p)); break;
        case RotateMode::AddLocal: SetRotation(m_StartRotation * Quaternion::Euler(m_End * p)); break;
    }
}

void RotationTween::Reset() {
    TypedTweenState<Vector3>::Reset();
    m_Transform = nullptr;
    m_World = false;
    m_Mode = RotateMode::Shortest;
    m_End = {};
    m_StartRotation = m_EndRotation = {};
    m_StartAngles = m_ChangeAngles = {};
}

}  // namespace engine::detail
