#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SampleQueue.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SoftLimiter.h"

namespace engine {

class AudioChannel;

/// The software mixer: a fixed set of channels (one per audio source), each with a main voice and any
/// number of one-shots from a shared pool, summed and limited into a mono stream.
///
/// Time is the game's, not the device's. Voices move only when the game calls `Advance` with the frame's
/// unscaled step (or `Mix` directly), so positions, `IsPlaying` and the ends of clips are the same with a
/// device, without one, and in tests. When a device is open, `Advance` mixes the step's samples into a
/// small buffer that the device callback drains (engine/audio/SdlAudioDevice.h holds the SDL side); the
/// callback touches nothing else, so clips, voices and channels belong to the main thread alone and need
/// no lock. Only the hand-over buffer is shared, under the device lock.
///
/// Everything here is main-thread only. All storage is sized at construction; playing, stopping and mixing
/// never allocate.
class Mixer {
public:
    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Opens the default SDL output device (initialising SDL's audio subsystem if nobody has). Returns false
    /// and logs once when there is none; the mixer then goes on silently, exactly as without a device.
    bool OpenDevice();
    void CloseDevice();
    bool HasDevice() const { return m_Device.IsOpen(); }

    /// Moves every voice on by `seconds` of unscaled game time (the frame's real step, clamped by the
    /// caller). Fractions of a sample frame carry over to the next call, so 60 steps of 1/60 s are exactly
    /// one second. With a device, the step's samples are mixed and queued for it.
    void Advance(double seconds);

    /// Mixes the next `frames` mono samples into `out` (overwriting it) and moves every voice on by as much.
    /// A pure function of the voices' state: no device, no clock.
    void Mix(float* out, int frames);

    /// Scales the whole mix (linear, clamped to [0, 1]; default 1). The limiter still follows.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return m_MasterVolume; }

    /// Voices currently sounding (main voices and one-shots, not paused). For diagnostics and benchmarks.
    int ActiveVoiceCount() const;
    /// Open channels, that is living `AudioChannel`s bound to this mixer.
    int OpenChannelCount() const { return m_OpenChannels; }
    /// Times the device ran dry and played silence since it was opened (a stalled game frame does this).
    int UnderrunCount() const;

private:
    friend class AudioChannel;

    /// Positions and steps are fixed point, 32.32 clip frames: whole numbers, so a voice advanced in one
    /// step or in many, mixed or silent, lands on exactly the same frame.
    static constexpr int FRACTION_BITS = 32;
    static constexpr std::uint64_t ONE_FRAME = std::uint64_t{1} << FRACTION_BITS;

    struct Channel {
        AudioChannel* owner = nullptr;  // the handle bound to this slot; null when the slot is free
        AudioClipPtr clip;
        std::uint64_t position = 0;  // main voice
        std::uint64_t step = ONE_FRAME;  // per output frame: the pitch
        float pitch = 1.0f;
        float volume = 1.0f;
        bool loop = false;
        bool enabled = true;
        bool paused = false;
        bool playing = false;  // the main voice
        int oneShots = 0;      // one-shots of this channel still sounding
    };

    struct OneShot {
        AudioClipPtr clip;  // empty when the slot is free
        std::uint64_t position = 0;
        float volumeScale = 1.0f;
        int channel = -1;
        std::uint64_t serial = 0;  // start order, to find the oldest
    };

    static std::uint64_t StepOf(float pitch) {
        return static_cast<std::uint64_t>(static_cast<double>(pitch) * static_cast<double>(ONE_FRAME) + 0.5);
    }

    // Called by AudioChannel.
    int BindChannel(AudioChannel* owner);
    void ReleaseChannel(int index);
    void StartOneShot(int channel, AudioClipPtr clip, float volumeScale);
    void StopOneShots(int channel);
    Channel& ChannelAt(int index) { return m_Channels[static_cast<std::size_t>(index)]; }
    const Channel& ChannelAt(int index) const { return m_Channels[static_cast<std::size_t>(index)]; }

    void MixVoices(float* out, int frames);
    void AdvanceSilently(std::int64_t frames);
    void FreeOneShot(OneShot& shot);

    std::vector<Channel> m_Channels;
    std::vector<OneShot> m_OneShots;
    std::vector<float> m_Scratch;
    std::uint64_t m_OneShotSerial = 0;
    int m_OpenChannels = 0;
    int m_SoundingOneShots = 0;  // one-shot slots holding a clip
    double m_FrameRemainder = 0.0;
    float m_MasterVolume = 1.0f;
    SoftLimiter m_Limiter;

    SampleQueue m_Queue;  // written by Advance, read by the device callback, both under the device lock
    SdlAudioDevice m_Device;  // after the queue: closed (its callback stopped) before the queue goes
};

}  // namespace engine
