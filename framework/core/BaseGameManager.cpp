/*
 * Runs the state machine and holds the event bus that the states report to. Every change of state
 * goes through one queue, so a change asked for by a state's own OnExit or OnEnter waits for the
 * running one. The lives actions act only while the current state is the gameplay state.
 */
#include "framework/core/BaseGameManager.h"

#include "engine/core/Scene.h"
#include "framework/core/BaseCoreGamePlayStateState.h"
#include "framework/save/GeneralLoader.h"
#include "framework/save/SaveManager.h"

namespace TarvelFramework {

engine::Ref<BaseGameManager> BaseGameManager::_instance;


BaseGameManager* BaseGameManager::Instance() {
    if (!_instance) {
        if (engine::Scene* scene = engine::Scene::Current()) _instance = scene->FindObjectOfType<BaseGameManager>();
    }
    return _instance.Get();
}

void BaseGameManager::Awake() {
    _instance = this;
    m_ListenerManager = std::make_unique<CoreGameplayListenerManager>();
    m_ListenerManager->m_PostLevelEvent = PostLevelEvent;
}

void BaseGameManager::OnEnable() { ChangeState(GetState(m_InitialState)); }

void BaseGameManager::Update() {
    if (m_CurrentState) m_CurrentState->OnUpdate();
}

void BaseGameManager::OnDestroy() {
    // Only the registered manager clears the reference, so destroying another one leaves it in
    // place.
    if (_instance.Get() == this) _instance.Reset();
}

std::shared_ptr<GeneralLoader> BaseGameManager::GeneralLoader() {
    if (!m_GeneralLoader) {
        // Not cached, so a save manager assigned later is still bound on the next call.
        if (!m_SaveManager) return std::make_shared<TarvelFramework::GeneralLoader>();
        m_GeneralLoader = m_SaveManager->BindGlobalData<TarvelFramework::GeneralLoader>("GeneralLoader");
    }
    return m_GeneralLoader;
}

BaseState* BaseGameManager::GetState(StatesType stateType) const {
    for (const auto& state : m_States)
        if (state && state->m_StateType == stateType) return state.get();
    return nullptr;
}

void BaseGameManager::ChangeState(StatesType stateType) { ChangeState(GetState(stateType)); }

void BaseGameManager::ChangeState(BaseState* state) {
    // Asked from an OnExit/OnEnter of the change that is running: queued, and run once that change is done.
    m_StateQueue.push_back(state);
    if (m_ChangingState) return;
    m_ChangingState = true;
    // An index, with the size read again each turn, because OnExit and OnEnter may append and
    // reallocate the vector. If entering A asks for B, the queue grows from 1 to 2 and B runs
    // next, with A as the previous state.
    for (size_t i = 0; i < m_StateQueue.size(); ++i) {
        BaseState* next = m_StateQueue[i];
        if (m_CurrentState) m_CurrentState->OnExit();
        m_PreviousState = m_CurrentState;
        m_CurrentState = next;
        if (m_CurrentState) m_CurrentState->OnEnter();
    }
    m_StateQueue.clear();
    m_ChangingState = false;
}

const char* BaseGameManager::CurrentStateName() const {
    return m_CurrentState ? StatesTypeName(m_CurrentState->m_StateType) : "NONE";
}

void BaseGameManager::LoseGameAction() {
    auto* gameplay = dynamic_cast<BaseCoreGamePlayStateState*>(m_CurrentState);
    if (!gameplay) return;
    gameplay->m_CurrentLives -= 1;
    gameplay->UpdateLives();
    // With 1 life left the count drops to 0, listeners hear 0, and then the lost state is asked
    // for.
    if (gameplay->m_CurrentLives <= 0) ChangeState(StatesType::GAME_LOST_STATE);
}

void BaseGameManager::GainLives(int lives) {
    auto* gameplay = dynamic_cast<BaseCoreGamePlayStateState*>(m_CurrentState);
    if (!gameplay) return;
    gameplay->m_CurrentLives += lives;
    gameplay->UpdateLives();
}

void BaseGameManager::LevelCompletedAction() {
    // Outside a running change the state's entry finishes before listeners hear of the win; during
    // one the change is only queued, so the event goes out first.
    ChangeState(StatesType::LEVEL_COMPLETED_STATE);
    if (m_ListenerManager) m_ListenerManager->OnLevelCompleted();
}

}  // namespace TarvelFramework
