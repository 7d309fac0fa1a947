#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/view/GameFaceUI.h"

/// The face in the middle of the ring: its progress counts the pieces broken in the level, and reaching the
/// goal completes the level (GameFaceUI). Bubbles that pass a gap of the ring reach its collider
/// (untagged), which lives on this component's object; while the gameplay screen draws the face, the
/// screen's face element carries the collider instead (FaceView), where the picture is drawn.
///
/// A pause hides the picture (m_FaceObject, and m_Picture when set) but never the collider, so a bubble
/// in flight is still resolved.
class FaceController : public TarvelFramework::GameFaceUI {
public:
    // Authored.
    /// Where the effect of a bubble that reached the face plays.
    engine::Ref<engine::Transform> m_HitPoint;
    /// The label that shows the wave counter ("2/5").
    engine::Ref<engine::Text> m_SliderCounter;
    /// Height (local units of the punched object) and seconds of the face's punch when a bubble hits it.
    float m_PunchDistance = 0.15f;
    float m_PunchSpeed = 0.4f;
    /// A world picture of the face, hidden and shown with m_FaceObject; may be empty.
    engine::Ref<engine::GameObject> m_Picture;

    /// A bubble reached the face: the face object punches up and back.
    void HitFace();
    void EnableFace(bool enable) override;

    /// The goal and the points of the current level.
    int goal() const { return RequiredPoints(); }
    int count() const { return m_Points; }
    /// Bubbles that reached the face since the face was made.
    int faceHits() const { return m_FaceHits; }

private:
    int m_FaceHits = 0;
};
