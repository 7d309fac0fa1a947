#pragma once

#include "engine/core/Component.h"
#include "framework/core/ICoreGameplayListener.h"

namespace TarvelFramework {

/// Playing time since the last ad: runs while a level is played, stops behind popups and between levels,
/// and counts scaled time, so it stands still while an ad freezes the game.
class GameTimerCounter : public engine::Component, public ICoreGameplayListener {
public:
    /// Time := 0 (the counter keeps running or stopped as it was).
    void ResetCounter() { m_RealtimeSinceStartup = 0.0f; }
    /// More than `time` seconds have been played.
    bool ShouldExecuteTimeBasedAction(float time) const { return time < m_RealtimeSinceStartup; }

    /// Registers as a gameplay listener and stops the time.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadLevel(int) override { m_UpdateTimer = true; }
    void OnRewardAdsCompleted() override { m_UpdateTimer = true; }
    void OnRestartGame() override { m_UpdateTimer = false; }
    void OnPauseGame() override { m_UpdateTimer = false; }
    void OnResumeGame() override { m_UpdateTimer = true; }
    void OnNextLevelCallback() override { m_UpdateTimer = false; }
    void OnScreenBind(engine::Ref<IScreen>) override {}
    void OnLifeNumberUpdate(int) override {}

    /// Seconds played since the last reset.
    float m_RealtimeSinceStartup = 0.0f;
    /// The time is running.
    bool m_UpdateTimer = false;
};

}  // namespace TarvelFramework
