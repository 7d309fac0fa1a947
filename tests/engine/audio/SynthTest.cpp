/*
 * Checks generated audio by measuring its samples, and sound definitions by comparing the messages
 * they produce. The synth tests build ToneParams, render them through Synth, then count frames,
 * zero crossings and peaks to recover length, pitch and level. The library tests feed JSON text or
 * files to SoundLibrary and compare the collected problems with the expected wording. The last
 * test loads the repository's own sounds.json and inspects the rendered clips.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/content/ContentLoader.h"

namespace engine {
namespace {

constexpr int kRate = AudioSettings::SAMPLE_RATE;

// Builds a tone of constant pitch and level: equal start and end frequencies mean no sweep, and
// attack, decay and release are zero around a sustain of 1. A test can then change one field and
// see its effect alone.
ToneParams Sine(float frequency, float duration) {
    ToneParams tone;
    tone.wave = Wave::Sine;
    tone.startFrequency = tone.endFrequency = frequency;
    tone.envelope = Envelope{0.0f, 0.0f, 1.0f, 0.0f, duration};
    return tone;
}

// Counts steps from a negative sample to one at or above zero in [from, to), one per period of a
// sine. The start is raised to 1 because each step reads the sample before it, so a sine that
// begins at zero gets no count for its first rise. The caller must keep to within the span's size.
int RisingZeroCrossings(std::span<const float> samples, int from, int to) {
    int crossings = 0;
    for (int i = std::max(1, from); i < to; ++i) {
        crossings += samples[i - 1] < 0.0f && samples[i] >= 0.0f ? 1 : 0;
    }
    return crossings;
}

TEST(SynthTest, ClipsLastAsLongAsTheirParametersSay) {
    ToneParams delayed = Sine(300.0f, 0.3f);
    // The delay adds to the layer's own length: this one ends at 0.1 + 0.3 = 0.4 s, after the 0.2
    // s layer, so the mix lasts 0.4 s.
    delayed.delay = 0.1f;
    const std::vector<ToneParams> layers = {Sine(500.0f, 0.2f), delayed};

    PatternParams pattern;
    pattern.tempo = 120.0f;
    pattern.stepsPerBeat = 4;
    PatternTrack track;
    track.instrument = Sine(440.0f, 1.0f);
    // The grid sets the length: 8 steps at 4 per beat are 2 beats of 0.5 s each at 120 bpm, so 1
    // s.
    track.steps.resize(8, {PatternTrack::Step::Kind::Note, 440.0f});
    pattern.tracks.push_back(track);

    EXPECT_EQ(Synth::Tone("tone", Sine(440.0f, 0.25f))->Frames(), kRate / 4);
    EXPECT_EQ(Synth::Layers("layers", layers)->Frames(), kRate * 4 / 10);
    EXPECT_EQ(Synth::Layers("loop", layers, true)->Frames(), kRate * 4 / 10);
    EXPECT_EQ(Synth::Pattern("pattern", pattern)->Frames(), kRate);  // 8 sixteenths at 120 bpm
    EXPECT_FLOAT_EQ(Synth::Tone("tone", Sine(440.0f, 0.25f))->Length(), 0.25f);
}

TEST(SynthTest, FrequencyAndSweepAreHeard) {
    const AudioClipPtr steady = Synth::Tone("steady", Sine(1000.0f, 0.5f));
    // 1000 Hz for 0.5 s is 500 periods; the margin of 1 covers the uncounted first rise.
    EXPECT_NEAR(RisingZeroCrossings(steady->Samples(), 0, steady->Frames()), 500, 1);

    ToneParams rising = Sine(200.0f, 1.0f);
    rising.endFrequency = 800.0f;  // exponential: 400 Hz at the middle
    const AudioClipPtr sweep = Synth::Tone("sweep", rising);
    const auto at = [&](double seconds) { return static_cast<int>(seconds * kRate); };
    // Counted over 20 ms windows around 0.25 s (283 Hz) and 0.75 s (566 Hz).
    EXPECT_NEAR(RisingZeroCrossings(sweep->Samples(), at(0.24), at(0.26)), 5.66, 1.0);
    EXPECT_NEAR(RisingZeroCrossings(sweep->Samples(), at(0.74), at(0.76)), 11.3, 1.0);
}

TEST(SynthTest, EnvelopeShapesTheLevel) {
    ToneParams tone = Sine(1000.0f, 1.0f);
    // In order: attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s, duration 1 s. The
    // release lies inside the duration, from 0.8 s to 1.0 s.
    tone.envelope = Envelope{0.1f, 0.1f, 0.5f, 0.2f, 1.0f};
    tone.volume = 0.8f;
    const AudioClipPtr clip = Synth::Tone("enveloped", tone);
    // Takes the largest magnitude near a time, since a single sample may fall anywhere on the
    // wave. The time must lie at least 48 samples from both ends of the clip.
    const auto peakAround = [&](double seconds) {
        const int centre = static_cast<int>(seconds * kRate);
        float peak = 0.0f;
        for (int i = centre - 48; i < centre + 48; ++i) {  // a full period at 1 kHz
            peak = std::max(peak, std::fabs(clip->Samples()[i]));
        }
        return peak;
    };
    // Expected levels are envelope times volume: 0.5 * 0.8 = 0.4 here, 1.0 * 0.8 at the top of the
    // attack, 0.5 * 0.8 = 0.4 in the sustain and half of that in mid-release. The tolerance leaves
    // room for the envelope moving within the window.
    EXPECT_NEAR(peakAround(0.05), 0.4f, 0.02f);  // half way up the attack
    EXPECT_NEAR(peakAround(0.1), 0.8f, 0.02f);
    EXPECT_NEAR(peakAround(0.5), 0.4f, 0.02f);   // sustain
    EXPECT_NEAR(peakAround(0.9), 0.2f, 0.02f);   // half way down the release
    EXPECT_NEAR(clip->Samples().back(), 0.0f, 1e-3f);
}

TEST(SynthTest, LoopsAndPatternsRepeatWithoutASeam) {
    const std::vector<ToneParams> layer = {Sine(437.0f, 0.5f)};  // not a whole number of periods in 0.5 s
    const AudioClipPtr loop = Synth::Layers("loop", layer, true);
    const auto samples = loop->Samples();
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
    }
    // In a loop the last sample is followed by the first, so that jump is held to the largest step
    // between neighbours inside the clip, plus 5 percent.
    EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep * 1.05f);

    // The last note's release runs past the end of the loop and must come back in at its start.
    PatternParams pattern;
    pattern.tempo = 120.0f;
    PatternTrack track;
    track.instrument = Sine(440.0f, 1.0f);
    track.instrument.envelope.release = 0.3f;
    // The opening step is a rest, so sound in the first 200 samples has to be the second step's
    // tail wrapped round the end.
    track.steps = {{PatternTrack::Step::Kind::Rest, 0.0f}, {PatternTrack::Step::Kind::Note, 440.0f}};
    pattern.tracks.push_back(track);
    const AudioClipPtr music = Synth::Pattern("tail", pattern);
    const auto head = music->Samples().subspan(0, 200);
    EXPECT_GT(*std::max_element(head.begin(), head.end()), 0.1f);
}

TEST(SynthTest, NoteNamesGiveEqualTemperedFrequencies) {
    // Each semitone multiplies by 2^(1/12): C4 lies 9 below A4, so 440 * 2^(-9/12) = 261.626. The
    // second row must give 0: an unknown letter, a missing octave, an octave out of range and a
    // lower-case letter.
    const std::vector<std::pair<const char*, float>> cases = {
        {"A4", 440.0f}, {"A5", 880.0f}, {"C4", 261.626f}, {"C#4", 277.183f}, {"Bb2", 116.541f},
        {"H4", 0.0f},   {"A", 0.0f},    {"A#", 0.0f},     {"A9", 0.0f},     {"a4", 0.0f}};
    for (const auto& [name, frequency] : cases) {
        EXPECT_NEAR(Synth::NoteFrequency(name), frequency, 0.01f) << name;
    }
}

// Keeps just the messages. ParseText takes raw text, so malformed JSON comes back as a problem
// too.
std::vector<std::string> Problems(const std::string& text) {
    std::vector<std::string> problems;
    SoundLibrary::ParseText(text, "content/sounds.json", problems);
    return problems;
}

/// The problems of a document, then its warnings.
std::vector<std::string> ProblemsAndWarnings(const std::string& text) {
    // The text is parsed here before SoundLibrary sees it, so it has to be valid JSON: nlohmann's
    // parse throws otherwise.
    engine::ContentReport report;
    SoundLibrary::Parse(nlohmann::ordered_json::parse(text), "content/sounds.json", report);
    std::vector<std::string> all = report.problems;
    all.insert(all.end(), report.warnings.begin(), report.warnings.end());
    return all;
}

TEST(SoundLibraryTest, BadSoundsNameTheKeyThatIsWrong) {
    // A valid sound body without its braces, so a case can splice it in beside the one thing that
    // is wrong.
    const std::string good = R"("wave": "sine", "frequency": 440, "envelope": {"duration": 0.2})";
    // Each pair is a document with one fault and the start of its message. Paths count array items
    // from 0, so layers[1] is the second layer, while note steps count from 1, so H4 is step 2.
    // The 3-step track fails because 8 % 3 is 2.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"sounds": {"Pop": {"wave": "sine", "frequency": 440, "envelope": {"attack": -1, "duration": 0.2}}}})",
         "content/sounds.json: sounds.Pop.envelope.attack is -1, must be at least 0"},
        {R"({"sounds": {"Pop": {"frequency": 440, "envelope": {"duration": 0.2}}}})",
         "content/sounds.json: sounds.Pop.wave is missing"},
        {R"({"sounds": {"Pop": {"wave": "sawtooth", "frequency": 440, "envelope": {"duration": 0.2}}}})",
         "content/sounds.json: sounds.Pop.wave is \"sawtooth\", expected one of sine, square, triangle, saw, noise"},
        {R"({"sounds": {"Pop": {)" + good + R"(, "atack": 0.1}}})",
         "content/sounds.json: sounds.Pop.atack is not a known key"},
        {R"({"sounds": {"Pop": {"layers": [{)" + good + R"(}, {"wave": "sine", "frequency": {"end": 9},
             "envelope": {"duration": 0.2}}]}}})",
         "content/sounds.json: sounds.Pop.layers[1].frequency.start is missing"},
        {R"({"sounds": {"Pop": {"wave": "sine", "frequency": 440, "envelope": {"release": 0.5, "duration": 0.2}}}})",
         "content/sounds.json: sounds.Pop.envelope.release is longer than the duration"},
        {R"({"sounds": {"Pop": {"loop": "yes", )" + good + R"(}}})",
         "content/sounds.json: sounds.Pop.loop is a text, expected true or false"},
        {R"({"sounds": {}, "music": {"Theme": {"tempo": 100, "tracks": [{"instrument": {"wave": "sine",
             "envelope": {}}, "notes": "C4 H4 - ."}]}}})",
         "content/sounds.json: music.Theme.tracks[0].notes step 2 \"H4\" is not a note"},
        {R"({"sounds": {}, "music": {"Theme": {"tempo": 100, "tracks": [
             {"instrument": {"wave": "sine", "envelope": {}}, "notes": "C4 - - - - - - -"},
             {"instrument": {"wave": "sine", "envelope": {}}, "notes": "x . x"}]}}})",
         "content/sounds.json: music.Theme.tracks[1].notes has 3 steps, which does not divide the longest track's 8"},
        {R"({"sounds": {}, "music": {"Theme": {"tempo": 100, "tracks": [{"instrument": {"wave": "sine",
             "envelope": {"duration": 1}}, "notes": "C4"}]}}})",
         "content/sounds.json: music.Theme.tracks[0].instrument.envelope.duration is not a known key"},
        {R"({})", "content/sounds.json: sounds is missing"},
        {R"([{"sounds": {}}])", "content/sounds.json: (document) is not an object"},
    };
    for (const auto& c : cases) {
        const std::string& expected = c.second;
        // Unknown keys are warnings; every other fault is a problem.
        const std::vector<std::string> problems = ProblemsAndWarnings(c.first);
        // rfind with position 0 matches at the start alone, so a message may carry more text after
        // the expected part.
        const bool found = std::any_of(problems.begin(), problems.end(),
                                       [&](const std::string& problem) { return problem.rfind(expected, 0) == 0; });
        EXPECT_TRUE(found) << "expected: " << expected << "\ngot: " << ::testing::PrintToString(problems);
        EXPECT_EQ(problems.size(), 1u) << "one fault, one line: " << ::testing::PrintToString(problems);
    }
    // Truncated JSON goes through Problems because ProblemsAndWarnings would throw on it.
    EXPECT_EQ(Problems(R"({"sounds": {"Pop": )").size(), 1u);
    EXPECT_EQ(Problems(R"({"sounds": {"Pop": )")[0].rfind("content/sounds.json: is not valid JSON", 0), 0u);
}

TEST(SoundLibraryTest, EveryProblemIsReportedAndNothingIsBuilt) {
    const std::string text = R"({"sounds": {
        "A": {"wave": "sine", "frequency": 0, "envelope": {"duration": 0.2}},
        "B": {"wave": "sine", "frequency": 440, "envelope": {"duration": 0.2}},
        "C": {"wave": "sine", "frequency": 440, "envelope": {"sustain": 2}}}})";
    EXPECT_EQ(Problems(text).size(), 3u);  // A's frequency, C's sustain and C's missing duration

    const auto file = std::filesystem::temp_directory_path() / "ringshot_bad_sounds.json";
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // Check reads it.
    std::ofstream(file) << text;
    std::vector<std::string> problems;
    EXPECT_FALSE(SoundLibrary::Check(file, "content/sounds.json", problems));
    EXPECT_EQ(problems.size(), 3u);
    problems.clear();
    const SoundLibrary library = SoundLibrary::Load(file, "content/sounds.json", problems);
    std::filesystem::remove(file);
    EXPECT_EQ(problems.size(), 3u);
    // B is valid, yet the faults in A and C leave the whole library empty.
    EXPECT_TRUE(library.Sounds().empty());

    problems.clear();
    // The file has been removed by now, so one message about the file replaces those about its
    // contents.
    SoundLibrary::Load(file, "content/sounds.json", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "content/sounds.json: is missing");
}

// The shipped file: it must load cleanly and hold a sound for every identifier the game and the framework
// play (the AudioIds tables), so no play falls through to silence.
TEST(SoundLibraryTest, TheShippedSoundsCoverEveryAudioId) {
    std::vector<std::string> problems;
    const SoundLibrary library =
        SoundLibrary::Load(RINGSHOT_SOURCE_DIR "/content/sounds.json", "content/sounds.json", problems);
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
    // Written out by hand, so an identifier added to the AudioIds tables is not covered until it
    // is added here as well.
    const char* const ids[] = {
        // the game's sounds
        "ThrowBall", "ColorPieceCollected", "WrongColorPieceCollision", "EnemyCollision", "RainbowCollision",
        "RainbowBubbleLoop", "Roulette", "CircleComplete", "PieceRelease", "PieceReleased", "DangerAreaCollision",
        "SlowDownLoop", "SlowDownStart", "SlowDownStop", "BombActiveLoop", "BombActivate", "BombThrow",
        "BombExplode", "DamageFeedback", "WaveNext", "WaveFinal",
        // the framework's sounds
        "StingerDefeat", "StingerVictory", "UI_Button_Size1_Negative", "UI_Button_Size1_Neutral",
        "UI_Button_Size1_Positive", "UI_Button_Size2_Negative", "UI_Button_Size2_Neutral",
        "UI_Button_Size2_Positive", "UI_Button_Size3_Negative", "UI_Button_Size3_Neutral",
        "UI_Button_Size3_Positive", "UI_Transition_Long_01", "UI_Transition_Short_01", "ComboLevel1",
        "ComboLevel2", "ComboLevel3", "ComboLevel4", "ComboLevel5"};
    for (const char* id : ids) {
        const SoundDefinition* sound = library.FindSound(id);
        ASSERT_NE(sound, nullptr) << id;
        ASSERT_FALSE(sound->clips.empty()) << id;
        for (const AudioClipPtr& clip : sound->clips) {
            EXPECT_GT(clip->Length(), 0.02f) << id;
            const auto samples = clip->Samples();
            // Compares by magnitude, so a peak in the negative half of the wave counts too; the
            // chosen sample keeps its sign until the outer fabs.
            const float peak = std::fabs(*std::max_element(samples.begin(), samples.end(), [](float a, float b) {
                return std::fabs(a) < std::fabs(b);
            }));
            EXPECT_GT(peak, 0.1f) << id << " is nearly silent";
            EXPECT_LE(peak, 1.0f) << id;
        }
    }
    // These four are also in the list above, where a missing one would have ended the test, so the
    // pointer is used without a second check.
    for (const char* loop : {"RainbowBubbleLoop", "Roulette", "SlowDownLoop", "BombActiveLoop"}) {
        EXPECT_TRUE(library.FindSound(loop)->loop) << loop;
    }
    const AudioClipPtr theme = library.FindMusic("Theme");
    ASSERT_TRUE(theme);
    EXPECT_GT(theme->Length(), 8.0f);
}

}  // namespace
}  // namespace engine
