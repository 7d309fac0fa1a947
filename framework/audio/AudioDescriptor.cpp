/*
 * Adapts a sound library to the list form that AudioManager indexes. Ids are copied unchecked,
 * since empty and duplicate ones are handled there.
 */
#include "framework/audio/AudioDescriptor.h"

#include "engine/audio/SoundLibrary.h"

namespace TarvelFramework {

std::shared_ptr<AudioDescriptor> AudioDescriptor::FromLibrary(const engine::SoundLibrary& library) {
    auto descriptor = std::make_shared<AudioDescriptor>();
    for (const engine::SoundDefinition& sound : library.Sounds())
        descriptor->m_AudioFX.push_back({sound.id, sound.clips, 1.0f});
    return descriptor;
}

}  // namespace TarvelFramework
