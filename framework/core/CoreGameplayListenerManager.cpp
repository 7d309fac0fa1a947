/*
 * Turns a gameplay event into up to three steps: a pause flag write on the level manager, a call
 * to the analytics hook and a walk over the listeners. The walks go through FanOut, which holds a
 * WalkGuard for this bus while the callbacks run. Leaving the bus only empties a slot, and Sweep
 * erases empty slots once no guard is held, so positions do not shift under a running walk.
 */
#include "framework/core/CoreGameplayListenerManager.h"

#include "engine/core/WalkGuard.h"

#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseLevelManager.h"
#include "framework/core/GameConfiguration.h"

#include <algorithm>

namespace TarvelFramework {

namespace {

void SetPauseFlag(bool paused) {
    if (BaseGameManager* manager = BaseGameManager::Instance())
        if (manager->m_BaseLevelManager) manager->m_BaseLevelManager->UpdateLevelPauseState(paused);
}

}  // namespace

template <class Fn>
void CoreGameplayListenerManager::FanOut(Fn&& fn) {
    {
        // The engine's walk rule: a listener registered meanwhile is told from the next event on, one that
        // leaves (or whose component is destroyed) is not told again; the list is swept after the walk.
        engine::WalkGuard guard(engine::WalkKind::Listeners, this);
        // The count is fixed before the walk. With 3 listeners and one added by a callback, the
        // loop ends after index 2 and the newcomer at index 3 waits for the next event.
        const size_t n = m_ICoreGameplayList.size();
        for (size_t i = 0; i < n; ++i) {
            // A copy, because a callback that registers a listener can make the vector reallocate,
            // which would leave a reference into it dangling.
            engine::Ref<ICoreGameplayListener> listener = m_ICoreGameplayList[i];
            if (listener) fn(*listener);
        }
    }
    // Must stay outside the block above: with the guard still alive, Sweep would return without
    // erasing.
    Sweep();
}

void CoreGameplayListenerManager::Sweep() {
    if (engine::WalkGuard::Holds(engine::WalkKind::Listeners, this)) return;
    // Listeners whose components were destroyed, or that left, are dropped here.
    std::erase_if(m_ICoreGameplayList, [](const auto& l) { return !l; });
}

void CoreGameplayListenerManager::AddListener(engine::Ref<ICoreGameplayListener> listener) {
    if (!listener) return;
    Sweep();
    // A second entry would get each event twice. A listener that left during a walk has only an
    // empty slot, so it is not found here and joins again at the end.
    if (std::find(m_ICoreGameplayList.begin(), m_ICoreGameplayList.end(), listener) != m_ICoreGameplayList.end())
        return;
    m_ICoreGameplayList.push_back(std::move(listener));
}

void CoreGameplayListenerManager::RemoveListener(const engine::Ref<ICoreGameplayListener>& listener) {
    if (!listener) return;
    for (auto& l : m_ICoreGameplayList)
        if (l == listener) l.Reset();
    Sweep();
}

void CoreGameplayListenerManager::ClearList() {
    for (auto& l : m_ICoreGameplayList) l.Reset();
    Sweep();
}

void CoreGameplayListenerManager::PostLevelEvent(LevelEvent event) {
    // Calling an empty std::function throws std::bad_function_call.
    if (m_PostLevelEvent) m_PostLevelEvent(event);
}

void CoreGameplayListenerManager::LoadLevel(int levelIndex) {
    PostLevelEvent(LevelEvent::Reached);
    FanOut([&](ICoreGameplayListener& l) { l.LoadLevel(levelIndex); });
}

void CoreGameplayListenerManager::OnRewardAdsCompleted() {
    BaseGameManager* manager = BaseGameManager::Instance();
    // False when the manager or its configuration is absent, the same value OnResumeGame writes.
    SetPauseFlag(manager && manager->m_GameConfiguration &&
                 manager->m_GameConfiguration->m_RewardAdShouldContinueLevel);
    FanOut([](ICoreGameplayListener& l) { l.OnRewardAdsCompleted(); });
}

void CoreGameplayListenerManager::OnRestartGame() {
    SetPauseFlag(false);
    PostLevelEvent(LevelEvent::Loss);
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

void CoreGameplayListenerManager::OnLevelCompleted() { PostLevelEvent(LevelEvent::Win); }

}  // namespace TarvelFramework
