#pragma once

#include "engine/core/Object.h"
#include "framework/core/ICoreGameplayListener.h"

namespace TarvelFramework {

/// Playing time, the one clock the ad rules count with: scaled seconds while a level is played, standing
/// still behind popups, between levels and while an ad freezes the game (time scale 0). A gameplay
/// listener: a level load and a resume start it; a restart, a pause and the step to the next level stop it,
/// keeping what it counted; so does a continue (override OnRewardAdsCompleted to leave the clock alone).
///
/// Mixed into the component that owns it, which calls Listen from its first frame, Tick from its Update
/// and StopListening when it is destroyed.
class PlayTimeClock : public ICoreGameplayListener {
public:
    /// Seconds played since the last reset.
    float m_RealtimeSinceStartup = 0.0f;
    /// The time is running.
    bool m_UpdateTimer = false;

    void LoadLevel(int) override { m_UpdateTimer = true; }
    void OnRewardAdsCompleted() override { m_UpdateTimer = true; }
    void OnRestartGame() override { m_UpdateTimer = false; }
    void OnPauseGame() override { m_UpdateTimer = false; }
    void OnResumeGame() override { m_UpdateTimer = true; }
    void OnNextLevelCallback() override { m_UpdateTimer = false; }
    void OnScreenBind(engine::Ref<IScreen>) override {}
    void OnLifeNumberUpdate(int) override {}

protected:
    /// Adds the frame's scaled step while the time runs.
    void Tick();
    /// Registers with the gameplay bus; `owner` is the component this clock is part of.
    void Listen(const engine::Object& owner);
    void StopListening(const engine::Object& owner);
};

}  // namespace TarvelFramework
