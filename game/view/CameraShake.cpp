/*
 * Turns a lost life into feedback: Listen remembers the gameplay and subscribes Shake to its
 * lifeLost event, and Shake reads the camera, duration and intensity from that gameplay each time.
 */
#include "game/view/CameraShake.h"

#include "engine/core/Transform.h"
#include "engine/platform/Vibration.h"
#include "engine/tween/Tweens.h"
#include "game/play/GameplayController.h"

void CameraShake::Listen(GameplayController& gameplay) {
    m_Gameplay = &gameplay;
    gameplay.Events().lifeLost.Add(*this, [this] { Shake(); });
}

void CameraShake::Shake() {
    GameplayController* gameplay = m_Gameplay.Get();
    if (!gameplay) return;
    if (engine::Transform* camera = gameplay->m_Camera.Get()) {
        // A shake still running from the last miss is finished first, so shakes never stack.
        engine::Tweens::Kill(*camera, true);
        engine::Tweens::ShakePosition(*camera, gameplay->m_CameraShakeDuration, gameplay->m_CameraShakeIntensity, 10, 90.0f,
                                      false, true);
    }
    // Outside the camera check, so the device vibrates even without a camera.
    engine::Vibration::Vibrate();
}
