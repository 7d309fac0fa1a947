/*
 * Drives audio sources through a headless scene, where Frames() steps the scene and the sources
 * with it. Tests look at the result from two sides: the state a source reports, and the sample
 * that the scene's mixer really puts out. Constant clips make that sample readable, since its
 * value tells which sounds are in it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessScene.h"

namespace engine {
namespace {

class AudioSourceTest : public testsupport::HeadlessScene {
protected:
    AudioSource& MakeSource(Transform* parent = nullptr) {
        return scene().CreateGameObject("source", parent).AddComponent<AudioSource>();
    }
    float NextSample() {
        float sample = 0.0f;
        // Mixing is not a mere peek: it moves the playing voices on by one sample.
        scene().System<AudioSystem>().mixer().Mix(&sample, 1);
        return sample;
    }
    static AudioClipPtr Constant(float value, float seconds) {
        return MakeAudioClip("constant", std::vector<float>(
                                             static_cast<std::size_t>(seconds * AudioSettings::SAMPLE_RATE), value));
    }
};

TEST_F(AudioSourceTest, SoundsRunOnTheFramesUnscaledTime) {
    AudioSource& source = MakeSource();
    source.SetClip(Constant(0.1f, 0.5f));
    source.Play();
    Time::SetTimeScale(0.0f);  // an ad is showing: game time stands still, sound does not
    // The clip lasts 0.5 s, which is 30 frames of 1/60 s: after 29 it still plays, and the next
    // one ends it.
    Frames(29);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 29.0f / 60.0f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    // The scale is static and would otherwise carry over into later tests.
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, AnInactiveOrDisabledSourceIsSilent) {
    GameObject& container = scene().CreateGameObject("pool");
    AudioSource& source = MakeSource(&container.transform());
    source.SetClip(Constant(0.2f, 2.0f));
    source.SetLoop(true);
    source.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(NextSample(), 0.2f);

    container.SetActive(false);  // the sound-effects switch turned off
    EXPECT_FALSE(source.isPlaying());
    source.PlayOneShot(Constant(0.3f, 0.5f));
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(NextSample(), 0.0f);

    container.SetActive(true);
    source.SetEnabled(false);
    source.PlayOneShot(Constant(0.3f, 0.5f));
    EXPECT_FLOAT_EQ(NextSample(), 0.0f);
    source.SetEnabled(true);
    source.PlayOneShot(Constant(0.3f, 0.5f));
    // Exactly 0.3 shows that nothing came back: the one-shot asked for while disabled would make
    // it 0.6, and the loop stopped by the inactive container would add 0.2.
    EXPECT_FLOAT_EQ(NextSample(), 0.3f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheMusicWheneverItIsEnabled) {
    AudioSource& theme = MakeSource();
    theme.SetClip(Constant(0.1f, 1.0f));
    theme.SetLoop(true);
    theme.SetPlayOnAwake(true);
    theme.SetEnabled(false);  // the music switch off
    theme.SetEnabled(true);   // and on again
    EXPECT_TRUE(theme.isPlaying());
    // No frame has run since the source was enabled, so playback still stands at the very start.
    EXPECT_EQ(theme.time(), 0.0f);
}

TEST_F(AudioSourceTest, CopiedSettingsMatchTheTemplate) {
    AudioSource& prototype = MakeSource();
    prototype.SetClip(Constant(0.1f, 1.0f));
    prototype.SetLoop(true);
    prototype.SetPitch(1.5f);
    prototype.SetVolume(0.25f);
    AudioSource& copy = MakeSource();
    copy.CopySettingsFrom(prototype);
    EXPECT_EQ(copy.clip(), prototype.clip());
    EXPECT_TRUE(copy.loop());
    EXPECT_EQ(copy.pitch(), 1.5f);
    EXPECT_EQ(copy.volume(), 0.25f);
    // Only settings are copied; the copy stays silent until it is played.
    EXPECT_FALSE(copy.isPlaying());
}

TEST_F(AudioSourceTest, DestroyingASourceFreesItsChannel) {
    Mixer& mixer = scene().System<AudioSystem>().mixer();
    GameObject& object = scene().CreateGameObject("short-lived");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.PlayOneShot(Constant(0.1f, 1.0f));
    EXPECT_EQ(mixer.OpenChannelCount(), 1);
    scene().Destroy(object);
    // The channel is checked after a full frame, so the test does not ask for it to close within
    // Destroy itself.
    Frames(1);
    EXPECT_EQ(mixer.OpenChannelCount(), 0);
    // The one-shot lasts a whole second, so after one frame it can only be gone because its
    // channel closed.
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

}  // namespace
}  // namespace engine
