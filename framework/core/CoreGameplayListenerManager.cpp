#include "framework/core/CoreGameplayListenerManager.h"

#include "framework/ads/GameConfiguration.h"
#include "framework/analytics/AnalyticsController.h"
#include "framework/analytics/AnalyticsLevelMetrics.h"
#include "framework/analytics/FrameworkAnalyticsEvents.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseLevelManager.h"

#include <algorithm>

namespace TarvelFramework {

namespace {

void SetPauseFlag(bool paused) {
    if (BaseGameManager* manager = BaseGameManager::Instance())
        if (manager->m_BaseLevelManager) manager->m_BaseLevelManager->UpdateLevelPauseState(paused);
}

void PostLevelMetrics(const char* name) {
    AnalyticsLevelMetrics event(name);
    AnalyticsController::PostEvent(event);
}

}  // namespace

template <class Fn>
void CoreGameplayListenerManager::FanOut(Fn&& fn) {
    // Walk a copy: a listener that registers or leaves while being told must not disturb this walk.
    const auto listeners = m_ICoreGameplayList;
    for (const auto& listener : listeners)
        if (listener) fn(*listener);
}

void CoreGameplayListenerManager::AddListener(engine::Ref<ICoreGameplayListener> listener) {
    if (!listener) return;
    // Listeners whose components were destroyed are dropped here rather than during a fan-out.
    std::erase_if(m_ICoreGameplayList, [](const auto& l) { return !l; });
    if (std::find(m_ICoreGameplayList.begin(), m_ICoreGameplayList.end(), listener) != m_ICoreGameplayList.end())
        return;
    m_ICoreGameplayList.push_back(std::move(listener));
}

void CoreGameplayListenerManager::RemoveListener(const engine::Ref<ICoreGameplayListener>& listener) {
    auto it = std::find(m_ICoreGameplayList.begin(), m_ICoreGameplayList.end(), listener);
    if (it != m_ICoreGameplayList.end() && listener) m_ICoreGameplayList.erase(it);
}

void CoreGameplayListenerManager::ClearList() { m_ICoreGameplayList.clear(); }

void CoreGameplayListenerManager::LoadLevel(int levelIndex) {
    PostLevelMetrics(FrameworkAnalyticsEvents::level_reached);
    FanOut([&](ICoreGameplayListener& l) { l.LoadLevel(levelIndex); });
}

void CoreGameplayListenerManager::OnRewardAdsCompleted() {
    BaseGameManager* manager = BaseGameManager::Instance();
    SetPauseFlag(manager && manager->m_GameConfiguration &&
                 manager->m_GameConfiguration->m_RewardAdShouldContinueLevel);
    FanOut([](ICoreGameplayListener& l) { l.OnRewardAdsCompleted(); });
}

void CoreGameplayListenerManager::OnRestartGame() {
    SetPauseFlag(false);
    PostLevelMetrics(FrameworkAnalyticsEvents::level_loss);
    FanOut([](ICoreGameplayListener& l) { l.OnRestartGame(); });
}

void CoreGameplayListenerManager::OnPauseGame() {
    SetPauseFlag(true);
    FanOut([](ICoreGameplayListener& l) { l.OnPauseGame(); });
}

void CoreGameplayListenerManager::OnResumeGame() {
    SetPauseFlag(false);
    FanOut([](ICoreGameplayListener& l) { l.OnResumeGame(); });
}

void CoreGameplayListenerManager::OnNextLevelCallback() {
    FanOut([](ICoreGameplayListener& l) { l.OnNextLevelCallback(); });
}

void CoreGameplayListenerManager::OnScreenBind(engine::Ref<IScreen> screen) {
    FanOut([&](ICoreGameplayListener& l) { l.OnScreenBind(screen); });
}

void CoreGameplayListenerManager::OnLivesNumberUpdate(int mCurrentLives) {
    FanOut([&](ICoreGameplayListener& l) { l.OnLifeNumberUpdate(mCurrentLives); });
}

void CoreGameplayListenerManager::OnLevelCompleted() { PostLevelMetrics(FrameworkAnalyticsEvents::level_win); }

}  // namespace TarvelFramework
