// Measures the shipped sounds the way a listener would judge them: how loud, how bright, whether the
// successes outshine the failures, whether the theme survives a phone speaker and whether everything at
// once stays clean. The numbers are proxies for the ear, kept simple enough to read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoftLimiter.h"
#include "engine/audio/SoundLibrary.h"

namespace engine {
namespace {

constexpr double kRate = AudioSettings::SAMPLE_RATE;
/// Below this a phone's speaker gives next to nothing, in Hz.
constexpr double kPhoneCutoffHz = 300.0;

// Every identifier the game and the framework play.
const char* const kGameIds[] = {
    "ThrowBall", "ColorPieceCollected", "WrongColorPieceCollision", "EnemyCollision", "DangerAreaCollision",
    "DamageFeedback", "RainbowCollision", "RainbowBubbleLoop", "Roulette", "CircleComplete", "PieceRelease",
    "PieceReleased", "SlowDownLoop", "SlowDownStart", "SlowDownStop", "BombActiveLoop", "BombActivate",
    "BombThrow", "BombExplode", "WaveNext", "WaveFinal"};
const char* const kFrameworkIds[] = {
    "StingerDefeat", "StingerVictory", "UI_Button_Size1_Negative", "UI_Button_Size1_Neutral",
    "UI_Button_Size1_Positive", "UI_Button_Size2_Negative", "UI_Button_Size2_Neutral", "UI_Button_Size2_Positive",
    "UI_Button_Size3_Negative", "UI_Button_Size3_Neutral", "UI_Button_Size3_Positive", "UI_Transition_Long_01",
    "UI_Transition_Short_01", "ComboLevel1", "ComboLevel2", "ComboLevel3", "ComboLevel4", "ComboLevel5"};

const char* const kSuccesses[] = {
    "ColorPieceCollected", "CircleComplete", "RainbowCollision", "PieceReleased", "WaveNext", "WaveFinal",
    "StingerVictory", "ComboLevel1", "ComboLevel2", "ComboLevel3", "ComboLevel4", "ComboLevel5",
    "UI_Button_Size1_Positive", "UI_Button_Size2_Positive", "UI_Button_Size3_Positive"};
const char* const kFailures[] = {
    "WrongColorPieceCollision", "EnemyCollision", "DangerAreaCollision", "DamageFeedback", "StingerDefeat",
    "UI_Button_Size1_Negative", "UI_Button_Size2_Negative", "UI_Button_Size3_Negative"};

/// The power spectrum of `samples`, zero-padded to a power of two; bin k is k × rate / size Hz.
std::vector<double> PowerSpectrum(std::span<const float> samples, double& binHz) {
    std::size_t size = 1;
    while (size < samples.size()) {
        size <<= 1;
    }
    std::vector<std::complex<double>> x(size);
    std::copy(samples.begin(), samples.end(), x.begin());
    for (std::size_t i = 1, j = 0; i < size; ++i) {
        std::size_t bit = size >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(x[i], x[j]);
        }
    }
    for (std::size_t length = 2; length <= size; length <<= 1) {
        const std::complex<double> turn = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(length));
        for (std::size_t start = 0; start < size; start += length) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> a = x[start + k];
                const std::complex<double> b = x[start + k + length / 2] * w;
                x[start + k] = a + b;
                x[start + k + length / 2] = a - b;
                w *= turn;
            }
        }
    }
    std::vector<double> power(size / 2);
    for (std::size_t k = 0; k < power.size(); ++k) {
        power[k] = std::norm(x[k]);
    }
    binHz = kRate / static_cast<double>(size);
    return power;
}

/// One second-order filter section (direct form I).
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

/// The ear's weighting for loudness at 48 kHz: a +4 dB shelf above about 1.5 kHz and a high-pass below
/// about 40 Hz (the two biquads of the K curve).
std::vector<double> KWeighted(std::span<const float> samples) {
    Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
    Biquad highPass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
    std::vector<double> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out[i] = highPass.Step(shelf.Step(samples[i]));
    }
    return out;
}


/// What a phone speaker passes: the signal above 300 Hz (a fourth-order Butterworth high-pass, two
/// biquads at 48 kHz).
std::vector<double> AbovePhoneCutoff(std::span<const float> samples) {
    // The two sections of a fourth-order Butterworth (Q 0.5412 and 1.3066), bilinear at 300 Hz.
    auto highPass = [](double q) {
        const double w = 2.0 * std::numbers::pi * kPhoneCutoffHz / kRate;
        const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w), a0 = 1.0 + alpha;
        return Biquad{(1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
    };
    Biquad first = highPass(0.54119610), second = highPass(1.30656296);
    std::vector<double> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) out[i] = second.Step(first.Step(samples[i]));
    return out;
}

/// dB (full scale 0): the mean square of the loudest 50 ms of `x`, hopped by 5 ms.
double Loudest50ms(const std::vector<double>& x) {
    const std::size_t window = static_cast<std::size_t>(kRate / 20);
    double most = 1e-12;
    for (std::size_t start = 0; start == 0 || start + window <= x.size(); start += window / 10) {
        double energy = 0.0;
        for (std::size_t i = start; i < std::min(x.size(), start + window); ++i) energy += x[i] * x[i];
        most = std::max(most, energy / static_cast<double>(window));
    }
    return 10.0 * std::log10(most);
}

/// The share of the energy of `samples` above the phone speaker's cutoff.
double ShareAbovePhoneCutoff(std::span<const float> samples) {
    double binHz = 0.0;
    const std::vector<double> power = PowerSpectrum(samples, binHz);
    double total = 0.0, high = 0.0;
    for (std::size_t k = 1; k < power.size(); ++k) {
        total += power[k];
        high += static_cast<double>(k) * binHz > kPhoneCutoffHz ? power[k] : 0.0;
    }
    return total > 0.0 ? high / total : 0.0;
}

struct Measure {
    double loudness = 0.0;       ///< dB: the loudest 100 ms of the K-weighted sound (short sounds count as quieter)
    double plainLoudness = 0.0;  ///< dB: the same without the weighting (what a level meter shows)
    double centroid = 0.0;       ///< Hz: spectral centroid, the usual number for brightness
    double peakFrequency = 0.0;  ///< Hz: the strongest spectral line
    double above150 = 0.0;       ///< share of the energy above 150 Hz
};

Measure MeasureSamples(std::span<const float> samples) {
    Measure m;
    // The loudest 100 ms window, hopped by 10 ms; a sound shorter than the window is averaged over all of it.
    auto loudest = [&](const std::vector<double>& x) {
        const std::size_t window = static_cast<std::size_t>(kRate / 10);
        double most = 1e-12;
        for (std::size_t start = 0; start == 0 || start + window <= x.size(); start += window / 10) {
            double energy = 0.0;
            for (std::size_t i = start; i < std::min(x.size(), start + window); ++i) {
                energy += x[i] * x[i];
            }
            most = std::max(most, energy / static_cast<double>(window));
        }
        return -0.691 + 10.0 * std::log10(most);
    };
    m.loudness = loudest(KWeighted(samples));
    m.plainLoudness = loudest(std::vector<double>(samples.begin(), samples.end()));

    double binHz = 0.0;
    const std::vector<double> power = PowerSpectrum(samples, binHz);
    double magnitudeSum = 0.0, weightedSum = 0.0, total = 0.0, high = 0.0, strongest = 0.0;
    for (std::size_t k = 1; k < power.size(); ++k) {
        const double f = static_cast<double>(k) * binHz;
        const double magnitude = std::sqrt(power[k]);
        magnitudeSum += magnitude;
        weightedSum += magnitude * f;
        total += power[k];
        high += f > 150.0 ? power[k] : 0.0;
        if (power[k] > strongest) {
            strongest = power[k];
            m.peakFrequency = f;
        }
    }
    m.centroid = magnitudeSum > 0.0 ? weightedSum / magnitudeSum : 0.0;
    m.above150 = total > 0.0 ? high / total : 0.0;
    return m;
}

class SoundDesignTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::vector<std::string> problems;
        s_Library = new SoundLibrary(
            SoundLibrary::Load(RINGSHOT_SOURCE_DIR "/content/sounds.json", "content/sounds.json", problems));
        for (const std::string& problem : problems) {
            ADD_FAILURE() << problem;
        }
        for (const SoundDefinition& sound : s_Library->Sounds()) {
            // Variants are alike by design; their loudness and brightness are averaged.
            Measure sum;
            for (const AudioClipPtr& clip : sound.clips) {
                const Measure m = MeasureSamples(clip->Samples());
                sum.loudness += m.loudness;
                sum.plainLoudness += m.plainLoudness;
                sum.centroid += m.centroid;
                sum.peakFrequency += m.peakFrequency;
            }
            const double n = static_cast<double>(std::max<std::size_t>(1, sound.clips.size()));
            s_Measures[sound.id] =
                Measure{sum.loudness / n, sum.plainLoudness / n, sum.centroid / n, sum.peakFrequency / n, 0.0};
        }
    }
    static void TearDownTestSuite() {
        delete s_Library;
        s_Library = nullptr;
        s_Measures.clear();
    }

    static const Measure& Of(const std::string& id) { return s_Measures.at(id); }

    static SoundLibrary* s_Library;
    static std::map<std::string, Measure> s_Measures;
};

SoundLibrary* SoundDesignTest::s_Library = nullptr;
std::map<std::string, Measure> SoundDesignTest::s_Measures;

TEST_F(SoundDesignTest, EveryIdentifierHasASoundOfItsOwn) {
    std::vector<std::string> ids(std::begin(kGameIds), std::end(kGameIds));
    ids.insert(ids.end(), std::begin(kFrameworkIds), std::end(kFrameworkIds));
    std::vector<AudioClipPtr> clips;
    std::vector<std::string> owners;
    for (const std::string& id : ids) {
        const SoundDefinition* sound = s_Library->FindSound(id);
        ASSERT_NE(sound, nullptr) << id;
        ASSERT_FALSE(sound->clips.empty()) << id;
        for (const AudioClipPtr& clip : sound->clips) {
            clips.push_back(clip);
            owners.push_back(id);
        }
    }
    // Two sounds that render the same samples would be one sound under two names.
    for (std::size_t a = 0; a < clips.size(); ++a) {
        for (std::size_t b = a + 1; b < clips.size(); ++b) {
            const auto x = clips[a]->Samples();
            const auto y = clips[b]->Samples();
            bool same = x.size() == y.size();
            for (std::size_t i = 0; same && i < x.size(); ++i) {
                same = std::fabs(x[i] - y[i]) < 1e-4f;
            }
            EXPECT_FALSE(same) << owners[a] << " and " << owners[b] << " are the same sound";
        }
    }
}

TEST_F(SoundDesignTest, SuccessesAreAtLeastAsLoudAndBrightAsFailures) {
    // A reward must never sound weaker than the punishment it is weighed against.
    const std::pair<const char*, const char*> pairs[] = {
        {"ColorPieceCollected", "WrongColorPieceCollision"}, {"ColorPieceCollected", "EnemyCollision"},
        {"ColorPieceCollected", "DangerAreaCollision"},      {"ColorPieceCollected", "DamageFeedback"},
        {"StingerVictory", "StingerDefeat"},                 {"UI_Button_Size1_Positive", "UI_Button_Size1_Negative"},
        {"UI_Button_Size2_Positive", "UI_Button_Size2_Negative"},
        {"UI_Button_Size3_Positive", "UI_Button_Size3_Negative"}};
    for (const auto& [success, failure] : pairs) {
        EXPECT_GE(Of(success).loudness, Of(failure).loudness) << success << " sounds quieter than " << failure;
        EXPECT_GE(Of(success).plainLoudness, Of(failure).plainLoudness) << success << " meters below " << failure;
        EXPECT_GE(Of(success).centroid, Of(failure).centroid) << success << " is duller than " << failure;
    }

    auto mean = [](auto& ids, double Measure::*field) {
        double sum = 0.0;
        for (const char* id : ids) {
            sum += Of(id).*field;
        }
        return sum / static_cast<double>(std::size(ids));
    };
    EXPECT_GE(mean(kSuccesses, &Measure::loudness), mean(kFailures, &Measure::loudness));
    EXPECT_GE(mean(kSuccesses, &Measure::plainLoudness), mean(kFailures, &Measure::plainLoudness));
    EXPECT_GE(mean(kSuccesses, &Measure::centroid), mean(kFailures, &Measure::centroid));
    // And neither group is so quiet that it drowns under the other.
    for (const char* id : kFailures) {
        EXPECT_GE(Of(id).loudness, Of("ColorPieceCollected").loudness - 12.0) << id << " is lost";
    }
}

TEST_F(SoundDesignTest, ComboLevelsRiseInPitch) {
    double previous = 0.0;
    for (const char* id : {"ComboLevel1", "ComboLevel2", "ComboLevel3", "ComboLevel4", "ComboLevel5"}) {
        EXPECT_GT(Of(id).peakFrequency, previous * 1.03) << id << " does not rise above the level before";
        previous = Of(id).peakFrequency;
    }
}

TEST_F(SoundDesignTest, ThemeCarriesOnAPhoneSpeakerAndSitsBelowTheEffects) {
    const AudioClipPtr theme = s_Library->FindMusic("Theme");
    ASSERT_TRUE(theme);
    const Measure m = MeasureSamples(theme->Samples());
    // A phone speaker gives next to nothing below about 150 Hz; what is there is wasted headroom.
    EXPECT_GT(m.above150, 0.75);
    // Effects have to be heard over the music.
    EXPECT_LE(m.loudness, Of("ColorPieceCollected").loudness - 3.0);
}

TEST_F(SoundDesignTest, EveryEffectAtOnceNeitherClipsNorPumps) {
    // Every sound starts in the same frame, loops looping, over the theme: the worst moment the game can make.
    Mixer mixer;
    std::vector<AudioChannel> channels;
    std::vector<AudioClipPtr> clips;
    std::vector<bool> loops;
    for (const SoundDefinition& sound : s_Library->Sounds()) {
        clips.push_back(sound.clips.front());
        loops.push_back(sound.loop);
    }
    clips.push_back(s_Library->FindMusic("Theme"));
    loops.push_back(true);
    ASSERT_TRUE(clips.back()) << "no theme";
    int longest = 0;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        AudioChannel& channel = channels.emplace_back(mixer);
        if (loops[i]) {
            channel.SetClip(clips[i]);
            channel.SetLoop(true);
            channel.Play();
        } else {
            channel.PlayOneShot(clips[i]);
            longest = std::max(longest, clips[i]->Frames());
        }
    }
    // The one-shots end, then the loops and the theme go on alone for a while.
    const int total = longest + static_cast<int>(kRate);
    std::vector<float> out(static_cast<std::size_t>(total));
    for (int at = 0; at < total; at += AudioSettings::MIX_CHUNK_FRAMES) {
        mixer.Mix(out.data() + at, std::min(AudioSettings::MIX_CHUNK_FRAMES, total - at));
    }
    float peak = 0.0f;
    for (const float s : out) {
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 1.0f);

    // The same sum through the limiter alone shows how hard it works. A pile-up of every sound may be pulled
    // down for a moment; a deep or long dip, or the loops and the theme held down once the effects are over,
    // is heard as pumping.
    std::vector<float> sum(static_cast<std::size_t>(total), 0.0f);
    for (std::size_t c = 0; c < clips.size(); ++c) {
        const auto samples = clips[c]->Samples();
        for (int i = 0; i < total && (loops[c] || i < static_cast<int>(samples.size())); ++i) {
            sum[static_cast<std::size_t>(i)] += samples[static_cast<std::size_t>(i) % samples.size()];
        }
    }
    SoftLimiter limiter;
    float deepest = 1.0f;
    float afterEffects = 1.0f;
    double secondsPulledDown = 0.0;  // more than 3 dB
    const int block = static_cast<int>(kRate / 100);
    for (int at = 0; at + block <= total; at += block) {
        limiter.Process(sum.data() + at, block);
        deepest = std::min(deepest, limiter.Gain());
        secondsPulledDown += limiter.Gain() < 0.7f ? 0.01 : 0.0;
        if (at > longest + static_cast<int>(kRate / 4)) {
            afterEffects = std::min(afterEffects, limiter.Gain());
        }
    }
    EXPECT_GE(deepest, 0.25f) << "everything at once is pulled down by " << -20.0 * std::log10(deepest) << " dB";
    EXPECT_LE(secondsPulledDown, 0.5) << "the limiter holds the mix down for too long";
    EXPECT_GE(afterEffects, 0.95f) << "the loops and the theme alone keep the limiter working";
}

// A phone speaker passes next to nothing below 300 Hz. What it does pass must carry the game: every cue of
// play stands 6 dB over the loudest moment of the theme, a miss is as plain to hear as a hit, and neither the
// cues nor the theme keep most of their energy where the speaker cannot play it. Levels are as played: the
// audio manager plays every effect and the theme at their clips' own level.
TEST_F(SoundDesignTest, OnAPhoneSpeakerEveryCueStandsOverTheThemeAndAMissIsHeardLikeAHit) {
    const AudioClipPtr theme = s_Library->FindMusic("Theme");
    ASSERT_TRUE(theme);
    const double music = Loudest50ms(AbovePhoneCutoff(theme->Samples()));
    EXPECT_GE(ShareAbovePhoneCutoff(theme->Samples()), 0.5) << "the theme";

    auto level = [](const char* id) {
        double loudest = -1e9;
        for (const AudioClipPtr& clip : s_Library->FindSound(id)->clips)
            loudest = std::max(loudest, Loudest50ms(AbovePhoneCutoff(clip->Samples())));
        return loudest;
    };
    for (const char* id : kGameIds) {
        const SoundDefinition* sound = s_Library->FindSound(id);
        ASSERT_NE(sound, nullptr) << id;
        for (const AudioClipPtr& clip : sound->clips)
            EXPECT_GE(ShareAbovePhoneCutoff(clip->Samples()), 0.5) << id << " keeps most of itself below 300 Hz";
        // The loops are beds under play (the spinning ring, an active power-up), not cues.
        if (sound->loop) continue;
        for (const AudioClipPtr& clip : sound->clips)
            EXPECT_GE(Loudest50ms(AbovePhoneCutoff(clip->Samples())), music + 6.0)
                << id << " is not 6 dB over the theme's loudest 50 ms";
    }
    EXPECT_NEAR(level("WrongColorPieceCollision"), level("ColorPieceCollected"), 2.0) << "a miss is heard like a hit";
}

}  // namespace
}  // namespace engine
