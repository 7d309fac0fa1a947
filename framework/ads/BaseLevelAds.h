#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TarvelFramework {

class BaseLevelManager;

/// A rule that decides whether an interstitial is due. The base listens to the level manager's level
/// increases from its first frame until it is destroyed, and is never due.
class BaseLevelAds : public engine::Component {
public:
    /// The first-frame step: listens to the level manager's OnLevelIncrease.
    void Start() override;
    virtual void LevelIncreased() {}
    virtual void ResetCounter() {}
    virtual bool ShouldShowAds() { return false; }
    /// When due: ResetCounter, then the ads manager's ShowSkippableAds. Called from the authored interface.
    virtual void ShowAds();

    /// Stops listening to the level manager.
    void OnDestroy() override;

protected:
    /// Leaves the level manager's list (a rule that does not count levels calls it instead of listening).
    void StopListeningToLevels();

private:
    engine::Ref<BaseLevelManager> m_ListeningTo;
};

/// Due once `m_LevelCounterToShowAds` levels have been won since the last reset.
class LevelAdsByLevelCounter : public BaseLevelAds {
public:
    void LevelIncreased() override { ++m_LevelCounter; }
    void ResetCounter() override { m_LevelCounter = 0; }
    bool ShouldShowAds() override { return m_LevelCounter >= m_LevelCounterToShowAds; }

    int m_LevelCounterToShowAds = 1;
    int m_LevelCounter = 0;
};

}  // namespace TarvelFramework
