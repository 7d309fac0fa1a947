#pragma once

#include <functional>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

/// The face in the middle of the ring: its progress counts the pieces broken in the level, and reaching the
/// goal completes the level, after the completion effect the face's view plays. Bubbles that pass a gap of
/// the ring reach its collider (untagged), which lives on this component's object; while the gameplay
/// screen draws the face, the screen's face element carries the collider instead (FaceView), where the
/// picture is drawn.
///
/// It holds the count only and raises what changes; its views (GameFaceUI: the picture, the progress bar,
/// the punch, the completion effect) show it. A pause hides the picture but never the collider, so a bubble
/// in flight is still resolved.
class FaceController : public engine::Component {
public:
    /// What changed of the progress.
    enum class Change {
        /// The points are back at 0 (a completion still waiting was dropped).
        Reset,
        /// A new goal (RequiredPoints).
        Configured,
        /// Points were added.
        Collected,
    };

    // Authored.
    /// Where the effect of a bubble that reached the face plays.
    engine::Ref<engine::Transform> m_HitPoint;
    /// The label that shows the wave counter ("2/5"); given by the view that draws the face.
    engine::Ref<engine::Text> m_SliderCounter;
    /// Height (local units of the punched picture) and seconds of the face's punch when a bubble hits it.
    float m_PunchDistance = 0.15f;
    float m_PunchSpeed = 0.4f;
    /// Run when the progress is full, after the completion effect's duration.
    std::function<void()> m_OnPointsCompleted;

    // Run time.
    int m_Points = 0;
    /// Seconds the completion effect lasts, told by the view that plays it; negative while none does.
    float m_CompletionEffectSeconds = -1.0f;

    // What the views show.
    engine::CallbackList<Change> OnChanged;
    engine::CallbackList<bool> OnShown;
    /// A bubble reached the face.
    engine::CallbackList<> OnHit;
    /// The goal was reached: the completion effect plays.
    engine::CallbackList<> OnCompleted;

    /// The points back at 0. A completion still waiting is dropped.
    void ResetPoints();
    /// A new goal of `requiredPoints`: the points reset, the face shown.
    void ConfigureSlider(int requiredPoints);
    /// Adds `points`; a call that reaches or passes the goal plays the completion effect and reports
    /// completion after the effect's duration.
    void PieceCollected(int points);
    void EnableFace(bool enable);
    /// A bubble reached the face: the face punches up and back.
    void HitFace();
    /// Runs m_OnPointsCompleted when it is set.
    void CallCompleteAction();

    /// The goal of the current level.
    int RequiredPoints() const { return m_RequiredPoints; }
    bool Shown() const { return m_Shown; }
    bool HasCompletionEffect() const { return m_CompletionEffectSeconds >= 0.0f; }

    /// The goal and the points of the current level.
    int goal() const { return RequiredPoints(); }
    int count() const { return m_Points; }
    /// Bubbles that reached the face since the face was made.
    int faceHits() const { return m_FaceHits; }

private:
    int m_RequiredPoints = 0;
    int m_FaceHits = 0;
    bool m_Shown = true;
};
