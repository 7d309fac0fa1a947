/*
 * Carries out the configured back action, a state change or a popup; m_ImplementBack is not
 * consulted here, so testing it is left to the caller.
 */
#include "framework/core/BackBehaviour.h"

#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"

namespace TarvelFramework {

void BackBehaviour::ExecuteBack() const {
    switch (m_BackType) {
        case BackType::STATE:
            if (BaseGameManager* manager = BaseGameManager::Instance()) manager->ChangeState(m_OnBackState);
            break;
        case BackType::POPUP:
            Game::ShowPopup(m_PopupID);
            break;
    }
}

}  // namespace TarvelFramework
