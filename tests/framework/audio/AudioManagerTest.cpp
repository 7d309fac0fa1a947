/*
 * Tests how the audio manager shares a fixed pool of sources between one-shot effects and loans
 * that the caller controls. BuildAudio sets up the manager with short clips of known length; each
 * test then takes sources and steps time past a clip's end to see them return. Free sources and
 * active mixer voices are counted separately, because a source can be in use without making a
 * sound. The theme plays on a source of its own and adds one voice to the count.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundLibrary.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Game.h"
#include "framework/save/BaseAudioLoader.h"
#include "tests/framework/support/FrameworkFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fwtest {
namespace {

using ::testing::ElementsAre;

// The sample count is the length times the sample rate, so a 0.5 s clip holds half a second of a
// constant, non-zero signal. The tests rely on these exact lengths to know when a source is due
// back.
engine::AudioClipPtr Clip(const std::string& name, float seconds) {
    return engine::MakeAudioClip(
        name, std::vector<float>(static_cast<size_t>(seconds * engine::AudioSettings::SAMPLE_RATE), 0.25f));
}

/// The framework with an audio manager: an effect template on its own object, a theme source, and two
/// descriptors ("Hit" 0.5 s with two variants, "Spin" 1 s; "Theme" music).
class AudioManagerTest : public FrameworkFixture {
protected:
    void BuildAudio(int poolSize = 20) {
        Build([&] {
            engine::GameObject& root = scene().CreateGameObject("Audio");
            engine::GameObject& fx = scene().CreateGameObject("FX", &root.transform());
            auto& templ = fx.AddComponent<engine::AudioSource>();
            // A volume other than full lets the pool test see that the sources were copied from
            // this template and not created with defaults.
            templ.SetVolume(0.8f);
            engine::GameObject& theme = scene().CreateGameObject("Theme", &root.transform());
            auto& themeSource = theme.AddComponent<engine::AudioSource>();
            themeSource.SetClip(Clip("Theme", 4.0f));
            themeSource.SetLoop(true);
            themeSource.SetPlayOnAwake(true);

            audio = &root.AddComponent<AudioManager>();
            audio->m_AudioSource_FX = &templ;
            audio->m_AudioSource_Theme = &themeSource;
            audio->m_AudioFXPoolSize = poolSize;
            auto a = std::make_shared<AudioDescriptor>();
            a->m_AudioFX = {{"Hit", {Clip("Hit-a", 0.5f), Clip("Hit-b", 0.5f)}, 0.5f}, {"", {Clip("x", 1)}, 1}};
            auto b = std::make_shared<AudioDescriptor>();
            // "Empty" has an identifier but no clips: it is listed among the ids, yet playing or
            // lending it must take no source.
            b->m_AudioFX = {{"Spin", {Clip("Spin", 1.0f)}, 1.0f}, {"Empty", {}, 1.0f}};
            audio->m_AudioDescriptors = {a, b};
            Manager().m_AudioManager = audio;
        });
        // The manager builds its pool once the scene runs, so one frame passes before a test looks
        // at it.
        Frames(1);
    }
    int Voices() { return scene().System<engine::AudioSystem>().mixer().ActiveVoiceCount(); }

    engine::Ref<AudioManager> audio;
};

TEST_F(AudioManagerTest, TheManagerBuildsItsPoolFromTheTemplateAndConsumesIt) {
    BuildAudio(5);
    ASSERT_TRUE(audio->m_PoolContainer);
    const auto& children = audio->m_PoolContainer->transform().children();
    ASSERT_EQ(children.size(), 5u) << "the template itself is gone";
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i]->gameObject().name(), "Pool_" + std::to_string(i));
        EXPECT_FLOAT_EQ(children[i]->GetComponent<engine::AudioSource>()->volume(), 0.8f);
    }
    EXPECT_EQ(audio->m_PoolContainer->name(), "m_AudioSource_FX_Pool");
    EXPECT_EQ(audio->m_PoolContainer->transform().parent(), &audio->transform());
    EXPECT_EQ(scene().Find("FX"), nullptr);
    EXPECT_THAT(audio->GetIds(), ElementsAre("Hit", "Spin", "Empty"));
}

TEST_F(AudioManagerTest, TwentyOneOneShotsInAFrameOnTwentySourcesPlayTwentySounds) {
    BuildAudio(20);
    for (int i = 0; i < 21; ++i) Game::PlayAudioFX("Hit", true, 1.0f);
    // The sources are taken during the calls themselves, before a frame has run. The twenty-first
    // request finds none free and is dropped without disturbing the others.
    EXPECT_EQ(audio->FreeSourceCount(), 0u);
    Frames(1);
    EXPECT_EQ(Voices(), 20 + 1) << "twenty effects and the theme";
    RunFor(0.55f);
    EXPECT_EQ(audio->FreeSourceCount(), 20u) << "every source came back after the clip";
}

TEST_F(AudioManagerTest, AOneShotEndingStopsTheLoanOfTheSameIdentifier) {
    BuildAudio(4);
    audio->PlayAudioFX("Spin", 1.5f);
    Frames(10);
    engine::Ref<engine::AudioSource> loop = audio->GetAudioSource("Spin");
    ASSERT_TRUE(loop);
    loop->SetLoop(true);
    loop->Play();
    // The one-shot and the loan share an identifier but hold a source each, which leaves 2 of 4
    // free.
    EXPECT_EQ(audio->FreeSourceCount(), 2u);
    RunFor(1.0f);  // the one-shot's clip length has passed
    EXPECT_FALSE(audio->LentSource("Spin"));
    EXPECT_FALSE(loop->isPlaying());
    // A returned source must lose its loop flag and clip, or the next effect to get it would
    // inherit them.
    EXPECT_FALSE(loop->loop());
    EXPECT_EQ(loop->clip(), nullptr);
    EXPECT_EQ(audio->FreeSourceCount(), 4u);
    // Neither source carries the one-shot's pitch into its next use.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(audio->m_AudioFXPool[static_cast<size_t>(i)]->pitch(), 1.0f);
}

TEST_F(AudioManagerTest, ASecondLoanOfTheSameIdentifierGivesTheFirstBack) {
    BuildAudio(3);
    auto first = audio->GetAudioSource("Spin");
    first->SetLoop(true);
    first->Play();
    auto second = audio->GetAudioSource("Spin");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_FALSE(first->isPlaying());
    // With sources A, B and C, the first loan takes A. The second takes B and sends A back,
    // leaving C and then A, so the source just stopped is the last to be reused.
    EXPECT_EQ(audio->m_AudioFXPool.back().Get(), first.Get()) << "back at the tail of the queue";
    EXPECT_EQ(audio->LentSource("Spin").Get(), second.Get());
    // The volume comes from the "Spin" entry and replaces the 0.8 the source took over from the
    // template.
    EXPECT_FLOAT_EQ(second->volume(), 1.0f);
    audio->StopFX("Spin");
    audio->StopFX("Spin");  // nothing lent any more: nothing happens
    // The second stop must not return the source again. A double return would make 4 free sources
    // and let two sounds share one.
    EXPECT_EQ(audio->FreeSourceCount(), 3u);
}

TEST_F(AudioManagerTest, UnknownSoundsAndSoundsWithoutClipsMoveNoSource) {
    BuildAudio(3);
    for (const char* id : {"Nope", "Empty", ""}) {
        SCOPED_TRACE(id);
        audio->PlayAudioFX(id, 1.0f);
        EXPECT_FALSE(audio->GetAudioSource(id));
        EXPECT_EQ(audio->FreeSourceCount(), 3u);
    }
    // Without a free source nothing is lent either.
    audio->GetAudioSource("Spin");
    audio->GetAudioSource("Hit");
    audio->PlayAudioFX("Hit", 1.0f);
    EXPECT_FALSE(audio->GetAudioSource("Other"));
    // "Spin" is a known sound and already lent, and a second loan would normally give the first
    // one back. Getting nothing shows that the check for a free source comes before that exchange.
    EXPECT_FALSE(Game::GetAudioSource("Spin")) << "the pool is empty";
}

TEST_F(AudioManagerTest, WithEffectsOffAOneShotIsSilentButItsSourceStillComesBack) {
    BuildAudio(3);
    audio->SetSFX(false);
    EXPECT_FALSE(audio->m_PoolContainer->activeSelf());
    audio->PlayAudioFX("Hit", 1.0f);
    // The source is taken even with effects off, 3 less 1. Since it makes no voice, its return
    // cannot depend on a sound ending.
    EXPECT_EQ(audio->FreeSourceCount(), 2u);
    Frames(1);
    EXPECT_EQ(Voices(), 1) << "only the theme";
    RunFor(0.55f);
    EXPECT_EQ(audio->FreeSourceCount(), 3u);
}

TEST_F(AudioManagerTest, TheSwitchesAreSavedAndAppliedOnTheNextStart) {
    BuildAudio(2);
    EXPECT_TRUE(audio->IsSFXEnable());
    EXPECT_TRUE(audio->IsMusicEnable());
    EXPECT_TRUE(audio->m_AudioSource_Theme->isPlaying());
    // Writes still pending from the start are let through and the log is emptied, so that the
    // count below holds only the saves caused by the mute: one for effects and one for music.
    Settle();
    m_Log->Clear();
    audio->HandleMute(false);
    Settle();
    EXPECT_EQ(m_Log->Count(engine::LogLevel::Warning, "Save Global data"), 2) << "saved once per switch";
    EXPECT_FALSE(audio->IsAnySoundEnable());
    EXPECT_FALSE(audio->m_AudioSource_Theme->enabled());
    EXPECT_FALSE(audio->m_AudioSource_Theme->isPlaying());

    // No settling follows this switch before the scene restarts, yet music must still be on in the
    // next run.
    audio->SetMusic(true);
    EXPECT_TRUE(audio->IsAnySoundEnable());

    // The next run of the app starts with effects off and music on.
    RestartScene();
    QuillonFramework::Core::Save::SaveLoad::Reset();
    BuildAudio(2);
    EXPECT_FALSE(audio->IsSFXEnable());
    EXPECT_TRUE(audio->IsMusicEnable());
    EXPECT_FALSE(audio->m_PoolContainer->activeSelf());
    EXPECT_TRUE(audio->m_AudioSource_Theme->enabled());
}

TEST_F(AudioManagerTest, AManagerBuiltFromTheSynthesisedLibraryPlaysItsSoundsAndTheTheme) {
    std::vector<std::string> problems;
    const char* sounds = R"({
      "sounds": {
        "Click": {"wave": "sine", "frequency": 800, "envelope": {"attack": 0.001, "decay": 0.05, "sustain": 0.2,
                  "release": 0.02, "duration": 0.08}, "volume": 0.5},
        "Roulette": {"loop": true, "wave": "saw", "frequency": 220, "envelope": {"attack": 0.01, "decay": 0.1,
                     "sustain": 0.5, "release": 0.01, "duration": 0.5}, "volume": 0.3}
      },
      "music": {
        "Theme": {"tempo": 120, "stepsPerBeat": 2, "volume": 0.5, "tracks": [{"instrument": {"wave": "square",
                  "envelope": {"attack": 0.005, "decay": 0.1, "sustain": 0.5, "release": 0.05}, "volume": 0.2},
                  "notes": "C4 - E4 . G4 - | C5 . . ."}]}
      }
    })";
    auto library = engine::SoundLibrary::Build(engine::SoundLibrary::ParseText(sounds, "sounds.json", problems));
    // The description is checked before the manager is built from it, so a mistake in the text
    // fails here with its first message and not later as a missing sound.
    ASSERT_TRUE(problems.empty()) << problems.front();
    Build([&] { audio = &AudioManager::Create(scene(), library); Manager().m_AudioManager = audio; });
    Frames(1);
    EXPECT_EQ(audio->GetIds().size(), library.Sounds().size());
    EXPECT_EQ(audio->FreeSourceCount(), 20u);
    ASSERT_TRUE(audio->m_AudioSource_Theme);
    EXPECT_TRUE(audio->m_AudioSource_Theme->isPlaying());
    // The theme is already sounding, so the voices are compared with this starting count.
    const int before = Voices();
    Game::PlayAudioFX("Click", true, 1.0f);
    auto spin = Game::GetAudioSource("Roulette");
    ASSERT_TRUE(spin);
    spin->SetLoop(true);
    // A lent source does not start by itself: the caller sets the loop flag and plays it. Together
    // with the click, which at 0.08 s is still sounding one frame later, this makes two more
    // voices.
    spin->Play();
    Frames(1);
    EXPECT_EQ(Voices(), before + 2);
}

}  // namespace
}  // namespace fwtest
