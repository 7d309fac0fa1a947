#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioSettings.h"

namespace engine {

namespace {

constexpr double kRate = AudioSettings::SAMPLE_RATE;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

int SecondsToFrames(double seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kRate))); }

/// Small, fast and seedable; std::mt19937 would do, but this keeps the sound independent of the library.
struct NoiseSource {
    std::uint32_t state;
    explicit NoiseSource(std::uint32_t seed) : state(seed != 0 ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

/// Corrects the jump of a square or saw so it does not fold back as audible aliasing at high pitches.
double PolyBlep(double phase, double increment) {
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double EnvelopeLevel(const Envelope& envelope, double t, double releaseStart) {
    auto attackDecay = [&](double at) {
        if (at < envelope.attack) {
            return at / envelope.attack;
        }
        const double intoDecay = at - envelope.attack;
        if (intoDecay < envelope.decay) {
            return 1.0 - (1.0 - envelope.sustain) * (intoDecay / envelope.decay);
        }
        return static_cast<double>(envelope.sustain);
    };
    if (t < releaseStart) {
        return attackDecay(t);
    }
    if (envelope.release <= 0.0f) {
        return 0.0;
    }
    const double from = attackDecay(releaseStart);
    return std::max(0.0, from * (1.0 - (t - releaseStart) / envelope.release));
}

void ScaleToFullScale(std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    if (peak > 1.0f) {
        for (float& s : samples) {
            s /= peak;
        }
    }
}

int PatternSteps(const PatternParams& pattern) {
    std::size_t steps = 0;
    for (const PatternTrack& track : pattern.tracks) {
        steps = std::max(steps, track.steps.size());
    }
    return static_cast<int>(steps);
}

double StepSeconds(const PatternParams& pattern) {
    return 60.0 / (static_cast<double>(pattern.tempo) * std::max(1, pattern.stepsPerBeat));
}

/// How one rendering of a tone is laid out in time.
struct Span {
    double duration;      // seconds rendered
    double releaseStart;  // seconds at which the release begins
    bool flat;            // full level all through (loops): no envelope, no end fade
};

/// Adds `tone` into `out` from frame `start`, wrapping past the end when `wrap` is set (else dropping it).
void Render(const ToneParams& tone, const Span& span, std::span<float> out, int start, bool wrap) {
    const Envelope& envelope = tone.envelope;
    const int frames = SecondsToFrames(span.duration);
    const int size = static_cast<int>(out.size());
    if (frames == 0 || size == 0) {
        return;
    }

    NoiseSource noise(tone.seed);
    const double startFrequency = tone.startFrequency;
    const double endFrequency = tone.endFrequency;
    const bool exponential = tone.exponentialSweep && startFrequency > 0.0 && endFrequency > 0.0;
    const double sweepRatio = exponential ? endFrequency / startFrequency : 1.0;
    const double lowpass = tone.lowpass > 0.0f ? 1.0 - std::exp(-kTwoPi * tone.lowpass / kRate) : 1.0;
    // A millisecond fade at the very end keeps a tone with no release from clicking when it stops.
    const int fadeFrames = span.flat ? 0 : std::min(frames, SecondsToFrames(0.001));

    // The sweep is stepped per sample rather than evaluated with pow(); it is most of the build time.
    const double samplesInSweep = span.duration * kRate;
    const double sweepFactor = exponential ? std::pow(sweepRatio, 1.0 / samplesInSweep) : 1.0;
    const double sweepDelta = exponential ? 0.0 : (endFrequency - startFrequency) / samplesInSweep;
    double sweptFrequency = startFrequency;

    double phase = 0.0;
    double vibratoPhase = 0.0;
    float heldNoise = noise.Next();
    double filtered = 0.0;
    // Vibrato and tremolo are at most 50 Hz; working them out every 16 samples (a third of a millisecond)
    // is inaudible and halves the build time.
    constexpr int kControlFrames = 16;
    const bool vibrato = tone.vibratoDepth > 0.0f && tone.vibratoRate > 0.0f;
    const bool tremolo = tone.tremoloDepth > 0.0f;
    double vibratoFactor = 1.0;
    double tremoloFactor = 1.0;
    for (int i = 0; i < frames; ++i) {
        const double t = i / kRate;
        if (i % kControlFrames == 0) {
            if (vibrato) {
                vibratoFactor = std::exp2(tone.vibratoDepth * std::sin(kTwoPi * vibratoPhase) / 12.0);
                vibratoPhase += tone.vibratoRate * kControlFrames / kRate;
                vibratoPhase -= std::floor(vibratoPhase);
            }
            if (tremolo) {
                tremoloFactor = 1.0 - tone.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * tone.tremoloRate * t));
            }
        }
        const double frequency = sweptFrequency * vibratoFactor;
        sweptFrequency = sweptFrequency * sweepFactor + sweepDelta;
        const double increment = std::clamp(frequency / kRate, 0.0, 0.5);

        double wave = 0.0;
        switch (tone.wave) {
            case Wave::Sine:
                wave = std::sin(kTwoPi * phase);
                break;
            case Wave::Square: {
                const double duty = tone.duty;
                wave = phase < duty ? 1.0 : -1.0;
                wave += PolyBlep(phase, increment);
                double falling = phase - duty;
                falling -= std::floor(falling);
                wave -= PolyBlep(falling, increment);
                // A narrow pulse sits off centre; without this its envelope would thump.
                wave -= 2.0 * duty - 1.0;
                break;
            }
            case Wave::Triangle:
                wave = 4.0 * std::fabs(phase - 0.5) - 1.0;
                break;
            case Wave::Saw:
                wave = 2.0 * phase - 1.0 - PolyBlep(phase, increment);
                break;
            case Wave::Noise:
                wave = heldNoise;
                break;
        }
        const double before = phase;
        phase += increment;
        if (phase >= 1.0) {
            phase -= 1.0;
        }
        // Pitched noise draws a new level every half period.
        if (tone.wave == Wave::Noise && (phase < before || (before < 0.5 && phase >= 0.5))) {
            heldNoise = noise.Next();
        }
        if (tone.noise > 0.0f) {
            wave = wave * (1.0 - tone.noise) + noise.Next() * tone.noise;
        }
        filtered += lowpass * (wave - filtered);

        double level = span.flat ? 1.0 : EnvelopeLevel(envelope, t, span.releaseStart);
        level *= tremoloFactor * tone.volume;
        if (i >= frames - fadeFrames) {
            level *= static_cast<double>(frames - i) / fadeFrames;
        }
        int at = start + i;
        if (at >= size) {
            if (!wrap) {
                break;
            }
            at %= size;
        }
        out[static_cast<std::size_t>(at)] += static_cast<float>(filtered * level);
    }
}

/// Renders a layer as one period of a loop of `out.size()` frames: a little longer than that, with the
/// overhang cross-faded into the start, then added in at the layer's delay, wrapping.
void RenderLoopLayer(const ToneParams& tone, std::span<float> out) {
    const int length = static_cast<int>(out.size());
    const int fade = std::min(SecondsToFrames(0.05), length / 4);
    std::vector<float> layer(static_cast<std::size_t>(length + fade), 0.0f);
    Render(tone, Span{(length + fade) / kRate, (length + fade) / kRate, true}, layer, 0, false);
    for (int i = 0; i < fade; ++i) {
        // Equal power, since the two ends are not in phase.
        const double x = (i + 0.5) / fade * (std::numbers::pi / 2.0);
        layer[static_cast<std::size_t>(i)] = static_cast<float>(layer[static_cast<std::size_t>(i)] * std::sin(x) +
                                                                 layer[static_cast<std::size_t>(length + i)] * std::cos(x));
    }
    const int delay = SecondsToFrames(tone.delay) % std::max(1, length);
    for (int i = 0; i < length; ++i) {
        out[static_cast<std::size_t>((delay + i) % length)] += layer[static_cast<std::size_t>(i)];
    }
}

}  // namespace

AudioClipPtr Synth::Tone(std::string name, const ToneParams& tone) {
    return Layers(std::move(name), std::span<const ToneParams>(&tone, 1));
}

AudioClipPtr Synth::Layers(std::string name, std::span<const ToneParams> layers, bool loop) {
    return MakeAudioClip(std::move(name), LayerSamples(layers, loop));
}

int Synth::LayersFrames(std::span<const ToneParams> layers) {
    int frames = 0;
    for (const ToneParams& layer : layers) {
        frames = std::max(frames, SecondsToFrames(layer.delay) + SecondsToFrames(layer.envelope.duration));
    }
    return frames;
}

std::vector<float> Synth::LayerSamples(std::span<const ToneParams> layers, bool loop) {
    std::vector<float> samples(static_cast<std::size_t>(LayersFrames(layers)), 0.0f);
    for (const ToneParams& layer : layers) {
        if (loop) {
            RenderLoopLayer(layer, samples);
        } else {
            const double duration = layer.envelope.duration;
            Render(layer, Span{duration, duration - layer.envelope.release, false}, samples,
                   SecondsToFrames(layer.delay), false);
        }
    }
    ScaleToFullScale(samples);
    return samples;
}

int Synth::PatternFrames(const PatternParams& pattern) {
    return SecondsToFrames(PatternSteps(pattern) * StepSeconds(pattern));
}

AudioClipPtr Synth::Pattern(std::string name, const PatternParams& pattern) {
    return MakeAudioClip(std::move(name), PatternSamples(pattern));
}

std::vector<float> Synth::PatternSamples(const PatternParams& pattern) {
    const int totalSteps = PatternSteps(pattern);
    const double stepSeconds = StepSeconds(pattern);
    std::vector<float> samples(static_cast<std::size_t>(PatternFrames(pattern)), 0.0f);
    for (const PatternTrack& track : pattern.tracks) {
        const int trackSteps = static_cast<int>(track.steps.size());
        if (trackSteps == 0) {
            continue;
        }
        for (int step = 0; step < totalSteps; ++step) {
            const PatternTrack::Step& note = track.steps[static_cast<std::size_t>(step % trackSteps)];
            if (note.kind != PatternTrack::Step::Kind::Note) {
                continue;
            }
            int length = 1;
            while (step + length < totalSteps &&
                   track.steps[static_cast<std::size_t>((step + length) % trackSteps)].kind ==
                       PatternTrack::Step::Kind::Hold) {
                ++length;
            }
            ToneParams tone = track.instrument;
            const double ratio = tone.startFrequency > 0.0f ? tone.endFrequency / tone.startFrequency : 1.0;
            tone.startFrequency = note.frequency;
            tone.endFrequency = static_cast<float>(note.frequency * ratio);
            // Each note draws its own noise, or every hi-hat of a loop would be the same sample.
            tone.seed = track.instrument.seed * 2654435761u + static_cast<std::uint32_t>(step) + 1u;
            const double held = length * stepSeconds;
            Render(tone, Span{held + tone.envelope.release, held, false}, samples,
                   SecondsToFrames(step * stepSeconds), true);
        }
    }
    for (float& s : samples) {
        s *= pattern.volume;
    }
    ScaleToFullScale(samples);
    return samples;
}

float Synth::NoteFrequency(std::string_view name) {
    if (name.size() < 2 || name.size() > 3) {
        return 0.0f;
    }
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') {
        return 0.0f;
    }
    int semitone = kSemitoneOfLetter[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') {
        return 0.0f;
    }
    const int octave = name[at] - '0';
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return static_cast<float>(440.0 * std::exp2(fromA4 / 12.0));
}

}  // namespace engine
