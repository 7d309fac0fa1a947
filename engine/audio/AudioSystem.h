#pragma once

#include "engine/audio/Mixer.h"
#include "engine/core/SceneSystem.h"

namespace engine {

/// The scene's audio: owns the mixer every `AudioSource` of the scene plays on, and advances it once per
/// frame by the frame's unscaled step (audio does not slow down with the time scale). Get it with
/// `scene.System<AudioSystem>()`. Without `OpenDevice` it stays silent — headless runs and tests — but
/// voices move exactly as they would with sound.
class AudioSystem : public SceneSystem {
public:
    Mixer& mixer() { return m_Mixer; }

    /// Opens the SDL output device for windowed runs; false (logged) when there is none.
    bool OpenDevice() { return m_Mixer.OpenDevice(); }

    /// Frame step 8: the last hook of the frame, so sounds started anywhere in this frame are mixed and
    /// handed to the device before the next frame begins.
    void OnRender() override;

private:
    Mixer m_Mixer;
};

}  // namespace engine
