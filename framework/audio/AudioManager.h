#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class AudioSource;
}

namespace TarvelFramework {

/// Sound effects and music by identifier. This is the seam the game facade forwards to; the sound table,
/// the effect sources and the saved switches are built on top of it.
class AudioManager : public engine::Component {
public:
    virtual void PlayAudioFX(const std::string& audioId, float pitch) { (void)audioId, (void)pitch; }
    /// A looping source for `audioId`, released with StopFX; empty when there is none.
    virtual engine::Ref<engine::AudioSource> GetAudioSource(const std::string& audioId) {
        (void)audioId;
        return {};
    }
    virtual void StopFX(const std::string& audioId) { (void)audioId; }
};

}  // namespace TarvelFramework
