#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

/// The face in the middle of the ring: its progress counts the pieces broken in the level, and reaching the
/// goal completes the level. Bubbles that pass a gap of the ring reach its collider (untagged).
///
/// This is the part the gameplay needs: the goal, the count, the completion callback, the hit point and the
/// picture's visibility. The face's pictures from empty to full, its punch and completion effect, and its
/// place on the gameplay screen are still to be written on top of it.
class FaceController : public engine::Component {
public:
    /// Where the effect of a bubble that reached the face plays.
    engine::Ref<engine::Transform> m_HitPoint;
    /// The face's picture; hidden by a pause (the collider stays, so a bubble in flight is still resolved).
    engine::Ref<engine::GameObject> m_Picture;
    /// Told once when the count reaches the goal.
    std::function<void()> m_OnPointsCompleted;

    /// A new level: `points` pieces to break, the count back at 0.
    void ConfigureSlider(int points) {
        m_Goal = points;
        m_Count = 0;
        m_Completed = false;
    }
    void PieceCollected(int points) {
        m_Count += points;
        if (!m_Completed && m_Goal > 0 && m_Count >= m_Goal) {
            m_Completed = true;
            if (m_OnPointsCompleted) m_OnPointsCompleted();
        }
    }
    /// A bubble reached the face.
    void HitFace() { ++m_FaceHits; }
    void EnableFace(bool enabled) {
        if (m_Picture) m_Picture->SetActive(enabled);
    }

    int goal() const { return m_Goal; }
    int count() const { return m_Count; }
    int faceHits() const { return m_FaceHits; }

private:
    int m_Goal = 0;
    int m_Count = 0;
    int m_FaceHits = 0;
    bool m_Completed = false;
};
