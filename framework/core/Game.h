#pragma once

#include "engine/core/Ref.h"
#include "framework/core/ICoreGameplayListener.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class AudioSource;
}

namespace TarvelFramework {

class BaseScore;
class GeneralLoader;

/// The one door through which game code reaches the game manager and the managers it holds. Every call
/// fetches BaseGameManager::Instance() anew and forwards to one operation. Without a game manager, or
/// without the manager a call forwards to, the call does nothing and returns a neutral value (0, false,
/// an empty or unsaved record), so a scene built without some manager still runs.
///
/// Declared in the framework's core with the managers above it unseen: the operations that reach the popups,
/// the audio and the ads are defined in framework/facade/ManagerCalls.cpp, the rest in Game.cpp.
class Game {
public:
    Game() = delete;

    static void AddListener(engine::Ref<ICoreGameplayListener> listener);
    /// One life less; the game is lost at 0 lives.
    static void LoseGame();
    static void OpenSettings();
    static std::shared_ptr<TarvelFramework::GeneralLoader> GeneralLoader();
    /// The saved entry of `scoreKey`, created when missing.
    static BaseScore& GetScoreElement(const std::string& scoreKey);
    /// Sets the score and raises its highest value.
    static void UpdateScore(const std::string& id, int value);
    static int HighestLevel(const std::string& id);
    static void UpdateHighestScoreValue(const std::string& id, int value);
    static void GainLives(int lives);
    static void SetCurrentLevel(int level);
    /// The current level, 1-based.
    static int CurrentLevel();
    static void LevelCompleted();
    static void ResetLevelIndex();
    static void ShowPopup(std::int32_t id);
    static void ShowPopup(const std::string& id);
    /// `oneshot` has no effect: every effect plays as a one-shot.
    static void PlayAudioFX(const std::string& audioId, bool oneshot, float pitch);
    static engine::Ref<engine::AudioSource> GetAudioSource(const std::string& audioId);
    static void StopFX(const std::string& audioId);
    static bool CanShowAd(const std::string& mAdId);

    /// Forgets the scratch entry GetScoreElement hands out without a score manager, and that it was
    /// reported (part of the process reset).
    static void ResetScratchScore();
};

}  // namespace TarvelFramework
