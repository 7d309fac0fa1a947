/*
 * Turns each render hook into one mixer step of unscaled time.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Time.h"

namespace engine {

void AudioSystem::OnRender() { m_Mixer.Advance(Time::UnscaledDeltaTime()); }

}  // namespace engine
