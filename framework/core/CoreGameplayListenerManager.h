#pragma once

#include "engine/core/Ref.h"
#include "framework/core/ICoreGameplayListener.h"

#include <functional>
#include <vector>

namespace TarvelFramework {

/// The gameplay event bus, owned by the game manager. Each event first updates the pause flag of the level
/// manager and posts its analytics event where it has one (through m_PostLevelEvent), then reaches every
/// listener in registration order. A listener whose component was destroyed is skipped. Listeners may register or leave while an
/// event is fanned out: a newcomer is told from the next event on, a leaver is not told again.
class CoreGameplayListenerManager {
public:
    /// The level moments that are posted as analytics events ("level_reached", "level_loss", "level_win").
    enum class LevelEvent { Reached, Loss, Win };
    /// Told each level moment at once, before the fan-out. The game manager points it at the analytics
    /// when it creates the bus; left empty, the bus posts nothing.
    std::function<void(LevelEvent)> m_PostLevelEvent;

    /// Appends `listener` unless it is already registered.
    void AddListener(engine::Ref<ICoreGameplayListener> listener);
    void RemoveListener(const engine::Ref<ICoreGameplayListener>& listener);
    void ClearList();

    /// Posts "level_reached", then LoadLevel(levelIndex) on every listener.
    void LoadLevel(int levelIndex);
    /// Pause flag := the configuration's m_RewardAdShouldContinueLevel, then the fan-out.
    void OnRewardAdsCompleted();
    /// Pause flag := false, posts "level_loss", then the fan-out.
    void OnRestartGame();
    /// Pause flag := true, then the fan-out.
    void OnPauseGame();
    /// Pause flag := false, then the fan-out.
    void OnResumeGame();
    void OnNextLevelCallback();
    void OnScreenBind(engine::Ref<IScreen> screen);
    /// Fans out as OnLifeNumberUpdate.
    void OnLivesNumberUpdate(int mCurrentLives);
    /// Posts "level_win"; no listener is called.
    void OnLevelCompleted();

    const std::vector<engine::Ref<ICoreGameplayListener>>& Listeners() const { return m_ICoreGameplayList; }

private:
    template <class Fn>
    void FanOut(Fn&& fn);
    void PostLevelEvent(LevelEvent event);
    void Sweep();

    std::vector<engine::Ref<ICoreGameplayListener>> m_ICoreGameplayList;
};

}  // namespace TarvelFramework
