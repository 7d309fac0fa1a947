#pragma once

#include "engine/audio/AudioChannel.h"
#include "engine/core/Component.h"

namespace engine {

/// Plays sound on its object: a clip with loop, pitch and volume, and overlapping one-shots. It plays on
/// the scene's `AudioSystem` mixer. A source that is disabled, or whose object is inactive, is silent:
/// disabling stops it, and plays are ignored until it is active and enabled again. Main thread only.
class AudioSource : public Component {
public:
    const AudioClipPtr& clip() const { return Channel().Clip(); }
    /// Giving a different clip stops the clip that was playing (one-shots go on).
    void SetClip(AudioClipPtr clip) { Channel().SetClip(std::move(clip)); }
    bool loop() const { return Channel().Loop(); }
    void SetLoop(bool loop) { Channel().SetLoop(loop); }
    /// Playback-rate factor for the clip and the one-shots (2: an octave up, twice as fast); [0, 8].
    float pitch() const { return Channel().Pitch(); }
    void SetPitch(float pitch) { Channel().SetPitch(pitch); }
    /// Linear gain for the clip and the one-shots, [0, 1].
    float volume() const { return Channel().Volume(); }
    void SetVolume(float volume) { Channel().SetVolume(volume); }
    /// Play the clip whenever the source becomes active and enabled (the theme music). Off by default.
    bool playOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool value) { m_PlayOnAwake = value; }

    /// Starts the clip from its beginning.
    void Play();
    /// Holds the clip and the one-shots where they are; `UnPause` goes on from there.
    void Pause() { Channel().Pause(); }
    void UnPause() { Channel().UnPause(); }
    /// Ends the clip and every one-shot.
    void Stop() { Channel().Stop(); }
    /// Plays `clip` once over whatever the source plays, at volume × `volumeScale`.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    /// The clip or a one-shot is sounding (false while paused).
    bool isPlaying() const { return Channel().IsPlaying(); }
    /// Position in the clip in seconds of the clip.
    float time() const { return Channel().Time(); }
    void SetTime(float seconds) { Channel().SetTime(seconds); }

    /// Takes clip, loop, pitch, volume and play-on-awake from another source (copying a template source).
    void CopySettingsFrom(const AudioSource& other);

    void OnEnable() override;
    void OnDisable() override;

private:
    /// The mixer slot, taken on first use (the scene is only known once the component is attached).
    AudioChannel& Channel() const;

    mutable AudioChannel m_Channel;
    mutable bool m_Bound = false;
    bool m_PlayOnAwake = false;
};

}  // namespace engine
