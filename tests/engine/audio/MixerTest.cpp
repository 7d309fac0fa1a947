/*
 * Tests the mixer directly, without a scene, through channels bound to it. A channel starts and
 * controls voices, and the mixer moves them on either with Mix, which also writes samples, or with
 * Advance, which takes seconds and writes none. Constant clips show which voices are in the sum,
 * while ramp clips show where in the clip a voice is. Time therefore passes only when a test calls
 * one of the two, and each MixFrames call continues where the last one stopped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kRate = AudioSettings::SAMPLE_RATE;

AudioClipPtr Constant(float value, int frames, const char* name = "constant") {
    return MakeAudioClip(name, std::vector<float>(static_cast<std::size_t>(frames), value));
}

/// Sample i is i / 100000: any output sample tells where in the clip the voice was.
AudioClipPtr Ramp(int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        samples[static_cast<std::size_t>(i)] = static_cast<float>(i) / 100000.0f;
    }
    return MakeAudioClip("ramp", std::move(samples));
}

std::vector<float> MixFrames(Mixer& mixer, int frames) {
    // The filler is a value no test expects, so a sample that Mix left unwritten cannot pass for
    // silence.
    std::vector<float> out(static_cast<std::size_t>(frames), -7.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(MixerTest, PitchDividesTheTimeAClipPlays) {
    for (const float pitch : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(pitch);
        Mixer mixer;
        AudioChannel channel(mixer);
        channel.SetClip(Constant(0.1f, kRate / 10));  // 0.1 s
        channel.SetPitch(pitch);
        channel.Play();
        // Pitch 0.5 stretches the 0.1 s clip to 0.2 s and pitch 2 shortens it to 0.05 s; the two
        // steps below stop 1 ms before the end and then reach it.
        const double end = 0.1 / pitch;
        mixer.Advance(end - 0.001);
        EXPECT_TRUE(channel.IsPlaying());
        mixer.Advance(0.001);
        EXPECT_FALSE(channel.IsPlaying());
        EXPECT_EQ(channel.Time(), 0.0f);
    }
}

TEST(MixerTest, PitchResamplesWithLinearInterpolation) {
    Mixer mixer;
    AudioChannel channel(mixer);
    channel.SetClip(Ramp(100));
    channel.SetPitch(2.0f);
    channel.Play();
    std::vector<float> out = MixFrames(mixer, 4);
    // The voice reads positions 0, 2, 4 and 6, so the fourth output is sample 6 of the ramp.
    EXPECT_NEAR(out[3], 6.0f / 100000.0f, 1e-7f);  // every other sample

    channel.SetPitch(0.5f);
    // Playing again restarts the clip from its first sample; the new pitch then reads positions 0,
    // 0.5, 1 and 1.5.
    channel.Play();
    out = MixFrames(mixer, 4);
    EXPECT_NEAR(out[1], 0.5f / 100000.0f, 1e-7f);  // halfway between samples 0 and 1
    EXPECT_NEAR(out[3], 1.5f / 100000.0f, 1e-7f);
}

TEST(MixerTest, VolumeAndOneShotScaleMultiplyTheSamples) {
    Mixer mixer;
    AudioChannel channel(mixer);
    channel.SetVolume(0.5f);
    channel.PlayOneShot(Constant(0.25f, 64), 0.5f);
    const std::vector<float> out = MixFrames(mixer, 8);
    for (const float sample : out) {
        EXPECT_FLOAT_EQ(sample, 0.25f * 0.5f * 0.5f);
    }
}

TEST(MixerTest, OneShotsOnOneSourceOverlapAndTheMixIsTheirSum) {
    Mixer mixer;
    AudioChannel channel(mixer);
    channel.SetClip(Constant(0.05f, 1000));
    channel.Play();
    channel.PlayOneShot(Constant(0.2f, 300));
    std::vector<float> out = MixFrames(mixer, 100);
    // The clip's 0.05 plus the one-shot's 0.2.
    EXPECT_FLOAT_EQ(out[99], 0.25f);

    channel.PlayOneShot(Constant(0.1f, 300));
    out = MixFrames(mixer, 100);
    EXPECT_FLOAT_EQ(out[0], 0.35f);
    EXPECT_TRUE(channel.IsPlaying());

    // The first one-shot ends 100 frames before the second.
    out = MixFrames(mixer, 200);
    // Of the first one-shot's 300 frames 200 are already mixed, so it sounds up to out[99]; from
    // out[100] only 0.05 + 0.1 remain.
    EXPECT_FLOAT_EQ(out[99], 0.35f);
    EXPECT_FLOAT_EQ(out[100], 0.15f);
}

TEST(MixerTest, PauseAndUnPauseKeepThePosition) {
    Mixer mixer;
    AudioChannel channel(mixer);
    channel.SetClip(Ramp(kRate));
    channel.PlayOneShot(Constant(0.3f, kRate));
    channel.Play();
    mixer.Advance(0.25);
    channel.Pause();
    const float pausedAt = channel.Time();
    EXPECT_FALSE(channel.IsPlaying());
    // A whole second passes while paused, as long as either clip lasts, so a voice that kept
    // running would be over.
    mixer.Advance(1.0);
    EXPECT_EQ(channel.Time(), pausedAt);
    std::vector<float> out = MixFrames(mixer, 16);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));

    channel.UnPause();
    EXPECT_TRUE(channel.IsPlaying());
    out = MixFrames(mixer, 1);
    EXPECT_FLOAT_EQ(pausedAt, 0.25f);
    // The ramp resumes at sample kRate / 4; at 48000 Hz that is 12000, or 0.12, and the one-shot
    // adds 0.3.
    EXPECT_NEAR(out[0], 0.3f + (kRate / 4) / 100000.0f, 1e-5f);  // the one-shot resumed too
}

TEST(MixerTest, LoopWrapsToTheStartAndGoesOn) {
    Mixer mixer;
    AudioChannel channel(mixer);
    channel.SetClip(Ramp(1000));
    channel.SetLoop(true);
    channel.Play();
    std::vector<float> out = MixFrames(mixer, 2500);
    EXPECT_FLOAT_EQ(out[999], 999.0f / 100000.0f);
    EXPECT_FLOAT_EQ(out[1000], 0.0f);
    EXPECT_FLOAT_EQ(out[2499], 499.0f / 100000.0f);
    EXPECT_TRUE(channel.IsPlaying());
    // 2500 frames are two full rounds of 1000 and 500 more.
    EXPECT_FLOAT_EQ(channel.Time(), 500.0f / kRate);

    channel.SetLoop(false);
    // Turning the loop off lets the current round finish: 500 frames are left, and 600 pass the
    // end.
    mixer.Advance(600.0 / kRate);
    EXPECT_FALSE(channel.IsPlaying());
}

TEST(MixerTest, DisabledSourceIsSilentAndIgnoresPlays) {
    Mixer mixer;
    AudioChannel channel(mixer);
    channel.SetClip(Constant(0.5f, kRate));
    channel.SetLoop(true);
    channel.Play();
    channel.PlayOneShot(Constant(0.2f, kRate));
    channel.SetEnabled(false);
    EXPECT_FALSE(channel.IsPlaying());

    channel.Play();
    channel.PlayOneShot(Constant(0.2f, kRate));
    std::vector<float> out = MixFrames(mixer, 32);
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));

    channel.SetEnabled(true);
    channel.Play();
    // Only the clip is heard; a one-shot surviving from before or during the disabled time would
    // add 0.2.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.5f);
}

// Headless runs advance voices without mixing; they must end clips at the same frame as a mixed run, or the
// framework's timers (which wait the clip length) and isPlaying would disagree between the two.
TEST(MixerTest, AdvancingSilentlyAgreesWithMixing) {
    Mixer mixed;
    Mixer silent;
    AudioChannel a(mixed);
    AudioChannel b(silent);
    for (AudioChannel* channel : {&a, &b}) {
        channel->SetClip(Ramp(7919));
        channel->SetPitch(1.37f);
        channel->Play();
    }
    std::vector<float> scratch(1000);
    int frames = 0;
    // Steps grow as 1, 14, 27 and so on, so the two mixers are compared at uneven positions. The
    // clip lasts about 7919 / 1.37 = 5780 frames and ends within the step of 391, which scratch
    // has to be long enough to hold.
    for (int step = 1; a.IsPlaying() || b.IsPlaying(); step = step % 997 + 13) {
        mixed.Mix(scratch.data(), step);
        silent.Advance(static_cast<double>(step) / kRate);
        frames += step;
        // Compared for exact equality, since even a small drift could end the clip at different
        // frames.
        ASSERT_EQ(a.Time(), b.Time()) << "after " << frames << " frames";
        ASSERT_EQ(a.IsPlaying(), b.IsPlaying()) << "after " << frames << " frames";
    }
}

TEST(MixerTest, SixtyFrameStepsAddUpToExactlyOneSecond) {
    Mixer mixer;
    AudioChannel channel(mixer);
    channel.SetClip(Constant(0.1f, 2 * kRate));
    channel.Play();
    for (int i = 0; i < 60; ++i) {
        mixer.Advance(1.0 / 60.0);
    }
    // 1/60 has no exact binary form, yet the position must be exactly one second, so rounding may
    // not pile up over the steps.
    EXPECT_EQ(channel.Time(), 1.0f);
}

TEST(MixerTest, ADeviceChangesNoPosition) {
    Log::Capture quiet;
    Mixer withDevice;
    withDevice.OpenDevice();  // the dummy driver under test; no device at all is fine as well
    Mixer without;
    AudioChannel a(withDevice);
    AudioChannel b(without);
    for (AudioChannel* channel : {&a, &b}) {
        channel->SetClip(Ramp(kRate / 2));
        channel->Play();
    }
    // The half-second clip is 30 steps long; 29 leave it playing and the step after the loop ends
    // it on both mixers.
    for (int i = 0; i < 29; ++i) {
        withDevice.Advance(1.0 / 60.0);
        without.Advance(1.0 / 60.0);
        ASSERT_EQ(a.Time(), b.Time());
    }
    EXPECT_TRUE(a.IsPlaying());
    withDevice.Advance(1.0 / 60.0);
    without.Advance(1.0 / 60.0);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_FALSE(b.IsPlaying());
}

TEST(MixerTest, ManyLoudOneShotsStayInsideFullScale) {
    Mixer mixer;
    AudioChannel channel(mixer);
    std::vector<float> square(4800);
    for (std::size_t i = 0; i < square.size(); ++i) {
        square[i] = (i / 50) % 2 == 0 ? 1.0f : -1.0f;
    }
    const AudioClipPtr clip = MakeAudioClip("square", square);
    // All copies start together and in phase, so the plain sum would swing between -32 and 32.
    for (int i = 0; i < 32; ++i) {
        channel.PlayOneShot(clip);
    }
    const std::vector<float> out = MixFrames(mixer, 4800);
    float peak = 0.0f;
    for (const float sample : out) {
        peak = std::max(peak, std::fabs(sample));
    }
    EXPECT_LE(peak, 1.0f);
    // Once the limiter has caught the onset the level settles at its threshold, not at the soft clip's edge.
    EXPECT_NEAR(std::fabs(out[4000]), AudioSettings::LIMITER_THRESHOLD, 0.05f);
}

TEST(MixerTest, FullOneShotPoolCutsTheOldest) {
    Mixer mixer;
    AudioChannel first(mixer);
    AudioChannel second(mixer);
    first.PlayOneShot(Constant(0.01f, 100));
    // With the one from first, this asks for one voice more than the pool holds, and the oldest
    // has to give way.
    for (int i = 0; i < AudioSettings::MAX_ONE_SHOTS; ++i) {
        second.PlayOneShot(Constant(0.01f, 100));
    }
    EXPECT_EQ(mixer.ActiveVoiceCount(), AudioSettings::MAX_ONE_SHOTS);
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
}

TEST(MixerTest, ChannelsOutlivingTheirMixerBecomeUnbound) {
    // Declared outside the block so that it is still there when the mixer is destroyed.
    AudioChannel survivor;
    {
        Mixer mixer;
        AudioChannel channel(mixer);
        channel.SetClip(Constant(0.1f, 100));
        channel.Play();
        survivor = std::move(channel);
        EXPECT_TRUE(survivor.IsPlaying());
        // Moving hands the open channel over instead of opening a second one.
        EXPECT_EQ(mixer.OpenChannelCount(), 1);
    }
    EXPECT_FALSE(survivor.IsBound());
    EXPECT_FALSE(survivor.IsPlaying());
    // Playing an unbound channel must simply return; reaching the end of the test is the check.
    survivor.Play();
}

}  // namespace
}  // namespace engine
