#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Oscillator shapes. `Noise` is pitched noise: a random level held for half a period of the frequency.
enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Loudness over a tone's life. The tone rises to 1 over `attack`, falls to `sustain` over `decay`, holds,
/// and fades to 0 over the last `release` seconds of `duration`. All in seconds except `sustain` (a level
/// in [0, 1]). When the release begins before attack and decay are over, it fades from wherever it is.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
    float duration = 0.25f;
};

/// One synthesised tone: a sound effect layer, or a pattern's instrument (whose pitch and length come from
/// the notes).
struct ToneParams {
    Wave wave = Wave::Sine;
    float startFrequency = 440.0f;  ///< Hz at the start of the tone
    float endFrequency = 440.0f;    ///< Hz at its end; the sweep runs over the whole duration
    bool exponentialSweep = true;   ///< equal musical intervals per second (false: equal Hz per second)
    Envelope envelope;
    float noise = 0.0f;         ///< share of white noise mixed into the wave, [0, 1]
    float vibratoDepth = 0.0f;  ///< semitones either way
    float vibratoRate = 0.0f;   ///< Hz
    float tremoloDepth = 0.0f;  ///< share of the level a tremolo takes away at its trough, [0, 1]
    float tremoloRate = 0.0f;   ///< Hz
    float duty = 0.5f;          ///< share of a square's period spent high, (0, 1)
    float lowpass = 0.0f;       ///< one-pole low-pass cut-off in Hz; 0 leaves the tone bright
    float volume = 1.0f;        ///< peak amplitude, [0, 1]
    float delay = 0.0f;         ///< seconds of silence before the tone (a layer's offset in its sound)
    std::uint32_t seed = 1;     ///< noise generator seed, so every build sounds the same
};

/// One line of a pattern: an instrument and its steps.
struct PatternTrack {
    /// A note step starts a note at a pitch; a hold step lengthens the note before it; a rest is silence.
    struct Step {
        enum class Kind { Note, Hold, Rest };
        Kind kind = Kind::Rest;
        float frequency = 0.0f;  ///< Hz, for notes
    };
    ToneParams instrument;  ///< envelope.duration and delay are not used; the notes give the lengths
    std::vector<Step> steps;
};

/// A short loop of notes: the theme music. Tracks shorter than the longest repeat until it ends; every
/// length must divide the longest one.
struct PatternParams {
    float tempo = 120.0f;  ///< beats per minute
    int stepsPerBeat = 4;  ///< steps in one beat (4: each step is a sixteenth note)
    float volume = 1.0f;   ///< overall gain, [0, 1]
    std::vector<PatternTrack> tracks;
};

/// Builds clips from parameters; the game ships no audio files. Pure functions of their input.
class Synth {
public:
    /// The clip of one tone: `delay` + `envelope.duration` seconds long.
    static AudioClipPtr Tone(std::string name, const ToneParams& tone);
    /// Several tones summed (each starting at its own delay); as long as the longest. Scaled down if the
    /// sum would go past full scale. A `loop` clip repeats without a seam: every layer sounds at its full
    /// level all through (the envelope's shape is not used, only its duration) and its end is cross-faded
    /// into its start.
    static AudioClipPtr Layers(std::string name, std::span<const ToneParams> layers, bool loop = false);
    /// The pattern rendered as a seamless loop: the longest track's steps × the step length. Release tails
    /// that run past the end come back in at the start, so the clip loops without a click.
    static AudioClipPtr Pattern(std::string name, const PatternParams& pattern);

    /// Frames of a pattern's loop (what `Pattern` produces).
    static int PatternFrames(const PatternParams& pattern);
    /// Frames of what `Layers` produces, known without rendering anything.
    static int LayersFrames(std::span<const ToneParams> layers);
    /// The samples of `Layers` and `Pattern`, for clips rendered on demand.
    static std::vector<float> LayerSamples(std::span<const ToneParams> layers, bool loop = false);
    static std::vector<float> PatternSamples(const PatternParams& pattern);

    /// Frequency of a note name such as "A4" (440 Hz), "C#5" or "Bb2"; 0 when it is not one.
    static float NoteFrequency(std::string_view name);
};

}  // namespace engine
