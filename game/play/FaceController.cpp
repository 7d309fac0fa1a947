/*
 * Counts points toward a level's goal and, once it is reached, schedules the completion callback
 * under a name by which a reset can cancel it.
 */
#include "game/play/FaceController.h"

#include "engine/core/Log.h"

namespace {
constexpr const char* kCompleteAction = "CallCompleteAction";
}

void FaceController::ResetPoints() {
    // A completion of the last level still waiting for its effect must not complete the new one.
    CancelInvoke(kCompleteAction);
    m_Points = 0;
    OnChanged.Invoke(Change::Reset);
}

void FaceController::ConfigureSlider(int requiredPoints) {
    // Runs before the new goal is stored, so listeners to Reset still read the previous one.
    ResetPoints();
    EnableFace(true);
    m_RequiredPoints = requiredPoints;
    OnChanged.Invoke(Change::Configured);
}

void FaceController::PieceCollected(int points) {
    m_Points += points;
    OnChanged.Invoke(Change::Collected);
    // With a goal of 8, 7 points return here and 8 go on.
    if (m_RequiredPoints > m_Points) return;
    OnCompleted.Invoke();
    // The duration is read after OnCompleted has run, so a listener can still set it there.
    Invoke(kCompleteAction, HasCompletionEffect() ? m_CompletionEffectSeconds : 0.0f, [this] { CallCompleteAction(); });
}

void FaceController::EnableFace(bool enable) {
    m_Shown = enable;
    OnShown.Invoke(enable);
}

void FaceController::HitFace() {
    ++m_FaceHits;
    OnHit.Invoke();
    engine::Log::Info("Hit face");
}

void FaceController::CallCompleteAction() {
    if (m_OnPointsCompleted) m_OnPointsCompleted();
}
