#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TrailRenderer;
}
class OrbitalController;

/// Something that circles the ring: a spike (tag "Obstacle") or a rainbow (tag "Rainbow").
class OrbitalObject : public engine::Component {
public:
    /// Switched on once the object has grown to full size; may be empty.
    engine::Ref<engine::TrailRenderer> m_Trail;
    /// Own angular speed factor; the sign is the direction (positive: increasing angle).
    float m_Speed = 1.0f;
    /// Rainbows survive the end of a wave.
    bool m_IsRainbow = false;
    /// Angle on the orbit, degrees: 0 is the controller's +x axis, 90 its +y axis.
    float m_RotationAngle = 0.0f;
    engine::Ref<OrbitalController> m_Controller;

    void Init(OrbitalController& controller);
};
