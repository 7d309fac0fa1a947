#include "game/play/FaceController.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void FaceController::HitFace() {
    ++m_FaceHits;
    GameObject* punched = m_FaceObject ? m_FaceObject.Get() : m_Picture.Get();
    if (punched) {
        // A punch still running from the last hit ends first, so two quick hits never leave the face off
        // its place.
        Tweens::Kill(punched->transform(), true);
        Tweens::PunchPosition(punched->transform(), {0, m_PunchDistance, 0}, m_PunchSpeed, 10, 1.0f, false);
    }
    Log::Info("Hit face");
}

void FaceController::EnableFace(bool enable) {
    GameFaceUI::EnableFace(enable);
    if (m_Picture && m_Picture.Get() != m_FaceObject.Get()) m_Picture->SetActive(enable);
}
