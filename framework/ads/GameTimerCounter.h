#pragma once

#include "engine/core/Component.h"
#include "framework/ads/PlayTimeClock.h"

namespace TarvelFramework {

/// Playing time since the last ad, which the interstitial waits for (see PlayTimeClock for when it runs).
class GameTimerCounter : public engine::Component, public PlayTimeClock {
public:
    /// Time := 0 (the counter keeps running or stopped as it was).
    void ResetCounter() { m_RealtimeSinceStartup = 0.0f; }
    /// More than `time` seconds have been played.
    bool ShouldExecuteTimeBasedAction(float time) const { return time < m_RealtimeSinceStartup; }

    /// Registers as a gameplay listener and stops the time.
    void Start() override;
    void Update() override { Tick(); }
    void OnDestroy() override { StopListening(*this); }
};

}  // namespace TarvelFramework
