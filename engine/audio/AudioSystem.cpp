/*
 * Advances the mixer each frame and starts waiting clip renders once a device is open.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Time.h"

namespace engine {

void AudioSystem::RenderWhenHeard(std::vector<AudioClipPtr> clips) { m_ToRender = std::move(clips); }

void AudioSystem::OnRender() {
    m_Mixer.Advance(Time::UnscaledDeltaTime());
    // The list is emptied below, so one list starts the renderer once.
    if (!m_ToRender.empty() && m_Mixer.HasDevice()) {
        m_Renderer.Start(std::move(m_ToRender));
        m_ToRender.clear();
    }
}

}  // namespace engine
