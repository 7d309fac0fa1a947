#pragma once

#include "engine/core/Ref.h"
#include "framework/core/BaseState.h"
#include "framework/core/ILifeDisplay.h"

namespace TarvelFramework {

/// The state current while a level is played. It owns the lives counter and decides on entry whether a
/// paused level resumes or a level is loaded.
class BaseCoreGamePlayStateState : public BaseState {
public:
    using BaseState::BaseState;

    /// Enters like any state; then resumes a paused level, or resets the lives where due and loads the
    /// current level.
    void OnEnter() override;
    /// Binds the screen, finds its lives widget, announces the screen to the listeners and sets the lives to
    /// m_InitialLives (without telling anyone: the entry that follows does).
    void Bind(engine::Ref<IScreen> screen) override;

    /// Shows the lives on the widget (when there is one) and fans out OnLifeNumberUpdate.
    void UpdateLives();
    void ResetLives();
    void LostLife();
    void GainLives(int lives);
    /// More than one life left: losing one more would not end the game.
    bool HasLives() const { return m_CurrentLives > 1; }

    /// The lives widget below the gameplay screen (the first LifeUI found there); may be empty.
    engine::Ref<ILifeDisplay> m_LifeUI;
    /// Lives at the start of a level.
    int m_InitialLives = 1;
    int m_CurrentLives = 0;
    /// Whether every level load starts with full lives (the first level always does).
    bool m_ResetLivesAfterLevelLoad = true;
};

}  // namespace TarvelFramework
