#pragma once

#include "framework/ads/BaseLevelAds.h"
#include "framework/ads/PlayTimeClock.h"

namespace TarvelFramework {

/// Due once more than `m_LevelTimerToShowAds` seconds of play have passed since the last reset. It does not
/// count levels: it counts playing time on a clock of its own (see PlayTimeClock), which a continue after a
/// loss leaves as it is.
class LevelAdsByTimer : public BaseLevelAds, public PlayTimeClock {
public:
    /// Registers as a gameplay listener (instead of listening to level increases).
    void Start() override { Listen(*this); }
    void Update() override { Tick(); }
    void OnDestroy() override;

    /// Stops the time and sets it to 0.
    void ResetCounter() override {
        m_UpdateTimer = false;
        m_RealtimeSinceStartup = 0.0f;
    }
    bool ShouldShowAds() override { return m_LevelTimerToShowAds < m_RealtimeSinceStartup; }

    void OnRewardAdsCompleted() override {}

    float m_LevelTimerToShowAds = 1.0f;
};

}  // namespace TarvelFramework
