#pragma once

#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

/// The ring's looping spin sound. One per ring, kept by the gameplay's sound (GameplaySound) from the ring's
/// first spin to its end; the audio source belongs to the audio manager and is borrowed under "Roulette" on
/// first use, so every new ring starts the loop afresh. Without a source for "Roulette" every operation does
/// nothing. How loud and high it sounds for a turn is SpinLevels'.
class RouletteAudioController {
public:
    void Play();
    void Pause();
    void UpdateValues(float pitch, float volume);
    /// UpdateValues with SpinLevels::For(SpinLevels::DegreesPer60HzFrame(degreesThisFrame, frameSeconds)).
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
