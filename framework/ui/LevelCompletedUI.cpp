/*
 * Moves the game on from a won level when the next-level button is pressed. The steps run in a
 * fixed order, and each one whose manager is absent is skipped.
 */
#include "framework/ui/LevelCompletedUI.h"

#include "framework/ads/BaseAdsManager.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseLevelManager.h"
#include "framework/core/CoreGameplayListenerManager.h"
#include "framework/save/SaveManager.h"

namespace TarvelFramework {

void LevelCompletedUI::Start() {
    if (m_NextLevelButton) m_NextLevelButton->onClick.AddListener([self = engine::Ref<LevelCompletedUI>(this)] {
        if (self) self->NextLevel();
    });
}

void LevelCompletedUI::NextLevel() {
    BaseGameManager* manager = BaseGameManager::Instance();
    if (!manager) return;
    // The level rises before the save, so the stored data already names the next level.
    if (manager->m_BaseLevelManager) manager->m_BaseLevelManager->IncreaseLevel();
    if (manager->m_SaveManager) manager->m_SaveManager->SaveGlobalData();
    if (manager->m_BaseAdsManager) manager->m_BaseAdsManager->ShowSkippableAds();
    // Listeners hear of the new level before the playing state is entered, so they can prepare for
    // it.
    if (CoreGameplayListenerManager* bus = manager->ListenerManager()) bus->OnNextLevelCallback();
    manager->ChangeState(StatesType::PLAYING_STATE);
}

}  // namespace TarvelFramework
