#pragma once

#include "engine/core/Prefab.h"
#include "framework/ui/BaseScreen.h"

namespace TarvelFramework {

/// The screen of the game-lost state. Showing it closes the popup on screen first.
class GameLostScreen : public BaseScreen {
public:
    void Show() override;

    /// The framework's plain game-lost screen: continue (through a "KeepPlaying" rewarded ad) and give up
    /// (GameLostUI); marker "GAME_LOST_SCREEN".
    static engine::Prefab Template();

    /// Hides the game's current popup, if one is visible (shared by the end-of-level screens).
    static void HideCurrentPopup();
};

}  // namespace TarvelFramework
