#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SoundLibrary;
}

namespace TarvelFramework {

/// One playable sound: its identifier, its clip variants (one is picked at random on each play) and a
/// volume scale.
struct AudioFX {
    std::string m_Id;
    std::vector<engine::AudioClipPtr> m_AudioClip;
    float m_Volume = 1.0f;
};

/// A settings asset: a list of sounds. Identifiers are unique across all descriptors of a manager.
struct AudioDescriptor {
    std::vector<AudioFX> m_AudioFX;

    /// Every sound of a synthesised library, in its authored order, at volume 1 (the loudness is baked into
    /// the samples).
    static std::shared_ptr<AudioDescriptor> FromLibrary(const engine::SoundLibrary& library);
};

/// Serves authoring tools that generate identifier tables.
class IAutocodeGeneration {
public:
    virtual ~IAutocodeGeneration() = default;
    virtual std::vector<std::string> GetIds() = 0;
};

}  // namespace TarvelFramework
