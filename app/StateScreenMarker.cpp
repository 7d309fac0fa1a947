/*
 * Keeps the automation marker in step with the game manager's current state. LateUpdate notices a
 * change of state and either sets the identifier that ScreenId gives or resets the marker.
 */
#include "app/StateScreenMarker.h"

#include "engine/core/GameObject.h"
#include "framework/automation/AirtestData.h"
#include "framework/automation/MapItem.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseState.h"

namespace app {

using TarvelFramework::StatesType;
using TarvelFramework::TestAutomatization::AirtestData;

const char* StateScreenMarker::ScreenId(const TarvelFramework::BaseState& state) { return ScreenId(state.m_StateType); }

std::vector<const char*> StateScreenMarker::ProgramScreenIds() {
    std::vector<const char*> ids;
    // Kept by hand: a new state needs an entry here as well as a case in ScreenId, or it is
    // reported as UNKNOWN_SCREEN and missing from this list.
    for (StatesType state : {StatesType::HOME_STATE, StatesType::PLAYING_STATE, StatesType::SETTINGS_STATE,
                             StatesType::GAME_LOST_STATE, StatesType::LEVEL_COMPLETED_STATE})
        ids.push_back(ScreenId(state));
    ids.push_back(POPUP_ID);
    return ids;
}

const char* StateScreenMarker::ScreenId(StatesType state) {
    switch (state) {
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
    // Compares state objects, so the marker is touched on a change alone. A MapItem added to a
    // screen later, within the same state, goes unnoticed.
    if (state == m_Seen) return;
    m_Seen = state;
    const bool marked = state && state->m_TemplateInstance &&
                        state->m_TemplateInstance->GetComponent<TarvelFramework::TestAutomatization::MapItem>();
    // Without a state there is nothing to name, and a screen with its own MapItem must not be
    // overruled by the state's identifier.
    if (!state || marked) AirtestData::Instance().ResetCurrentScreen();
    else AirtestData::Instance().SetCurrentScreen(ScreenId(*state));
}

}  // namespace app
