#pragma once

/// How the ring's spin sounds for how fast it turns: pitch and volume of the spin loop.
struct SpinLevels {
    float pitch = 0.2f;
    float volume = 0.0f;

    /// Degrees per 60 Hz frame from the degrees the ring turned this frame and the frame's game-time step
    /// in seconds, so the sound follows the ring's speed whatever the real frame rate. 0 when no game time
    /// passed.
    static float DegreesPer60HzFrame(float degreesThisFrame, float frameSeconds);
    /// pitch = |d| × 0.5 within [0.2, 1.5], volume = d² within [0, 1], for d degrees per 60 Hz frame: silent
    /// while the ring stands, full volume from 1° per frame, the highest pitch from 3°.
    static SpinLevels For(float degreesPer60HzFrame);
};
