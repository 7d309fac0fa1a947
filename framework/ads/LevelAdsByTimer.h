#pragma once

#include "framework/ads/BaseLevelAds.h"
#include "framework/core/ICoreGameplayListener.h"

namespace TarvelFramework {

/// Due once more than `m_LevelTimerToShowAds` seconds of play have passed since the last reset. It does not
/// count levels: it listens to the gameplay events instead, and counts scaled time while a level runs.
class LevelAdsByTimer : public BaseLevelAds, public ICoreGameplayListener {
public:
    /// Registers as a gameplay listener (instead of listening to level increases).
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Stops the time and sets it to 0.
    void ResetCounter() override {
        m_UpdateTimer = false;
        m_RealtimeSinceStartup = 0.0f;
    }
    bool ShouldShowAds() override { return m_LevelTimerToShowAds < m_RealtimeSinceStartup; }

    void LoadLevel(int) override { m_UpdateTimer = true; }
    void OnRewardAdsCompleted() override {}
    void OnRestartGame() override { m_UpdateTimer = false; }
    void OnPauseGame() override { m_UpdateTimer = false; }
    void OnResumeGame() override { m_UpdateTimer = true; }
    void OnNextLevelCallback() override { m_UpdateTimer = false; }
    void OnScreenBind(engine::Ref<IScreen>) override {}
    void OnLifeNumberUpdate(int) override {}

    float m_LevelTimerToShowAds = 1.0f;
    float m_RealtimeSinceStartup = 0.0f;
    bool m_UpdateTimer = false;
};

}  // namespace TarvelFramework
