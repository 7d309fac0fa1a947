#pragma once

#include <string>
#include <vector>

#include "engine/tween/Ease.h"

/// One burst of ring movement: its steps play one after the other.
struct SurfaceCircleAnimationPattern {
    /// One step of a burst.
    struct SurfaceCircleAnimation {
        /// Degrees the ring turns during the step, added to wherever it stands; positive turns it clockwise
        /// on screen (the ring's local rotation changes by minus this amount).
        float m_RotationAngle = 0.0f;
        /// Seconds of gameplay time.
        float m_Duration = 1.0f;
        /// Easing of the step.
        engine::Ease m_EasyType = engine::Ease::InOutSine;

        bool operator==(const SurfaceCircleAnimation&) const = default;
    };

    /// The authored name ("swing_left"), for logs and for waves to refer to.
    std::string m_Name;
    std::vector<SurfaceCircleAnimation> m_AnimationSequence;

    /// Seconds of gameplay time the whole burst lasts.
    float Duration() const;
    /// The fastest the ring turns during the burst, in degrees per second of gameplay time (the steepest
    /// point of the steepest eased step). The ring's real speed is this times the gameplay time scale.
    float PeakDegreesPerSecond() const;
    /// False when the burst surely stays at or under `degreesPerSecond` (PeakDegreesPerSecond is then too),
    /// decided from its eases' greatest slopes without sampling them; true when it may not, and only
    /// PeakDegreesPerSecond tells.
    bool MayTurnFasterThan(float degreesPerSecond) const;
    /// Where the burst leaves the ring, in degrees clockwise from where it started (the sum of its angles).
    float NetRotation() const;
    /// How far the ring stands from where the burst started at any moment of it, in degrees clockwise:
    /// `least` ≤ 0 ≤ `most`, overshooting eases (back, elastic) included. The ring passes every angle between.
    void TurnRange(float& least, float& most) const;

private:
    /// The fastest turn of the burst's steps with each ease's slope given by `slopeOf(ease)`.
    template <class SlopeOf>
    float Peak(SlopeOf slopeOf) const;
    // TurnRange samples every step finely and is asked again for each wave that uses the burst: the answer
    // is kept with the steps it was worked out for.
    mutable std::vector<SurfaceCircleAnimation> m_RangeOf;
    mutable bool m_RangeKnown = false;
    mutable float m_Least = 0.0f, m_Most = 0.0f;
};
