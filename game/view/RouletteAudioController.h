#pragma once

#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

/// The ring's looping spin sound. One per ring, made with it; the audio source belongs to the audio manager
/// and is borrowed under "Roulette" on first use, so every new ring starts the loop afresh. Without a source
/// for "Roulette" every operation does nothing.
class RouletteAudioController {
public:
    /// Pitch and volume of the spin sound for a turning speed.
    struct SpinLevels {
        float pitch = 0.2f;
        float volume = 0.0f;
    };

    /// Degrees per 60 Hz frame from the degrees the ring turned this frame and the frame's game-time step
    /// in seconds, so the sound follows the ring's speed whatever the real frame rate. 0 when no game time
    /// passed.
    static float DegreesPer60HzFrame(float degreesThisFrame, float frameSeconds);
    /// pitch = |d| × 0.5 within [0.2, 1.5], volume = d² within [0, 1], for d degrees per 60 Hz frame: silent
    /// while the ring stands, full volume from 1° per frame, the highest pitch from 3°.
    static SpinLevels LevelsFor(float degreesPer60HzFrame);

    void Play();
    void Pause();
    void UpdateValues(float pitch, float volume);
    /// UpdateValues with LevelsFor(DegreesPer60HzFrame(degreesThisFrame, frameSeconds)).
    void UpdateFromTurn(float degreesThisFrame, float frameSeconds);
    /// The ring is going: when this ring still holds the "Roulette" loan, the loop stops and its source goes
    /// back to the audio manager. A ring that never sounded, or whose loan was taken over, leaves it alone.
    void OnDestroy();

    /// Paused by the ring (its last word was Pause, not Play).
    bool paused() const { return m_Paused; }
    /// The source held now (without fetching one).
    const engine::Ref<engine::AudioSource>& heldSource() const { return m_AudioSourceRoullete; }

private:
    /// The held source while it exists; otherwise stops "Roulette", borrows its source afresh, sets it to
    /// loop and starts it. May be empty.
    engine::AudioSource* AudioSourceRoulette();

    engine::Ref<engine::AudioSource> m_AudioSourceRoullete;
    bool m_Paused = false;
};
