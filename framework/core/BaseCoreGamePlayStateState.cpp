/*
 * Decides on entry between resuming a paused level and loading one, and sends each change of the
 * lives through UpdateLives to the widget and the event bus. On the first entry the base class
 * calls Bind before that decision, so the widget is already known when the lives are reported.
 */
#include "framework/core/BaseCoreGamePlayStateState.h"

#include "engine/core/GameObject.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseLevelManager.h"
#include "framework/core/CoreGameplayListenerManager.h"

namespace TarvelFramework {

namespace {

CoreGameplayListenerManager* Bus() {
    BaseGameManager* manager = BaseGameManager::Instance();
    return manager ? manager->ListenerManager() : nullptr;
}

}  // namespace

void BaseCoreGamePlayStateState::OnEnter() {
    BaseState::OnEnter();

    BaseGameManager* manager = BaseGameManager::Instance();
    engine::Ref<BaseLevelManager> levels = manager ? manager->m_BaseLevelManager : engine::Ref<BaseLevelManager>();

    // Returning from a pause must leave the lives and the level untouched, hence the early return
    // before the reset and the load.
    if (levels && levels->ShouldUnPauseLevel()) {
        // Without a bus the pause flag is cleared directly; left set, the next entry would resume
        // again instead of loading.
        if (CoreGameplayListenerManager* bus = Bus()) bus->OnResumeGame();
        else levels->UpdateLevelPauseState(false);
        return;
    }
    if ((levels && levels->IsInitialLevel()) || m_ResetLivesAfterLevelLoad) {
        m_CurrentLives = m_InitialLives;
        UpdateLives();
    }
    if (levels) levels->LoadLevel();
}

void BaseCoreGamePlayStateState::Bind(engine::Ref<IScreen> screen) {
    BaseState::Bind(screen);
    m_LifeUI = nullptr;
    // CreateInstance sets m_TemplateInstance before it calls Bind, so the search starts from the
    // new screen.
    if (m_TemplateInstance)
        if (auto* display = m_TemplateInstance->gameObject().GetComponentInChildren<ILifeDisplay>())
            m_LifeUI = engine::Ref<ILifeDisplay>(*dynamic_cast<engine::Component*>(display), display);
    if (CoreGameplayListenerManager* bus = Bus()) bus->OnScreenBind(screen);
    m_CurrentLives = m_InitialLives;
}

void BaseCoreGamePlayStateState::UpdateLives() {
    if (m_LifeUI) m_LifeUI->OnLifeUpdate(m_CurrentLives);
    if (CoreGameplayListenerManager* bus = Bus()) bus->OnLivesNumberUpdate(m_CurrentLives);
}

void BaseCoreGamePlayStateState::ResetLives() {
    m_CurrentLives = m_InitialLives;
    UpdateLives();
}

void BaseCoreGamePlayStateState::LostLife() {
    // Reaching 0 here changes no state, unlike BaseGameManager::LoseGameAction.
    m_CurrentLives -= 1;
    UpdateLives();
}

void BaseCoreGamePlayStateState::GainLives(int lives) {
    m_CurrentLives += lives;
    UpdateLives();
}

}  // namespace TarvelFramework
