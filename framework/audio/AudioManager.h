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

    /// The saved switches. Each setter stores its value in the save and writes the file.
    virtual bool IsSFXEnable() const { return true; }
    virtual bool IsMusicEnable() const { return true; }
    /// Music or effects enabled.
    virtual bool IsAnySoundEnable() const { return IsSFXEnable() || IsMusicEnable(); }
    virtual void SetSFX(bool value) { (void)value; }
    virtual void SetMusic(bool value) { (void)value; }
    /// SetSFX(value), then SetMusic(value).
    virtual void HandleMute(bool value) {
        SetSFX(value);
        SetMusic(value);
    }
};

}  // namespace TarvelFramework
