#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using Fixed = std::uint64_t;
constexpr Fixed kFractionMask = (Fixed{1} << 32) - 1;
constexpr float kFractionScale = 1.0f / 4294967296.0f;

/// Where a voice is after `frames` more output frames: the one formula both the mixing and the silent path
/// use. Returns false when a voice that does not loop has reached its end.
bool StepPosition(Fixed& position, Fixed step, std::int64_t frames, int clipFrames, bool loop) {
    const Fixed end = static_cast<Fixed>(clipFrames) << 32;
    // 128 bits: a long stall advanced in one call must not wrap around.
    const unsigned __int128 next = position + static_cast<unsigned __int128>(step) * static_cast<Fixed>(frames);
    if (next >= end) {
        if (!loop || clipFrames == 0) {
            position = 0;
            return false;
        }
        position = static_cast<Fixed>(next % end);
        return true;
    }
    position = static_cast<Fixed>(next);
    return true;
}

/// Adds one voice into `out`, reading the clip at `position` + i × `step` with linear interpolation.
void AddVoice(float* out, int frames, const AudioClip& clip, Fixed position, Fixed step, bool loop, float gain) {
    const float* samples = clip.Samples().data();
    const int count = clip.Frames();
    const Fixed end = static_cast<Fixed>(count) << 32;
    const Fixed lastPair = static_cast<Fixed>(count - 1) << 32;  // from here on there is no next sample
    Fixed p = position;
    int i = 0;
    while (i < frames) {
        if (p >= end) {
            if (!loop) {
                return;
            }
            p %= end;
        }
        if (p < lastPair) {
            // The run of frames that read two samples of the clip: no bounds checks inside.
            int run = frames - i;
            if (step > 0) {
                const Fixed left = (lastPair - p + step - 1) / step;
                run = left < static_cast<Fixed>(run) ? static_cast<int>(left) : run;
            }
            for (const int stop = i + run; i < stop; ++i) {
                const auto i0 = static_cast<std::size_t>(p >> 32);
                const float t = static_cast<float>(p & kFractionMask) * kFractionScale;
                const float a = samples[i0];
                out[i] += gain * (a + (samples[i0 + 1] - a) * t);
                p += step;
            }
        } else {
            // The last sample leads into the start of a loop, or into silence: no click at either seam.
            const float t = static_cast<float>(p & kFractionMask) * kFractionScale;
            const float a = samples[count - 1];
            const float b = loop ? samples[0] : 0.0f;
            out[i] += gain * (a + (b - a) * t);
            ++i;
            p += step;
        }
    }
}

}  // namespace

Mixer::Mixer()
    : m_Channels(AudioSettings::MAX_CHANNELS),
      m_OneShots(AudioSettings::MAX_ONE_SHOTS),
      m_Scratch(AudioSettings::MIX_CHUNK_FRAMES) {}

Mixer::~Mixer() {
    CloseDevice();
    // Sources may outlive the mixer at shut-down (scene torn down after the audio layer); they become
    // unbound instead of dangling.
    for (Channel& channel : m_Channels) {
        if (channel.owner != nullptr) {
            channel.owner->m_Mixer = nullptr;
            channel.owner->m_Index = -1;
        }
    }
}

bool Mixer::OpenDevice() { return m_Device.Open(m_Queue); }

void Mixer::CloseDevice() { m_Device.Close(); }

void Mixer::SetMasterVolume(float volume) { m_MasterVolume = std::clamp(volume, 0.0f, 1.0f); }

int Mixer::ActiveVoiceCount() const {
    int count = 0;
    for (const Channel& channel : m_Channels) {
        if (channel.owner != nullptr && !channel.paused) {
            count += (channel.playing ? 1 : 0) + channel.oneShots;
        }
    }
    return count;
}

int Mixer::UnderrunCount() const {
    AudioDeviceLock lock(m_Device);
    return m_Queue.Underruns();
}

int Mixer::BindChannel(AudioChannel* owner) {
    for (std::size_t i = 0; i < m_Channels.size(); ++i) {
        if (m_Channels[i].owner == nullptr) {
            m_Channels[i] = Channel{};
            m_Channels[i].owner = owner;
            ++m_OpenChannels;
            return static_cast<int>(i);
        }
    }
    assert(false && "Mixer: every channel is taken; raise AudioSettings::MAX_CHANNELS or create fewer sources");
    Log::Error("Audio: out of channels (" + std::to_string(AudioSettings::MAX_CHANNELS) +
               "); the new source stays silent");
    return -1;
}

void Mixer::ReleaseChannel(int index) {
    StopOneShots(index);
    ChannelAt(index) = Channel{};
    --m_OpenChannels;
}

void Mixer::StartOneShot(int channel, AudioClipPtr clip, float volumeScale) {
    OneShot* slot = nullptr;
    for (OneShot& shot : m_OneShots) {
        if (!shot.clip) {
            slot = &shot;
            break;
        }
        if (slot == nullptr || shot.serial < slot->serial) {
            slot = &shot;
        }
    }
    if (slot->clip) {
        FreeOneShot(*slot);
    }
    slot->clip = std::move(clip);
    slot->position = 0;
    slot->volumeScale = volumeScale;
    slot->channel = channel;
    slot->serial = ++m_OneShotSerial;
    ++ChannelAt(channel).oneShots;
    ++m_SoundingOneShots;
}

void Mixer::StopOneShots(int channel) {
    if (ChannelAt(channel).oneShots == 0) {
        return;
    }
    for (OneShot& shot : m_OneShots) {
        if (shot.clip && shot.channel == channel) {
            FreeOneShot(shot);
        }
    }
}

void Mixer::FreeOneShot(OneShot& shot) {
    --ChannelAt(shot.channel).oneShots;
    --m_SoundingOneShots;
    shot.clip.reset();
    shot.channel = -1;
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    MixVoices(out, frames);
    const float gain = m_MasterVolume;
    if (gain != 1.0f) {
        for (int i = 0; i < frames; ++i) {
            out[i] *= gain;
        }
    }
    m_Limiter.Process(out, frames);
}

void Mixer::MixVoices(float* out, int frames) {
    // The walks end at the last bound channel and the last sounding one-shot: a frame costs the voices
    // there are, not the slots.
    int channelsLeft = m_OpenChannels;
    for (Channel& channel : m_Channels) {
        if (channelsLeft == 0) {
            break;
        }
        if (channel.owner == nullptr) {
            continue;
        }
        --channelsLeft;
        if (channel.paused || !channel.playing) {
            continue;
        }
        AddVoice(out, frames, *channel.clip, channel.position, channel.step, channel.loop, channel.volume);
        channel.playing = StepPosition(channel.position, channel.step, frames, channel.clip->Frames(),
                                       channel.loop);
    }
    int shotsLeft = m_SoundingOneShots;
    for (OneShot& shot : m_OneShots) {
        if (shotsLeft == 0) {
            break;
        }
        if (!shot.clip) {
            continue;
        }
        --shotsLeft;
        const Channel& channel = ChannelAt(shot.channel);
        if (channel.paused) {
            continue;
        }
        AddVoice(out, frames, *shot.clip, shot.position, channel.step, false, channel.volume * shot.volumeScale);
        if (!StepPosition(shot.position, channel.step, frames, shot.clip->Frames(), false)) {
            FreeOneShot(shot);
        }
    }
}

void Mixer::AdvanceSilently(std::int64_t frames) {
    if (frames <= 0) {
        return;
    }
    int channelsLeft = m_OpenChannels;
    for (Channel& channel : m_Channels) {
        if (channelsLeft == 0) {
            break;
        }
        if (channel.owner == nullptr) {
            continue;
        }
        --channelsLeft;
        if (!channel.paused && channel.playing) {
            channel.playing = StepPosition(channel.position, channel.step, frames, channel.clip->Frames(),
                                           channel.loop);
        }
    }
    int shotsLeft = m_SoundingOneShots;
    for (OneShot& shot : m_OneShots) {
        if (shotsLeft == 0) {
            break;
        }
        if (!shot.clip) {
            continue;
        }
        --shotsLeft;
        if (!ChannelAt(shot.channel).paused &&
            !StepPosition(shot.position, ChannelAt(shot.channel).step, frames, shot.clip->Frames(), false)) {
            FreeOneShot(shot);
        }
    }
}

void Mixer::Advance(double seconds) {
    if (!(seconds > 0.0)) {
        return;
    }
    // Beyond an hour nothing that is playing could tell the difference; it keeps the frame count finite.
    seconds = std::min(seconds, 3600.0);
    const double exact = m_FrameRemainder + seconds * AudioSettings::SAMPLE_RATE;
    // A step of k / SAMPLE_RATE seconds must give k frames, not k − 1 and a remainder of 0.9999…
    const double whole = std::floor(exact + 1e-6);
    m_FrameRemainder = exact - whole;
    auto frames = static_cast<std::int64_t>(whole);
    if (!m_Device.IsOpen()) {
        AdvanceSilently(frames);
        return;
    }
    // Samples the device could never play in time (a long stall) are skipped rather than mixed.
    std::int64_t room = 0;
    {
        AudioDeviceLock lock(m_Device);
        room = m_Queue.Room();
    }
    if (frames > room) {
        AdvanceSilently(frames - room);
        frames = room;
    }
    while (frames > 0) {
        const int chunk = static_cast<int>(std::min<std::int64_t>(frames, AudioSettings::MIX_CHUNK_FRAMES));
        Mix(m_Scratch.data(), chunk);
        {
            AudioDeviceLock lock(m_Device);
            m_Queue.Push(m_Scratch.data(), chunk);
        }
        frames -= chunk;
    }
}

}  // namespace engine
