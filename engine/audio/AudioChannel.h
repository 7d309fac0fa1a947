#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {

class Mixer;

/// One playing place in a mixer: what an audio source is underneath. It has its own clip, loop, pitch,
/// volume and enabled flag, a main voice (`Play`, `Pause`, `UnPause`, `Stop`) and any number of overlapping
/// one-shots. Pitch, volume, pause and enabled apply to the one-shots too; loop and the position only to
/// the main voice.
///
/// A move-only handle to a slot of its mixer; the slot is freed (and its voices cut) when the handle goes.
/// A default-made channel, or one whose mixer is gone, is unbound: it keeps no state and is never playing.
/// Main thread only.
class AudioChannel {
public:
    AudioChannel() = default;
    explicit AudioChannel(Mixer& mixer);
    ~AudioChannel();
    AudioChannel(AudioChannel&& other) noexcept;
    AudioChannel& operator=(AudioChannel&& other) noexcept;
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    bool IsBound() const { return m_Mixer != nullptr; }

    /// The main voice's clip. Giving a different clip stops the main voice (one-shots go on).
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const;

    /// Whether the main voice starts over at its end. Takes effect at once, also while playing.
    void SetLoop(bool loop);
    bool Loop() const;

    /// Playback-rate factor for every voice of the channel: 2 plays an octave up in half the time. Clamped
    /// to [0, AudioSettings::MAX_PITCH]; resampled with linear interpolation.
    void SetPitch(float pitch);
    float Pitch() const;

    /// Linear gain for every voice of the channel, clamped to [0, 1].
    void SetVolume(float volume);
    float Volume() const;

    /// A disabled channel is silent: disabling stops every voice, and plays are ignored until it is enabled.
    void SetEnabled(bool enabled);
    bool Enabled() const;

    /// Starts the clip from the beginning (also when it was playing or paused). Ignored without a clip or
    /// while disabled.
    void Play();
    /// Holds every voice where it is; `UnPause` goes on from there.
    void Pause();
    void UnPause();
    bool Paused() const;
    /// Ends the main voice and every one-shot; the position goes back to 0.
    void Stop();

    /// Plays `clip` once on top of whatever the channel plays, at the channel's volume × `volumeScale`
    /// (≥ 0). Several one-shots overlap. Ignored while disabled. When the mixer's one-shot pool is full the
    /// oldest one-shot is cut.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    /// True while the main voice or any one-shot sounds: not after its end, not while paused or disabled.
    bool IsPlaying() const;

    /// Position of the main voice in the clip, in seconds of the clip (at pitch 2 it runs twice as fast as
    /// game time). 0 when stopped or at the end of a clip that does not loop.
    float Time() const;
    /// Moves the main voice to `seconds` into the clip (clamped to the clip), playing or not.
    void SetTime(float seconds);

private:
    friend class Mixer;

    void Release();

    Mixer* m_Mixer = nullptr;
    int m_Index = -1;
};

}  // namespace engine
