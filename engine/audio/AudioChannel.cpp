/*
 * Forwards every call to a slot inside the Mixer, which holds the clip, settings and play state;
 * the handle itself keeps only a mixer pointer and an index. The slot points back to its handle,
 * so a move has to update that pointer as well. When unbound, setters do nothing and getters
 * return fixed defaults. The main voice lives in the slot's own fields, while one-shots are
 * started and stopped through the mixer and only counted in the slot. Positions are fixed-point,
 * with Mixer::ONE_FRAME units to one sample frame.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/Mixer.h"

namespace engine {

namespace {

// Clip() returns a reference, so an unbound channel needs an empty pointer that outlives the call.
const AudioClipPtr kNoClip;

}  // namespace

AudioChannel::AudioChannel(Mixer& mixer) {
    const int index = mixer.BindChannel(this);
    // A negative index means the mixer gave no slot, and the channel then stays unbound.
    if (index >= 0) {
        m_Mixer = &mixer;
        m_Index = index;
    }
}

AudioChannel::~AudioChannel() { Release(); }

AudioChannel::AudioChannel(AudioChannel&& other) noexcept : m_Mixer(other.m_Mixer), m_Index(other.m_Index) {
    if (m_Mixer != nullptr) {
        // Without this the slot would go on pointing at the moved-from handle.
        m_Mixer->ChannelAt(m_Index).owner = this;
    }
    // Empties the source so that its destructor does not free the slot this handle now holds.
    other.m_Mixer = nullptr;
    other.m_Index = -1;
}

AudioChannel& AudioChannel::operator=(AudioChannel&& other) noexcept {
    // On self-assignment, Release would free the slot and clear the very fields about to be
    // copied.
    if (this != &other) {
        Release();
        m_Mixer = other.m_Mixer;
        m_Index = other.m_Index;
        if (m_Mixer != nullptr) {
            m_Mixer->ChannelAt(m_Index).owner = this;
        }
        other.m_Mixer = nullptr;
        other.m_Index = -1;
    }
    return *this;
}

void AudioChannel::Release() {
    // Clearing the pointer below makes a second Release do nothing.
    if (m_Mixer != nullptr) {
        m_Mixer->ReleaseChannel(m_Index);
        m_Mixer = nullptr;
        m_Index = -1;
    }
}

void AudioChannel::SetClip(AudioClipPtr clip) {
    if (m_Mixer == nullptr) {
        return;
    }
    auto& state = m_Mixer->ChannelAt(m_Index);
    // Setting the same clip again leaves playback alone. A different one resets the position,
    // which might lie beyond the end of a shorter clip.
    if (state.clip != clip) {
        state.playing = false;
        state.position = 0;
        state.clip = std::move(clip);
    }
}

const AudioClipPtr& AudioChannel::Clip() const {
    return m_Mixer != nullptr ? m_Mixer->ChannelAt(m_Index).clip : kNoClip;
}

void AudioChannel::SetLoop(bool loop) {
    if (m_Mixer != nullptr) {
        m_Mixer->ChannelAt(m_Index).loop = loop;
    }
}

bool AudioChannel::Loop() const { return m_Mixer != nullptr && m_Mixer->ChannelAt(m_Index).loop; }

void AudioChannel::SetPitch(float pitch) {
    if (m_Mixer != nullptr) {
        auto& state = m_Mixer->ChannelAt(m_Index);
        // NaN fails both comparisons of clamp's contract, so it is mapped to the neutral pitch first.
        state.pitch = pitch == pitch ? std::clamp(pitch, 0.0f, AudioSettings::MAX_PITCH) : 1.0f;
        // The step is derived from the clamped pitch, so the two must change together.
        state.step = Mixer::StepOf(state.pitch);
    }
}

float AudioChannel::Pitch() const { return m_Mixer != nullptr ? m_Mixer->ChannelAt(m_Index).pitch : 1.0f; }

void AudioChannel::SetVolume(float volume) {
    if (m_Mixer != nullptr) {
        // NaN becomes silence here, whereas SetPitch turns it into normal speed.
        m_Mixer->ChannelAt(m_Index).volume = volume == volume ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    }
}

float AudioChannel::Volume() const { return m_Mixer != nullptr ? m_Mixer->ChannelAt(m_Index).volume : 1.0f; }

void AudioChannel::SetEnabled(bool enabled) {
    if (m_Mixer == nullptr) {
        return;
    }
    auto& state = m_Mixer->ChannelAt(m_Index);
    // Only the change from enabled to disabled stops the voices. Enabling again restarts nothing;
    // a new Play is needed.
    if (state.enabled && !enabled) {
        Stop();
    }
    state.enabled = enabled;
}

bool AudioChannel::Enabled() const { return m_Mixer != nullptr && m_Mixer->ChannelAt(m_Index).enabled; }

void AudioChannel::Play() {
    if (m_Mixer == nullptr) {
        return;
    }
    auto& state = m_Mixer->ChannelAt(m_Index);
    // An empty clip never starts, so a playing main voice has at least one frame to read.
    if (!state.enabled || !state.clip || state.clip->Frames() == 0) {
        return;
    }
    state.position = 0;
    state.playing = true;
    // The pause flag is shared by the whole channel, so Play also lets held one-shots go on.
    state.paused = false;
}

void AudioChannel::Pause() {
    if (m_Mixer != nullptr) {
        // Works with nothing playing too. PlayOneShot does not clear the flag, so a one-shot
        // started now is held until UnPause, Play or Stop.
        m_Mixer->ChannelAt(m_Index).paused = true;
    }
}

void AudioChannel::UnPause() {
    if (m_Mixer != nullptr) {
        m_Mixer->ChannelAt(m_Index).paused = false;
    }
}

bool AudioChannel::Paused() const { return m_Mixer != nullptr && m_Mixer->ChannelAt(m_Index).paused; }

void AudioChannel::Stop() {
    if (m_Mixer == nullptr) {
        return;
    }
    auto& state = m_Mixer->ChannelAt(m_Index);
    state.playing = false;
    state.paused = false;
    state.position = 0;
    m_Mixer->StopOneShots(m_Index);
}

void AudioChannel::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    // The mixer test comes first because the last test reads the slot.
    if (m_Mixer == nullptr || !clip || clip->Frames() == 0 || !m_Mixer->ChannelAt(m_Index).enabled) {
        return;
    }
    // Negative and NaN scales both fail the comparison and become 0; the one-shot still starts,
    // but silently. There is no upper limit here.
    m_Mixer->StartOneShot(m_Index, std::move(clip), volumeScale > 0.0f ? volumeScale : 0.0f);
}

bool AudioChannel::IsPlaying() const {
    if (m_Mixer == nullptr) {
        return false;
    }
    const auto& state = m_Mixer->ChannelAt(m_Index);
    // One-shots alone are enough, so this can be true after the main voice has ended.
    return !state.paused && (state.playing || state.oneShots > 0);
}

float AudioChannel::Time() const {
    if (m_Mixer == nullptr) {
        return 0.0f;
    }
    // Divides in double to keep the fraction of a frame. A position of 24000 * ONE_FRAME at 48000
    // frames per second gives 0.5 s.
    const double frames = static_cast<double>(m_Mixer->ChannelAt(m_Index).position) / Mixer::ONE_FRAME;
    return static_cast<float>(frames / AudioSettings::SAMPLE_RATE);
}

void AudioChannel::SetTime(float seconds) {
    if (m_Mixer == nullptr) {
        return;
    }
    auto& state = m_Mixer->ChannelAt(m_Index);
    if (!state.clip) {
        return;
    }
    const double frames = static_cast<double>(seconds) * AudioSettings::SAMPLE_RATE;
    // The last frame is the latest seek target; at the clip's end a one-off would just stop.
    const double target = std::clamp(frames, 0.0, std::max(0.0, static_cast<double>(state.clip->Frames()) - 1.0));
    // For a clip of 48000 frames, SetTime(2) asks for frame 96000 and lands on 47999, while a
    // negative time lands on 0. The playing flag is untouched, so a stopped voice stays stopped.
    state.position = static_cast<std::uint64_t>(target * Mixer::ONE_FRAME);
}

}  // namespace engine
