#pragma once

#include "framework/core/BaseState.h"

namespace TarvelFramework {

/// A state shown over the game (settings, for example): entering it pauses the gameplay, so coming back to
/// the gameplay state resumes the level instead of loading it again.
class BasePopupState : public BaseState {
public:
    using BaseState::BaseState;

    /// Fans out OnPauseGame, then enters like any state.
    void OnEnter() override;
};

}  // namespace TarvelFramework
