/*
 * Sets its object's active state once, in Start; without a game manager the object is shown.
 */
#include "framework/core/SoftLauncherListener.h"

#include "engine/core/GameObject.h"
#include "framework/core/BaseGameManager.h"

namespace TarvelFramework {

void SoftLauncherListener::Start() {
    BaseGameManager* manager = BaseGameManager::Instance();
    gameObject().SetActive(!(manager && manager->m_SoftLaunchBuild));
}

}  // namespace TarvelFramework
