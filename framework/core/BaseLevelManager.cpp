/*
 * Changes the level number and reports it as a score on reset and on increase, and hands it to the
 * event bus for loading.
 */
#include "framework/core/BaseLevelManager.h"

#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"
#include "framework/core/ScoreIds.h"

namespace TarvelFramework {

void BaseLevelManager::Awake() {
    if (!m_SaveCurrentLevel) ResetLevelIndex();
}

void BaseLevelManager::ResetLevelIndex() {
    m_CurrentLevel = m_InitialLevel;
    Game::UpdateScore(ScoreIds::LEVEL, m_InitialLevel);
}

void BaseLevelManager::IncreaseLevel() {
    m_CurrentLevel += 1;
    // Subscribers already see the raised level, but the score and the pause flag are still the old
    // ones.
    OnLevelIncrease.Invoke();
    Game::UpdateScore(ScoreIds::LEVEL, m_CurrentLevel);
    m_WasGamePaused = false;
}

void BaseLevelManager::LoadLevel() {
    if (BaseGameManager* manager = BaseGameManager::Instance())
        if (CoreGameplayListenerManager* bus = manager->ListenerManager()) bus->LoadLevel(m_CurrentLevel - 1);
}

}  // namespace TarvelFramework
