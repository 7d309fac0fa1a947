#pragma once

#include "engine/core/Component.h"
#include "framework/ui/SoundConfiguration.h"

#include <optional>

namespace TarvelFramework {

class AudioManager;

/// The three sound switches of the settings screen (everything, music, effects). They mirror the game
/// manager's audio manager whenever the component is enabled, and a click changes its saved switch and
/// then redraws all three from the audio manager, so no switch ever shows a state the game is not in
/// (everything off turns the music and effects switches off with it; music on lights the everything switch).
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
