#include "game/play/OrbitalObjectRainbow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/play/GameplayController.h"
#include "game/play/OrbitalController.h"
#include "game/play/ProjectileLauncher.h"
#include "game/play/ScoreController.h"

void OrbitalObjectRainbow::Collect() {
    if (m_Collected) return;
    m_Collected = true;
    if (m_Controller) m_Controller->Remove(*this);
    if (GameplayController* gc = GameplayController::Instance()) {
        // With an empty queue there is no bubble to turn; the pickup still scores.
        if (gc->m_ProjectileLauncher) gc->m_ProjectileLauncher->AddRainbow(false);
        if (gc->m_ScoreController) gc->m_ScoreController->HitRainbow();
    }
    scene().Destroy(gameObject());
}
