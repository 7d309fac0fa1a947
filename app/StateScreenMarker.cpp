#include "app/StateScreenMarker.h"

#include "engine/core/GameObject.h"
#include "framework/automation/AirtestData.h"
#include "framework/automation/MapItem.h"
#include "framework/core/BaseGameManager.h"

namespace app {

using TarvelFramework::StatesType;
using TarvelFramework::TestAutomatization::AirtestData;

const char* StateScreenMarker::ScreenId(const TarvelFramework::BaseState& state) {
    switch (state.m_StateType) {
        case StatesType::HOME_STATE: return "HOME_SCREEN";
        case StatesType::PLAYING_STATE: return "GAMEPLAY_SCREEN";
        case StatesType::SETTINGS_STATE: return "SETTINGS_SCREEN";
        case StatesType::GAME_LOST_STATE: return "GAME_LOST_SCREEN";
        case StatesType::LEVEL_COMPLETED_STATE: return "LEVEL_COMPLETED_SCREEN";
    }
    return "UNKNOWN_SCREEN";
}

void StateScreenMarker::LateUpdate() {
    auto* manager = TarvelFramework::BaseGameManager::Instance();
    const TarvelFramework::BaseState* state = manager ? manager->CurrentState() : nullptr;
    if (state == m_Seen) return;
    m_Seen = state;
    const bool marked = state && state->m_TemplateInstance &&
                        state->m_TemplateInstance->GetComponent<TarvelFramework::TestAutomatization::MapItem>();
    if (!state || marked) AirtestData::Instance().ResetCurrentScreen();
    else AirtestData::Instance().SetCurrentScreen(ScreenId(*state));
}

}  // namespace app
