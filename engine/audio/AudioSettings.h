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
/// must hold twice the cushion, the resampler's working room above it and one mix chunk.
inline constexpr int DEVICE_RING_FRAMES = 8192;

/// The game's clock and the device's never run at exactly the same rate. While the queue holds between
/// DRIFT_BAND_LOW and DRIFT_BAND_HIGH cushions (where a game frame's push and the device's pulls keep it)
/// and the clocks agree, the device reads it sample for sample. Outside that band it reads a little faster
/// or slower (resampled, linear interpolation): DRIFT_GAIN of the rate per cushion of distance from the
/// band, plus DRIFT_LEARNING per cushion-second of distance so far (which learns the clocks' difference and
/// keeps it once the fill is back), at most MAX_DRIFT_CORRECTION in all (a fraction of the rate: 0.05 is 5 %).
inline constexpr float DRIFT_BAND_LOW = 0.9f;
inline constexpr float DRIFT_BAND_HIGH = 2.0f;
inline constexpr float DRIFT_GAIN = 0.1f;
inline constexpr float DRIFT_LEARNING = 0.1f;
inline constexpr float MAX_DRIFT_CORRECTION = 0.05f;
/// The fill the rate follows is the real one smoothed twice over this time, in seconds: a game frame's push
/// makes the fill a saw tooth, and the rate must not wobble with it.
inline constexpr float DRIFT_SMOOTHING_SECONDS = 0.08f;

/// Frames mixed in one pass of `Mixer::Advance` (the scratch buffer), in frames.
inline constexpr int MIX_CHUNK_FRAMES = 1024;

static_assert(DEVICE_RING_FRAMES >= 3 * DEVICE_LATENCY_FRAMES + MIX_CHUNK_FRAMES,
              "AudioSettings: the device ring must hold twice the cushion, room for the resampler and one mix chunk");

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
