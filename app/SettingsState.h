#pragma once

#include "framework/core/BasePopupState.h"

namespace app {

/// The settings state. Over a level it pauses the game like any popup state, and back (or continue)
/// resumes it. Opened from the home screen there is no level to pause: it does not pause, back returns
/// home (so that a later Play loads the level instead of resuming one that never started), and giving up
/// is not offered. Where it was opened from is the state it was entered from, whoever asked.
class SettingsState : public TarvelFramework::BasePopupState {
public:
    explicit SettingsState(engine::Prefab screenTemplate)
        : BasePopupState(TarvelFramework::StatesType::SETTINGS_STATE, std::move(screenTemplate)) {}

    /// Opens settings from the home screen (the home screen's gear).
    void OpenFromHome();
    void OnEnter() override;
};

}  // namespace app
