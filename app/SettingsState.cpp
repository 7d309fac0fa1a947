/*
 * Moves the game into settings and, on each entry, uses the previous state to choose the back
 * target, the base-class entry and whether giving up is offered.
 */
#include "app/SettingsState.h"

#include "engine/core/GameObject.h"
#include "framework/core/BaseGameManager.h"
#include "framework/ui/SettingsScreen.h"

namespace app {

using TarvelFramework::StatesType;

void SettingsState::OpenFromHome() {
    if (auto* manager = TarvelFramework::BaseGameManager::Instance()) manager->ChangeState(StatesType::SETTINGS_STATE);
}

void SettingsState::OnEnter() {
    auto* manager = TarvelFramework::BaseGameManager::Instance();
    // With no manager or no previous state, `fromHome` is false, so entry follows the popup path
    // and back leads to PLAYING_STATE.
    const TarvelFramework::BaseState* from = manager ? manager->PreviousState() : nullptr;
    const bool fromHome = from && from->m_StateType == StatesType::HOME_STATE;
    m_BackBehaviour.m_ImplementBack = true;
    m_BackBehaviour.m_BackType = TarvelFramework::BackBehaviour::BackType::STATE;
    m_BackBehaviour.m_OnBackState = fromHome ? StatesType::HOME_STATE : StatesType::PLAYING_STATE;
    // Calling BaseState directly skips BasePopupState's own entry step, which is meant for a
    // running level.
    if (fromHome) BaseState::OnEnter();
    else BasePopupState::OnEnter();
    // Giving up asks to leave the level; from home no level runs, so the question would be false.
    if (auto* screen = m_TemplateInstance ? m_TemplateInstance->gameObject().GetComponent<TarvelFramework::SettingsScreen>() : nullptr)
        screen->OfferGiveUp(!fromHome);
}

}  // namespace app
