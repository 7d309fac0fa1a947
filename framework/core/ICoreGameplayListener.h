#pragma once

#include "engine/core/Ref.h"

namespace TarvelFramework {

class IScreen;

/// What the framework tells the game about the life of a level. Listeners are registered on the game
/// manager's event bus and called in registration order.
class ICoreGameplayListener {
public:
    virtual ~ICoreGameplayListener() = default;

    /// A level starts; `levelIndex` is 0-based (level number − 1).
    virtual void LoadLevel(int levelIndex) = 0;
    /// The player earned a continue (a rewarded ad watched, or a continue without an ad).
    virtual void OnRewardAdsCompleted() = 0;
    /// The run is abandoned (give up, or leaving to the home screen).
    virtual void OnRestartGame() = 0;
    /// A popup state covers the game.
    virtual void OnPauseGame() = 0;
    /// The gameplay state is entered again after a pause.
    virtual void OnResumeGame() = 0;
    /// The player asked for the next level; the next LoadLevel follows.
    virtual void OnNextLevelCallback() = 0;
    /// The gameplay screen was created and bound.
    virtual void OnScreenBind(engine::Ref<IScreen> screen) = 0;
    /// The number of lives changed (or was set).
    virtual void OnLifeNumberUpdate(int mCurrentLives) = 0;
};

}  // namespace TarvelFramework
