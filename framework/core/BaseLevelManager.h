#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"

namespace TarvelFramework {

/// Keeps the current level (1-based), raises it when a level is won, resets it when a run ends, and starts
/// a level by fanning out LoadLevel. The level is also kept as the score "LEVEL", so the save remembers the
/// highest level reached. It carries the pause flag the event bus maintains.
class BaseLevelManager : public engine::Component {
public:
    /// m_CurrentLevel := m_InitialLevel, reported as the score "LEVEL".
    void ResetLevelIndex();
    /// One level up: raises OnLevelIncrease, reports "LEVEL", clears the pause flag.
    void IncreaseLevel();
    /// Fans out LoadLevel(current level − 1) on the event bus.
    void LoadLevel();
    bool ShouldUnPauseLevel() const { return m_WasGamePaused; }
    void UpdateLevelPauseState(bool paused) { m_WasGamePaused = paused; }
    bool IsInitialLevel() const { return m_InitialLevel == m_CurrentLevel; }
    int CurrentLevel() const { return m_CurrentLevel; }
    /// Negative levels store 0.
    void SetCurrentLevel(int level) { m_CurrentLevel = level < 0 ? 0 : level; }

    /// Resets the level unless m_SaveCurrentLevel is set; the "LEVEL" score this sets is what first loads
    /// the save file in a usual scene.
    void Awake() override;

    // Authored.
    int m_InitialLevel = 1;
    /// When set, the level is not reset when the manager is created (it stays 0 until SetCurrentLevel).
    bool m_SaveCurrentLevel = false;
    /// Called each time the level is raised. The manager outlives scene loads: subscribe a controller with
    /// `OnLevelIncrease.Add(*this, fn)` (dropped when it is destroyed) or keep the token `Add(fn)` returns.
    engine::CallbackList<> OnLevelIncrease;

    // Run time.
    int m_CurrentLevel = 0;
    /// The gameplay was paused by a popup state and must be resumed rather than reloaded.
    bool m_WasGamePaused = false;
};

}  // namespace TarvelFramework
