/*
 * Lets one settings state serve two places: a flag raised just before the change of state tells
 * OnEnter whether to behave as a plain state over home or as a popup state over a level.
 */
#include "app/SettingsState.h"

#include "framework/core/BaseGameManager.h"

namespace app {

using TarvelFramework::StatesType;

void SettingsState::OpenFromHome() {
    auto* manager = TarvelFramework::BaseGameManager::Instance();
    if (!manager) return;
    m_FromHome = true;
    manager->ChangeState(StatesType::SETTINGS_STATE);
}

void SettingsState::OnEnter() {
    // Read once and cleared, so a later opening from a level is not taken for one from home.
    const bool fromHome = m_FromHome;
    m_FromHome = false;
    m_BackBehaviour.m_ImplementBack = true;
    m_BackBehaviour.m_BackType = TarvelFramework::BackBehaviour::BackType::STATE;
    m_BackBehaviour.m_OnBackState = fromHome ? StatesType::HOME_STATE : StatesType::PLAYING_STATE;
    if (fromHome) BaseState::OnEnter();
    else BasePopupState::OnEnter();
}

}  // namespace app
