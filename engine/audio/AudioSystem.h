#pragma once

#include <vector>

#include "engine/audio/ClipRenderer.h"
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

    /// Starts opening the SDL output device for windowed runs, off the frame (see SdlAudioDevice::Open);
    /// false (logged) when there plainly is none.
    bool OpenDevice() { return m_Mixer.OpenDevice(); }

    /// Clips to render ahead of their first play, on a thread of the audio system's, once a device plays
    /// them; without a device they stay unrendered (nothing hears them). Replaces an earlier list.
    void RenderWhenHeard(std::vector<AudioClipPtr> clips);

    /// Frame step 8: the last hook of the frame, so sounds started anywhere in this frame are mixed and
    /// handed to the device before the next frame begins.
    void OnRender() override;

private:
    Mixer m_Mixer;
    std::vector<AudioClipPtr> m_ToRender;
    ClipRenderer m_Renderer;  // declared last: its thread is joined before anything else here goes
};

}  // namespace engine
