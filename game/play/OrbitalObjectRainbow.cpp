/*
 * Takes a touched rainbow off the orbit, reports it to the gameplay and destroys it, setting a
 * flag first so repeats do nothing.
 */
#include "game/play/OrbitalObjectRainbow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/play/IGameplay.h"
#include "game/play/OrbitalController.h"

void OrbitalObjectRainbow::Collect() {
    if (m_Collected) return;
    m_Collected = true;
    if (m_Controller) m_Controller->Remove(*this);
    if (m_Controller && m_Controller->m_Gameplay) m_Controller->m_Gameplay->RainbowCollected();
    scene().Destroy(gameObject());
}
