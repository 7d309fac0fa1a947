#pragma once

#include "engine/core/Component.h"
#include "framework/ui/SoundConfiguration.h"

#include <optional>

namespace TarvelFramework {

class AudioManager;

/// The three sound switches of the settings screen (everything, music, effects). They mirror the game
/// manager's audio manager whenever the component is enabled, and a click changes its saved switch. A
/// click redraws only its own switch; the others catch up the next time the component is enabled.
class SoundUI : public engine::Component {
public:
    /// The click sound of every switch.
    static constexpr const char* CLICK_SOUND = "UI_Button_Size2_Neutral";

    /// Each switch may be absent.
    std::optional<SoundConfiguration> m_AllAudioButton;
    std::optional<SoundConfiguration> m_MusicButton;
    std::optional<SoundConfiguration> m_SFXButton;
    /// The click handlers are attached (on the first frame).
    bool started = false;

    /// Everything on or off; the click is heard only when switching on.
    void HandleAllChannel();
    /// Music on or off; the click is heard before the change.
    void HandleMusic();
    /// Effects on or off; the click is heard only when switching on.
    void HandleSFX();

    void Start() override;
    void OnEnable() override;

private:
    engine::Routine SynchroniseAtEndOfFrame();
    /// Every present switch takes the audio manager's state.
    void Synchronise();
    static AudioManager* Audio();
};

}  // namespace TarvelFramework
