/*
 * Sends the pause event before the base class obtains and shows the screen, so listeners are
 * paused by the time it appears.
 */
#include "framework/core/BasePopupState.h"

#include "framework/core/BaseGameManager.h"
#include "framework/core/CoreGameplayListenerManager.h"

namespace TarvelFramework {

void BasePopupState::OnEnter() {
    if (BaseGameManager* manager = BaseGameManager::Instance())
        if (CoreGameplayListenerManager* bus = manager->ListenerManager()) bus->OnPauseGame();
    BaseState::OnEnter();
}

}  // namespace TarvelFramework
