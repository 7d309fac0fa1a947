#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

namespace engine {

AudioChannel& AudioSource::Channel() const {
    if (!m_Bound) {
        m_Bound = true;
        m_Channel = AudioChannel(scene().System<AudioSystem>().mixer());
    }
    return m_Channel;
}

void AudioSource::Play() {
    if (isActiveAndEnabled()) {
        Channel().Play();
    }
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    // An inactive source plays nothing; the audio manager relies on that for its sound-effects switch.
    if (isActiveAndEnabled()) {
        Channel().PlayOneShot(std::move(clip), volumeScale);
    }
}

void AudioSource::CopySettingsFrom(const AudioSource& other) {
    SetClip(other.clip());
    SetLoop(other.loop());
    SetPitch(other.pitch());
    SetVolume(other.volume());
    m_PlayOnAwake = other.m_PlayOnAwake;
}

void AudioSource::OnEnable() {
    Channel().SetEnabled(true);
    if (m_PlayOnAwake && clip()) {
        Channel().Play();
    }
}

void AudioSource::OnDisable() {
    // A source that never took a slot has nothing to stop; taking one now (at scene tear-down) would only
    // create the audio system again.
    if (m_Bound) {
        m_Channel.SetEnabled(false);
    }
}

}  // namespace engine
