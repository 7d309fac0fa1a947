#pragma once

#include "engine/core/Component.h"

/// The ring's spin sound. The ring hands it a pitch and a volume on every rotation update and pauses,
/// resumes or stops it with the game.
///
/// For now it only keeps what it was told: the sound itself (a looping source taken from the audio manager
/// and driven by these values) is still to be written on top of this interface.
class RouletteAudioController : public engine::Component {
public:
    void UpdateValues(float pitch, float volume) {
        m_Pitch = pitch;
        m_Volume = volume;
        ++m_Updates;
    }
    void Pause() { m_Paused = true; }
    void Play() { m_Paused = false; }
    void Stop() { m_Stopped = true; }

    float pitch() const { return m_Pitch; }
    float volume() const { return m_Volume; }
    int updates() const { return m_Updates; }
    bool paused() const { return m_Paused; }
    bool stopped() const { return m_Stopped; }

private:
    float m_Pitch = 1.0f;
    float m_Volume = 0.0f;
    int m_Updates = 0;
    bool m_Paused = false;
    bool m_Stopped = false;
};
