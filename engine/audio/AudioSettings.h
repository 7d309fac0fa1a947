#pragma once

// Tunables of the audio layer. Every clip and every mix runs at one rate, so no clip is ever resampled except
// by a source's pitch.

namespace engine::AudioSettings {

/// Sample rate of clips, the mix and the device, in frames per second.
inline constexpr int SAMPLE_RATE = 48000;

/// Output channels. The mix is mono (no source pans); SDL spreads it over the speakers.
inline constexpr int OUTPUT_CHANNELS = 1;

/// Frames the SDL device asks for per callback (512 frames ≈ 10.7 ms).
inline constexpr int DEVICE_BUFFER_FRAMES = 512;

/// Mixed frames kept ahead of the device before it starts (or restarts after running dry), in frames
/// (2048 ≈ 43 ms). It has to cover one game frame (800 frames at 60 Hz) plus a device buffer plus jitter.
inline constexpr int DEVICE_LATENCY_FRAMES = 2048;

/// Capacity of the buffer between the game thread and the device callback, in frames (8192 ≈ 171 ms). It
/// must hold twice the cushion plus one mix chunk: beyond twice the cushion the oldest samples are dropped.
inline constexpr int DEVICE_RING_FRAMES = 8192;

/// Frames mixed in one pass of `Mixer::Advance` (the scratch buffer), in frames.
inline constexpr int MIX_CHUNK_FRAMES = 1024;

static_assert(DEVICE_RING_FRAMES >= 2 * DEVICE_LATENCY_FRAMES + MIX_CHUNK_FRAMES,
              "AudioSettings: the device ring must hold twice the cushion plus one mix chunk");

/// Audio channels (sources) a mixer can hold at once. The framework uses 20 effect sources and a theme.
inline constexpr int MAX_CHANNELS = 64;

/// One-shot voices shared by all channels. When all are busy the oldest one-shot is cut for the new one.
inline constexpr int MAX_ONE_SHOTS = 64;

/// Largest pitch a source accepts (a playback-rate factor; 1 is the clip's own pitch).
inline constexpr float MAX_PITCH = 8.0f;

/// Level above which the limiter pulls the mix down (linear amplitude, full scale is 1). Below it and below
/// the soft-clip knee the output is exactly the gained sum.
inline constexpr float LIMITER_THRESHOLD = 0.9f;

/// Time the limiter takes to react to a rising peak, in seconds. Shorter transients than this overshoot
/// the threshold a little and are caught by the soft clipper.
inline constexpr float LIMITER_ATTACK_SECONDS = 0.001f;

/// Time the limiter's gain takes to recover by about 63 % after a peak, in seconds.
inline constexpr float LIMITER_RELEASE_SECONDS = 0.12f;

/// Level above which the soft clipper bends the signal towards full scale (linear amplitude).
inline constexpr float SOFT_CLIP_KNEE = 0.8f;

}  // namespace engine::AudioSettings
