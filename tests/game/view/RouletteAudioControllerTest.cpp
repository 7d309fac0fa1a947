#include "game/view/RouletteAudioController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioManager.h"
#include "game/model/AudioIds.h"
#include "game/play/SpinLevels.h"
#include "tests/framework/support/FrameworkFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Levels = SpinLevels;

TEST(SpinSoundLevels, FollowTheTurnPer60HzFrameWhateverTheFrameRate) {
    struct Case {
        float degreesPerFrame, frameSeconds, pitch, volume;
    };
    const Case cases[] = {
        {0.1f, 1 / 60.0f, 0.2f, 0.01f},  // barely turning: lowest pitch, nearly silent
        {1.0f, 1 / 60.0f, 0.5f, 1.0f},   // full volume from 1 degree a frame
        {4.0f, 1 / 60.0f, 1.5f, 1.0f},   // the pitch tops out at 3 degrees
        {-4.0f, 1 / 60.0f, 1.5f, 1.0f},  // either direction
        {0.2f, 1 / 30.0f, 0.2f, 0.01f},  // the same speed at 30 Hz...
        {0.5f, 1 / 120.0f, 0.5f, 1.0f},  // ...and at 120 Hz sounds the same
        {2.0f, 1 / 30.0f, 0.5f, 1.0f},
        {0.0f, 1 / 60.0f, 0.2f, 0.0f},   // a standing ring is silent
        {1.0f, 0.0f, 0.2f, 0.0f},        // no game time passed (an ad): silent, no division by zero
    };
    for (const Case& c : cases) {
        const Levels l =
            SpinLevels::For(SpinLevels::DegreesPer60HzFrame(c.degreesPerFrame, c.frameSeconds));
        EXPECT_NEAR(l.pitch, c.pitch, 1e-4f) << c.degreesPerFrame << " deg in " << c.frameSeconds << " s";
        EXPECT_NEAR(l.volume, c.volume, 1e-4f) << c.degreesPerFrame << " deg in " << c.frameSeconds << " s";
    }
}

/// The framework with an audio manager that has a "Roulette" loop.
class SpinSoundTest : public fwtest::FrameworkFixture {
protected:
    // The base set-up runs first because the rest builds on its scene and manager. The closing
    // frame ticks the new audio manager before a test body borrows from it.
    void SetUp() override {
        FrameworkFixture::SetUp();
        Build([this] {
            engine::GameObject& root = scene().CreateGameObject("Audio");
            audio = &root.AddComponent<TarvelFramework::AudioManager>();
            audio->m_AudioFXPoolSize = 4;
            auto d = std::make_shared<TarvelFramework::AudioDescriptor>();
            d->m_AudioFX = {{AudioIds::Roulette,
                             {engine::MakeAudioClip("Roulette", std::vector<float>(engine::AudioSettings::SAMPLE_RATE, 0.2f))},
                             0.7f}};
            audio->m_AudioDescriptors = {d};
            Manager().m_AudioManager = audio;
        });
        Frames(1);
    }
    // Null while nobody holds the loop. Tests ask again after each step because the loan can end
    // or pass to another source.
    engine::AudioSource* Lent() { return audio->LentSource(AudioIds::Roulette).Get(); }
    engine::Ref<TarvelFramework::AudioManager> audio;
};

TEST_F(SpinSoundTest, TheFirstUseStartsTheLoopAndPauseHoldsIt) {
    RouletteAudioController spin;
    EXPECT_EQ(Lent(), nullptr);
    spin.Pause();
    ASSERT_NE(Lent(), nullptr) << "even a pause borrows the loop first";
    EXPECT_TRUE(Lent()->loop());
    EXPECT_FALSE(Lent()->isPlaying()) << "and holds it at once";
    spin.Play();
    EXPECT_TRUE(Lent()->isPlaying());

    // 2 degrees in 1/30 s count as 1 degree per 1/60 s, hence the levels below.
    spin.UpdateFromTurn(2.0f, 1 / 30.0f);
    EXPECT_FLOAT_EQ(Lent()->pitch(), 0.5f);
    EXPECT_FLOAT_EQ(Lent()->volume(), 1.0f);
    // Pause, Play and UpdateFromTurn have all run by now; a loan for each would leave only one of
    // the four sources free.
    EXPECT_EQ(audio->FreeSourceCount(), 3u) << "one loan, however often it is used";

    spin.OnDestroy();
    EXPECT_EQ(Lent(), nullptr);
    EXPECT_EQ(audio->FreeSourceCount(), 4u);
}

TEST_F(SpinSoundTest, ANewRingRestartsTheLoopAndTheOldRingsTeardownLeavesIt) {
    RouletteAudioController oldRing;
    oldRing.UpdateValues(1.0f, 0.5f);
    // Kept only to compare addresses, since this source may no longer be on loan once the new ring
    // plays.
    engine::AudioSource* first = Lent();

    RouletteAudioController newRing;
    newRing.Play();
    ASSERT_NE(Lent(), nullptr);
    EXPECT_NE(Lent(), first) << "the new ring borrows afresh";
    EXPECT_TRUE(Lent()->loop());

    // The lookup goes by sound id, which both rings share, so teardown must end only the loan this
    // ring itself took.
    oldRing.OnDestroy();  // the old ring goes after the new one has sounded (a restart)
    ASSERT_NE(Lent(), nullptr) << "the new ring's loop is not stopped";
    EXPECT_TRUE(Lent()->isPlaying());

    RouletteAudioController silent;
    silent.OnDestroy();  // a ring that never sounded
    EXPECT_TRUE(Lent() && Lent()->isPlaying());
}

TEST(SpinSoundWithoutAudio, EveryOperationDoesNothing) {
    engine::Scene scene;
    RouletteAudioController spin;
    spin.Play();
    spin.Pause();
    spin.UpdateValues(1.0f, 1.0f);
    spin.OnDestroy();
    // Even after Play the controller holds no source, so the later calls have nothing to act on.
    EXPECT_FALSE(spin.heldSource());
}

}  // namespace
