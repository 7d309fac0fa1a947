/*
 * Carries out the two choices on a lost game: continue or give up. With an ad controller, continue
 * asks for the rewarded ad, and the ad's outcome comes back through the public handlers, which the
 * screen template connects to the controller's events. Without one, the press goes straight to the
 * reward. Both ways out need the game manager and do nothing when there is none.
 */
#include "framework/ui/GameLostUI.h"

#include "engine/core/GameObject.h"
#include "framework/ads/BaseAdsManager.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/CoreGameplayListenerManager.h"
#include "framework/core/Game.h"
#include "framework/save/SaveManager.h"
#include "framework/ui/PopupIds.h"

namespace TarvelFramework {

void GameLostUI::Awake() {
    if (!m_Ads) m_Ads = GetComponent<BaseAdsController>();
}

void GameLostUI::Start() {
    // Each listener checks this reference at the click, so a button that outlives the component
    // does no harm.
    engine::Ref<GameLostUI> self(this);
    if (m_RestartLevelButton) m_RestartLevelButton->onClick.AddListener([self] {
        if (!self) return;
        if (self->m_Ads) self->ShowAds();
        else self->RewardAdsCompleted();
    });
    if (m_GiveUpButton) m_GiveUpButton->onClick.AddListener([self] {
        if (self) self->RestartGame();
    });
}

void GameLostUI::ShowAds() {
    if (!m_Ads || m_Ads->m_MyAddClicked) return;
    m_Ads->ShowRewardAds();
}

void GameLostUI::ShowErrorPopup() {
    // Without a controller the question is asked with an empty placement id.
    bool canShow = Game::CanShowAd(m_Ads ? m_Ads->m_AdID : std::string());
    Game::ShowPopup(std::string(canShow ? PopupIds::GENERIC_ERROR : PopupIds::ADS_LOADING_ERROR));
}

void GameLostUI::ShowSkippedPopup() { Game::ShowPopup(std::string(PopupIds::AD_SKIPPED)); }

void GameLostUI::RewardAdsCompleted() {
    BaseGameManager* manager = BaseGameManager::Instance();
    if (!manager) return;
    // The state changes before the listeners are told; RestartGame does it the other way round.
    manager->ChangeState(StatesType::PLAYING_STATE);
    if (CoreGameplayListenerManager* bus = manager->ListenerManager()) bus->OnRewardAdsCompleted();
}

void GameLostUI::RestartGame() {
    BaseGameManager* manager = BaseGameManager::Instance();
    if (!manager) return;
    // Saving comes before the ad, the listeners and the state change, so changes that listeners
    // make in OnRestartGame are not part of this save.
    if (manager->m_SaveManager) manager->m_SaveManager->SaveGlobalData();
    if (manager->m_BaseAdsManager) manager->m_BaseAdsManager->ShowSkippableAds();
    if (CoreGameplayListenerManager* bus = manager->ListenerManager()) bus->OnRestartGame();
    manager->ChangeState(StatesType::HOME_STATE);
}

}  // namespace TarvelFramework
